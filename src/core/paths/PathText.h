#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// Small routines on paths in Total Commander's notation ("\" separates folders).

// The path with "\" appended unless it ends in one ("" becomes "\").
std::string AddBackslash(std::string_view path);
// The path without one trailing "\".
std::string RemoveBackslash(std::string_view path);
// A host path without the "/" a folder path may end in (the root folder stays "/").
std::string WithoutTrailingSlashes(std::string hostPath);
// The text after the last "\"; the whole text when there is none.
std::string FileNameOf(std::string_view path);
// The text up to and including the last "\"; the whole text when there is none.
std::string FolderOf(std::string_view path);
// The text before the last "."; the whole text when there is none.
std::string StripExtension(std::string_view name);

// How a path is shown in the title bar and the recent files: 0 file name only, 1 full path,
// 2 full path shortened beyond 80 characters.
std::string ShortenPath(std::string_view path, int mode);
// ShortenPath of each of the first two parts when the text holds the recent-files separator.
std::string DisplayPath(std::string_view text, int mode, std::string_view separator);

// Splits a Windows PATH value into folders the way the executable search wants them: only
// before an entry that starts with a drive letter ("X:\"); other entries stay joined, with
// their ";", to the entry before. Each folder is returned with a trailing "\", not expanded.
std::vector<std::string> SplitSearchPath(std::string_view path);

}  // namespace vexlo
