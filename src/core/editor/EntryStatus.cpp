/*
 * Works out what the status bar shows for an entry and for the document: the entry's place among
 * its siblings, the number its line would get if the menu were saved now, the command name and
 * code that go with that number in mode 1, the used count against the item limit, the broken links
 * found in a flattened tree, and the encoding a settings file was read in. The tree is only read,
 * never changed. Mode 3 gets only the position and an item's name, and an item count summed over
 * its file nodes.
 */
#include "core/editor/EntryStatus.h"

#include <vector>

#include "core/ini/IniStore.h"

namespace vexlo {

namespace {

// Counts lines as the writer numbers them; true once `node` was reached.
bool Number(const MenuNode& parent, const MenuNode& node, std::size_t& number) {
    // Each child takes one number before its own subtree, so a submenu's line comes before its
    // entries; for root holding A, submenu S with B, then C: A is 1, S 2, B 3, S's end 4, C 5.
    for (const auto& child : parent.children) {
        ++number;
        if (child.get() == &node) {
            return true;
        }
        if (child->isSubmenu()) {
            if (Number(*child, node, number)) {
                return true;
            }
            // Reached only when the node was not found inside this submenu, so its end line is
            // counted before the next sibling.
            ++number;  // the submenu's end
        }
    }
    return false;
}

void Flatten(const MenuNode& parent, std::vector<const MenuNode*>& nodes) {
    for (const auto& child : parent.children) {
        nodes.push_back(child.get());
        Flatten(*child, nodes);
    }
}

bool IsBroken(const MenuNode& node) {
    return node.isItem() && node.image == kImageBroken;
}

}  // namespace

std::optional<std::size_t> SavedEntryNumber(const MenuNode& root, const MenuNode& node) {
    std::size_t number = 0;
    // The root has no line of its own, and a node that is not below `root` leaves Number false
    // with a meaningless count, so both give nothing.
    if (&node == &root || !Number(root, node, number)) {
        return std::nullopt;
    }
    return number;
}

EntryStatus StatusOfEntry(DocumentContext& context, const MenuNode& node) {
    EntryStatus status;
    if (node.parent != nullptr) {
        // index() is 0-based, the status position 1-based.
        status.position = node.index() + 1;
        status.siblings = node.parent->children.size();
    }
    const ProgramMode mode = context.mode.mode;
    if (mode == ProgramMode::ExtendedCommands) {
        if (node.isItem()) {
            status.extendedName = node.text;
        }
        return status;
    }
    status.entryNumber = SavedEntryNumber(context.document.root(), node);
    if (mode == ProgramMode::StartMenu && status.entryNumber) {
        const Settings& settings = context.session.settings();
        // The N-th line gets the code start plus N - 1; with a start of 100 and N = 3 the code is
        // 102, which is kept only while it does not pass the code end.
        status.commandName =
            settings.text(Setting::UserCommandPrefix) + std::to_string(*status.entryNumber);
        const long code = settings.integer(Setting::StartMenuCodeStart) +
                          static_cast<long>(*status.entryNumber) - 1;
        if (code <= settings.integer(Setting::StartMenuCodeEnd)) {
            status.code = code;
        }
    }
    return status;
}

EntryCount CountEntries(const DocumentContext& context) {
    EntryCount count;
    // Mode 3 counts the items under every file node and leaves the limit empty.
    if (context.mode.mode == ProgramMode::ExtendedCommands) {
        for (const auto& file : context.document.root().children) {
            count.used += static_cast<long>(file->children.size());
        }
        return count;
    }
    // The lines the section holds, and the most it may hold, as the limit check counts them.
    count.used = context.document.countForLimit() - 1;
    count.limit = context.mode.itemLimit - 1;
    return count;
}

std::size_t CountBrokenLinks(const MenuNode& root) {
    std::vector<const MenuNode*> nodes;
    // Flatten lists every node but the root, each parent before its children, which is the tree
    // order both searches use.
    Flatten(root, nodes);
    std::size_t broken = 0;
    for (const MenuNode* node : nodes) {
        broken += IsBroken(*node) ? 1U : 0U;
    }
    return broken;
}

const MenuNode* NextBrokenLink(const MenuNode& root, const MenuNode* from) {
    std::vector<const MenuNode*> nodes;
    Flatten(root, nodes);
    // When `from` is null or not in the tree, start stays 0 and the search begins at the top;
    // otherwise it begins just after `from`.
    std::size_t start = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == from) {
            start = i + 1;
            break;
        }
    }
    // The modulo wraps past the last node, and with at most nodes.size() steps `from` itself is
    // checked last; an empty tree skips the loop, so no division by zero happens.
    for (std::size_t step = 0; step < nodes.size(); ++step) {
        const MenuNode* node = nodes[(start + step) % nodes.size()];
        if (IsBroken(*node)) {
            return node;
        }
    }
    return nullptr;
}

std::string FileEncodingName(Session& session, const std::string& file) {
    const std::string host = session.platform().paths().toHostPath(file);
    // An empty host path or a failed read gives the empty name.
    const IniFile* ini = host.empty() ? nullptr : session.store().read(host);
    if (ini == nullptr) {
        return {};
    }
    switch (ini->encoding()) {
        case IniEncoding::Utf16LeBom:
            return "UTF-16";
        case IniEncoding::Utf8:
        case IniEncoding::Utf8Bom:
            return "UTF-8";
        case IniEncoding::Ansi:
            break;
    }
    // ANSI files report the name of the store's ANSI code page.
    return session.store().ansiCodePage().name();
}

}  // namespace vexlo
