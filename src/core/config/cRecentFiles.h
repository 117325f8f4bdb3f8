#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/Session.h"

namespace vexlo {

// The settings files opened last in one program mode, newest first, kept under "RecentFiles1"
// to "RecentFilesN" in the mode's section of the program's settings (N the list's length).
// Paths are held expanded and stored folded. No two entries are equal ignoring case and none
// is empty. Failed reads and writes of the settings are not reported: the list is a
// convenience.
class cRecentFiles {
public:
    // Empties the list and gives it `max` positions (at least one).
    void Setup(std::size_t max);
    std::size_t Max() const { return max_; }

    // The entries, position 1 first.
    const std::vector<std::string>& files() const { return files_; }
    // The entry at a position from 1 to Max; empty for an empty position.
    std::string ListItems(std::size_t position) const;
    // The position of a file (compared ignoring case); 0 when it is not listed.
    std::size_t PositionOf(std::string_view file) const;

    // Takes the list of the session's current mode. Empty keys, keys beyond Max and later
    // copies of an entry are left out, so that a list stored with gaps reads compacted.
    void ReadList(Session& session);
    // Writes the list into the session's mode section with one write of the settings file:
    // positions 1 to Max are deleted, then the entries written folded. Keys beyond Max stay.
    // False (with the reason in *error) when the write failed.
    bool SaveList(Session& session, std::string* error = nullptr) const;

    // Puts a file at position 1; a copy of it (ignoring case) leaves its old position, and
    // beyond Max the oldest entry drops out.
    void AddFile(const std::string& file);
    // Removes the entry at a position from 1 to Max; later entries move up.
    void RemoveFile(std::size_t position);
    void Clear();

    // What the menus show for a position: "&" and the number, a blank and the path shortened
    // as the title bar does (its "&" doubled, so that it shows as written).
    std::string Caption(std::size_t position, std::string_view separator) const;

    // Called after every change of the list (the window's menus follow it).
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void changed() const;

    std::size_t max_ = 0;
    std::vector<std::string> files_;
    std::function<void()> listener_;
};

// The key of a list position in the settings.
std::string RecentFileKey(std::size_t position);

}  // namespace vexlo
