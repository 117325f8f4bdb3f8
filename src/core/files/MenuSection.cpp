/*
 * Reads and writes the menu section that the current mode edits, between a settings file and the
 * document's tree and item table, going through the profile's section redirection. A read builds
 * nodes from the numbered menuN keys and the matching cmdN to iconicN values, and stores a
 * snapshot of the section's text under a file-and-section key. A later save compares the section
 * on disk with that snapshot. It then writes the tree back through EntryWriter as one batched key
 * replacement and stores the new snapshot. Both directions report failures as messages naming the
 * resolved file.
 */
#include "core/files/MenuSection.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/Version.h"
#include "core/config/Settings.h"
#include "core/files/FailureReason.h"
#include "core/files/HotkeyLinks.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/cIniSection.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

const char* EditedSection(const DocumentContext& context) {
    return DescribeMode(context.mode.mode).editedSection;
}

// The key under which a document remembers what a section held.
std::string BaselineKey(const std::string& resolvedFile, const std::string& section) {
    // Both parts are case-folded, so paths or section names that differ only in case share one
    // baseline.
    return FoldCase(resolvedFile) + "|" + FoldCase(section);
}

// The section's lines as the store reads them, to notice a change made by another program.
std::string SectionSnapshot(Session& session, const std::string& resolvedFile,
                            const std::string& section) {
    const std::string host = session.platform().paths().toHostPath(resolvedFile);
    const IniFile* file = host.empty() ? nullptr : session.store().read(host);
    // A path with no host form and a file the store cannot read both give an empty snapshot.
    return file == nullptr ? std::string() : file->sectionText(section);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a prefix longer than the text simply fails to match.
    return text.substr(0, prefix.size()) == prefix;
}

// The keys and values a document writes, in order.
class EntryWriter {
public:
    // `nodes`: how many there are, to make room for their keys at once.
    EntryWriter(DocumentContext& context, long nodes) : context_(context) {
        // At most six keys per node: an item writes six, a submenu two counting its closing "--",
        // and a separator one.
        entries_.reserve(static_cast<std::size_t>(nodes) * 6, static_cast<std::size_t>(nodes) * 64);
    }

    // Numbers run on through all levels, so every key is unique. For an item A, a submenu S
    // holding B, then a separator, the walk writes menu1=A with cmd1 to iconic1, menu2=-S, menu3=B
    // with its values, menu4=-- closing S, then menu5=-.
    void walk(MenuNode* first, bool topLevel) {
        for (MenuNode* node = first; node != nullptr; node = node->nextSibling()) {
            // One progress step per node; the save starts the progress at the node count plus two.
            context_.progress.step();
            const std::string n = std::to_string(++number_);
            if (node->isSeparator()) {
                add("menu" + n, "-");
            } else if (node->isSubmenu()) {
                add("menu" + n, "-" + node->text);
                if (!node->children.empty()) {
                    walk(node->firstChild(), false);
                } else {
                    // An empty submenu gets its closing key here, since no nested walk runs to
                    // write one.
                    add("menu" + std::to_string(++number_), "--");
                }
            } else if (node->isItem()) {
                add("menu" + n, node->text);
                const MenuItemTable& table = context_.document.table();
                // An item without a valid record slot keeps only its menu key.
                if (const std::size_t slot = context_.document.slotOf(*node); slot < table.size()) {
                    const MenuItemRecord& record = table[slot];
                    add("cmd" + n, record.Cmd);
                    add("param" + n, record.Param);
                    add("path" + n, record.Path);
                    add("key" + n, record.Key);
                    add("iconic" + n, record.Iconic);
                }
            }
        }
        // Each nested level ends with "--", which the read takes as the step back to the parent;
        // the top level has none.
        if (!topLevel) {
            add("menu" + std::to_string(++number_), "--");
        }
    }

