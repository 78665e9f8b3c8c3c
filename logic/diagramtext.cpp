// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagramtext.h"

#include "model/globals.h"

namespace Logic {

DiagramText memo;

std::string DiagramText::Line(int i) const {
    if (i < 0 || i >= Count()) return std::string();
    return lines[static_cast<std::size_t>(i)];
}

void DiagramText::Append(const std::string& s) {
    lines.push_back(s);
    Changed();
}

void DiagramText::Insert(int i, const std::string& s) {
    if (i < 0 || i > Count()) return;
    lines.insert(lines.begin() + i, s);
    Changed();
}

void DiagramText::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    lines.erase(lines.begin() + i);
    Changed();
}

void DiagramText::AddToLine(int i, const std::string& s) {
    if (i == Count()) return Append(s);
    if (i < 0 || i > Count()) return;
    lines[static_cast<std::size_t>(i)] += s;
    Changed();
}

void DiagramText::Clear() {
    lines.clear();
    Changed();
}

std::string DiagramText::SavedBytes() const {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

void ClearDiagrams() {
    using namespace Globals;
    memo.Clear();
    std::string header;
    for (int s = kStrings; s >= 1; --s) {
        header += notename[tuning[s]];
        if (s > 1) header += ", ";
    }
    memo.Append(header);
    memo.Append("");
    memo.Append("");
    diagline = 3;
}

} // namespace Logic
