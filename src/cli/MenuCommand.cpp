/*
 * Parses the arguments of the "menu" subcommands, checks their host paths, reads one settings file
 * through a MenuRun and hands it to dump, resave, check (broken items or mnemonics) or export-inc.
 * Each command writes its listing to `out`, as plain text or as JSON built by string
 * concatenation, and returns the exit code. The JSON builders share JsonString for quoting and
 * JsonValue for record fields that may hold the absent marker. Options are parsed and the file is
 * read before any command touches the document. Once the run exists, RunMenuCommand prints its
 * collected error and warning messages whatever the outcome.
 */
#include "cli/MenuCommand.h"

#include "cli/MenuRun.h"
#include "cli/WhereCommand.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "core/config/Locations.h"
#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/editor/Mnemonics.h"
#include "core/editor/Workspace.h"
#include "core/files/DocumentCommands.h"
#include "core/files/ExtendedCommands.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/HostPathCheck.h"
#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"

namespace vexlo::cli {

namespace {

struct MenuOptions {
    std::string command;
    // Empty when no mode option is given: MenuRun then uses the mode stored in the session.
    std::optional<ProgramMode> mode;
    bool json = false;
    std::optional<std::string> settings;  // host path
    std::string file;                     // host path; empty: the one Total Commander uses
    std::string inc;                      // export-inc: totalcmd.inc, a host path
    bool dryRun = false;                  // export-inc: write nothing
    bool mnemonics = false;               // check: shared mnemonics instead of broken items
    bool missing = false;                 // check --mnemonics: the entries without one
};

// False, with the reason, for a command line that does not fit.
bool ParseOptions(const std::vector<std::string>& args, MenuOptions& options, std::string& error) {
    // Precondition: args is not empty. RunMenuCommand checks this and has already checked that
    // args[0] is a known command.
    options.command = args[0];
    // These flags decide which command-specific options are accepted. For any other command such
    // an option falls through to the "unknown option" error; for example "--json" with "resave" is
    // rejected.
    const bool takesJson = options.command == "dump" || options.command == "check";
    const bool exportsInc = options.command == "export-inc";
    const bool checks = options.command == "check";
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Reset for every argument, so the check below sees only the mode named by this argument.
        std::optional<ProgramMode> mode;
        // After "--", every argument is positional. An argument with a single dash, such as "-x",
        // is also positional, not an option.
        if (optionsEnded || !arg.starts_with("--")) {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--start-menu") {
            mode = ProgramMode::StartMenu;
        } else if (arg == "--directory-menu") {
            mode = ProgramMode::DirectoryMenu;
        } else if (arg == "--extended-commands") {
            mode = ProgramMode::ExtendedCommands;
        } else if (arg == "--json" && takesJson) {
            options.json = true;
        } else if (arg == "--dry-run" && exportsInc) {
            options.dryRun = true;
        } else if (arg == "--mnemonics" && checks) {
            options.mnemonics = true;
        } else if (arg == "--missing" && checks) {
            options.missing = true;
        } else if ((arg == "--settings" || (arg == "--inc" && exportsInc))) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            (arg == "--inc" ? options.inc : options.settings.emplace()) = args[++i];
        } else {
            error = "unknown option " + arg + " for \"menu " + options.command + "\"";
            return false;
        }
        if (mode) {
            // Naming the same mode twice is accepted; two different modes are an error.
            if (options.mode && *options.mode != *mode) {
                error = "give one of --start-menu, --directory-menu, --extended-commands";
                return false;
            }
            options.mode = mode;
        }
    }
    // export-inc always works on the Start menu. A different explicit mode is rejected; no mode at
    // all is filled in here.
    if (exportsInc) {
        if (options.mode && *options.mode != ProgramMode::StartMenu) {
            error = "\"menu export-inc\" exports the Start menu: give --start-menu";
            return false;
        }
        options.mode = ProgramMode::StartMenu;
    }
    if (options.missing && !options.mnemonics) {
        error = "--missing goes with --mnemonics";
        return false;
    }
    // The mnemonic check needs an explicit menu mode, and the stored mode does not count. This
    // runs after export-inc has set its mode, but --mnemonics is only accepted for check.
    if (options.mnemonics && (!options.mode || *options.mode == ProgramMode::ExtendedCommands)) {
        error = "\"menu check --mnemonics\" checks a menu: give --start-menu or --directory-menu";
        return false;
    }
    // dump takes zero or one FILE; every other command needs exactly one. For example, "check"
    // alone or "dump a b" fails here.
    const std::size_t minimum = options.command == "dump" ? 0 : 1;
    if (positional.size() < minimum || positional.size() > 1) {
        error = "wrong number of arguments for \"menu " + options.command + "\" (see --help)";
        return false;
    }
    if (!positional.empty()) {
        options.file = positional[0];
    }
    return true;
}

