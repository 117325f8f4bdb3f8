/*
 * Implements the "commands" subcommand. ParseOptions fills CommandsOptions, and the given host
 * paths are checked. A MenuRun then reads the Start menu of the settings file; its session locates
 * the command list files, which --inc can replace. The loaded CommandList is marked against that
 * menu's table by checkExistedCommands. The records of the chosen category are filtered by
 * --unused and --find and printed as tab-separated lines or as one JSON array. Failures write to
 * err with kPrefix and return 2; a missing totalcmd.inc only warns.
 */
#include "cli/CommandsCommand.h"

#include <filesystem>
#include <optional>

#include "cli/MenuCommand.h"
#include "cli/MenuRun.h"
#include "core/commands/CommandList.h"
#include "core/commands/CommandListFiles.h"
#include "core/commands/CommandRows.h"
#include "core/paths/HostPathCheck.h"
#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"

namespace vexlo::cli {

namespace {

// Filled by ParseOptions; each field keeps its default when its option is absent, and a repeated
// option keeps its last value.
struct CommandsOptions {
    std::optional<std::string> inc;       // host path
    std::string file;                     // host path; empty: the one Total Commander uses
    std::optional<std::string> settings;  // host path
    bool json = false;
    // Set by --extended-commands and cleared by --start-menu or --directory-menu, so the last of
    // these flags wins.
    bool extendedMode = false;
    bool unused = false;
    // Compared with category captions in any letter case; no value means all categories.
    std::optional<std::string> category;
    // Handed to ContainsEveryWord as given; stays empty without --find.
    std::string find;
};

// Walks the arguments once. The value lambda takes the next argument by advancing i, so "--find
// --json" takes "--json" as the text. Returns false with error set on the first unknown argument,
// or on a valued option with nothing after it. Options before the failure may already be filled.
bool ParseOptions(const std::vector<std::string>& args, CommandsOptions& options,
                  std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--unused") {
            options.unused = true;
        } else if (arg == "--extended-commands") {
            options.extendedMode = true;
        } else if (arg == "--start-menu" || arg == "--directory-menu") {
            options.extendedMode = false;
        } else if (arg == "--inc" || arg == "--file" || arg == "--settings" ||
                   arg == "--category" || arg == "--find") {
            const auto given = value();
            if (!given) {
                return false;
            }
            if (arg == "--inc") {
                options.inc = *given;
            } else if (arg == "--file") {
                options.file = *given;
            } else if (arg == "--settings") {
                options.settings = *given;
            } else if (arg == "--category") {
                options.category = *given;
            } else {
                options.find = *given;
            }
        } else {
            error = "unknown argument \"" + arg + "\" for \"commands\" (see commands --help)";
            return false;
        }
    }
    return true;
}

// Gives the word for the status column; Unchecked and Category both fall through to "unchecked".
const char* StatusName(CommandStatus status) {
    switch (status) {
        case CommandStatus::Used:
            return "used";
        case CommandStatus::Unused:
            return "unused";
        case CommandStatus::Unchecked:
        case CommandStatus::Category:
            break;
    }
    return "unchecked";
}

}  // namespace

std::string CommandsUsage() {
    return "Usage: vexlo-tc-cli commands [--inc FILE] [--file WINCMD] [--settings FILE]\n"
           "                            [--extended-commands] [--category NAME] [--find TEXT]\n"
           "                            [--unused] [--json]   (FILE, WINCMD: host paths)\n"
           "  lists what the command chooser shows: each command's category, name, code,\n"
           "  description and whether an entry of the Start menu calls it (used / unused),\n"
           "  one per line separated by tabs, or with --json as an array of objects.\n"
           "  --inc names the command list (default: totalcmd.inc of Total Commander's\n"
           "  folder); the extended commands of the usercmd.ini beside WINCMD and of the main\n"
           "  menu's companion follow, except with --extended-commands (listed as the\n"
           "  extended commands editor lists them). --category keeps one category, --find\n"
           "  the commands whose name, code or description holds every word of TEXT (any\n"
           "  case), --unused the commands no Start-menu entry calls. Errors print on stderr\n"
           "  and exit with 2.\n";
}

int RunCommandsCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                       std::ostream& err) {
    // Help is recognised only as the first argument; anywhere else "--help" is an unknown
    // argument.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << CommandsUsage();
        return 0;
    }
    CommandsOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        err << kPrefix << error << '\n';
        return 2;
    }
    // Every given host path must have a Total Commander form. file is always wrapped, so the
    // default empty --file goes through HasNoTcForm too.
    for (const std::optional<std::string>& path :
         {options.inc, options.settings, std::optional<std::string>(options.file)}) {
        if (path && HasNoTcForm(*path)) {
            err << kPrefix << NoTcFormMessage(*path) << '\n';
            return 2;
        }
    }
    // The Start menu tells which commands are used.
    MenuRun run(platform, options.settings.value_or(std::string()), ProgramMode::StartMenu);
    // Reads the Start menu of options.file. On failure, error may stay empty while the run holds
    // its own messages, so both are written.
    if (!run.read(options.file, error)) {
        if (!error.empty()) {
            err << kPrefix << error << '\n';
        }
        run.reportMessages(err);
        return 2;
    }
    Session& session = run.session();
    // The session of the Start-menu run decides where totalcmd.inc and the extended-command files
    // are.
    CommandListFiles files = LocateCommandListFiles(session, false);
    if (options.inc) {
        std::error_code ignored;
        // --inc is made absolute against the current folder before it is mapped to a drive; the
        // error code is not consulted.
        const std::string absolute = std::filesystem::absolute(*options.inc, ignored).string();
        files.commandFile = platform.paths().toTcPath(absolute);
        if (files.commandFile.empty()) {
            err << kPrefix << *options.inc << ": no drive holds this path\n";
            return 2;
        }
        if (!platform.files().status(absolute).exists) {
            err << kPrefix << *options.inc << ": no such file\n";
            return 2;
        }
    } else if (files.commandFile.empty()) {
        err << kPrefix
            << "no totalcmd.inc found in Total Commander's folder; only extended "
               "commands are listed (give one with --inc)\n";
    }
    CommandList list;
    // The third argument is true unless --extended-commands was given, which lists the records as
    // the extended commands editor does.
    LoadCommandList(session, files, !options.extendedMode, list);
    // Sets each record's Status from the items of the Start-menu table; both --unused and the
    // status column read it.
    list.checkExistedCommands(run.document().table());

    // Stays 0 without --category; otherwise it holds the record number of the matching header and
    // selects the records CategoryRecords returns.
    std::size_t header = 0;
    if (options.category) {
        bool found = false;
        for (const CategoryEntry& entry : list.categories()) {
            // The first caption equal in any letter case wins.
            if (EqualsIgnoreCase(entry.Caption, *options.category)) {
                header = entry.RecordIndex;
                found = true;
                break;
            }
        }
        if (!found) {
            // Lists every caption, passed through SanitizeUtf8, so the user can retry with an
            // exact name.
            err << kPrefix << "no category \"" << *options.category << "\"; the categories:";
            for (const CategoryEntry& entry : list.categories()) {
                err << " \"" << SanitizeUtf8(entry.Caption) << '"';
            }
            err << '\n';
            return 2;
        }
    }
    // The category of each record: the caption of the bracketed header before it.
    const auto captionOf = [&list](std::size_t number) {
        // Walks back from number towards record 1 and stops at the first header. Being size_t, n
        // ends the loop after reaching 0. A header whose description lacks a leading '[' gives an
        // empty category, and so does no header at all. Example: header at 1, commands at 2 and 3;
        // captionOf(3) looks at 3, 2, then 1 and returns CategoryName of record 1's description.
        for (std::size_t n = number; n >= 1; --n) {
            const CommandRecord& record = list.record(n);
            if (record.isHeader()) {
                return record.Description.starts_with('[') ? CategoryName(record.Description)
                                                           : std::string();
            }
        }
        return std::string();
    };
    std::string json;
    // Header records among the chosen numbers only delimit categories and are not printed.
    for (const std::size_t n : CategoryRecords(list, header)) {
        const CommandRecord& record = list.record(n);
        if (record.isHeader()) {
            continue;
        }
        const std::string category = captionOf(n);
        // With --unused only records whose Status is Unused remain, so Unchecked ones drop out
        // too. Every record must also hold each word of --find.
        if ((options.unused && record.Status != CommandStatus::Unused) ||
            !ContainsEveryWord(record, options.find)) {
            continue;
        }
        if (options.json) {
            // Objects are joined with ",\n " and the array is written after the loop, so no match
            // prints "[]\n".
            json += std::string(json.empty() ? "" : ",\n ") + R"({"category": )" +
                    JsonString(category) + R"(, "name": )" + JsonString(record.Name) +
                    R"(, "code": )" + JsonString(record.Code) + R"(, "description": )" +
                    JsonString(record.Description) + R"(, "status": ")" +
                    StatusName(record.Status) + "\"}";
        } else {
            // One line per record with five tab-separated fields, each passed through
            // SanitizeUtf8; JSON output uses JsonString instead.
            out << SanitizeUtf8(category) << '\t' << SanitizeUtf8(record.Name) << '\t'
                << SanitizeUtf8(record.Code) << '\t' << SanitizeUtf8(record.Description) << '\t'
                << StatusName(record.Status) << '\n';
        }
    }
    if (options.json) {
        out << "[" << json << "]\n";
    }
    return 0;
}

}  // namespace vexlo::cli
