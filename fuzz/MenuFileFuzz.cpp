// Any settings file reads as a menu of each kind and saves; saving what was read back from
// the saved file gives the same bytes again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "core/config/Session.h"
#include "core/editor/Workspace.h"
#include "core/files/DocumentCommands.h"
#include "core/ini/IniFile.h"
#include "core/text/CaseFold.h"
#include "support/TestPlatform.h"

namespace {

using namespace vexlo;

// Every question answered Yes, every dialog cancelled, nothing recorded.
class QuietPrompts : public UserPrompts {
public:
    using UserPrompts::ask;
    PromptAnswer ask(const std::string&, const std::string&, PromptButtons, PromptIcon,
                     std::optional<PromptAnswer>) override {
        return PromptAnswer::Yes;
    }
    void showMessage(const std::string&, const std::string&, PromptIcon) override {}
    std::optional<std::string> chooseFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class FuzzPlatform : public test::TestPlatform {
public:
    UserPrompts& prompts() override { return quiet; }
    QuietPrompts quiet;
};

std::string Escaped(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Whether a section name (in any letter case) heads more than one section: removing an
// emptied first one uncovers the next, so such files may read differently after a save.
bool HasRepeatedSection(const std::string& bytes) {
    const IniFile file = IniFile::Parse(bytes, CodePage::Windows1252());
    std::set<std::string> seen;
    for (const std::string& name : file.sectionNames()) {
        if (!seen.insert(FoldCase(name)).second) {
            return true;
        }
    }
    return false;
}

// Whether lines end in more than one way: new lines take the most common end, which a save
// may change.
bool HasMixedLineEnds(const std::string& bytes) {
    bool crlf = false;
    bool lf = false;
    bool cr = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            crlf = true;
            ++i;
        } else if (bytes[i] == '\r') {
            cr = true;
        } else if (bytes[i] == '\n') {
            lf = true;
        }
    }
    return static_cast<int>(crlf) + static_cast<int>(lf) + static_cast<int>(cr) > 1;
}

// Reads the menu of `mode` from the files on the platform's disk and saves it.
void ReadAndSave(FuzzPlatform& platform, ProgramMode mode) {
    Workspace workspace(platform);
    workspace.setUpMode(mode, true);
    workspace.session().currentFile = "Z:\\tc\\wincmd.ini";
    workspace.read();
    workspace.document().SetDocumentChanged(true);
    workspace.save();
}

// Shows where two saves of a file part, before the abort.
void ReportDifference(const char* file, const std::optional<std::string>& first,
                      const std::optional<std::string>& second) {
    const std::string a = first.value_or("<none>");
    const std::string b = second.value_or("<none>");
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    const std::size_t from = at > 40 ? at - 40 : 0;
    std::fprintf(stderr, "%s differs at byte %zu\nfirst:  %s\nsecond: %s\n", file, at,
                 Escaped(a.substr(from, 80)).c_str(), Escaped(b.substr(from, 80)).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto mode = static_cast<ProgramMode>(data[0] % 3 + 1);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Mode 3 reads two files: the bytes up to the first form feed are the command file.
    const std::size_t split = bytes.find('\f');
    FuzzPlatform platform;
    platform.disk.put("/tc/wincmd.ini", bytes.substr(split == std::string::npos ? 0 : split));
    platform.disk.put("/tc/Usercmd.ini", bytes.substr(0, split));
    ReadAndSave(platform, mode);
    const auto first = platform.disk.get("/tc/wincmd.ini");
    const auto firstCommands = platform.disk.get("/tc/Usercmd.ini");
    ReadAndSave(platform, mode);
    const auto second = platform.disk.get("/tc/wincmd.ini");
    const auto secondCommands = platform.disk.get("/tc/Usercmd.ini");
    if (HasMixedLineEnds(bytes) || HasRepeatedSection(first.value_or("")) ||
        HasRepeatedSection(firstCommands.value_or(""))) {
        return 0;
    }
    if (second != first || secondCommands != firstCommands) {
        ReportDifference("wincmd.ini", first, second);
        ReportDifference("Usercmd.ini", firstCommands, secondCommands);
        std::abort();  // a saved menu must read back as itself
    }
    return 0;
}