// A value of a record: null when absent.
std::string JsonValue(const std::string& value) {
    // Lets JSON tell a missing key (null) apart from an empty value ("").
    return IsAbsent(value) ? "null" : JsonString(value);
}

// Writes one line per child, recursing into submenus with two more blanks of indentation per
// level. Titles are sanitized, so invalid UTF-8 never reaches the output.
void PrintTree(const MenuNode& parent, const std::string& indent, std::ostream& out) {
    for (const auto& child : parent.children) {
        out << indent;
        if (child->isSeparator()) {
            out << "-\n";
        } else if (child->isSubmenu()) {
            out << SanitizeUtf8(child->text) << "/\n";
            PrintTree(*child, indent + "  ", out);
        } else {
            out << SanitizeUtf8(child->text) << '\n';
        }
    }
}

// Builds a JSON array of the children, recursing for submenus. json.size() > 1 means something
// already follows the "[", so a separator is needed. The image is always written as a string,
// never as null.
std::string MenuEntriesJson(MenuRun& run, const MenuNode& parent) {
    std::string json = "[";
    for (const auto& child : parent.children) {
        const MenuNode& node = *child;
        if (json.size() > 1) {
            json += ", ";
        }
        if (node.isSeparator()) {
            json += R"({"kind": "separator"})";
        } else if (node.isSubmenu()) {
            json += R"({"kind": "submenu", "title": )" + JsonString(node.text) +
                    R"(, "children": )" + MenuEntriesJson(run, node) + "}";
        } else {
            json += R"({"kind": "item", "title": )" + JsonString(node.text) + R"(, "cmd": )" +
                    JsonValue(run.field(node, &MenuItemRecord::Cmd)) + R"(, "param": )" +
                    JsonValue(run.field(node, &MenuItemRecord::Param)) + R"(, "path": )" +
                    JsonValue(run.field(node, &MenuItemRecord::Path)) + R"(, "key": )" +
                    JsonValue(run.field(node, &MenuItemRecord::Key)) + R"(, "iconic": )" +
                    JsonValue(run.field(node, &MenuItemRecord::Iconic)) + R"(, "image": )" +
                    JsonString(node.image) + "}";
        }
    }
    return json + "]";
}

// Treats every child of a file node as a command, with no separator or submenu cases, and adds the
// menu and button fields that menu items lack.
std::string CommandsJson(MenuRun& run, const MenuNode& fileNode) {
    std::string json = "[";
    for (const auto& child : fileNode.children) {
        const MenuNode& node = *child;
        if (json.size() > 1) {
            json += ", ";
        }
        json += R"({"name": )" + JsonString(node.text) + R"(, "cmd": )" +
                JsonValue(run.field(node, &MenuItemRecord::Cmd)) + R"(, "param": )" +
                JsonValue(run.field(node, &MenuItemRecord::Param)) + R"(, "path": )" +
                JsonValue(run.field(node, &MenuItemRecord::Path)) + R"(, "iconic": )" +
                JsonValue(run.field(node, &MenuItemRecord::Iconic)) + R"(, "menu": )" +
                JsonValue(run.field(node, &MenuItemRecord::Menu)) + R"(, "button": )" +
                JsonValue(run.field(node, &MenuItemRecord::Button)) + R"(, "image": )" +
                JsonString(node.image) + "}";
    }
    return json + "]";
}

