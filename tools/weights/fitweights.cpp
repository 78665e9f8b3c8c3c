// SPDX-License-Identifier: GPL-3.0-or-later
// Development only: fits the ranking's weights (book/fingering/weights.h) to the
// shapes two hand-made chord books print, and measures how the ranking's
// first answers agree with them and with the table of shapes a teacher
// writes. The books come as the lines tools/weights/books.mjs writes; they
// are read here and never kept.
//
//   sorvanto-fitweights measure BOOKS TEACHER
//   sorvanto-fitweights explain BOOKS TEACHER
//   sorvanto-fitweights hands BOOKS TEACHER
//   sorvanto-fitweights fit BOOKS TEACHER WEIGHTS_H
//
// The objective: for each chord a book prints, its first shape should cost
// less than every other candidate of that chord. Each chord adds the
// softmax loss of its first shape among its candidates,
// cost(first) / tau + log(sum over candidates of exp(-cost / tau)), tau half
// a finger, with the costs linear in the weights: it falls as the first
// shape's cost falls below the others', the more so the nearer they are. A
// chord whose first shape both books print counts twice, and each shape
// of the teacher's table a hundred times; a first shape the ranking does not find among its
// candidates adds nothing. The weights stay at zero
// or above (the ranking's search skips what cannot beat the best few by
// sums of them), one finger stays the unit, and a fifth under the root never
// costs more than another bass. Gradient steps (Adam, fixed steps and
// count, from every weight at one) make the fit the same on every run; the weights are written with
// two decimals into WEIGHTS_H in place, their reasons left as they are.
//
// fit also fits on each book alone and measures on the other, and leaves
// each fifth of the teacher's table out in turn and measures on it, so
// that the figures say how well the weights carry over to a book or a
// teacher's shape they did not see. explain lists, for each chord whose
// first answer is not what a source prints first, the two shapes and the
// amounts in which they differ; hands compares the hand's fingers with
// the fingers the books print.
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Book::FeatureAmounts;
using Book::kFeatureCount;
using Weights = std::array<double, kFeatureCount>;

const char* const kBooks[] = {"chords-db", "jtab"};
constexpr int kBookCount = 2;

// "x 3 2 0 1 0" or "x32010", string 6 first; nothing for a malformed one.
std::optional<Logic::Fingering> ParseFrets(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.size() == 1 && tokens[0].size() == 6) {
        const std::string t = tokens[0];
        tokens.clear();
        for (char c : t) tokens.emplace_back(1, c);
    }
    if (tokens.size() != 6) return std::nullopt;
    Logic::Fingering f{};
    for (int i = 0; i < 6; ++i) {
        if (tokens[i] == "x") {
            f[6 - i] = -1;
        } else {
            try {
                f[6 - i] = std::stoi(tokens[i]);
            } catch (...) {
                return std::nullopt;
            }
        }
    }
    return f;
}

// The tab-separated fields of one line of the books.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    return fields;
}

// One chord as the ranking sees it, with what the books and the teacher
// print for it.
struct Entry {
    std::string symbol;
    Book::ChordToRank chord;
    std::vector<Book::Candidate> candidates;
    std::array<int, kBookCount> first{-1, -1}; // the candidate each book prints first
    std::array<bool, kBookCount> inbook{};     // the book has the chord
    std::array<Logic::Fingering, kBookCount> bookfirst{};
    std::vector<int> printed; // candidates either book prints
    int teacher = -1;         // the teacher's shape among the candidates
    bool inteacher = false;
};

struct Data {
    std::vector<Entry> entries;
    int unread = 0; // book chords whose names the reader does not take
};

std::string Key(const Book::ChordToRank& c) {
    return std::to_string(c.notes.mask()) + "/" + std::to_string(c.root) + "/" +
           std::to_string(c.bass);
}

int CandidateIndex(const Entry& e, const Logic::Fingering& f) {
    for (std::size_t i = 0; i < e.candidates.size(); ++i) {
        bool same = true;
        for (int s = 1; s <= 6; ++s) same = same && e.candidates[i].frets[s] == f[s];
        if (same) return static_cast<int>(i);
    }
    return -1;
}

