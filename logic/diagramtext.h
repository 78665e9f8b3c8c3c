// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Logic {

// What one change did to the lines, for a view that follows the text.
struct LineChange {
    enum class Kind {
        Inserted, // a line now stands at `line` (appended when it is the last)
        Deleted,  // the line that stood at `line` is gone
        Grown,    // text was added to the end of line `line`
        Cleared,  // every line is gone
    };
    Kind kind = Kind::Cleared;
    int line = 0;
};

// The text of the Diagrams window as numbered lines (from 0) of code page
// 1252 bytes. The window only displays it.
//
// The lines lie one after another in one buffer, so the text costs little
// more than its characters however long a session grows it.
class DiagramText {
  public:
    int Count() const { return static_cast<int>(starts.size()); }
    // Line i, or an empty text when there is no line i.
    std::string Line(int i) const { return std::string(LineView(i)); }
    // The same without a copy; valid until the next change.
    std::string_view LineView(int i) const;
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
    // Every line in UTF-8 followed by a line feed, as the command line prints it.
    std::string Utf8Text() const;
    // A copy of all lines.
    std::vector<std::string> Lines() const;

    // Told of every change as it happens, so that a view can follow by changes.
    std::function<void(const LineChange&)> onChanged;

  private:
    std::size_t End(int i) const;
    void Shift(int from, std::ptrdiff_t by);
    void Changed(LineChange::Kind kind, int line) {
        if (onChanged) onChanged({kind, line});
    }

    std::string bytes;
    std::vector<std::size_t> starts; // where each line begins in bytes
};

// The text the Diagrams window shows, built by the diagram keys.
extern DiagramText diagramsText;

// Empties the text, writes the tuning header and two empty lines; diagline = 3.
void ClearDiagrams();

} // namespace Logic