    IniEntryList takeEntries() { return std::move(entries_); }

private:
    // As WriteValue writes it: nothing for an absent value, quoted where reading would lose
    // blanks or quotes.
    void add(const std::string& key, const std::string& value) {
        if (!IsAbsent(value)) {
            entries_.add(key, value, NeedsQuotesForWriting(value));
        }
    }

    DocumentContext& context_;
    long number_ = 0;
    IniEntryList entries_;
};

}  // namespace

bool HoldsMenuSection(DocumentContext& context, const std::string& file) {
    Session& session = context.session;
    const std::string section = EditedSection(context);
    const std::string resolved = session.profile().ResolveFile(section, "", file);
    const std::string host = session.platform().paths().toHostPath(resolved);
    const IniFile* ini = host.empty() ? nullptr : session.store().read(host);
    // True only when the redirected file can be read and the section there has lines.
    return ini != nullptr && ini->sectionHasLines(section);
}

bool IsMenuEntryKey(std::string_view key) {
    // Runs for every line of the section on each save: the name before the number is compared
    // with the prefixes of its length only, and nothing is copied.
    static constexpr std::string_view kPrefixes[] = {"menu", "cmd", "param",
                                                     "path", "key", "iconic"};
    // The number starts at the first digit and must run to the end of the key. So "menu12" and
    // "Cmd3" match, while "menu", "menu1a" and a bare "12" (empty name, matching no prefix) do
    // not.
    const std::size_t number = key.find_first_of("0123456789");
    if (number == std::string_view::npos ||
        key.find_first_not_of("0123456789", number) != std::string_view::npos) {
        return false;
    }
    const std::string_view name = key.substr(0, number);
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes), [&](std::string_view prefix) {
        return name.size() == prefix.size() && EqualsIgnoreCase(name, prefix);
    });
}

void RememberMenuSection(DocumentContext& context, const std::string& file) {
    const std::string section = EditedSection(context);
    const std::string resolved = context.session.profile().ResolveFile(section, "", file);
    context.files.baselines[BaselineKey(resolved, section)] =
        SectionSnapshot(context.session, resolved, section);
}

bool CheckRestriction(DocumentContext& context, const std::string& file) {
    Session& session = context.session;
    // With the RestrictEdit setting off, the file's value is not read and nothing is forbidden.
    if (!session.settings().flag(Setting::RestrictEdit)) {
        return false;
    }
    const long restrict = ParseWholeNumber(session.profile().ReadValue(
                                               "Configuration", "RestrictInterface", "0", file))
                              .value_or(0);
    const bool directory = context.mode.mode == ProgramMode::DirectoryMenu;
    // Bit 32 of RestrictInterface forbids the directory menu and bit 1 the Start menu; a missing
    // or non-numeric value counts as 0. For example, 33 forbids both, and 32 only the directory
    // menu.
    const long bit = directory ? 32 : 1;
    if ((restrict & bit) == 0) {
        return false;
    }
    session.platform().prompts().showMessage(
        kProgramName,
        session.getString(str::kAccessTo) + " " +
            session.getString(directory ? str::kDirectoryMenu : str::kStartMenu) + " " +
            session.getString(str::kRestrictedInFile),
        PromptIcon::Error);
    return true;
}

