/*
 * Moves menu entries between the document and the clipboard as trees of ClipEntry values. Copies
 * become text in one of two layouts: numbered menu keys (menu1, cmd1, ...) for the start and
 * directory menus, or one section per command for the extended commands. ParseEntriesText reads
 * either layout back, and ConvertEntries reshapes entries that cross between the two. Cuts and
 * pastes are plans whose apply and revert can be called in turn; they move nodes out of and into
 * the document and clear or restore the node keys of the records those nodes own.
 */
#include "core/editor/EntryClipboard.h"

#include <algorithm>

#include "core/config/Settings.h"
#include "core/files/CommandFileWriter.h"
#include "core/files/CommandKeys.h"
#include "core/files/ExtendedCommands.h"
#include "core/files/MenuSection.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/IniFile.h"
#include "core/ini/cIniSection.h"
#include "core/ini/cProfile.h"
#include "core/menu/ItemLimit.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// Clipboard text always uses CR LF line ends.
constexpr const char* kLineEnd = "\r\n";

// The record fields an entry carries, by the mode's key names.
struct EntryKey {
    const char* name;
    std::string MenuItemRecord::*field;
};
// Only these four fields go into the menu layout, though EntryOf copies every command field; any
// other field is lost when entries pass through menu layout text.
constexpr EntryKey kMenuKeys[] = {{"cmd", &MenuItemRecord::Cmd},
                                  {"param", &MenuItemRecord::Param},
                                  {"path", &MenuItemRecord::Path},
                                  {"iconic", &MenuItemRecord::Iconic}};

bool IsExtended(ProgramMode mode) {
    return mode == ProgramMode::ExtendedCommands;
}

// A separator or submenu carries only its title (and a submenu its children); an item without a
// record keeps the values a fresh ClipEntry has.
ClipEntry EntryOf(MenuDocument& document, const MenuNode& node) {
    ClipEntry entry;
    entry.title = node.text;
    if (node.isSeparator()) {
        entry.kind = ClipEntry::Kind::Separator;
        return entry;
    }
    if (node.isSubmenu()) {
        entry.kind = ClipEntry::Kind::Submenu;
        for (const auto& child : node.children) {
            entry.children.push_back(EntryOf(document, *child));
        }
        return entry;
    }
    if (document.hasRecord(node)) {
        const MenuItemRecord& record = document.recordOf(node);
        for (const CommandKey& key : kCommandKeys) {
            entry.values.*key.field = record.*key.field;
        }
    }
    return entry;
}

// Moves the items out of entries, depth first, leaving the source with moved-from items;
// separators and submenus themselves are dropped.
void AddItems(std::vector<ClipEntry>& entries, std::vector<ClipEntry>& items) {
    for (ClipEntry& entry : entries) {
        if (entry.kind == ClipEntry::Kind::Item) {
            items.push_back(std::move(entry));
        } else if (entry.kind == ClipEntry::Kind::Submenu) {
            AddItems(entry.children, items);
        }
    }
}

// The items alone, those of submenus in their order.
std::vector<ClipEntry> Flattened(std::vector<ClipEntry> entries) {
    std::vector<ClipEntry> items;
    AddItems(entries, items);
    return items;
}

// The lines the entries take in a menu section: a submenu two, every other entry one.
long LinesOf(const std::vector<ClipEntry>& entries) {
    // Example: an item, then a submenu holding two items, gives 1 + (2 + 2) = 5 lines.
    long lines = 0;
    for (const ClipEntry& entry : entries) {
        lines += entry.kind == ClipEntry::Kind::Submenu ? 2 + LinesOf(entry.children) : 1;
    }
    return lines;
}

long LinesOf(const MenuNode& node) {
    return (node.isSubmenu() ? 2 : 1) + LinesBelow(node);
}

