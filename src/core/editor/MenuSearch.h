#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/DocumentContext.h"

namespace vexlo {

// What a search compares: the entries' titles or their commands.
enum class SearchColumn { Title = 0, Command = 1 };

struct SearchHit {
    std::size_t slot = 0;      // the last used slot + 1 without a hit
    MenuNode* node = nullptr;  // null without a hit
};

// The first entry from slot `start` on, in slot order (the order in which entries were read or
// created), whose title or command holds `text` ignoring case; with `wholeWord` the text must
// stand between blanks or at an end of the field. Titles are also compared without their "&"
// marks ("&&" as "&"), a submenu's title also without its leading "-". An absent command, the
// root, the file nodes of mode 3 and removed entries are never hits.
SearchHit FindString(DocumentContext& context, std::string_view text, std::size_t start,
                     SearchColumn column, bool wholeWord);

// The find window's options as the mode's FindOptions setting holds them: the history index
// shown (-1 none), the column and whole word, joined by ",".
struct FindOptions {
    long selected = 0;
    SearchColumn column = SearchColumn::Title;
    bool wholeWord = false;

    bool operator==(const FindOptions&) const = default;
};

// Missing or bad numbers take the defaults ("0,0,0").
FindOptions ParseFindOptions(std::string_view text);
std::string FormatFindOptions(const FindOptions& options);

inline constexpr std::size_t kSearchHistorySize = 20;

// The search of the current mode: the find window's values, where the next search begins, and
// the history of search texts (newest first, no two equal ignoring case) kept under "Find1" to
// "Find20" in the mode's section of the program's settings. Failed reads and writes of the
// settings are not reported: the history is a convenience.
class MenuSearch {
public:
    // Takes the history and the options of the session's current mode; the text is emptied
    // and the next search begins at the top.
    void load(Session& session);

    const std::vector<std::string>& history() const { return history_; }
    // The position of a text in the history ignoring case; -1 when it is not there.
    long historyIndexOf(std::string_view text) const;
    // Puts a text that the history does not hold yet at its top, dropping the oldest beyond
    // 20, and writes the history with one write of the settings file. False when nothing
    // changed.
    bool remember(Session& session, const std::string& text);
    // Empties the history and removes its keys, with one write.
    void clearHistory(Session& session);

    // The find window's values; changing them starts the next search at the top.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    SearchColumn column() const { return column_; }
    void setColumn(SearchColumn column);
    bool wholeWord() const { return wholeWord_; }
    void setWholeWord(bool on);
    // The options FindOptions held when the mode was set up.
    const FindOptions& loadedOptions() const { return loaded_; }

    // The slot where the next search begins.
    std::size_t startPosition = 0;
    // Whether the find window was shown in this mode: only then are its options written.
    bool windowLoaded = false;
    // Writes FindOptions (the history index of the text, the column, whole word) when the find
    // window was shown.
    void saveOptions(Session& session) const;

    // One step of the search with the window's values: a beep without a text; otherwise the
    // next hit, after which the search goes on behind it, or the message that nothing was
    // found, after which it begins at the top again. Returns the node to select, or null.
    MenuNode* FindNextString(DocumentContext& context);

private:
    void write(Session& session) const;

    std::vector<std::string> history_;
    std::string text_;
    SearchColumn column_ = SearchColumn::Title;
    bool wholeWord_ = false;
    FindOptions loaded_;
};

}  // namespace vexlo
