/*
 * Works out which file and icon number a menu entry's target takes its icon from, using only the
 * path's name and the registry's class keys. FileIconLocation checks the own-icon extensions
 * first. Otherwise it maps the extension to a type through HKEY_CLASSES_ROOT, prefers that type's
 * DefaultIcon and falls back to the program in the type's open command. DefaultValue reads a key's
 * default value, and ProgramOf splits the program off a command.
 */
#include "core/icons/FileIconSource.h"

#include <array>
#include <string_view>

#include "core/commands/CommandList.h"
#include "core/menu/ItemClassifier.h"
#include "core/paths/ExpandEnvironment.h"
#include "core/paths/PathText.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// Files whose icons are their own resources.
constexpr std::array<std::string_view, 7> kOwnIcons = {"exe", "dll", "icl", "ico",
                                                       "cpl", "ocx", "scr"};

// Reads the unnamed value of a class key, with environment variables expanded and blanks trimmed;
// an absent value gives an empty string, which callers treat as the type not being described.
std::string DefaultValue(Registry& registry, const std::string& key, Environment& environment) {
    const auto value = registry.readValue("HKEY_CLASSES_ROOT\\" + key, "");
    return value ? std::string(TrimBlanks(ExpandEnvironmentVariables(value->text, environment)))
                 : std::string();
}

// The program an open command starts: its first word, or the quoted text at its start.
std::string ProgramOf(const std::string& command) {
    // Quoted: "\"C:\\Tools\\ed.exe\" \"%1\"" gives C:\Tools\ed.exe; with no closing quote, all the
    // text after the opening one is taken.
    if (command.starts_with('"')) {
        const std::size_t close = command.find('"', 1);
        return close == std::string::npos ? command.substr(1) : command.substr(1, close - 1);
    }
    // An unquoted path with blanks ends after its ".exe".
    const std::string folded = FoldCase(command);
    // The match ignores case and takes the first ".exe" in the text, so "C:\\Program Files\\ed.EXE
    // %1" gives "C:\\Program Files\\ed.EXE"; the index found in the folded copy is used to cut the
    // original text.
    if (const std::size_t exe = folded.find(".exe"); exe != std::string::npos) {
        return command.substr(0, exe + 4);
    }
    // Otherwise the first word; a command with no blank is taken whole.
    return command.substr(0, command.find(' '));
}

}  // namespace

std::optional<IconLocation> FileIconLocation(const std::string& path, Registry& registry,
                                             Environment& environment) {
    const std::string name = FileNameOf(path);
    if (name.empty()) {
        return std::nullopt;
    }
    const std::string extension = FoldCase(GetExtension(name));
    for (std::string_view own : kOwnIcons) {
        // A name without a dot never counts as having one of these extensions.
        if (name.find('.') != std::string::npos && extension == own) {
            return IconLocation{path, 0};
        }
    }
    // Shortcuts are not followed, and a name with no dot has no type to look up.
    if (extension == "lnk" || name.find('.') == std::string::npos) {
        return std::nullopt;
    }
    // The extension's default value names the type, e.g. ".abc" holding "abcfile" leads on to
    // "abcfile\\DefaultIcon" and "abcfile\\shell\\open\\command".
    const std::string type = DefaultValue(registry, "." + extension, environment);
    if (type.empty()) {
        return std::nullopt;
    }
    const std::string icon = DefaultValue(registry, type + "\\DefaultIcon", environment);
    if (!icon.empty()) {
        // A DefaultIcon of "%1" means each file of the type is its own icon.
        if (StripQuotes(icon) == "%1") {
            return IconLocation{path, 0};
        }
        IconLocation location{StripQuotes(icon), 0};
        // The last comma splits file from number, so "C:\\x.dll,-5" gives file C:\x.dll and number
        // -5; without a comma the whole text, unquoted, is the file with icon 0.
        if (const std::size_t comma = icon.rfind(','); comma != std::string::npos) {
            location.file = StripQuotes(std::string(TrimBlanks(icon.substr(0, comma))));
            location.number = LeadingNumber(icon.substr(comma + 1));
        }
        return location;
    }
    // With no DefaultIcon, the first icon of the program that opens the type is used; an absent
    // command gives an empty program and so nothing.
    const std::string program =
        ProgramOf(DefaultValue(registry, type + "\\shell\\open\\command", environment));
    if (program.empty()) {
        return std::nullopt;
    }
    return IconLocation{program, 0};
}

}  // namespace vexlo
