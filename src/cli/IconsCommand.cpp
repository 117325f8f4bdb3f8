/*
 * Implements the "icons" subcommand. Parse fills Options; the file is then opened through a
 * FileByteSource as IconResources. Its groups are either listed as text or JSON, or one group
 * chosen by icon number is extracted as .ico bytes and written with replaceFile. Usage errors
 * return 2; an unopenable file, a missing icon or a failed extract or write returns 1.
 */
#include "cli/IconsCommand.h"

#include <filesystem>
#include <optional>

#include "cli/MenuCommand.h"
#include "core/icons/IconResources.h"
#include "core/text/Parse.h"

namespace vexlo::cli {

namespace {

// extract and output must be set together or not at all, which Parse checks after its loop.
struct Options {
    std::string file;
    bool json = false;
    std::optional<long> extract;
    std::string output;
};

// The first non-option argument becomes FILE, and a lone "-" counts as a file name. The checks
// after the loop run in order, so a missing FILE is reported before an unpaired --extract or
// --output. Example: "a.exe --extract 3" fails because extract has a value while output is empty.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--extract" || arg == "--output") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--output") {
                options.output = value;
                // Skips the number parsing that only --extract needs.
                continue;
            }
            // Negative numbers pass: -N names resource id N when groupOfIconNumber resolves it.
            const auto number = ParseWholeNumber(value);
            if (!number) {
                error = "--extract needs an icon number, not \"" + value + "\"";
                return false;
            }
            options.extract = *number;
        } else if (arg.starts_with("-") && arg != "-") {
            error = "unknown option " + arg;
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "unexpected argument \"" + arg + "\"";
            return false;
        }
    }
    if (options.file.empty()) {
        error = "missing FILE";
    } else if (options.extract.has_value() != !options.output.empty()) {
        error = "--extract and --output go together";
    } else if (options.extract && options.json) {
        error = "--json lists; it does not go with --extract";
    } else {
        return true;
    }
    return false;
}

// The numeric id comes first; a group without one shows its name in quotes, or "-" when the name
// is empty too.
std::string GroupName(const IconGroupInfo& group) {
    if (group.id) {
        return std::to_string(*group.id);
    }
    return group.name.empty() ? "-" : "\"" + group.name + "\"";
}

// One line per group: its position, GroupName, and each image as WIDTHxHEIGHT@BITS separated by
// spaces, with a broken group marked before its images.
void PrintText(const IconResources& icons, std::ostream& out) {
    for (std::size_t i = 0; i < icons.groups().size(); ++i) {
        const IconGroupInfo& group = icons.groups()[i];
        out << i << '\t' << GroupName(group) << '\t';
        if (group.broken) {
            out << "(unreadable)";
        }
        for (std::size_t n = 0; n < group.images.size(); ++n) {
            const IconImageInfo& image = group.images[n];
            out << (n > 0 ? " " : "") << image.width << 'x' << image.height << '@'
                << image.bitCount;
        }
        out << '\n';
    }
}

void PrintJson(const IconResources& icons, std::ostream& out) {
    out << "[";
    for (std::size_t i = 0; i < icons.groups().size(); ++i) {
        const IconGroupInfo& group = icons.groups()[i];
        // A group with an id gets a null name, and a group without one gets a null id.
        out << (i > 0 ? ",\n " : "\n ") << R"({"number": )" << i << R"(, "id": )"
            << (group.id ? std::to_string(*group.id) : "null") << R"(, "name": )"
            << (group.id ? "null" : JsonString(group.name)) << R"(, "readable": )"
            << (group.broken ? "false" : "true") << R"(, "images": [)";
        for (std::size_t n = 0; n < group.images.size(); ++n) {
            const IconImageInfo& image = group.images[n];
            out << (n > 0 ? ", " : "") << R"({"width": )" << image.width << R"(, "height": )"
                << image.height << R"(, "bitCount": )" << image.bitCount << R"(, "bytes": )"
                << image.bytes << '}';
        }
        out << "]}";
    }
    // An empty list prints "[]"; otherwise the closing bracket goes on its own line.
    out << (icons.groups().empty() ? "]\n" : "\n]\n");
}

}  // namespace

std::string IconsUsage() {
    return "Usage: vexlo-tc-cli icons FILE [--json]\n"
           "       vexlo-tc-cli icons FILE --extract N --output OUT.ico\n"
           "  lists the icons of a Windows program or library (.exe, .dll), a 16-bit icon\n"
           "  library (.icl) or an icon file (.ico), one line each: the icon number, the\n"
           "  resource id (or \"name\"), and each picture as WIDTHxHEIGHT@BITS\n"
           "  --json           the same as a JSON array\n"
           "  --extract N      writes icon N to OUT.ico; as in Total Commander's icon fields,\n"
           "                   N from 0 counts the icons, -N names the resource id N\n"
           "FILE and OUT.ico are host paths. Exits with 1 when the file holds no readable icons\n"
           "or the icon cannot be written, with 2 on a usage error.\n";
}

int RunIconsCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                    std::ostream& err) {
    // Help is recognised only as the first argument.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << IconsUsage();
        return 0;
    }
    Options options;
    std::string error;
    if (!Parse(args, options, error)) {
        err << "vexlo-tc-cli: " << error << " (see icons --help)\n";
        return 2;
    }
    std::error_code ignored;
    // FILE is made absolute against the current folder; the error code is not consulted.
    const std::string path = std::filesystem::absolute(options.file, ignored).string();
    FileByteSource source(platform.files(), path);
    IconResources icons;
    // open fills error on failure, and the message names the file as the user typed it.
    if (!icons.open(source, &error)) {
        err << "vexlo-tc-cli: " << options.file << ": " << error << '\n';
        return 1;
    }
    if (!options.extract) {
        if (options.json) {
            PrintJson(icons, out);
        } else {
            PrintText(icons, out);
        }
        return 0;
    }
    // N from 0 counts the groups and -N names resource id N; no value means no such group.
    const auto group = icons.groupOfIconNumber(*options.extract);
    if (!group) {
        err << "vexlo-tc-cli: " << options.file << ": there is no icon " << *options.extract
            << " (the file has " << icons.groups().size() << ")\n";
        return 1;
    }
    std::string ico;
    if (!icons.extract(*group, ico, &error)) {
        err << "vexlo-tc-cli: " << options.file << ": icon " << *options.extract << ": " << error
            << '\n';
        return 1;
    }
    const std::string target = std::filesystem::absolute(options.output, ignored).string();
    // The whole .ico goes to replaceFile in one call, which fills error when it fails.
    if (!platform.files().replaceFile(target, ico, &error)) {
        err << "vexlo-tc-cli: " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace vexlo::cli