ReadResult ReadMenuSection(DocumentContext& context, const std::string& file, int progressCaption) {
    Session& session = context.session;
    MenuDocument& document = context.document;
    const std::string section = EditedSection(context);
    ReadResult result;

    // beginReset is matched by endReset on each of the three ways out of this function:
    // restricted, failed and finished.
    document.beginReset();
    document.clear(session.getString(DescribeMode(context.mode.mode).rootCaption));
    MenuNode& root = document.root();
    // The root stays selected unless the read leaves nodes under it.
    result.selected = &root;
    if (CheckRestriction(context, file)) {
        result.restricted = true;
        document.endReset();
        return result;
    }

    cIniSection entries(session.profile());
    entries.Read(section, file);
    const std::string resolved = session.profile().ResolveFile(section, "", file);
    // The baseline is stored before the error checks, so even a failed read leaves a snapshot for
    // the next save to compare with.
    context.files.baselines[BaselineKey(resolved, section)] =
        SectionSnapshot(session, resolved, section);
    if (const std::string host = session.platform().paths().toHostPath(resolved); !host.empty()) {
        if (const std::string& error = session.store().readError(host); !error.empty()) {
            session.platform().prompts().showMessage(
                kProgramName,
                FillText(session.getString(str::kCannotRead),
                         {resolved, ReasonWithoutPath(error, host)}),
                PromptIcon::Error);
            result.failed = true;
            document.endReset();
            return result;
        }
        const IniFile* read = session.store().read(host);
        // Cut values only warn; the read goes on with what the store kept.
        if (read != nullptr && read->sectionHasCutValue(section)) {
            session.platform().prompts().showMessage(
                kProgramName, InsertText(session.getString(str::kValuesHoldNul), resolved),
                PromptIcon::Warning);
        }
    }
    // The total is the section's key count plus one, while the loop steps once per menu number,
    // the number that ends it included.
    context.progress.start(session.getString(progressCaption),
                           static_cast<long>(entries.Keys().size()) + 1);

    const std::string separatorCaption = session.settings().text(Setting::SeparatorCaption);
    MenuNode* parent = &root;
    bool empty = true;
    // Reading stops at the first number from nextNodeNumber whose menu key is absent.
    while (true) {
        context.progress.step();
        const std::string n = std::to_string(document.nextNodeNumber());
        const std::string title = entries.GetKeyValue("menu" + n);
        if (IsAbsent(title)) {
            break;
        }
        const std::string key = "k" + n;
        MenuItemTable& table = document.table();
        // Every numbered entry takes a record slot, separators and "--" ends included, and the key
        // "k"+n ties the record to the node built from it.
        const std::size_t slot = table.NextItemSlot();
        MenuItemRecord& record = table.record(slot);
        record.Title = title;
        record.Cmd = entries.GetKeyValue("cmd" + n);
        record.Param = entries.GetKeyValue("param" + n);
        record.Path = entries.GetKeyValue("path" + n);
        record.Key = entries.GetKeyValue("key" + n);
        record.Iconic = entries.GetKeyValue("iconic" + n);
        table.setNodeKey(slot, key);

        // A "--" closes the current submenu; one at the top level is skipped and does not count as
        // content, so a section holding only such lines is reported empty.
        if (StartsWith(title, "--")) {
            if (parent != &root) {
                parent = parent->parent;
                empty = false;
            }
            continue;
        }
        empty = false;
        // Exactly "-" is a separator shown with the configured caption. "-Name" opens a submenu
        // titled Name, which takes the following entries until its "--".
        if (title == "-") {
            document.appendNode(*parent,
                                {key, separatorCaption, kTagSeparator, kImageSeparator, ""});
        } else if (StartsWith(title, "-")) {
            parent = &document.appendNode(
                *parent, {key, title.substr(1), kTagSubmenu, kImageSubmenu, kImageCurrentMenu});
        } else {
            // An absent cmd value is classified as an empty command.
            const std::string command = PresentOrEmpty(record.Cmd);
            context.classifier.AddClassifiedItem(document, *parent,
                                                 CommandForClassification(command), key, title);
        }
    }
    // The progress ends before any message: its input blocker must not hold the message up.
    context.progress.finish();
    if (empty) {
        result.empty = true;
        session.platform().prompts().showMessage(
            kProgramName,
            session.getString(context.mode.mode == ProgramMode::DirectoryMenu
                                  ? str::kNoDirectoryMenuInFile
                                  : str::kNoStartMenuInFile),
            PromptIcon::Information);
    }
    root.expanded = true;
    if (!root.children.empty()) {
        result.selected = root.firstChild();
    }
    // The hotkey lines of the settings file that call Start-menu entries (not those of a file
    // imported from).
    if (file == session.currentFile) {
        ReadHotkeySections(context, file);
    }
    document.endReset();
    return result;
}

