// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagramtext.h"

#include "model/cp1252.h"
#include "model/globals.h"

namespace Logic {

DiagramText diagramsText;

// Lines lie in bytes back to back with no separator, so a line ends where the next one starts and
// the last ends with the bytes.
std::size_t DiagramText::End(int i) const {
    return i + 1 < Count() ? starts[static_cast<std::size_t>(i + 1)] : bytes.size();
}

// Moves the starts of line `from` and every later line by `by` bytes.
void DiagramText::Shift(int from, std::ptrdiff_t by) {
    for (auto it = starts.begin() + from; it != starts.end(); ++it)
        *it = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*it) + by);
}

// The view points into bytes, so any later edit can invalidate it. An index out of range gives an
// empty view.
std::string_view DiagramText::LineView(int i) const {
    if (i < 0 || i >= Count()) return {};
    const std::size_t start = starts[static_cast<std::size_t>(i)];
    return std::string_view(bytes).substr(start, End(i) - start);
}

void DiagramText::Append(const std::string& s) {
    starts.push_back(bytes.size());
    bytes += s;
    Changed(LineChange::Kind::Inserted, Count() - 1);
}

void DiagramText::Insert(int i, const std::string& s) {
    if (i < 0 || i > Count()) return;
    if (i == Count()) return Append(s);
    const std::size_t at = starts[static_cast<std::size_t>(i)];
    bytes.insert(at, s);
    starts.insert(starts.begin() + i, at);
    Shift(i + 1, static_cast<std::ptrdiff_t>(s.size()));
    Changed(LineChange::Kind::Inserted, i);
}

void DiagramText::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    const std::size_t start = starts[static_cast<std::size_t>(i)];
    const std::size_t length = End(i) - start;
    bytes.erase(start, length);
    starts.erase(starts.begin() + i);
    // The next line has already moved up to index i, so the shift begins there and not at i + 1.
    Shift(i, -static_cast<std::ptrdiff_t>(length));
    Changed(LineChange::Kind::Deleted, i);
}

void DiagramText::AddToLine(int i, const std::string& s) {
    // Lets a new band grow line by line: each append makes the next index valid for the following
    // piece.
    if (i == Count()) return Append(s);
    if (i < 0 || i > Count()) return;
    bytes.insert(End(i), s);
    Shift(i + 1, static_cast<std::ptrdiff_t>(s.size()));
    Changed(LineChange::Kind::Grown, i);
}

void DiagramText::Clear() {
    // Given back, not kept: a long session's text may have been large.
    std::string().swap(bytes);
    std::vector<std::size_t>().swap(starts);
    Changed(LineChange::Kind::Cleared, 0);
}

std::string DiagramText::SavedBytes() const {
    std::string out;
    // Exact size: the text plus CR and LF for each line.
    out.reserve(bytes.size() + 2 * starts.size());
    for (int i = 0; i < Count(); ++i) {
        out += LineView(i);
        out += "\r\n";
    }
    return out;
}

std::string DiagramText::Utf8Text() const {
    std::string out;
    // Only a lower bound, as characters outside ASCII take more than one byte in UTF-8.
    out.reserve(bytes.size() + starts.size());
    for (int i = 0; i < Count(); ++i) {
        Cp1252::AppendUtf8(out, LineView(i));
        out += '\n';
    }
    return out;
}

std::vector<std::string> DiagramText::Lines() const {
    std::vector<std::string> out;
    out.reserve(starts.size());
    for (int i = 0; i < Count(); ++i) out.emplace_back(LineView(i));
    return out;
}

void ClearDiagrams() {
    using namespace Globals;
    diagramsText.Clear();
    std::string header;
    // Lowest string first, matching the diagrams' left-to-right order.
    for (int s = kStrings; s >= 1; --s) {
        header += notename[tuning[s]];
        if (s > 1) header += ", ";
    }
    diagramsText.Append(header);
    diagramsText.Append("");
    diagramsText.Append("");
    // Equals the line count after the header and two empty lines, so the first diagram's pieces
    // are appended as new lines.
    diagline = 3;
}

} // namespace Logic