// For extended commands, writes one object per file node. A node whose key equals "Usercmd.ini",
// compared ignoring case, gets the session's Usercmd file as its path; every other node gets the
// companion file. The other modes write the edited section and the file the profile resolves for
// it.
std::string DocumentJson(MenuRun& run) {
    Session& session = run.session();
    const MenuNode& root = run.document().root();
    if (run.mode() == ProgramMode::ExtendedCommands) {
        std::string files;
        for (const auto& fileNode : root.children) {
            const std::string path = EqualsIgnoreCase(fileNode->key, "Usercmd.ini")
                                         ? UsercmdFile(session)
                                         : run.files().companionFile;
            files += std::string(files.empty() ? "" : ", ") + R"({"node": )" +
                     JsonString(fileNode->text) + R"(, "path": )" + JsonString(path) +
                     R"(, "commands": )" + CommandsJson(run, *fileNode) + "}";
        }
        return R"({"mode": "extended", "files": [)" + files + "]}";
    }
    const std::string section = DescribeMode(run.mode()).editedSection;
    const std::string file = session.profile().ResolveFile(section, "", session.currentFile);
    return std::string(R"({"mode": )") +
           (run.mode() == ProgramMode::DirectoryMenu ? R"("directory")" : R"("start")") +
           R"(, "file": )" + JsonString(file) + R"(, "section": )" + JsonString(section) +
           R"(, "entries": )" + MenuEntriesJson(run, root) + "}";
}

// A broken item with the submenu titles above it. `node` points into the run's document and is
// valid only while that document lives.
struct BrokenItem {
    std::vector<std::string> position;  // the enclosing submenus from the top
    const MenuNode* node;
};

// `position` works as a stack: a submenu title is pushed before recursing and popped afterwards,
// so each found item copies the titles on its path at that moment. Separators and submenus are
// never reported; only items whose image equals kImageBroken, ignoring case, are.
void FindBroken(const MenuNode& parent, std::vector<std::string>& position,
                std::vector<BrokenItem>& found) {
    for (const auto& child : parent.children) {
        if (child->isSubmenu()) {
            position.push_back(child->text);
            FindBroken(*child, position, found);
            position.pop_back();
        } else if (child->isItem() && EqualsIgnoreCase(child->image, kImageBroken)) {
            found.push_back({position, child.get()});
        }
    }
}

int Dump(MenuRun& run, bool json, std::ostream& out) {
    if (json) {
        out << DocumentJson(run) << '\n';
    } else {
        PrintTree(run.document().root(), "", out);
    }
    return 0;
}

// Marks the document changed so that FileSave writes even though nothing was edited.
int Resave(MenuRun& run, const std::string& hostFile, std::ostream& err) {
    run.document().SetDocumentChanged(true);
    switch (FileSave(run.context())) {
        case SaveResult::Saved:
        case SaveResult::Unchanged:
            return 0;
        // The prompts answered No or Cancel, so the last question asked explains why the save
        // stopped. Without any question, only the file name is reported.
        case SaveResult::Cancelled:
            if (!run.prompts().questions.empty()) {
                err << kPrefix << "not saved: " << OneLine(run.prompts().questions.back()) << '\n';
            } else {
                err << kPrefix << hostFile << ": not saved\n";
            }
            return 2;
        case SaveResult::Failed:
            break;
    }
    // The reason is among the messages, which the caller prints.
    return 2;
}

// Exit code 1 when at least one broken item is found, 0 when none is.
int Check(MenuRun& run, bool json, std::ostream& out) {
    std::vector<BrokenItem> broken;
    std::vector<std::string> position;
    FindBroken(run.document().root(), position, broken);
    if (json) {
        std::string list;
        for (const BrokenItem& item : broken) {
            std::string titles;
            for (const std::string& title : item.position) {
                titles += (titles.empty() ? "" : ", ") + JsonString(title);
            }
            list += std::string(list.empty() ? "" : ", ") + R"({"position": [)" + titles +
                    R"(], "title": )" + JsonString(item.node->text) + R"(, "cmd": )" +
                    JsonValue(run.field(*item.node, &MenuItemRecord::Cmd)) + "}";
        }
        out << "[" << list << "]\n";
    } else {
        for (const BrokenItem& item : broken) {
            for (const std::string& title : item.position) {
                out << SanitizeUtf8(title) << " > ";
            }
            const std::string cmd = run.field(*item.node, &MenuItemRecord::Cmd);
            // Title and command are separated by a tab; an absent command prints as nothing after
            // the tab.
            out << SanitizeUtf8(item.node->text) << '\t'
                << (IsAbsent(cmd) ? std::string() : SanitizeUtf8(cmd)) << '\n';
        }
    }
    return broken.empty() ? 0 : 1;
}

