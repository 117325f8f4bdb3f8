#include "core/paths/PathNotation.h"

#include "core/ini/AbsentMarker.h"
#include "core/paths/ExpandEnvironment.h"
#include "core/paths/PathText.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// Replaces every occurrence of `name` (any letter case) by `value`.
std::string ReplaceIgnoringCase(const std::string& text, std::string_view name,
                                const std::string& value) {
    const std::string foldedText = FoldCase(text);
    const std::string foldedName = FoldCase(name);
    if (foldedText.size() != text.size() || foldedName.empty()) {
        // Folding changed the length (rare letters): fall back to a slow exact scan.
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            if (StartsWithIgnoringCase(std::string_view(text).substr(pos), name)) {
                out += value;
                pos += name.size();
            } else {
                out += text[pos++];
            }
        }
        return out;
    }
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t at = foldedText.find(foldedName, pos);
        if (at == std::string::npos) {
            break;
        }
        out.append(text, pos, at - pos);
        out += value;
        pos = at + foldedName.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace

std::string PathNotation::bareTcFolder() const {
    // Before the first settings load this is empty; an unknown folder is the absent marker,
    // so that no path built from it names an existing file.
    return RemoveBackslash(tcFolder_);
}

std::string PathNotation::ExpandPath(const std::string& path) const {
    if (path.empty()) {
        return path;
    }
    if (StartsWithIgnoringCase(path, kProgramPrefix)) {
        return programFolder_ + path.substr(std::string_view(kProgramPrefix).size());
    }
    // An unknown folder leaves the reference as it is (or to a Commander_Path variable of the
    // environment): no path, message or file ever holds the absent marker.
    std::string expanded =
        IsAbsent(tcFolder_) ? path : ReplaceIgnoringCase(path, "%Commander_Path%", bareTcFolder());
    expanded = ExpandEnvironmentVariables(expanded, environment_);
    std::erase(expanded, '\0');
    return expanded;
}

std::string PathNotation::FoldPath(const std::string& path) const {
    if (IsAbsent(path)) {
        return path;
    }
    if ((unExpandPaths_ & 1) != 0 && !programFolder_.empty() &&
        StartsWithIgnoringCase(path, programFolder_)) {
        return kProgramPrefix + path.substr(programFolder_.size());
    }
    if ((unExpandPaths_ & 2) != 0 && !IsAbsent(tcFolder_) && !tcFolder_.empty() &&
        StartsWithIgnoringCase(path, tcFolder_)) {
        return "%Commander_Path%\\" + path.substr(tcFolder_.size());
    }
    return path;
}

}  // namespace vexlo
