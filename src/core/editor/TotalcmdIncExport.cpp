/*
 * Runs the Start menu's export into totalcmd.inc and the optional update of the hotkey lines that
 * call its entries. IncExport::run finds the file, lets the confirm callback adjust the options,
 * reads the bytes, builds a preview and rewrites the block, then turns the rewrite notes and the
 * planned hotkey changes into report text. Unless it is a dry run, it replaces the file only when
 * the bytes differ and the file is unchanged on disk since it was read, records the new prefix and
 * category in the ExportedBlock and writes the hotkey changes. ExportAfterSave decides from two
 * settings whether a save leads to an export.
 */
#include "core/editor/TotalcmdIncExport.h"

#include <algorithm>

#include "core/Version.h"
#include "core/commands/IncRewrite.h"
#include "core/config/Locations.h"
#include "core/files/HotkeyLinks.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"

namespace vexlo {

namespace {

// Turns one rewrite note into its localized sentence; the note's fields fill the placeholders in
// the order each string expects, so a code clash passes the line before the entry while NotWritten
// passes the entry first.
std::string NoteText(Session& session, const IncRewriteNote& note) {
    using Kind = IncRewriteNote::Kind;
    switch (note.kind) {
        case Kind::CodeClash:
            return FillText(session.getString(str::kExportCodeClash), {note.line, note.entry});
        case Kind::NameClash:
            return InsertText(session.getString(str::kExportNameClash), note.line);
        case Kind::NotWritten:
            return FillText(session.getString(str::kExportNotWritten), {note.entry, note.line});
        case Kind::BeyondRange:
            return InsertText(session.getString(str::kExportBeyondRange),
                              std::to_string(note.count));
        case Kind::TitleReplaced:
            return InsertText(session.getString(str::kExportTitleReplaced), note.entry);
        case Kind::NotEncodable:
            return InsertText(session.getString(str::kExportNotEncodable), note.entry);
    }
    // Gives an empty text for a kind the switch does not list.
    return {};
}

// Why a replace did not happen.
std::string ReplaceFailure(const ReplaceResult& result, const std::string& host) {
    // Both outcomes mean the file on disk no longer matched the status taken before reading, so
    // one message covers them; any other outcome carries its own error text.
    if (result.outcome == ReplaceOutcome::ChangedBefore ||
        result.outcome == ReplaceOutcome::ChangedAfter) {
        return host + ": another program changed the file while it was exported";
    }
    return result.error;
}

// Holds the references one export needs; ExportToTotalcmdInc builds a fresh instance for each
// call, so nothing carries over between exports.
class IncExport {
public:
    IncExport(DocumentContext& context, CommandList& commands, ExportedBlock& exported)
        : context_(context), session_(context.session), commands_(commands), exported_(exported) {}