// Writes entries in a menu section's layout; one counter runs through every depth, so numbers
// never restart inside a submenu, and its closing "--" takes the next number after its children.
class MenuTextWriter {
public:
    void walk(const std::vector<ClipEntry>& entries) {
        for (const ClipEntry& entry : entries) {
            // Example: item A, then submenu B holding item C, writes menu1=A with cmd1, param1,
            // path1 and iconic1, then menu2=-B, menu3=C with its keys, and menu4=--.
            const std::string n = std::to_string(++number_);
            switch (entry.kind) {
                case ClipEntry::Kind::Separator:
                    add("menu" + n, "-");
                    break;
                case ClipEntry::Kind::Submenu:
                    add("menu" + n, "-" + entry.title);
                    walk(entry.children);
                    add("menu" + std::to_string(++number_), "--");
                    break;
                case ClipEntry::Kind::Item:
                    add("menu" + n, entry.title);
                    for (const EntryKey& key : kMenuKeys) {
                        add(key.name + n, entry.values.*key.field);
                    }
                    break;
            }
        }
    }
    std::string text;

private:
    // As a save writes it: nothing for an absent value, quoted where reading would lose
    // blanks or quotes.
    void add(const std::string& key, const std::string& value) {
        // Only an absent value is left out; a present but empty value is still written.
        if (!IsAbsent(value)) {
            text += key + "=" + QuoteValueForWriting(value) + kLineEnd;
        }
    }
    long number_ = 0;
};

std::optional<std::vector<ClipEntry>> ParseMenuText(cProfile& profile, const IniFile& ini) {
    // The empty name is tried first, then every section name; the first section holding menu1 is
    // the only one read, even when it yields no entries.
    std::vector<std::string> candidates{""};
    for (const std::string& name : ini.sectionNames()) {
        candidates.push_back(name);
    }
    for (const std::string& name : candidates) {
        cIniSection section(profile);
        for (const std::string& line : ini.sectionEntries(name)) {
            section.AddKey(line);
        }
        if (IsAbsent(section.GetKeyValue("menu1"))) {
            continue;
        }
        std::vector<ClipEntry> entries;
        // The open submenus, innermost last.
        std::vector<std::vector<ClipEntry>*> open{&entries};
        // Numbers are read without gaps: the first absent menuN ends the list, and any keys after
        // it are ignored.
        for (long number = 1;; ++number) {
            const std::string n = std::to_string(number);
            const std::string title = section.GetKeyValue("menu" + n);
            if (IsAbsent(title)) {
                break;
            }
            ClipEntry entry;
            // A "--" closes the innermost open submenu; one too many at the top is ignored, and
            // submenus still open at the end just end there.
            if (title.starts_with("--")) {
                if (open.size() > 1) {
                    open.pop_back();
                }
                continue;
            }
            if (title == "-") {
                entry.kind = ClipEntry::Kind::Separator;
            } else if (title.starts_with("-")) {
                entry.kind = ClipEntry::Kind::Submenu;
                entry.title = title.substr(1);
            } else {
                entry.title = title;
                for (const EntryKey& key : kMenuKeys) {
                    entry.values.*key.field = section.GetKeyValue(key.name + n);
                }
            }
            // Only the innermost list grows, so the pointers to the outer lists in open stay
            // valid.
            open.back()->push_back(std::move(entry));
            // The entry has been moved, so its kind is read back from the list; a new submenu
            // becomes the list that takes what follows.
            if (open.back()->back().kind == ClipEntry::Kind::Submenu) {
                open.push_back(&open.back()->back().children);
            }
        }
        if (entries.empty()) {
            return std::nullopt;
        }
        return entries;
    }
    return std::nullopt;
}

std::optional<std::vector<ClipEntry>> ParseCommandText(cProfile& profile, const IniFile& ini) {
    std::vector<ClipEntry> entries;
    for (const std::string& name : ini.sectionNames()) {
        // Every section is a command, as the reader takes it, but a menu's section.
        const std::vector<std::string> lines = ini.sectionEntries(name);
        // A section holding any menu entry key is a menu's section and is skipped; a key is the
        // text before the first "=" with blanks trimmed, or the whole line when it has none.
        const bool menu = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return IsMenuEntryKey(std::string(TrimBlanks(line.substr(0, line.find('=')))));
        });
        if (menu || TrimBlanks(name).empty()) {
            continue;
        }
        ClipEntry& entry = entries.emplace_back();
        entry.title = name;
        const auto values = ReadCommandValues(lines, profile);
        // ReadCommandValues gives its values in kCommandKeys order, so the index pairs each value
        // with its field.
        for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
            entry.values.*kCommandKeys[i].field = values[i];
        }
    }
    if (entries.empty()) {
        return std::nullopt;
    }
    return entries;
}