Entry* EntryOf(Data& data, std::map<std::string, std::size_t>& index, const std::string& symbol) {
    const Book::SymbolReading r = Book::ReadChordSymbol(symbol);
    if (!r.symbol) return nullptr;
    const Book::ChordToRank chord = Book::ChordOfSymbol(*r.symbol);
    const std::string key = Key(chord);
    auto it = index.find(key);
    if (it != index.end()) return &data.entries[it->second];
    Entry e;
    e.symbol = symbol;
    e.chord = chord;
    e.candidates = Book::CandidatesOf(chord, Book::RankOptions{});
    index[key] = data.entries.size();
    data.entries.push_back(std::move(e));
    return &data.entries.back();
}

Data Load(const std::string& bookspath, const std::string& teacherpath) {
    Data data;
    std::map<std::string, std::size_t> index;
    std::ifstream books(bookspath);
    if (!books) throw std::runtime_error("cannot read " + bookspath);
    for (std::string line; std::getline(books, line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() < 4) continue;
        const int book = fields[0] == kBooks[0] ? 0 : fields[0] == kBooks[1] ? 1 : -1;
        const auto frets = ParseFrets(fields[3]);
        if (book < 0 || !frets) continue;
        Entry* e = EntryOf(data, index, fields[1]);
        if (!e) {
            if (fields[2] == "0") ++data.unread;
            continue;
        }
        const int at = CandidateIndex(*e, *frets);
        if (fields[2] == "0" && !e->inbook[book]) {
            e->inbook[book] = true;
            e->first[book] = at;
            e->bookfirst[book] = *frets;
        }
        if (at >= 0 && std::find(e->printed.begin(), e->printed.end(), at) == e->printed.end())
            e->printed.push_back(at);
    }
    std::ifstream teacher(teacherpath);
    if (!teacher) throw std::runtime_error("cannot read " + teacherpath);
    for (std::string symbol, frets; teacher >> symbol >> frets;) {
        Entry* e = EntryOf(data, index, symbol);
        const auto f = ParseFrets(frets);
        if (!e || !f) throw std::runtime_error("cannot read the teacher's " + symbol);
        e->inteacher = true;
        e->teacher = CandidateIndex(*e, *f);
    }
    return data;
}

double Cost(const Weights& w, const FeatureAmounts& x) {
    double c = 0;
    for (int i = 0; i < kFeatureCount; ++i) c += w[i] * x[i];
    return c;
}

// The candidates cheapest first, ties broken as the ranking breaks them.
std::vector<int> Order(const Entry& e, const Weights& w, std::size_t n) {
    std::vector<int> order(e.candidates.size());
    std::vector<double> cost(e.candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
        cost[i] = Cost(w, e.candidates[i].amounts);
    }
    n = std::min(n, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [&](int a, int b) {
                          constexpr double kSame = 1e-9;
                          if (cost[a] < cost[b] - kSame) return true;
                          if (cost[b] < cost[a] - kSame) return false;
                          const auto& ca = e.candidates[a];
                          const auto& cb = e.candidates[b];
                          if (ca.lowestfret != cb.lowestfret) return ca.lowestfret < cb.lowestfret;
                          if (ca.strings != cb.strings) return ca.strings > cb.strings;
                          return a < b;
                      });
    order.resize(n);
    return order;
}

struct Figures {
    int teacher = 0, teachers = 0;
    int agreed = 0, agreements = 0;
    int printed = 0, chords = 0;
    std::array<int, kBookCount> top3{}, bookchords{};
};

// Whether symbol is one of the chords songs for beginners and intermediate
// players lean on: triads, sevenths, sixths, suspensions, an added ninth.
bool CommonChord(const std::string& symbol) {
    static const std::regex common("[A-G][b#]?(|m|7|m7|maj7|6|m6|sus2|sus4|7sus4|add9|dim|aug)");
    return std::regex_match(symbol, common);
}

Figures Measure(const Data& data, const Weights& w, bool commononly = false) {
    Figures f;
    for (const Entry& e : data.entries) {
        if (commononly && !CommonChord(e.symbol)) continue;
        const std::vector<int> best = Order(e, w, 3);
        const int first = best.empty() ? -1 : best[0];
        if (e.inteacher) {
            ++f.teachers;
            if (first >= 0 && first == e.teacher) ++f.teacher;
        }
        const bool anybook = e.inbook[0] || e.inbook[1];
        if (!anybook) continue;
        ++f.chords;
        if (first >= 0 && std::count(e.printed.begin(), e.printed.end(), first)) ++f.printed;
        if (e.inbook[0] && e.inbook[1] && e.bookfirst[0] == e.bookfirst[1]) {
            ++f.agreements;
            if (first >= 0 && first == e.first[0]) ++f.agreed;
        }
        for (int b = 0; b < kBookCount; ++b) {
            if (!e.inbook[b]) continue;
            ++f.bookchords[b];
            if (e.first[b] >= 0 && std::count(best.begin(), best.end(), e.first[b])) ++f.top3[b];
        }
    }
    return f;
}