// The titles of the submenus that hold a node, from the top.
std::vector<std::string> PositionOf(const MenuNode& node) {
    std::vector<std::string> position;
    for (const MenuNode* menu = node.parent; menu != nullptr && !menu->isRoot();
         menu = menu->parent) {
        position.insert(position.begin(), menu->text);
    }
    return position;
}

std::string EntryJson(const MenuNode& node) {
    std::string titles;
    for (const std::string& title : PositionOf(node)) {
        titles += (titles.empty() ? "" : ", ") + JsonString(title);
    }
    return R"({"position": [)" + titles + R"(], "title": )" + JsonString(node.text) + "}";
}

void PrintEntry(const MenuNode& node, std::ostream& out) {
    for (const std::string& title : PositionOf(node)) {
        out << SanitizeUtf8(title) << " > ";
    }
    out << SanitizeUtf8(node.text) << '\n';
}

// The entries the results window of the mnemonic check lists: the groups of shared mnemonics
// (an empty line between two), or with `missing` the entries without one.
int CheckMnemonics(MenuRun& run, bool missing, bool json, std::ostream& out) {
    if (missing) {
        const std::vector<MenuNode*> found = FindEntriesWithoutMnemonic(run.document());
        if (json) {
            std::string list;
            for (const MenuNode* node : found) {
                list += (list.empty() ? "" : ", ") + EntryJson(*node);
            }
            out << "[" << list << "]\n";
        } else {
            for (const MenuNode* node : found) {
                PrintEntry(*node, out);
            }
        }
        return found.empty() ? 0 : 1;
    }
    const std::vector<MnemonicGroup> groups = FindDuplicateMnemonics(run.document());
    if (json) {
        std::string list;
        for (const MnemonicGroup& group : groups) {
            std::string entries;
            for (const MenuNode* node : group.entries) {
                entries += (entries.empty() ? "" : ", ") + EntryJson(*node);
            }
            list += (list.empty() ? "" : ", ") + std::string(R"({"mnemonic": )") +
                    JsonString(group.mnemonic) + R"(, "entries": [)" + entries + "]}";
        }
        out << "[" << list << "]\n";
    } else {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // A blank line goes between two groups, never before the first.
            out << (i > 0 ? "\n" : "");
            for (const MenuNode* node : groups[i].entries) {
                PrintEntry(*node, out);
            }
        }
    }
    return groups.empty() ? 0 : 1;
}

// Runs the export into totalcmd.inc without a dialog.
int ExportInc(MenuRun& run, const MenuOptions& options, std::ostream& out, std::ostream& err) {
    std::string incFile;
    if (!options.inc.empty()) {
        // An error from std::filesystem::absolute is ignored. A path that maps to no drive gives
        // an empty TC path and exits with 2. Without --inc, an empty incFile is passed on.
        std::error_code ignored;
        incFile = run.session().platform().paths().toTcPath(
            std::filesystem::absolute(options.inc, ignored).string());
        if (incFile.empty()) {
            err << kPrefix << options.inc << ": no drive holds this path\n";
            return 2;
        }
    }
    const IncExportReport report =
        run.workspace().exportToTotalcmdInc(nullptr, options.dryRun, incFile);
    // No line is written here; RunMenuCommand then prints the messages the run collected.
    if (report.outcome != IncExportOutcome::Exported) {
        return 2;
    }
    if (options.dryRun) {
        for (const std::string& line : report.written) {
            out << SanitizeUtf8(line) << '\n';
        }
    } else {
        // One line of `written` is not counted as an entry, and the empty case is guarded against
        // underflow. For example, 5 written lines are reported as "exported 4 entries".
        out << "exported " << (report.written.empty() ? 0 : report.written.size() - 1)
            << " entries into " << report.file << '\n';
    }
    for (const std::string& hotkey : report.hotkeys) {
        out << "hotkey: " << SanitizeUtf8(hotkey) << '\n';
    }
    for (const std::string& note : report.notes) {
        out << "note: " << SanitizeUtf8(OneLine(note)) << '\n';
    }
    return 0;
}

}  // namespace