// Example: "&Notepad" becomes "Notepad"; every ampersand is removed, doubled ones included.
std::string WithoutAmpersands(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// Records the slot and stored node key of the node and of each descendant that has a record, in
// tree order.
void CollectKeys(MenuDocument& document, const MenuNode& node,
                 std::vector<std::pair<std::size_t, std::string>>& keys) {
    if (document.hasRecord(node)) {
        keys.emplace_back(document.slotOf(node), document.recordOf(node).NodeKey);
    }
    for (const auto& child : node.children) {
        CollectKeys(document, *child, keys);
    }
}

// With empty set the stored keys are cleared, otherwise the recorded ones are written back; the
// cut and paste plans call both around moving nodes.
void SetKeys(MenuDocument& document, const std::vector<std::pair<std::size_t, std::string>>& keys,
             bool empty) {
    for (const auto& [slot, key] : keys) {
        document.setNodeKey(slot, empty ? std::string() : key);
    }
}

// Where a paste at `selected` goes, as an addition would go; parent null where a command
// cannot be added (mode 3: the root).
PastePlan PlacedAt(DocumentContext& context, MenuNode& selected, long lines) {
    PastePlan plan;
    // In the extended-commands mode the root cannot take commands, so the paste only beeps.
    if (IsExtended(context.mode.mode) && selected.isRoot()) {
        plan.beep = true;
        return plan;
    }
    const ItemLimitCheck check =
        CheckItemLimit(context.session, context.document, context.mode, lines);
    // When the lines would pass the item limit, the plan comes back without a place and without a
    // beep.
    if (!check) {
        return plan;
    }
    plan.entriesFound = check.storedEntries;
    plan.place = PlaceFor(selected, InsertionRelation(selected));
    return plan;
}

}  // namespace

std::vector<ClipEntry> CopyEntries(DocumentContext& context, const MenuNode& node) {
    // The root, and a submenu in the extended-commands mode, copy nothing; any other node, with
    // everything below a submenu, makes one entry.
    if (node.isRoot() || (IsExtended(context.mode.mode) && node.isSubmenu())) {
        return {};
    }
    return {EntryOf(context.document, node)};
}

std::string EntriesText(ProgramMode mode, const std::vector<ClipEntry>& entries) {
    if (!IsExtended(mode)) {
        MenuTextWriter writer;
        writer.walk(entries);
        return writer.text;
    }
    std::string text;
    // Example: an item titled em_x with cmd notepad.exe writes "[em_x]", "cmd=" and the value as
    // QuoteCommandValue gives it, and an empty line; separators, submenus and absent or empty
    // fields are skipped.
    for (const ClipEntry& entry : entries) {
        if (entry.kind != ClipEntry::Kind::Item) {
            continue;
        }
        text += "[" + entry.title + "]" + kLineEnd;
        for (const CommandKey& key : kCommandKeys) {
            const std::string& value = entry.values.*key.field;
            if (!IsAbsent(value) && !value.empty()) {
                text += std::string(key.name) + "=" + QuoteCommandValue(value) + kLineEnd;
            }
        }
        text += kLineEnd;
    }
    return text;
}

std::optional<std::vector<ClipEntry>> ParseEntriesText(Session& session, ProgramMode mode,
                                                       const std::string& text) {
    // The clipboard's text is UTF-8; the mark keeps it from being read in the code page.
    const std::shared_ptr<const CodePage> ansi(std::shared_ptr<const CodePage>(),
                                               &session.store().ansiCodePage());
    // ansi aliases the store's code page without owning it, so the store has to outlive ini, which
    // lives only in this call.
    const IniFile ini = IniFile::Parse("\xEF\xBB\xBF" + text, ansi);
    return IsExtended(mode) ? ParseCommandText(session.profile(), ini)
                            : ParseMenuText(session.profile(), ini);
}