std::string Percent(int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d (%.0f%%)", a, b, b ? 100.0 * a / b : 0.0);
    return text;
}

void Print(const std::string& title, const Figures& f) {
    std::cout << title << "\n"
              << "  the teacher's shape first:                 " << Percent(f.teacher, f.teachers)
              << "\n"
              << "  the books' shared first shape first:       " << Percent(f.agreed, f.agreements)
              << "\n"
              << "  our first is a shape a book prints:        " << Percent(f.printed, f.chords)
              << "\n";
    for (int b = 0; b < kBookCount; ++b)
        std::cout << "  " << kBooks[b]
                  << "'s first among our three best: " << std::string(b ? 11 : 6, ' ')
                  << Percent(f.top3[b], f.bookchords[b]) << "\n";
}

// One chord's term of the objective: the amounts of its candidates, the
// one the source prints first, and the term's weight.
struct Target {
    const Entry* entry;
    int first;
    double weight;
};

// What the teacher's table writes is what the ranking is for: each of its
// shapes counts as much as a hundred chords of a book, so that the books
// settle what the table leaves open rather than overrule it.
constexpr double kTeacherWeight = 100.0;

// The teacher's shapes of fold k of kFolds are left out of a fit when
// heldout is k; -1 keeps them all.
constexpr int kFolds = 5;

std::vector<Target> Targets(const Data& data, bool usebook[kBookCount], bool useteacher,
                            int heldout = -1) {
    std::vector<Target> targets;
    int teachers = 0;
    for (const Entry& e : data.entries) {
        const bool held = e.inteacher && teachers++ % kFolds == heldout;
        for (int b = 0; b < kBookCount; ++b) {
            if (!usebook[b] || e.first[b] < 0) continue;
            // Where both books print the same first shape it counts twice.
            const bool both = usebook[1 - b] && e.first[1 - b] == e.first[b];
            if (both && b == 1) continue;
            targets.push_back({&e, e.first[b], both ? 2.0 : 1.0});
        }
        if (useteacher && e.teacher >= 0 && !held)
            targets.push_back({&e, e.teacher, kTeacherWeight});
    }
    return targets;
}

// The weights of what no candidate of the books' chords has (the root left
// out, on instruments without a bass): the books say nothing of them, so the
// fit keeps them as they are.
std::array<bool, kFeatureCount> Unseen(const Data& data) {
    std::array<bool, kFeatureCount> unseen;
    unseen.fill(true);
    for (const Entry& e : data.entries)
        for (const auto& c : e.candidates)
            for (int i = 0; i < kFeatureCount; ++i)
                if (c.amounts[i] != 0) unseen[i] = false;
    return unseen;
}

Weights Compiled();

// Keeps the weights where the ranking needs them.
void Project(Weights& w) {
    for (double& x : w) x = std::max(0.0, x);
    w[static_cast<int>(Book::Feature::Finger)] = 1.0; // the unit
    double& fifth = w[static_cast<int>(Book::Feature::FifthUnderRoot)];
    double& inversion = w[static_cast<int>(Book::Feature::Inversion)];
    if (fifth > inversion) fifth = inversion = (fifth + inversion) / 2;
}

