/*
 * Implements the strings command. It parses the arguments into Options and, with --missing, reads
 * that language file through IniStore. It then writes the built-in texts from cDefaultStrings as
 * one INI section. With --missing, a text whose number already has a key in the file's section is
 * skipped, so the output holds only what is left to translate. Argument errors and a failed read
 * print one line on err and return 2 before anything is written to out.
 */
#include "cli/StringsCommand.h"

#include <filesystem>
#include <optional>

#include "core/i18n/LanguageTexts.h"
#include "core/i18n/cDefaultStrings.h"
#include "core/ini/IniStore.h"
#include "core/ini/cProfile.h"

namespace vexlo::cli {

namespace {

struct Options {
    std::optional<std::string> missing;  // host path of the language file to compare with
};

// False, with the reason in `error`, for a bad command line.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    // The file name is taken from the next token whatever it looks like, so a name starting with
    // "-" is accepted.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--missing") {
            error = arg.starts_with("-") ? "unknown option " + arg
                                         : "unexpected argument \"" + arg + "\"";
            return false;
        }
        // A second --missing is rejected instead of letting the last one win.
        if (options.missing) {
            error = "--missing given twice";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "--missing needs a file";
            return false;
        }
        options.missing = args[++i];
    }
    return true;
}

}  // namespace

std::string StringsUsage() {
    return "Usage: vexlo-tc-cli strings [--missing FILE]\n"
           "  prints the built-in texts as a language file: the [UserLanguage] section,\n"
           "  RightToLeftLanguage=0 and one NUMBER=TEXT line per text, line breaks and tabs\n"
           "  written as \\n and \\t\n"
           "  --missing FILE   only the texts the language file FILE (a host path) lacks\n"
           "Usage errors and an unreadable FILE print one line on stderr and exit with 2.\n";
}

int RunStringsCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                      std::ostream& err) {
    // Help is recognized only as the first argument. Elsewhere "--help" reaches Parse and is
    // reported as an unknown option.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << StringsUsage();
        return 0;
    }
    Options options;
    std::string error;
    if (!Parse(args, options, error)) {
        err << "vexlo-tc-cli: " << error << " (see strings --help)\n";
        return 2;
    }
    IniStore store(platform.files(), CodePage::Windows1252());
    const IniFile* languageFile = nullptr;
    if (options.missing) {
        std::error_code ignored;
        // An error from absolute() is ignored, and only a null result from read counts as failure.
        languageFile = store.read(std::filesystem::absolute(*options.missing, ignored).string());
        if (languageFile == nullptr) {
            err << "vexlo-tc-cli: " << *options.missing << ": cannot read the language file\n";
            return 2;
        }
    }
    // The header is always written, so with --missing and nothing lacking the output is just these
    // two lines.
    out << '[' << LanguageTexts::kSection << "]\nRightToLeftLanguage=0\n";
    for (const DefaultString& entry : cDefaultStrings::Entries()) {
        const std::string key = std::to_string(entry.number);
        // A text counts as present when the key exists in the section at all, even with an empty
        // value.
        if (languageFile != nullptr && languageFile->value(LanguageTexts::kSection, key)) {
            continue;
        }
        // Quoted only where a read would lose blanks or quotes around the text.
        out << key << '=' << QuoteValueForWriting(std::string(entry.text)) << '\n';
    }
    return 0;
}

}  // namespace vexlo::cli
