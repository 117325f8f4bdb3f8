/*
 * Text helpers for backslash-separated paths: appending and removing separators, splitting off
 * names, folders and extensions, shortening long paths for display, and splitting a PATH value
 * into search folders. Lengths for shortening are counted in code points through the UTF-8
 * helpers, not in bytes.
 */
#include "core/paths/PathText.h"

#include "core/text/Utf8.h"

namespace vexlo {

std::string AddBackslash(std::string_view path) {
    std::string result(path);
    if (!result.ends_with('\\')) {
        result += '\\';
    }
    return result;
}

std::string RemoveBackslash(std::string_view path) {
    if (path.ends_with('\\')) {
        path.remove_suffix(1);
    }
    return std::string(path);
}

std::string WithoutTrailingSlashes(std::string hostPath) {
    while (hostPath.size() > 1 && hostPath.ends_with('/')) {
        hostPath.pop_back();
    }
    return hostPath;
}

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash + 1));
}

std::string StripExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

namespace {

// The first or last `count` characters (code points) of a text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    return LeadingCodePoints(text, count);
}

// Skips the bytes of the first total - count code points; e.g. a 20-character name with count 16
// drops its first 4 characters.
std::string_view LastCharacters(std::string_view text, std::size_t count) {
    const std::size_t total = CodePointCount(text);
    if (total <= count) {
        return text;
    }
    return text.substr(LeadingCodePoints(text, total - count).size());
}

}  // namespace

std::string ShortenPath(std::string_view path, int mode) {
    if (mode == 0) {
        return FileNameOf(path);
    }
    // Mode 1, any unknown mode and paths of at most 80 code points are returned whole.
    if (mode != 2 || CodePointCount(path) <= 80) {
        return std::string(path);
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Splits at every "\"; the last find returns npos, so substr takes the rest as the final part.
    // "C:\a\b" gives "C:", "a", "b".
    while (true) {
        const std::size_t slash = path.find('\\', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    // n counts the separators. Example with n = 5, "C:\a\b\c\d\e" (if over 80 code points): the
    // default case keeps the first part and the last two, "C:\a\...\d\e"; n = 3 or 4 keeps only
    // the first folder and the last part.
    const std::size_t n = parts.size() - 1;
    std::string result(parts[0]);
    switch (n) {
        case 0:
            return std::string(path);
        case 1:
            result += "\\";
            result += FirstCharacters(parts[1], 16);
            result += "......";
            result += LastCharacters(parts[1], 16);
            return result;
        case 2:
            result += "\\";
            result += FirstCharacters(parts[1], 16);
            result += "\\...\\";
            result += LastCharacters(parts[2], 16);
            return result;
        case 3:
        case 4:
            result += "\\";
            result += parts[1];
            result += "\\...\\";
            result += parts[n];
            return result;
        default:
            result += "\\";
            result += parts[1];
            result += "\\...\\";
            result += parts[n - 1];
            result += "\\";
            result += parts[n];
            return result;
    }
}

std::string DisplayPath(std::string_view text, int mode, std::string_view separator) {
    // An empty separator is treated as absent, since finding an empty text would match at 0.
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        return ShortenPath(text, mode);
    }
    std::string_view second = text.substr(at + separator.size());
    // Only the text up to a second separator is kept; anything after it is dropped.
    second = second.substr(0, second.find(separator));
    std::string result = ShortenPath(text.substr(0, at), mode);
    result += separator;
    result += ShortenPath(second, mode);
    return result;
}

std::vector<std::string> SplitSearchPath(std::string_view path) {
    const std::size_t first = path.find_first_not_of(' ');
    const std::size_t last = path.find_last_not_of(' ');
    std::string text = first == std::string_view::npos
                           ? std::string()
                           : std::string(path.substr(first, last - first + 1));
    // The sentinel ";0:\" looks like the start of one more drive entry, so the loop closes the
    // last real entry without a separate step.
    text += ";0:\\";
    std::vector<std::string> folders;
    std::size_t entryStart = 0;
    // From the third character on, ":\" at j starts a new entry whose drive letter is at j - 1;
    // the folder before it ends at the ";" at j - 2.
    for (std::size_t j = 2; j + 1 < text.size(); ++j) {
        // Example: "C:\a;D:\b" finds ":\" at j = 6, pushes "C:\a\" and starts the next entry at 5;
        // the sentinel then pushes "D:\b\". Starting j at 2 skips the first entry's own ":\".
        if (text[j] == ':' && text[j + 1] == '\\') {
            // An empty PATH would otherwise give the folder "\".
            const std::size_t end = j - 2;
            if (end > entryStart) {
                folders.push_back(AddBackslash(text.substr(entryStart, end - entryStart)));
            }
            entryStart = j - 1;
        }
    }
    return folders;
}

}  // namespace vexlo
