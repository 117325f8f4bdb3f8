/*
 * Plans the changes that a chosen file or folder makes to an item, and asks the user before a
 * command is given to a second record. Each plan begins as a copy of the item's current state
 * taken by PlanFor and changes only `after`, so before and after together describe the change.
 * SetTitle applies the mode 3 rule that the title text becomes the tooltip and a unique em_ name
 * made from it becomes the title.
 */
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
void SetTitle(DocumentContext& context, const MenuNode& item, ItemState& state, std::string title) {
    // The unchanged title goes into Menu before it is turned into a command name.
    if (context.mode.mode == ProgramMode::ExtendedCommands) {
        state.record.Menu = title;
        title = MakeUniqueTitle(context, MakeExtendedCommandName(title), item.key);
    }
    state.text = title;
    state.record.Title = title;
}

ItemChangePlan PlanFor(DocumentContext& context, MenuNode& item) {
    ItemChangePlan plan;
    plan.item = &item;
    plan.before = StateOf(context.document, item);
    plan.after = plan.before;
    return plan;
}

}  // namespace

bool ConfirmDuplicateCommand(DocumentContext& context, std::size_t currentSlot,
                             const std::string& command) {
    const MenuItemTable& table = context.document.table();
    // Every slot is scanned; records with an empty NodeKey or another command are passed over.
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const MenuItemRecord& record = table[slot];
        if (record.NodeKey.empty() || !EqualsIgnoreCase(record.Cmd, command)) {
            continue;
        }
        // The first match ends the scan: if it is the item's own slot the answer is yes without a
        // prompt, so only a record with the command in an earlier slot asks.
        if (slot == currentSlot) {
            return true;
        }
        const MenuNode* found = context.document.findNode(record.NodeKey);
        // The message names the text of the other entry's parent, empty when its node is not found
        // or has no parent.
        const std::string menu =
            found != nullptr && found->parent != nullptr ? found->parent->text : std::string();
        Session& session = context.session;
        const std::string text = command + "\r\n\r\n" + session.getString(str::kAlreadyExistsIn) +
                                 "    [" + menu + "]\r\n\r\n" + session.getString(str::kAddAgain);
        // No is the default answer; only Yes lets the command be given again.
        return session.platform().prompts().ask(kProgramName, text, PromptButtons::YesNo,
                                                PromptIcon::Question,
                                                PromptAnswer::No) == PromptAnswer::Yes;
    }
    return true;
}

ItemChangePlan PlanCommandFromFile(DocumentContext& context, MenuNode& item,
                                   const std::string& text) {
    ItemChangePlan plan = PlanFor(context, item);
    ItemState& state = plan.after;
    Settings& settings = context.session.settings();
    state.record.Cmd = text;
    // For "cd C:\Tools" the path "C:\Tools" feeds the title, the icon and the mode 3 start path,
    // while Cmd keeps the whole text.
    const std::string path = text.starts_with("cd ") ? text.substr(3) : text;
    if (settings.flag(Setting::AutoChangeTitle)) {
        std::string title = FileNameOf(path);
        if (settings.flag(Setting::RemoveExtension)) {
            title = StripExtension(title);
        }
        if (context.mode.mode == ProgramMode::ExtendedCommands) {
            state.record.Button = path;
            state.record.Path = FolderOf(path);
        }
        SetTitle(context, item, state, title);
    }
    // Set whether or not the title changed: the file's own icon with ShowFileIcon, else the
    // generic program image.
    state.image = settings.flag(Setting::ShowFileIcon) ? context.classifier.GetFileIconKey(path)
                                                       : kImageProgram;
    return plan;
}

ItemChangePlan PlanCommandFromFolder(DocumentContext& context, MenuNode& item,
                                     const std::string& folder) {
    ItemChangePlan plan = PlanFor(context, item);
    ItemState& state = plan.after;
    state.record.Cmd = "cd " + folder;
    const bool extended = context.mode.mode == ProgramMode::ExtendedCommands;
    // Mode 3 always sets the title, taking the item's current text when automatic titles are off,
    // so Menu and a unique em_ name are set either way.
    if (context.session.settings().flag(Setting::AutoChangeTitle) || extended) {
        std::string title = context.session.settings().flag(Setting::AutoChangeTitle)
                                ? FileNameOf(RemoveBackslash(folder))
                                : item.text;
        SetTitle(context, item, state, title);
    }
    if (extended) {
        // Mode 3 folder links get a fixed icon file.
        state.record.Button = "%Commander_Path%\\totalcmd.exe,1";
    }
    state.image = kImageFolder;
    return plan;
}

}  // namespace vexlo
