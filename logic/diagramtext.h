// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Logic {

// The text of the Diagrams window as numbered lines (from 0) of code page
// 1252 bytes. The window only displays it.
class DiagramText {
  public:
    int Count() const { return static_cast<int>(lines.size()); }
    // Line i, or an empty text when there is no line i.
    std::string Line(int i) const;
    void Append(const std::string& s);
    // Inserts before line i; i equal to Count() appends.
    void Insert(int i, const std::string& s);
    // Deletes line i; nothing happens when there is no line i.
    void Delete(int i);
    // Adds text to the end of line i; i equal to Count() appends a new line.
    void AddToLine(int i, const std::string& s);
    void Clear();
    // Every line followed by CR LF, as "Save" writes it.
    std::string SavedBytes() const;
    const std::vector<std::string>& Lines() const { return lines; }

    // Called after every change, so a view can refresh (coalesced by the view).
    std::function<void()> onChanged;

  private:
    void Changed() {
        if (onChanged) onChanged();
    }
    std::vector<std::string> lines;
};

// Memo1 of the Diagrams window.
extern DiagramText memo;

// Empties the text, writes the tuning header and two empty lines; diagline = 3.
void ClearDiagrams();

} // namespace Logic
