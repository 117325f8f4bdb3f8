// Any bytes must parse, read and take a write without a crash, and keep every byte they had.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ini/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vexlo::IniFile file = vexlo::IniFile::Parse(bytes, vexlo::CodePage::Windows1252());
    if (file.serialize() != bytes) {
        std::abort();
    }
    for (const std::string& section : file.sectionNames()) {
        for (const std::string& key : file.keyNames(section)) {
            if (!file.value(section, key)) {
                std::abort();  // a listed key must be found
            }
        }
        (void)file.sectionEntries(section);
    }
    const std::string section = size > 0 ? bytes.substr(0, size % 7) : "s";
    file.setValue(section, "k", bytes.substr(size / 2), nullptr);
    file.deleteKey("", bytes.substr(0, size % 5));
    const vexlo::IniFile again =
        vexlo::IniFile::Parse(file.serialize(), vexlo::CodePage::Windows1252());
    (void)again.sectionNames();
    return 0;
}