std::vector<ClipEntry> ConvertEntries(ProgramMode from, ProgramMode to,
                                      std::vector<ClipEntry> entries) {
    // Within one family entries stay as they are: the start and directory menus share a layout,
    // and the extended commands have the other.
    if (IsExtended(from) == IsExtended(to)) {
        return entries;
    }
    if (IsExtended(to)) {
        // Toward commands, only items remain; each item's old title moves into its Menu field and
        // its title becomes a command name, so "&Notepad" keeps Menu "&Notepad" and is named from
        // "Notepad".
        std::vector<ClipEntry> commands = Flattened(std::move(entries));
        for (ClipEntry& command : commands) {
            command.values.Menu = command.title;
            command.title = MakeExtendedCommandName(WithoutAmpersands(command.title));
        }
        return commands;
    }
    // Toward menus, a present, non-blank Menu field becomes the title again, and Menu and Button
    // are made absent, since the menu layout has no such keys.
    for (ClipEntry& entry : entries) {
        const std::string& menu = entry.values.Menu;
        if (!IsAbsent(menu) && !TrimBlanks(menu).empty()) {
            entry.title = menu;
        }
        entry.values.Menu = AbsentMarker();
        entry.values.Button = AbsentMarker();
    }
    return entries;
}

void CutPlan::apply(DocumentContext& context) {
    MenuDocument& document = context.document;
    // The position and keys are read afresh on every apply, before the node leaves the document,
    // because revert needs both.
    from_ = {node->parent, node->index()};
    cut->keys.clear();
    CollectKeys(document, *node, cut->keys);
    // The document loses the node, and its records lose their keys, until revert puts both back.
    cut->node = document.takeNode(*node);
    SetKeys(document, cut->keys, true);
}

void CutPlan::revert(DocumentContext& context) {
    MenuDocument& document = context.document;
    document.putNode(*from_.parent, from_.index, std::move(cut->node));
    SetKeys(document, cut->keys, false);
}

CutPlan PlanCut(DocumentContext& context, MenuNode& node) {
    CutPlan plan;
    if (node.isRoot() || (IsExtended(context.mode.mode) && node.isSubmenu())) {
        plan.beep = true;
        // A refused cut keeps the selection on the node.
        plan.select = &node;
        return plan;
    }
    plan.node = &node;
    // The selection moves to a neighbour or the parent, since the node itself leaves the tree.
    plan.select = NeighbourOrParent(node);
    plan.cut = std::make_shared<CutNode>();
    plan.cut->key = node.key;
    return plan;
}

PastePlan PlanPaste(DocumentContext& context, MenuNode& selected, std::vector<ClipEntry> entries) {
    if (IsExtended(context.mode.mode)) {
        // Commands take no submenus or separators, so only items are counted and pasted; a paste
        // of none but those becomes empty and beeps.
        entries = Flattened(std::move(entries));
    }
    if (entries.empty()) {
        PastePlan plan;
        plan.beep = true;
        return plan;
    }
    PastePlan plan = PlacedAt(context, selected, LinesOf(entries));
    plan.entries = std::move(entries);
    return plan;
}

PastePlan PlanPasteCut(DocumentContext& context, MenuNode& selected, std::shared_ptr<CutNode> cut) {
    // A cut whose node is not held, such as one whose paste has been applied, has nothing to give,
    // so the paste beeps.
    if (cut == nullptr || cut->node == nullptr) {
        PastePlan plan;
        plan.beep = true;
        return plan;
    }
    PastePlan plan = PlacedAt(context, selected, LinesOf(*cut->node));
    plan.cut = std::move(cut);
    return plan;
}

