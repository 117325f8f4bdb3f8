/*
 * Turns an icon field's text into the file it names, trying the whole field as a path first and
 * only then splitting off a trailing ",number". Each candidate is expanded through the path
 * notation, placed in notation.tcFolder() when relative, and looked up on the host file system.
 * Take records either the file found or the message and subject to show. IconFieldText goes the
 * other way, building a field's text for a chosen file and icon number.
 */
#include "core/icons/IconReference.h"

#include "core/commands/CommandList.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// Relative means neither a drive letter at the start ("C:...") nor a leading backslash, so "\\x"
// and "\\\\server\\share" count as absolute.
bool IsRelative(const std::string& path) {
    const bool drive = path.size() >= 2 && path[1] == ':';
    return !drive && !path.starts_with('\\');
}

enum class Found { Nothing, File, Folder };

Found Look(const std::string& path, Platform& platform) {
    if (path.empty()) {
        return Found::Nothing;
    }
    std::string host = platform.paths().toHostPath(path);
    // Trailing slashes are stripped, but a lone "/" is kept so the root can still be found.
    while (host.size() > 1 && host.ends_with('/')) {
        host.pop_back();  // a folder's name as written
    }
    if (host.empty()) {
        return Found::Nothing;
    }
    // Anything that exists and is not a directory counts as a file.
    const FileStatus status = platform.files().status(host);
    if (!status.exists) {
        return Found::Nothing;
    }
    return status.isDirectory ? Found::Folder : Found::File;
}

// The path itself, or for a relative one the path in Total Commander's folder.
std::string Located(const std::string& path, const PathNotation& notation) {
    const std::string& folder = notation.tcFolder();
    // An empty or absent-marked folder leaves a relative path to be looked up as written.
    if (!IsRelative(path) || folder.empty() || IsAbsent(folder)) {
        return path;
    }
    // The folder is joined directly, so it must already end in a separator: folder "C:\\TC\\" with
    // "icons.dll" gives "C:\\TC\\icons.dll".
    return folder + path;
}

// Fills `reference` when `path` (expanded) names a file; sets the message when it does not.
bool Take(IconReference& reference, const std::string& path, const PathNotation& notation,
          Platform& platform) {
    const std::string located = Located(path, notation);
    switch (Look(located, platform)) {
        case Found::File:
            // Success clears any message and subject that an earlier, failed attempt left behind.
            reference.file = located;
            reference.message = 0;
            reference.subject.clear();
            return true;
        case Found::Folder:
            reference.message = str::kNoIconsInFile;
            break;
        case Found::Nothing:
            reference.message = str::kCannotFindFile;
            break;
    }
    // The subject is the path as tried, before Located added the folder.
    reference.subject = path;
    return false;
}

}  // namespace

IconReference ParseIconReference(const std::string& text, const PathNotation& notation,
                                 Platform& platform) {
    IconReference reference;
    const std::string trimmed(TrimBlanks(text));
    if (trimmed.empty()) {
        return reference;
    }
    reference.written = trimmed;
    const std::string expanded = notation.ExpandPath(trimmed);
    // The whole field is tried first, so a file whose name contains a comma is still found.
    if (Take(reference, expanded, notation, platform)) {
        return reference;
    }
    // Both the expanded and the written text must have a comma, and their last commas split the
    // file part from the number: "x.dll, 3" gives written "x.dll" and number 3.
    const std::size_t comma = expanded.rfind(',');
    const std::size_t writtenComma = trimmed.rfind(',');
    // With no comma, the whole field's failure and its message stand.
    if (comma == std::string::npos || writtenComma == std::string::npos) {
        return reference;
    }
    reference.written = std::string(TrimBlanks(trimmed.substr(0, writtenComma)));
    reference.number = LeadingNumber(expanded.substr(comma + 1));
    // The second attempt's message replaces the first one's; its result is not needed, because the
    // reference already carries it.
    Take(reference, std::string(TrimBlanks(expanded.substr(0, comma))), notation, platform);
    return reference;
}

std::string IconFieldText(const IconReference& current, const std::string& file, long number) {
    // The comparison ignores case, and a reference whose file was not found never matches, so its
    // written text is not reused.
    const bool sameFile = !current.file.empty() && EqualsIgnoreCase(current.file, file);
    std::string text = sameFile ? current.written : file;
    // File "x.dll" with number -2 gives "x.dll,-2", and with number 0 gives just "x.dll".
    if (number != 0) {
        text += "," + std::to_string(number);
    }
    return text;
}

}  // namespace vexlo