Weights Fit(const Data& data, bool usebook[kBookCount], bool useteacher, Weights w,
            int heldout = -1) {
    const std::vector<Target> targets = Targets(data, usebook, useteacher, heldout);
    constexpr double kTau = 0.5, kRidge = 1e-3;
    constexpr double kStep = 0.02, kBeta1 = 0.9, kBeta2 = 0.999;
    constexpr int kSteps = 600;
    const std::array<bool, kFeatureCount> unseen = Unseen(data);
    const Weights compiled = Compiled();
    for (int i = 0; i < kFeatureCount; ++i)
        if (unseen[i]) w[i] = compiled[i];
    Weights m{}, v{};
    std::vector<double> p;
    for (int step = 1; step <= kSteps; ++step) {
        Weights grad{};
        for (const Target& t : targets) {
            const auto& cs = t.entry->candidates;
            p.resize(cs.size());
            double lowest = 1e300;
            for (std::size_t c = 0; c < cs.size(); ++c) {
                p[c] = Cost(w, cs[c].amounts) / kTau;
                lowest = std::min(lowest, p[c]);
            }
            double sum = 0;
            for (double& x : p) sum += (x = std::exp(lowest - x));
            // d/dw of cost(first)/tau + log sum exp(-cost/tau)
            for (std::size_t c = 0; c < cs.size(); ++c) {
                const double share = t.weight * p[c] / sum / kTau;
                for (int i = 0; i < kFeatureCount; ++i) grad[i] -= share * cs[c].amounts[i];
            }
            for (int i = 0; i < kFeatureCount; ++i)
                grad[i] += t.weight / kTau * cs[t.first].amounts[i];
        }
        for (int i = 0; i < kFeatureCount; ++i) {
            if (unseen[i]) continue;
            grad[i] = grad[i] / static_cast<double>(targets.size()) + 2 * kRidge * w[i];
            m[i] = kBeta1 * m[i] + (1 - kBeta1) * grad[i];
            v[i] = kBeta2 * v[i] + (1 - kBeta2) * grad[i] * grad[i];
            const double mhat = m[i] / (1 - std::pow(kBeta1, step));
            const double vhat = v[i] / (1 - std::pow(kBeta2, step));
            w[i] -= kStep * mhat / (std::sqrt(vhat) + 1e-9);
        }
        Project(w);
    }
    for (double& x : w) x = std::round(x * 100) / 100; // as written
    Project(w);
    return w;
}

Weights Compiled() {
    Weights w{};
    for (int i = 0; i < kFeatureCount; ++i) w[i] = Book::WeightOf(static_cast<Book::Feature>(i));
    return w;
}

void PrintWeights(const Weights& w) {
    for (int i = 0; i < kFeatureCount; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "  %-22s %6.2f\n",
                      Book::WeightName(static_cast<Book::Feature>(i)), w[i]);
        std::cout << text;
    }
}

// Writes each fitted weight over its old value in the header, nothing else.
void Write(const std::string& path, const Weights& w) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    std::string header = text.str();
    for (int i = 0; i < kFeatureCount; ++i) {
        const std::string name = Book::WeightName(static_cast<Book::Feature>(i));
        const std::regex line("(constexpr double " + name + " = )[-0-9.e]+;");
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", w[i]);
        std::smatch found;
        if (!std::regex_search(header, found, line))
            throw std::runtime_error(path + " has no weight " + name);
        header = found.prefix().str() + found[1].str() + value + ";" + found.suffix().str();
    }
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary);
        out << header;
        if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
}

// For each chord where the ranking's first is not what a source prints
// first, both shapes and the amounts in which they differ, so that a reader
// sees what the books prefer that the features do not say.
std::string Frets(const Logic::Fingering& f) {
    std::string t;
    for (int s = 6; s >= 1; --s)
        t += f[s] < 0 ? "x" : f[s] > 9 ? "(" + std::to_string(f[s]) + ")" : std::to_string(f[s]);
    return t;
}

// How often the hand's fingers are the ones a book prints for its shapes,
// each shape once: the books write a finger for each pressed string (a
// barre as one finger on several), and a shape the hand does not hold
// counts apart.
void Hands(const std::string& bookspath) {
    std::ifstream books(bookspath);
    std::map<std::string, std::array<int, 3>> seen; // frets -> same, different, unheld
    std::array<int, 3> total{};
    std::map<std::string, int> unheld;
    for (std::string line; std::getline(books, line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() < 5 || seen.count(fields[3])) continue;
        const auto frets = ParseFrets(fields[3]);
        std::istringstream fin(fields[4]);
        std::vector<std::string> fingers;
        for (std::string t; fin >> t;) fingers.push_back(t);
        if (!frets || fingers.size() != 6) continue;
        bool thumb = false, complete = true;
        for (int i = 0; i < 6; ++i) {
            thumb = thumb || fingers[i] == "T";
            if ((*frets)[6 - i] > 0 && fingers[i] == "0") complete = false;
        }
        if (thumb || !complete) continue;
        const Book::Hand h = Book::AnalyseHand(*frets);
        int kind = 0;
        if (!h.playable) {
            kind = 2;
            unheld[fields[3] + " " + fields[4]]++;
        } else {
            for (int i = 0; i < 6; ++i)
                if ((*frets)[6 - i] > 0 && std::to_string(h.finger[6 - i]) != fingers[i]) kind = 1;
        }
        seen[fields[3]][kind]++;
        total[kind]++;
    }
    std::cout << "book shapes with fingers: " << total[0] + total[1] + total[2]
              << "; the hand's fingers the same: " << total[0] << ", different: " << total[1]
              << ", not held: " << total[2] << "\n";
    for (const auto& [shape, n] : unheld) std::cout << "  not held: " << shape << "\n";
}

