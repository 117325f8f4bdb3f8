#include "core/editor/ItemProperties.h"

#include "core/Version.h"
#include "core/editor/StructureEditing.h"
#include "core/files/ExtendedCommands.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathText.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// The title a command gets, when titles follow commands.
void SetTitle(DocumentContext& context, MenuNode& item, std::string title) {
    MenuItemRecord& record = context.document.recordOf(item);
    if (context.mode.mode == ProgramMode::ExtendedCommands) {
        record.Menu = title;
        title = MakeUniqueTitle(context, MakeExtendedCommandName(title), item.key);
    }
    item.text = title;
    record.Title = title;
}

}  // namespace

bool ConfirmDuplicateCommand(DocumentContext& context, std::size_t currentSlot,
                             const std::string& command) {
    const MenuItemTable& table = context.document.table();
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const MenuItemRecord& record = table[slot];
        if (record.NodeKey.empty() || !EqualsIgnoreCase(record.Cmd, command)) {
            continue;
        }
        if (slot == currentSlot) {
            return true;
        }
        const MenuNode* found = context.document.findNode(record.NodeKey);
        const std::string menu =
            found != nullptr && found->parent != nullptr ? found->parent->text : std::string();
        Session& session = context.session;
        const std::string text = command + "\r\n\r\n" + session.getString(str::kAlreadyExistsIn) +
                                 "    [" + menu + "]\r\n\r\n" + session.getString(str::kAddAgain);
        return session.platform().prompts().ask(kProgramName, text, PromptButtons::YesNo,
                                                PromptIcon::Question,
                                                PromptAnswer::No) == PromptAnswer::Yes;
    }
    return true;
}

void SetCommandFromFile(DocumentContext& context, MenuNode& item, const std::string& text) {
    MenuItemRecord& record = context.document.recordOf(item);
    Settings& settings = context.session.settings();
    record.Cmd = text;
    const std::string path = text.starts_with("cd ") ? text.substr(3) : text;
    if (settings.flag(Setting::AutoChangeTitle)) {
        std::string title = FileNameOf(path);
        if (settings.flag(Setting::RemoveExtension)) {
            title = StripExtension(title);
        }
        if (context.mode.mode == ProgramMode::ExtendedCommands) {
            record.Button = path;
            record.Path = FolderOf(path);
        }
        SetTitle(context, item, title);
    }
    item.image = settings.flag(Setting::ShowFileIcon) ? context.classifier.GetFileIconKey(path)
                                                      : kImageProgram;
    context.document.nodeChanged(item);
    context.document.SetDocumentChanged(true);
}

void SetCommandFromFolder(DocumentContext& context, MenuNode& item, const std::string& folder) {
    MenuItemRecord& record = context.document.recordOf(item);
    record.Cmd = "cd " + folder;
    const bool extended = context.mode.mode == ProgramMode::ExtendedCommands;
    if (context.session.settings().flag(Setting::AutoChangeTitle) || extended) {
        std::string title = context.session.settings().flag(Setting::AutoChangeTitle)
                                ? FileNameOf(RemoveBackslash(folder))
                                : item.text;
        SetTitle(context, item, title);
    }
    if (extended) {
        record.Button = "%Commander_Path%\\totalcmd.exe,1";
    }
    item.image = kImageFolder;
    context.document.nodeChanged(item);
    context.document.SetDocumentChanged(true);
}

}  // namespace vexlo
