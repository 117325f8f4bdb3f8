/*
 * Implements the "ini" subcommands get, set, delete, sections, keys and section on Total Commander
 * settings files. RunIniCommand first picks the options the command accepts, and Parse splits the
 * arguments into options and positionals. An IniStore using the chosen code page and a cProfile,
 * with environment expansion and an optional settings file, then do the read or write. Usage
 * problems are thrown as UsageError and caught once at the end, which prints them and returns 2.
 * get returns 1 when it printed the default.
 */
#include "cli/IniCommand.h"

#include "cli/WhereCommand.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "core/ini/AbsentMarker.h"
#include "core/ini/cProfile.h"
#include "core/paths/ExpandEnvironment.h"
#include "core/paths/HostPathCheck.h"
#include "core/text/Parse.h"

namespace vexlo::cli {

namespace {

// Thrown by the helpers and by RunIniCommand and caught only at the end of RunIniCommand, which
// turns it into exit code 2.
struct UsageError {
    std::string message;
};

// Options and positional arguments of one command.
struct Arguments {
    std::map<std::string, std::string> options;  // "--buffer" -> "100"; flags map to ""
    std::vector<std::string> positional;

    bool has(const std::string& name) const { return options.count(name) != 0; }
};

// Starts at args[first] to skip the command name. Only arguments starting with "--" are options,
// so "-x" is positional, and after "--" every argument is. A repeated option overwrites the
// earlier value. Example: {"get","--buffer","10","f","s","k"} with first 1 gives options
// {"--buffer":"10"} and positional {"f","s","k"}.
Arguments Parse(const std::vector<std::string>& args, std::size_t first,
                const std::vector<std::string>& flags, const std::vector<std::string>& valued) {
    Arguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !arg.starts_with("--")) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            parsed.options[arg] = "";
        } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
            if (i + 1 >= args.size()) {
                throw UsageError{arg + " needs a value"};
            }
            parsed.options[arg] = args[++i];
        } else {
            throw UsageError{"unknown option " + arg};
        }
    }
    return parsed;
}

// The range is inclusive, and the message names the command.
void ExpectPositional(const Arguments& args, std::size_t minimum, std::size_t maximum,
                      const std::string& command) {
    if (args.positional.size() < minimum || args.positional.size() > maximum) {
        throw UsageError{"wrong number of arguments for \"ini " + command + "\" (see --help)"};
    }
}

// Without --buffer the result is cProfile::kUnlimited; a given value must parse as a whole number
// of at least 1, so "0" or "-5" is a usage error.
long BufferSize(const Arguments& args) {
    const auto found = args.options.find("--buffer");
    if (found == args.options.end()) {
        return cProfile::kUnlimited;
    }
    const std::optional<long> size = ParseWholeNumber(found->second);
    if (!size || *size < 1) {
        throw UsageError{"--buffer needs a positive whole number, not \"" + found->second + "\""};
    }
    return *size;
}

// Host path (relative to the current folder) to Total Commander's notation.
std::string TcPathOf(const std::string& hostPath, Platform& platform) {
    if (HasNoTcForm(hostPath)) {
        throw UsageError{NoTcFormMessage(hostPath)};
    }
    std::error_code ignored;
    const std::string absolute = std::filesystem::absolute(hostPath, ignored).string();
    const std::string tcPath = platform.paths().toTcPath(absolute);
    // An empty result means no drive covers the absolute path.
    if (tcPath.empty()) {
        throw UsageError{hostPath + ": no drive holds this path"};
    }
    return tcPath;
}

// count is the last index, not the number of items: at(0) through at(count) are printed, so -1
// prints nothing and 2 prints three lines.
void PrintList(std::ostream& out, long count, const std::function<const std::string&(long)>& at) {
    for (long i = 0; i <= count; ++i) {
        out << at(i) << '\n';
    }
}

}  // namespace