std::unique_ptr<MenuNode> PastePlan::build(DocumentContext& context, const ClipEntry& entry) {
    MenuDocument& document = context.document;
    auto node = std::make_unique<MenuNode>();
    // Each built node gets a newly reserved key, and its record is added with the title a menu
    // section stores: "-" for a separator, "-" and the title for a submenu.
    node->key = document.reserveNodeKey();
    std::string title;
    switch (entry.kind) {
        case ClipEntry::Kind::Separator:
            node->text = context.session.settings().text(Setting::SeparatorCaption);
            node->tag = kTagSeparator;
            node->image = kImageSeparator;
            title = "-";
            break;
        case ClipEntry::Kind::Submenu:
            node->text = entry.title;
            node->tag = kTagSubmenu;
            node->image = kImageSubmenu;
            node->selectedImage = kImageCurrentMenu;
            title = "-" + entry.title;
            break;
        case ClipEntry::Kind::Item:
            node->text = IsExtended(context.mode.mode)
                             ? MakeUniqueTitle(context, entry.title, node->key)
                             : entry.title;
            node->tag = kTagItem;
            node->image = context.classifier.ClassifyCommand(
                CommandForClassification(PresentOrEmpty(entry.values.Cmd)));
            title = node->text;
            break;
    }
    const std::size_t slot = document.addRecord(title);
    // Every command field is copied into the record, also for separators and submenus, with
    // whatever values the entry holds.
    for (const CommandKey& key : kCommandKeys) {
        document.setField(slot, key.field, entry.values.*key.field);
    }
    // The slot and key are kept so that redo and revert can restore or clear them; children are
    // built afterwards, so their pairs follow their parent's.
    keys_.emplace_back(slot, node->key);
    for (const ClipEntry& child : entry.children) {
        std::unique_ptr<MenuNode> built = build(context, child);
        built->parent = node.get();
        node->children.push_back(std::move(built));
    }
    return node;
}

void PastePlan::apply(DocumentContext& context) {
    MenuDocument& document = context.document;
    if (cut != nullptr) {
        MenuNode& node = *cut->node;
        // The rename is decided on the first apply only; a redo reuses it, so the pasted name is
        // the same each time.
        if (!reserved_) {
            reserved_ = true;
            nodes = {&node};
            // Another command may have taken the name since the cut.
            if (IsExtended(context.mode.mode)) {
                const std::string name = MakeUniqueTitle(context, node.text, node.key);
                if (name != node.text) {
                    cutName_ = node.text;
                    pastedName_ = name;
                }
            }
        }
        if (!pastedName_.empty()) {
            node.text = pastedName_;
        }
        document.putNode(*place.parent, place.index, std::move(cut->node));
        SetKeys(document, cut->keys, false);
        if (!pastedName_.empty()) {
            document.setField(document.slotOf(node), &MenuItemRecord::Title, pastedName_);
        }
        return;
    }
    if (!reserved_) {
        reserved_ = true;
        if (entriesFound) {
            // The entry count found by the item-limit check is stored before any new record is
            // added.
            document.storedEntries = *entriesFound;
        }
        // Each node goes in before the next is made, so that a name is also made unique among
        // those pasted before it.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::size_t firstKey = keys_.size();
            std::unique_ptr<MenuNode> node = build(context, entries[i]);
            nodes.push_back(node.get());
            document.putNode(*place.parent, place.index + i, std::move(node));
            // Only the pairs this entry's build added, from firstKey on, are set, once its node is
            // in the document.
            for (std::size_t k = firstKey; k < keys_.size(); ++k) {
                document.setNodeKey(keys_[k].first, keys_[k].second);
            }
        }
        return;
    }
    // A redo puts the taken nodes back in their first order at the same indexes and gives their
    // records their keys again; no new node or key is made.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        document.putNode(*place.parent, place.index + i, std::move(out_[i]));
    }
    out_.clear();
    SetKeys(document, keys_, false);
}

void PastePlan::revert(DocumentContext& context) {
    MenuDocument& document = context.document;
    if (cut != nullptr) {
        // Mirrors apply: the title returns to the cut name while the node is still in the
        // document, then the node is taken out, its keys cleared and its text reset.
        MenuNode& node = *nodes.front();
        if (!pastedName_.empty()) {
            document.setField(document.slotOf(node), &MenuItemRecord::Title, cutName_);
        }
        cut->node = document.takeNode(node);
        SetKeys(document, cut->keys, true);
        if (!pastedName_.empty()) {
            cut->node->text = cutName_;
        }
        return;
    }
    // Nodes are taken last first and kept in out_ by position, so a redo can put them back in
    // order.
    out_.resize(nodes.size());
    for (std::size_t i = nodes.size(); i-- > 0;) {
        out_[i] = document.takeNode(*nodes[i]);
    }
    SetKeys(document, keys_, true);
}

}  // namespace vexlo