std::string JsonString(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    const std::string clean = IsValidUtf8(text) ? std::string(text) : SanitizeUtf8(text);
    std::string json;
    json.reserve(clean.size() + 2);
    json += '"';
    for (const char c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += kHex[byte >> 4];
            json += kHex[byte & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

std::string MenuUsage() {
    return "Usage: vexlo-tc-cli menu COMMAND [MODE] [--settings FILE] ...   (FILE: host paths)\n"
           "  dump [--json] [FILE]\n"
           "      prints the menu as the editor shows it: one line per entry, two blanks\n"
           "      of indentation per level, \"-\" for a separator, a submenu's title\n"
           "      followed by \"/\"; --json prints one object with every value as read\n"
           "      (null where a key is missing)\n"
           "  resave FILE\n"
           "      saves the menu back as File Save does, although nothing changed\n"
           "  check [--json] FILE\n"
           "      lists the broken items: the titles from the top down to the item joined\n"
           "      by \" > \", a tab and the command; exit 1 when there are some\n"
           "  check --mnemonics [--missing] [--json] --start-menu|--directory-menu FILE\n"
           "      lists the entries that share a mnemonic with another entry of their menu,\n"
           "      group by group with an empty line between groups (each entry as the\n"
           "      titles from the top joined by \" > \"); --missing lists the entries\n"
           "      without a mnemonic instead; exit 1 when it lists any\n"
           "  export-inc [--inc TOTALCMD.INC] [--dry-run] FILE\n"
           "      exports the Start menu's entries into totalcmd.inc as named commands and\n"
           "      brings the hotkey lines that call them up to date, as the editor does\n"
           "      after a save; --dry-run prints the block and the hotkey changes and\n"
           "      writes nothing\n"
           "MODE is one of --start-menu, --directory-menu, --extended-commands (default:\n"
           "the mode the editor last used). FILE is Total Commander's settings file\n"
           "(default for dump: the one Total Commander uses); --settings names another\n"
           "settings file of this program. Nothing is ever asked: a save that would\n"
           "overwrite another program's changes is not made. Errors print on stderr and\n"
           "exit with 2.\n";
}

// The order of checks matters: help and unknown commands are handled before option parsing, and
// every path is checked for a TC form before any is converted.
int RunMenuCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                   std::ostream& err) {
    if (args.empty()) {
        err << kPrefix << "missing command after \"menu\" (see menu --help)\n";
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << MenuUsage();
        return 0;
    }
    if (args[0] != "dump" && args[0] != "resave" && args[0] != "check" && args[0] != "export-inc") {
        err << kPrefix << "unknown command \"menu " << args[0] << "\" (see menu --help)\n";
        return 2;
    }
    MenuOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        err << kPrefix << error << '\n';
        return 2;
    }
    for (const std::string* path :
         {options.settings ? &*options.settings : nullptr, &options.file, &options.inc}) {
        if (path != nullptr && HasNoTcForm(*path)) {
            err << kPrefix << NoTcFormMessage(*path) << '\n';
            return 2;
        }
    }
    std::string settingsFile;
    // The settings file is converted and validated before MenuRun is built, because the workspace
    // is constructed from it.
    if (options.settings) {
        settingsFile = SettingsFileArgument(*options.settings, platform);
        if (settingsFile.empty()) {
            err << kPrefix << *options.settings << ": no drive holds this path\n";
            return 2;
        }
        if (const std::string problem = SettingsFileProblem(settingsFile, platform);
            !problem.empty()) {
            err << kPrefix << problem << '\n';
            return 2;
        }
    }

    MenuRun run(platform, settingsFile, options.mode);
    // Stays 2 when the read fails.
    int code = 2;
    if (run.read(options.file, error)) {
        if (options.command == "dump") {
            code = Dump(run, options.json, out);
        } else if (options.command == "resave") {
            code = Resave(run, options.file, err);
        } else if (options.command == "export-inc") {
            code = ExportInc(run, options, out, err);
        } else if (options.mnemonics) {
            code = CheckMnemonics(run, options.missing, options.json, out);
        } else {
            code = Check(run, options.json, out);
        }
    } else if (!error.empty()) {
        err << kPrefix << error << '\n';
    }
    run.reportMessages(err);
    return code;
}

}  // namespace vexlo::cli
