#include "core/files/DocumentCommands.h"

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/files/ExtendedCommands.h"
#include "core/files/MenuSection.h"
#include "core/files/RunningTc.h"
#include "core/i18n/FileFilters.h"
#include "core/i18n/Placeholders.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathText.h"

namespace vexlo {

namespace {

bool IsExtendedMode(const DocumentContext& context) {
    return context.mode.mode == ProgramMode::ExtendedCommands;
}

// An INI file the user chooses, starting in Total Commander's folder: an existing one, or for
// saving also a new one.
std::optional<std::string> ChooseIniFile(DocumentContext& context, int title,
                                         bool forSaving = false) {
    FileDialogRequest request;
    request.title = context.session.getString(title);
    request.filter = FileFilter(context.session.getString, {{3916, "*.ini"}, {3915, "*.*"}});
    request.initialFolder = DialogStartFolder(context.session, context.session.paths().tcFolder());
    request.forSaving = forSaving;
    return context.session.platform().prompts().chooseFile(request);
}

}  // namespace

ReadResult ReadDocument(DocumentContext& context) {
    context.document.resetCounters();
    if (IsExtendedMode(context)) {
        return ReadExtendedCommands(context);
    }
    return ReadMenuSection(context, context.session.currentFile, 3027);
}

SavePromptAnswer SavePrompt(DocumentContext& context) {
    if (!context.document.changed()) {
        return SavePromptAnswer::NotNeeded;
    }
    Session& session = context.session;
    std::string text = session.getString(3020);
    if (IsExtendedMode(context)) {
        text +=
            "\r\n\r\n" + UsercmdFile(session) + "\r\n\r\n" + context.files.companionFile + "\r\n";
    } else {
        text += " " + session.currentFile + "\n";
    }
    const PromptAnswer answer = session.platform().prompts().ask(
        kProgramName, text, PromptButtons::YesNoCancel, PromptIcon::Warning);
    if (answer == PromptAnswer::No) {
        return SavePromptAnswer::No;
    }
    if (answer != PromptAnswer::Yes) {
        return SavePromptAnswer::Cancel;
    }
    // A save that did not happen must not let the caller throw the changes away.
    const SaveResult saved = FileSave(context);
    return saved == SaveResult::Saved || saved == SaveResult::Unchanged ? SavePromptAnswer::Yes
                                                                        : SavePromptAnswer::Cancel;
}

SaveResult FileSave(DocumentContext& context, std::optional<bool> restart,
                    const std::function<void()>& afterWrite) {
    if (!context.document.changed()) {
        return SaveResult::Unchanged;
    }
    Session& session = context.session;
    // Total Commander writes its settings file as it closes: it goes before anything is written.
    const TcClosing closing =
        CloseTcBeforeSave(session, context.progress,
                          restart.value_or(session.settings().flag(Setting::AlwaysRestartTC)));
    if (!closing.save) {
        return SaveResult::Cancelled;
    }
    SaveResult result;
    if (IsExtendedMode(context)) {
        result = SaveExtendedCommands(context);
    } else {
        result = WriteMenuSection(context, session.currentFile, 3026, true);
        if (result == SaveResult::Saved) {
            // The export to totalcmd.inc that the settings ask for follows through the
            // document's observers, and the recent files with their own feature.
            context.document.announceSaved();
        }
    }
    if (afterWrite) {
        afterWrite();
    }
    RestartTcAfterSave(session, context.progress, closing);
    return result;
}

std::optional<ReadResult> FileOpen(DocumentContext& context) {
    if (SavePrompt(context) == SavePromptAnswer::Cancel) {
        return std::nullopt;
    }
    const auto chosen = ChooseIniFile(context, 1605);
    if (!chosen) {
        return std::nullopt;
    }
    context.session.currentFile = *chosen;
    return ReadDocument(context);
}

bool Import(DocumentContext& context, MenuDocument& imported) {
    if (IsExtendedMode(context)) {
        return false;
    }
    const auto chosen = ChooseIniFile(context, 1603);
    if (!chosen || CheckRestriction(context, *chosen)) {
        return false;
    }
    // What the other file holds is not remembered: saves go into the current file.
    FileMemory otherFile;
    DocumentContext into{context.session,    imported,         context.mode,
                         context.classifier, context.progress, otherFile};
    imported.resetCounters();
    ReadMenuSection(into, *chosen, 3252);
    // A later save goes into the current file; what it holds now is what that save compares
    // with.
    RememberMenuSection(context, context.session.currentFile);
    return true;
}

SaveResult Export(DocumentContext& context) {
    if (IsExtendedMode(context)) {
        return SaveResult::Cancelled;
    }
    const auto chosen = ChooseIniFile(context, 1604, true);
    if (!chosen) {
        return SaveResult::Cancelled;
    }
    // A new file gets just this menu; a menu the file holds is replaced only when the user
    // agrees.
    Session& session = context.session;
    if (session.FileExists(*chosen) && CheckRestriction(context, *chosen)) {
        return SaveResult::Cancelled;
    }
    if (HoldsMenuSection(context, *chosen) &&
        session.platform().prompts().ask(kProgramName, InsertText(session.getString(3912), *chosen),
                                         PromptButtons::YesNo,
                                         PromptIcon::Question) != PromptAnswer::Yes) {
        return SaveResult::Cancelled;
    }
    return WriteMenuSection(context, *chosen, 3253, false);
}

}  // namespace vexlo