std::string IniUsage() {
    return "Usage: vexlo-tc-cli ini COMMAND ...   (FILE is a host path; values print in UTF-8)\n"
           "  get [--no-redirect] [--default TEXT] [--buffer N] FILE SECTION KEY\n"
           "      prints the value; exit 0 when the key exists, 1 when the default was printed\n"
           "  set [--as-is] FILE SECTION KEY VALUE\n"
           "      writes the value (quoted where reading would lose blanks or quotes,\n"
           "      unless --as-is)\n"
           "  delete FILE SECTION [KEY]\n"
           "      removes the key, or the whole section without KEY\n"
           "  sections [--buffer N] FILE\n"
           "  keys [--buffer N] FILE SECTION\n"
           "  section [--buffer N] FILE SECTION\n"
           "      list the section names, the key names or the lines of a section,\n"
           "      one per line in file order\n"
           "Every command takes --codepage NAME: the code page of 8-bit files\n"
           "(default: Wine's, else windows-1252), e.g. windows-1251, cp866, GBK; and\n"
           "--settings FILE:\n"
           "the program settings file that names the sections kept in wincmd.ini.\n"
           "Section redirection of wincmd.ini applies except with --no-redirect and for\n"
           "\"sections\". --buffer N cuts the result as a buffer of N characters would.\n"
           "Usage errors and failed writes print one line on stderr and exit with 2.\n";
}

int RunIniCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                  std::ostream& err) {
    try {
        // Having no command at all is reported like any other usage error.
        if (args.empty()) {
            throw UsageError{"missing command after \"ini\" (see --help)"};
        }
        const std::string& command = args[0];
        if (command == "--help" || command == "-h" || command == "help") {
            out << IniUsage();
            return 0;
        }
        // Every command accepts --codepage and --settings, and each branch adds its own options.
        // delete keeps only those two, and an unknown command is refused before any parsing.
        std::vector<std::string> flags = {};
        std::vector<std::string> valued = {"--codepage", "--settings"};
        if (command == "get") {
            flags = {"--no-redirect"};
            valued.insert(valued.end(), {"--default", "--buffer"});
        } else if (command == "set") {
            flags = {"--as-is"};
        } else if (command == "sections" || command == "keys" || command == "section") {
            valued.push_back("--buffer");
        } else if (command != "delete") {
            throw UsageError{"unknown command \"ini " + command + "\" (see --help)"};
        }
        const Arguments parsed = Parse(args, 1, flags, valued);
        // Computed for every command; set and delete do not accept --buffer, so for them it is
        // kUnlimited.
        const long buffer = BufferSize(parsed);

        // The machine's code page (Wine's, or windows-1252) unless one is named.
        std::shared_ptr<const CodePage> codePage =
            CodePage::Open(platform.codePages(), platform.host().ansiCodePage());
        if (!codePage) {
            codePage = CodePage::Windows1252();
        }
        if (parsed.has("--codepage")) {
            // An explicit --codepage replaces the default and has no fallback: an unknown name is
            // a usage error.
            codePage = CodePage::Open(platform.codePages(), parsed.options.at("--codepage"));
            if (!codePage) {
                throw UsageError{"unknown code page \"" + parsed.options.at("--codepage") + "\""};
            }
        }
        // All reads and writes below go through this store, which uses the chosen code page.
        IniStore store(platform.files(), codePage);
        Environment& environment = platform.environment();
        std::string settingsFile;
        // When given, the settings file must have a Total Commander form, map to a drive and pass
        // SettingsFileProblem. Otherwise it stays empty and cProfile gets an empty name.
        if (parsed.has("--settings")) {
            if (HasNoTcForm(parsed.options.at("--settings"))) {
                throw UsageError{NoTcFormMessage(parsed.options.at("--settings"))};
            }
            settingsFile = SettingsFileArgument(parsed.options.at("--settings"), platform);
            if (settingsFile.empty()) {
                throw UsageError{parsed.options.at("--settings") + ": no drive holds this path"};
            }
            if (const std::string problem = SettingsFileProblem(settingsFile, platform);
                !problem.empty()) {
                throw UsageError{problem};
            }
        }
        // The expansion lambda holds environment by reference; both live until this call returns.
        cProfile profile(
            store, platform.paths(),
            [&environment](const std::string& path) {
                return ExpandEnvironmentVariables(path, environment);
            },
            settingsFile);
        const auto& p = parsed.positional;
        // A file that exists but cannot be read is an error, not an empty file.
        auto checkReadable = [&](const std::string& file, const std::string& section) {
            // Checks the named file and the file ResolveFile(section, "", file) gives for the
            // section, which may be the same. A path without a host form is skipped.
            for (const std::string& tcPath : {file, profile.ResolveFile(section, "", file)}) {
                const std::string host = platform.paths().toHostPath(tcPath);
                if (!host.empty() && !store.readError(host).empty()) {
                    throw UsageError{store.readError(host)};
                }
            }
        };

        if (command == "get") {
            ExpectPositional(parsed, 3, 3, "get");
            const std::string file = TcPathOf(p[0], platform);
            const bool redirect = !parsed.has("--no-redirect");
            // The choice between the redirecting read and the plain read is made once, so both
            // reads below follow it.
            auto read = [&](const std::string& defaultValue) {
                return redirect ? profile.ReadValue(p[1], p[2], defaultValue, file, buffer)
                                : profile.ReadValueWithoutRedirection(p[1], p[2], defaultValue,
                                                                      file, buffer);
            };
            // Reading with AbsentMarker as the default tells a missing key from a key whose value
            // equals the user's default.
            const std::string value = read(AbsentMarker());
            checkReadable(file, p[1]);
            if (!IsAbsent(value)) {
                out << value << '\n';
                return 0;
            }
            const auto found = parsed.options.find("--default");
            // The default, empty without --default, comes from a second read, so it prints as the
            // profile returns it; exit 1 reports the missing key.
            out << read(found == parsed.options.end() ? std::string() : found->second) << '\n';
            return 1;
        }
        if (command == "set") {
            ExpectPositional(parsed, 4, 4, "set");
            const std::string file = TcPathOf(p[0], platform);
            if (parsed.has("--as-is")) {
                profile.WriteValueAsItIs(p[1], p[2], p[3], file);
            } else {
                profile.WriteValue(p[1], p[2], p[3], file);
            }
        } else if (command == "delete") {
            ExpectPositional(parsed, 2, 3, "delete");
            const std::string file = TcPathOf(p[0], platform);
            // Three positionals delete one key; two delete the whole section.
            if (p.size() == 3) {
                profile.DeleteValue(p[1], p[2], file);
            } else {
                profile.DeleteSection(p[1], file);
            }
        } else if (command == "sections") {
            ExpectPositional(parsed, 1, 1, "sections");
            // sections reads without section redirection and checks the file under an empty
            // section name.
            profile.ReadFileSectionsName(TcPathOf(p[0], platform), buffer);
            checkReadable(TcPathOf(p[0], platform), {});
            // FileSectionsNameCount is passed as the last index PrintList prints.
            PrintList(out, profile.FileSectionsNameCount(), [&](long i) -> const std::string& {
                return profile.FileSectionsNameList(i);
            });
            return 0;
        } else if (command == "keys") {
            ExpectPositional(parsed, 2, 2, "keys");
            profile.ReadSectionKeysNameOnly(p[1], TcPathOf(p[0], platform), buffer);
            checkReadable(TcPathOf(p[0], platform), p[1]);
            PrintList(out, profile.SectionKeysNameOnlyCount(), [&](long i) -> const std::string& {
                return profile.SectionKeysNameOnlyList(i);
            });
            return 0;
        } else {
            ExpectPositional(parsed, 2, 2, "section");
            // section prints the lines of the section as ReadSectionKeysNameAndValue collected
            // them.
            profile.ReadSectionKeysNameAndValue(p[1], TcPathOf(p[0], platform), buffer);
            checkReadable(TcPathOf(p[0], platform), p[1]);
            PrintList(out, profile.SectionKeysNameAndValueCount(),
                      [&](long i) -> const std::string& {
                          return profile.SectionKeysNameAndValueList(i);
                      });
            return 0;
        }
        // Only set and delete reach this point; a failed write prints the profile's message and
        // returns 2.
        if (profile.LastWriteFailed()) {
            err << "vexlo-tc-cli: " << profile.LastWriteError() << '\n';
            return 2;
        }
        return 0;
    } catch (const UsageError& error) {
        // Every UsageError ends here as one line on err with exit code 2.
        err << "vexlo-tc-cli: " << error.message << '\n';
        return 2;
    }
}

}  // namespace vexlo::cli