    IncExportReport run(const ConfirmIncExport& confirm, bool dryRun, const std::string& incFile) {
        IncExportReport report;
        // Only the Start menu mode exports; any other mode returns the default report, whose
        // outcome is Cancelled.
        if (context_.mode.mode != ProgramMode::StartMenu) {
            return report;
        }
        // An explicit incFile skips the search; when the search finds nothing the user is told and
        // the report also ends as Cancelled.
        const std::string file = incFile.empty() ? FindTotalcmdInc(session_) : incFile;
        if (file.empty()) {
            prompts().showMessage(kProgramName, session_.getString(str::kCommandListNotFound),
                                  PromptIcon::Error);
            return report;
        }
        IncExportOptions options = LoadIncExportOptions(session_);
        // A null confirm (the silent export) keeps the saved options; a false answer cancels
        // before the file is read.
        if (confirm && !confirm(options)) {
            return report;
        }
        report.file = session_.platform().paths().toHostPath(file);
        FileSystem& files = session_.platform().files();
        // The status taken before reading lets replaceIfUnchanged detect that another program
        // wrote the file in between.
        const FileStatus before = files.status(report.file);
        std::string bytes;
        std::string error;
        if (!files.readFile(report.file, bytes, &error)) {
            return fail(report, str::kCannotRead, file, error);
        }

        const IncExportPreview preview = BuildIncExportPreview(context_.document, options);
        // The progress total is the file's newline count plus one step per preview entry plus
        // five; a file with 120 newlines and 30 entries gives 155.
        const auto lineCount = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
        context_.progress.start(session_.getString(str::kExporting),
                                lineCount + static_cast<long>(preview.entries.size()) + 5);
        // The old block is recognized by the prefix and category of the previous export held in
        // exported_, while the options carry the ones the new block gets.
        IncRewrite rewrite = RewriteTotalcmdInc(
            bytes, session_.store().sharedAnsiCodePage(), preview,
            BlockRulesFor(options, exported_.prefix, exported_.category), context_.progress);
        report.written = rewrite.written;
        for (const IncRewriteNote& note : rewrite.notes) {
            report.notes.push_back(NoteText(session_, note));
        }
        // Hotkey changes are planned and described before the dry-run check, so a dry run still
        // reports them.
        const std::vector<HotkeyChange> hotkeys = planHotkeys(options, preview);
        for (const HotkeyChange& change : hotkeys) {
            report.hotkeys.push_back(change.describe());
        }
        // A dry run reports Exported with its lines, notes and hotkeys but touches neither the
        // file nor exported_.
        if (dryRun) {
            context_.progress.finish();
            report.outcome = IncExportOutcome::Exported;
            return report;
        }

        // Identical bytes skip the write; the export still counts as done and the hotkey step
        // still runs.
        if (rewrite.bytes != bytes) {
            const ReplaceResult replaced = files.replaceIfUnchanged(report.file, rewrite.bytes,
                                                                    &before, ReadOnlyFile::Replace);
            if (!replaced.replaced()) {
                context_.progress.finish();
                return fail(report, str::kCannotSave, file, ReplaceFailure(replaced, report.file));
            }
        }
        // The command list is marked for reloading, and exported_ now names the block just written
        // so the next export treats it as the old one.
        commands_.loaded = false;
        exported_ = {options.prefix, options.category};
        report.outcome = IncExportOutcome::Exported;

        // Written to the current settings file only after totalcmd.inc has been handled; lines it
        // left alone become notes.
        const HotkeyWriteResult written =
            WriteHotkeyChanges(context_, session_.currentFile, hotkeys);
        context_.progress.finish();
        for (const HotkeyChange& change : written.leftAlone) {
            report.notes.push_back(
                InsertText(session_.getString(str::kHotkeyLeftAlone), change.describe()));
        }
        if (!written.written) {
            return fail(report, str::kCannotSave, session_.currentFile, written.error);
        }
        // The summary message appears only when there is something to tell.
        if (!report.notes.empty()) {
            std::string text = InsertText(session_.getString(str::kExportDone), file);
            for (const std::string& note : report.notes) {
                text += "\n\n" + note;
            }
            prompts().showMessage(kProgramName, text, PromptIcon::Information);
        }
        return report;
    }

private:
    UserPrompts& prompts() { return session_.platform().prompts(); }

    // The hotkey lines to bring up to date, when any calls an entry and the option is on.
    std::vector<HotkeyChange> planHotkeys(const IncExportOptions& options,
                                          const IncExportPreview& preview) {
        // Both the file setting that hotkeys call the user menu and the export option must be on;
        // otherwise no hotkey line is touched.
        if (!context_.files.hotkeysCallUserMenu || !options.updateHotkeys) {
            return {};
        }
        // Pairs each preview item's slot with its entry number, the mapping PlanHotkeyChanges uses
        // to rewrite calls.
        std::vector<std::pair<std::size_t, std::size_t>> entries;
        entries.reserve(preview.items.size());
        for (const EntryNumber& item : preview.items) {
            entries.emplace_back(item.slot, item.entry);
        }
        HotkeyCalls calls = CurrentHotkeyCalls(context_);
        // Calls are matched against the prefix from the options, not the one of the previous
        // export.
        calls.prefix = options.prefix;
        return PlanHotkeyChanges(context_.document, entries,
                                 static_cast<HotkeyForm>(context_.files.userMenuCallStyle), calls);
    }

    // Marks the report Failed, adds the message filled with file and reason as a note, shows that
    // note as an error and returns the same report so a caller can return it directly.
    IncExportReport& fail(IncExportReport& report, int message, const std::string& file,
                          const std::string& reason) {
        report.outcome = IncExportOutcome::Failed;
        report.notes.push_back(FillText(session_.getString(message), {file, reason}));
        prompts().showMessage(kProgramName, report.notes.back(), PromptIcon::Error);
        return report;
    }

    DocumentContext& context_;
    Session& session_;
    CommandList& commands_;
    ExportedBlock& exported_;
};

}  // namespace

IncExportReport ExportToTotalcmdInc(DocumentContext& context, CommandList& commands,
                                    ExportedBlock& exported, const ConfirmIncExport& confirm,
                                    bool dryRun, const std::string& incFile) {
    return IncExport(context, commands, exported).run(confirm, dryRun, incFile);
}

// AlwaysExport exports without asking; otherwise AlwaysRemindMe must be on and the user must
// answer Yes. The call passes no confirm callback, so the saved options are used as they are.
void ExportAfterSave(DocumentContext& context, CommandList& commands, ExportedBlock& exported) {
    Session& session = context.session;
    const Settings& settings = session.settings();
    if (!settings.flag(Setting::AlwaysExport)) {
        if (!settings.flag(Setting::AlwaysRemindMe) ||
            session.platform().prompts().ask(
                session.getString(str::kReminder), session.getString(str::kExportChanges),
                PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) {
            return;
        }
    }
    ExportToTotalcmdInc(context, commands, exported, nullptr);
}

}  // namespace vexlo