void Explain(const Data& data, const Weights& w) {
    int missing[kBookCount] = {0, 0};
    for (const Entry& e : data.entries) {
        const std::vector<int> best = Order(e, w, 1);
        if (best.empty()) continue;
        const auto& ours = e.candidates[best[0]];
        auto show = [&](const char* source, int at, const Logic::Fingering& printed) {
            std::cout << e.symbol << "\t" << source << " " << Frets(printed);
            if (at < 0) {
                const bool held = Book::AnalyseHand(printed).playable;
                std::cout << (held ? " (not a candidate)" : " (no hand holds it)") << "\tours "
                          << Frets(ours.frets) << "\n";
                return;
            }
            const auto& theirs = e.candidates[at];
            std::cout << " " << Cost(w, theirs.amounts) << "\tours " << Frets(ours.frets) << " "
                      << Cost(w, ours.amounts) << "\t";
            for (int i = 0; i < kFeatureCount; ++i) {
                const double d = theirs.amounts[i] - ours.amounts[i];
                if (d != 0)
                    std::cout << Book::WeightName(static_cast<Book::Feature>(i)) + 1
                              << (d > 0 ? "+" : "") << d << " ";
            }
            std::cout << "\n";
        };
        for (int b = 0; b < kBookCount; ++b) {
            if (!e.inbook[b]) continue;
            if (e.first[b] < 0) ++missing[b];
            if (e.first[b] != best[0]) show(kBooks[b], e.first[b], e.bookfirst[b]);
        }
        if (e.inteacher && e.teacher != best[0]) {
            Logic::Fingering t{};
            if (e.teacher >= 0) t = e.candidates[e.teacher].frets;
            show("teacher", e.teacher, t);
        }
    }
    for (int b = 0; b < kBookCount; ++b)
        std::cout << kBooks[b] << ": " << missing[b] << " first shapes not among the candidates\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!(((mode == "measure" || mode == "explain" || mode == "hands") && argc == 4) ||
          (mode == "fit" && argc == 5))) {
        std::cerr << "usage: sorvanto-fitweights measure|explain|hands BOOKS TEACHER\n"
                     "       sorvanto-fitweights fit BOOKS TEACHER WEIGHTS_H\n";
        return 2;
    }
    try {
        const Data data = Load(argv[2], argv[3]);
        std::cout << data.entries.size() << " chords, " << data.unread
                  << " book chords whose names the reader does not take\n";
        if (mode == "hands") {
            Hands(argv[2]);
            return 0;
        }
        if (mode == "explain") {
            Explain(data, Compiled());
            return 0;
        }
        if (mode == "measure") {
            Print("the ranking as built:", Measure(data, Compiled()));
            Print("the same over the triads, sevenths, sixths, suspensions, add9, dim and aug:",
                  Measure(data, Compiled(), true));
            return 0;
        }
        bool both[kBookCount] = {true, true};
        Weights start;
        start.fill(1.0); // every weight one finger: the fit owes nothing to the file it rewrites
        const Weights w = Fit(data, both, true, start);
        PrintWeights(w);
        Print("fitted on both books and the teacher's table:", Measure(data, w));
        for (int b = 0; b < kBookCount; ++b) {
            bool one[kBookCount] = {b == 0, b == 1};
            const Weights alone = Fit(data, one, false, start);
            Print(std::string("fitted on ") + kBooks[b] + " alone, measured on " + kBooks[1 - b] +
                      " (its own line is training):",
                  Measure(data, alone));
        }
        // Each fifth of the teacher's table left out of a fit and measured
        // on it: how the weights carry over to a teacher's shape they did not see.
        int held = 0, heldfirst = 0;
        for (int k = 0; k < kFolds; ++k) {
            const Weights without = Fit(data, both, true, start, k);
            int teachers = 0;
            for (const Entry& e : data.entries) {
                if (!e.inteacher || teachers++ % kFolds != k) continue;
                ++held;
                const std::vector<int> best = Order(e, without, 1);
                if (!best.empty() && best[0] == e.teacher) ++heldfirst;
            }
        }
        std::cout << "the teacher's shape first when left out of the fit (five folds): "
                  << Percent(heldfirst, held) << "\n";
        Write(argv[4], w);
    } catch (const std::exception& e) {
        std::cerr << "sorvanto-fitweights: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
