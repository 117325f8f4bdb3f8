/*
 * Keeps the most recently used files, newest first, at positions counted from 1, and stores them
 * as RecentFiles1 to RecentFiles<max> in the mode's section of the settings file. Paths are
 * expanded on reading and folded on writing, and duplicates are compared without regard to case.
 * Each change to the list calls the listener. Setup sets the maximum that ReadList, SaveList and
 * AddFile keep to.
 */
#include "core/config/cRecentFiles.h"

#include <algorithm>

#include "core/ini/AbsentMarker.h"
#include "core/ini/IniStore.h"
#include "core/paths/PathText.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

constexpr int kShortenedFullPath = 2;

// A single & in a menu caption marks the access key, so doubling makes a path's own ampersands
// show as written: "A&B" becomes "A&&B".
std::string WithAmpersandsDoubled(std::string_view text) {
    std::string doubled;
    doubled.reserve(text.size());
    for (const char c : text) {
        doubled += c;
        if (c == '&') {
            doubled += '&';
        }
    }
    return doubled;
}

}  // namespace

std::string RecentFileKey(std::size_t position) {
    return "RecentFiles" + std::to_string(position);
}

void cRecentFiles::Setup(std::size_t max) {
    // A maximum of 0 is raised to 1.
    max_ = std::max<std::size_t>(max, 1);
    files_.clear();
    changed();
}

std::string cRecentFiles::ListItems(std::size_t position) const {
    return position >= 1 && position <= files_.size() ? files_[position - 1] : std::string();
}

std::size_t cRecentFiles::PositionOf(std::string_view file) const {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (EqualsIgnoreCase(files_[i], file)) {
            return i + 1;
        }
    }
    return 0;
}

void cRecentFiles::ReadList(Session& session) {
    files_.clear();
    for (std::size_t position = 1; position <= max_; ++position) {
        const std::string stored = session.profile().ReadValue(
            session.modeSection(), RecentFileKey(position), "", session.settingsFile());
        // Empty and absent keys are skipped, and so are expanded paths already listed, so later
        // entries move up to fill the gaps.
        if (stored.empty() || IsAbsent(stored)) {
            continue;
        }
        std::string file = session.paths().ExpandPath(stored);
        if (!file.empty() && PositionOf(file) == 0) {
            files_.push_back(std::move(file));
        }
    }
    changed();
}

bool cRecentFiles::SaveList(Session& session, std::string* error) const {
    IniBatch batch(session.store());
    cProfile& profile = session.profile();
    // Every key up to the maximum is deleted first, so keys past the current list's length do not
    // keep entries from an earlier save.
    for (std::size_t position = 1; position <= max_; ++position) {
        profile.DeleteValue(session.modeSection(), RecentFileKey(position), session.settingsFile());
    }
    for (std::size_t position = 1; position <= files_.size(); ++position) {
        profile.WriteValue(session.modeSection(), RecentFileKey(position),
                           session.paths().FoldPath(files_[position - 1]), session.settingsFile());
    }
    return batch.commit(error);
}

void cRecentFiles::AddFile(const std::string& file) {
    if (file.empty() || IsAbsent(file)) {
        return;
    }
    // A file already listed, in any case, moves to the front instead of being listed twice.
    // Entries pushed past the maximum drop off the end.
    if (const std::size_t listed = PositionOf(file); listed != 0) {
        files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(listed - 1));
    }
    files_.insert(files_.begin(), file);
    if (files_.size() > max_) {
        files_.resize(max_);
    }
    changed();
}

void cRecentFiles::RemoveFile(std::size_t position) {
    if (position >= 1 && position <= files_.size()) {
        files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(position - 1));
        changed();
    }
}

void cRecentFiles::Clear() {
    files_.clear();
    changed();
}

std::string cRecentFiles::Caption(std::size_t position, std::string_view separator) const {
    // The position number becomes the caption's access key, and the shortened path has its
    // ampersands doubled.
    return "&" + std::to_string(position) + " " +
           WithAmpersandsDoubled(DisplayPath(ListItems(position), kShortenedFullPath, separator));
}

void cRecentFiles::changed() const {
    if (listener_) {
        listener_();
    }
}

}  // namespace vexlo