SaveResult WriteMenuSection(DocumentContext& context, const std::string& file, int progressCaption,
                            bool askWhenChanged) {
    Session& session = context.session;
    const std::string section = EditedSection(context);
    const std::string resolved = session.profile().ResolveFile(section, "", file);
    const std::string host = session.platform().paths().toHostPath(resolved);
    UserPrompts& prompts = session.platform().prompts();
    auto fail = [&](const std::string& reason) {
        prompts.showMessage(kProgramName,
                            FillText(session.getString(str::kCannotSave),
                                     {resolved, ReasonWithoutPath(reason, host)}),
                            PromptIcon::Error);
        return SaveResult::Failed;
    };
    if (host.empty()) {
        // A reference to Total Commander's folder stays unexpanded while that folder is not
        // known.
        const bool tcFolderUnknown =
            FoldCase(resolved).find("%commander_path%") != std::string::npos;
        return fail(session.getString(tcFolderUnknown ? str::kCommanderFolderUnknown
                                                      : str::kNoDriveHoldsPath));
    }
    if (const std::string& error = session.store().readError(host); !error.empty()) {
        return fail(error);
    }

    // The file as it is now: what another program wrote meanwhile stays; a change to this
    // very section is overwritten only when the user agrees.
    const std::string baselineKey = BaselineKey(resolved, section);
    // The section on disk is compared only when a baseline exists; a section with no stored
    // baseline is written without asking.
    const std::string now = SectionSnapshot(session, resolved, section);
    const auto baseline = context.files.baselines.find(baselineKey);
    if (askWhenChanged && baseline != context.files.baselines.end() && baseline->second != now) {
        const PromptAnswer answer = prompts.ask(
            kProgramName, InsertText(session.getString(str::kChangedByAnotherProgram), resolved),
            PromptButtons::YesNo, PromptIcon::Warning);
        if (answer != PromptAnswer::Yes) {
            return SaveResult::Cancelled;
        }
    }

    long nodes = 0;
    // Counted first so the progress total and the writer's reservation fit the whole tree.
    context.document.forEachNode([&](MenuNode&) { ++nodes; });
    context.progress.start(session.getString(progressCaption), nodes + 2);
    EntryWriter writer(context, nodes);
    writer.walk(context.document.root().firstChild(), true);

    IniStore& store = session.store();
    // Edits applied while the batch lives are written by its commit below.
    IniBatch batch(store);
    // The section's menu keys go and the document's are written, in one pass.
    auto replacement = std::make_shared<IniKeyReplacement>();
    // Every key IsMenuEntryKey accepts is removed, whatever its case or number, so entries beyond
    // the new count go too; other lines of the section stay.
    replacement->removes = [](std::string_view key) { return IsMenuEntryKey(key); };
    replacement->entries = writer.takeEntries();
    const bool none = replacement->entries.empty();
    IniEdit edit;
    edit.kind = IniEditKind::ReplaceKeys;
    edit.section = section;
    edit.replacement = std::move(replacement);
    store.apply(host, std::move(edit));
    if (none) {
        // Every empty section of that name goes: a file may hold the name more than once.
        for (const IniFile* current = store.read(host);
             current != nullptr && current->hasSection(section) &&
             !current->sectionHasLines(section);
             current = store.read(host)) {
            // Each pass removes one section and reads the file again; a failed delete ends the
            // loop so it cannot repeat forever.
            if (!store.apply(host, {IniEditKind::DeleteSection, section, {}, {}})) {
                break;
            }
        }
    }
    std::string error;
    // A failed commit is reported with the store's reason once the progress has ended.
    const bool written = batch.commit(&error);
    context.progress.finish();
    if (!written) {
        return fail(error);
    }
    // The new snapshot becomes the baseline, so the next save asks only about changes made after
    // this one.
    context.files.baselines[baselineKey] = SectionSnapshot(session, resolved, section);
    return SaveResult::Saved;
}

}  // namespace vexlo
