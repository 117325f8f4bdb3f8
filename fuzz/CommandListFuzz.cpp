// Any bytes load as a command list, as an extended-command file and as a translation file
// without a crash, and every lookup answers with a record number the list has.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/commands/CommandList.h"
#include "core/ini/IniEncoding.h"
#include "core/ini/IniFile.h"
#include "core/menu/MenuItemTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = vexlo::DecodeFileText(bytes, *vexlo::CodePage::Windows1252());
    vexlo::CommandList list;
    list.clear();
    list.addCommandFile(text);
    const vexlo::IniFile file = vexlo::IniFile::Parse(bytes, vexlo::CodePage::Windows1252());
    list.addExtendedBlock("[____Usercmd.ini____]", &file);
    list.buildCategories();
    list.applyTranslation(text);
    for (const std::string& probe : {text.substr(0, size % 13), std::string("$") + text,
                                     std::string("cm_") + text.substr(size / 2)}) {
        if (list.findCommand(probe) > list.count()) {
            std::abort();
        }
    }
    for (std::size_t n = 1; n <= list.count(); ++n) {
        (void)list.hexCode(n);
    }
    for (const vexlo::CategoryEntry& entry : list.categories()) {
        if (entry.RecordIndex > list.count()) {
            std::abort();
        }
    }
    vexlo::MenuItemTable table;
    table.AddItemRecord("k1", "x");
    table.record(0).Cmd = text.substr(0, 64);
    list.checkExistedCommands(table);
    return 0;
}
