/*
 * Turns the program's arguments into a CommandLineRequest in one of two forms: the classic one,
 * joined into one text and split at "/", and the conventional one of "--" options.
 * ParseCommandLine picks the form from the first argument. The classic parser ignores what it does
 * not know, while the conventional one stops at the first error and leaves its message in the
 * request. Path conversion is left to the two callbacks, so neither parser touches the file
 * system.
 */
#include "core/editor/CommandLine.h"
#include "core/paths/HostPathCheck.h"
#include "core/text/Blanks.h"

#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

std::string Trim(std::string_view text) {
    return std::string(TrimBlanks(text));
}

void ParseClassic(const std::string& line, CommandLineRequest& request,
                  const std::function<std::string(const std::string&)>& expandPath) {
    // An empty line still runs one pass, with an empty piece that sets nothing.
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t slash = line.find('/', start);
        // With no further slash, slash - start is huge and substr takes the rest of the line.
        const std::string piece = Trim(std::string_view(line).substr(start, slash - start));
        // Only the first two letters, case folded, decide a piece's meaning, so "SO" matches like
        // "so", while the "i=" value keeps its text as written.
        const std::string head = FoldCase(std::string_view(piece).substr(0, 2));
        auto select = [&](ProgramMode mode, bool available) {
            request.mode = mode;
            request.modeSwitchingAvailable = available;
        };
        // Example: "i=C:\x\wincmd.ini/so" gives the file expanded from "C:\x\wincmd.ini" and the
        // start-menu mode with switching hidden. A later mode piece overrides an earlier one, only
        // a piece that is a single letter leaves switching available, and unknown pieces are
        // ignored.
        if (head == "i=") {
            request.file = expandPath(Trim(std::string_view(piece).substr(2)));
        } else if (head == "so") {
            select(ProgramMode::StartMenu, false);
        } else if (head == "do") {
            select(ProgramMode::DirectoryMenu, false);
        } else if (head == "eo") {
            select(ProgramMode::ExtendedCommands, false);
        } else if (piece.size() == 1 && head == "s") {
            select(ProgramMode::StartMenu, true);
        } else if (piece.size() == 1 && head == "d") {
            select(ProgramMode::DirectoryMenu, true);
        } else if (piece.size() == 1 && head == "e") {
            select(ProgramMode::ExtendedCommands, true);
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
}

void ParseConventional(const std::vector<std::string>& args, CommandLineRequest& request,
                       const std::function<std::string(const std::string&)>& toTcPath) {
    // The loop ends as soon as an error is set, so the first error is the one reported.
    for (std::size_t i = 0; i < args.size() && request.error.empty(); ++i) {
        const std::string& arg = args[i];
        // value consumes the next argument, whatever it holds, by moving i past it; at the end of
        // the list it sets the error instead.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                request.error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--start-menu") {
            request.mode = ProgramMode::StartMenu;
        } else if (arg == "--directory-menu") {
            request.mode = ProgramMode::DirectoryMenu;
        } else if (arg == "--extended-commands") {
            request.mode = ProgramMode::ExtendedCommands;
        } else if (arg == "--lock-mode") {
            request.modeSwitchingAvailable = false;
        } else if (arg == "--file") {
            if (const auto path = value()) {
                // A path without a Total Commander form fails before conversion; a conversion that
                // yields an empty text means no drive holds it.
                if (HasNoTcForm(*path)) {
                    request.error = NoTcFormMessage(*path);
                    break;
                }
                request.file = toTcPath(*path);
                if (request.file->empty()) {
                    request.error = *path + ": no drive holds this path";
                }
            }
        } else if (arg == "--settings") {
            if (const auto path = value()) {
                if (HasNoTcForm(*path)) {
                    request.error = NoTcFormMessage(*path);
                    break;
                }
                request.settingsFile = *path;
            }
        } else if (arg == "--screenshot") {
            if (const auto path = value()) {
                request.screenshot = *path;
            }
        } else if (arg == "--screenshot-options") {
            if (const auto page = value()) {
                request.screenshotOptionsPage = OptionsPageNamed(*page);
                if (!request.screenshotOptionsPage) {
                    request.error = "unknown page \"" + *page +
                                    "\" (layout, icons, color-and-font, operation, language)";
                    break;
                }
            }
        } else if (arg == "--help" || arg == "-h") {
            request.help = true;
        } else if (arg == "--version") {
            request.version = true;
        } else {
            // Any other text ends the parse with an error, a stray value included.
            request.error = "unknown argument \"" + arg + "\" (see --help)";
        }
    }
}

}  // namespace

CommandLineRequest ParseCommandLine(
    const std::vector<std::string>& args,
    const std::function<std::string(const std::string&)>& expandPath,
    const std::function<std::string(const std::string&)>& toTcPath) {
    CommandLineRequest request;
    // Only the first argument picks the form; a "-" later in a classic line is just text.
    if (!args.empty() && args.front().starts_with('-')) {
        ParseConventional(args, request, toTcPath);
        return request;
    }
    std::string line;
    // Arguments are joined with single blanks, so a classic path the shell split at a blank, such
    // as "i=C:\a" and "b\wincmd.ini/s", is whole again.
    for (const std::string& arg : args) {
        line += line.empty() ? arg : " " + arg;
    }
    ParseClassic(Trim(line), request, expandPath);
    return request;
}

// The option list here has to follow the options ParseConventional accepts and the page names
// OptionsPageNamed knows.
std::string CommandLineUsage(const std::string& program) {
    return "Usage: " + program +
           " [OPTION]...\n"
           "       " +
           program +
           " [i=FILE][/s|/so|/d|/do|/e|/eo]\n"
           "Edits the Start menu, the Directory menu or the extended commands of Total "
           "Commander.\n\n"
           "  --start-menu           edit the Start menu\n"
           "  --directory-menu       edit the Directory menu\n"
           "  --extended-commands    edit the extended commands\n"
           "  --lock-mode            hide switching between the three\n"
           "  --file PATH            the Total Commander settings file to edit\n"
           "  --settings FILE        use another settings file of this program\n"
           "  --screenshot FILE      after start-up, save a picture of the window (PNG) and end\n"
           "  --screenshot-options PAGE\n"
           "                         the picture shows the Options dialog on PAGE: layout,\n"
           "                         icons, color-and-font, operation or language\n"
           "  --help                 show this text\n"
           "  --version              show the version\n\n"
           "Without a mode the last one used is taken. In the second form, as Total Commander\n"
           "passes it, FILE is in Total Commander's notation and the pieces are separated by\n"
           "\"/\": s, d, e choose the mode, so, do, eo also hide the switching.\n";
}

}  // namespace vexlo
