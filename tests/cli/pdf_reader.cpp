// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/pdf_reader.h"

#include "tests/cli/shell_run.h"

#include <filesystem>
#include <regex>
#include <sstream>

namespace {

// The tool name goes into the command unquoted, so it must be a plain word like the literals
// passed below; the shell's exit status is the answer.
bool OnPath(const std::string& tool) {
    return RunShell("command -v " + tool + " >/dev/null").status == 0;
}

std::string Unescaped(std::string s) {
    // The ampersand entity comes last so that text is unescaped only once: "&amp;lt;" ends as
    // "&lt;", while decoding it first would go on to "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // Stepping past each replaced character keeps "&amp;amp;" at "&amp;" instead of folding it
    // again into "&".
    for (const auto& [from, to] : entities)
        for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; ++at)
            s.replace(at, std::string(from).size(), to);
    return s;
}

} // namespace

bool HavePoppler() {
    return OnPath("pdftotext") && OnPath("pdffonts") && OnPath("pdfinfo") && OnPath("pdftoppm");
}

bool HaveQpdf() {
    return OnPath("qpdf");
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
    const ShellRun r = RunShell("pdftotext -bbox " + ShellQuote(pdf) + " -");
    std::vector<PdfWord> words;
    // Relies on each word element standing on one line with its attributes in this order. The text
    // can stop at the first "<" because a literal one arrives escaped.
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // Words carry no page number of their own, so they take the count of page tags seen so
        // far; the first page is 1.
        if (line.find("<page ") != std::string::npos) ++page;
        std::smatch m;
        if (!std::regex_search(line, m, word)) continue;
        words.push_back({Unescaped(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                         std::stod(m[4]), page});
    }
    return words;
}

// The skip count drops only on a word that already matches text and page, so skip 1 gives the
// second match. The result points into the vector and lasts only while that is alive and
// unchanged.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text, int page,
                        std::size_t skip) {
    for (const auto& w : words)
        if (w.text == text && (page == 0 || w.page == page) && skip-- == 0) return &w;
    return nullptr;
}

std::string PdfText(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    return RunShell("pdftotext -f " + p + " -l " + p + " " + ShellQuote(pdf) + " -").out;
}

std::vector<PdfFont> PdfFonts(const std::string& pdf) {
    const ShellRun r = RunShell("pdffonts " + ShellQuote(pdf));
    std::vector<PdfFont> fonts;
    std::istringstream in(r.out);
    bool table = false;
    for (std::string line; std::getline(in, line);) {
        // The dashed rule ends the column headings; rows count only after it.
        if (line.rfind("---", 0) == 0) {
            table = true;
            continue;
        }
        if (!table) continue;
        std::vector<std::string> t;
        std::istringstream words(line);
        for (std::string w; words >> w;) t.push_back(w);
        // name type... encoding emb sub uni object-id generation
        if (t.size() < 6) continue;
        // A type may be several words, as in "CID TrueType", so the flags are counted from the
        // end: with 9 tokens, emb is t[4] and sub is t[5].
        fonts.push_back({t[0], t[t.size() - 5] == "yes", t[t.size() - 4] == "yes"});
    }
    return fonts;
}

namespace {

std::string InfoField(const std::string& pdf, const std::string& field) {
    const ShellRun r = RunShell("pdfinfo " + ShellQuote(pdf));
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) {
            std::string v = line.substr(field.size());
            // A blank value has no such position, and erasing up to npos leaves it empty.
            v.erase(0, v.find_first_not_of(' '));
            return v;
        }
    return {};
}

} // namespace

int PdfPages(const std::string& pdf) {
    const std::string v = InfoField(pdf, "Pages:");
    // std::stoi throws on an empty string, so a missing field gives 0 pages.
    return v.empty() ? 0 : std::stoi(v);
}

std::string PdfPageSize(const std::string& pdf) {
    std::string v = InfoField(pdf, "Page size:");
    // "612 x 792 pts (letter)" becomes "612 x 792"; without " pts" the value stays whole.
    return v.substr(0, v.find(" pts"));
}

std::string QpdfProblems(const std::string& pdf) {
    const ShellRun r = RunShell("qpdf --check " + ShellQuote(pdf) + " 2>&1");
    return r.status == 0 ? std::string() : r.out;
}

int GreyPage::At(double x, double y) const {
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (px < 0 || py < 0 || px >= width || py >= height) return 255;
    // Rows lie one after another: at width 612, the point (10.7, 2.3) reads index 2 * 612 + 10 =
    // 1234.
    return pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(px)];
}

GreyPage RenderPage(const std::string& pdf, int page) {
    const std::string dir = MakeTempDir();
    const std::string p = std::to_string(page);
    RunShell("pdftoppm -gray -r 72 -singlefile -f " + p + " -l " + p + " " + ShellQuote(pdf) + " " +
             ShellQuote(dir + "/page"));
    const std::string bytes = ReadFile(dir + "/page.pgm");
    std::filesystem::remove_all(dir);
    GreyPage g;
    // P5 WIDTH HEIGHT 255, one blank, then the pixels.
    std::istringstream in(bytes);
    std::string magic;
    int maxval = 0;
    in >> magic >> g.width >> g.height >> maxval;
    // Empty or unexpected output gives a page of size 0 by 0, where At answers 255 everywhere.
    if (magic != "P5" || maxval != 255) return {};
    // Takes exactly one byte: skipping whitespace would also swallow leading pixels whose values
    // happen to be blanks, such as 32.
    in.get();
    g.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    in.read(reinterpret_cast<char*>(g.pixels.data()),
            static_cast<std::streamsize>(g.pixels.size()));
    return g;
}
