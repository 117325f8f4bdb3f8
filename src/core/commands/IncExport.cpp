/*
 * Turns a menu document into the named-command lines that are exported into totalcmd.inc, and
 * moves the export options to and from the settings. BuildIncExportPreview walks the root with
 * PreviewBuilder. PreviewBuilder numbers the nodes as the saved menu section does, so an item's
 * name and code both follow its entry number. The resulting preview holds the entry lines, the
 * items that have records, and the category header, and RewriteTotalcmdInc takes it as input. The
 * box helpers normalise what the dialog's prefix and category boxes hold.
 */
#include "core/commands/IncExport.h"

#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

constexpr std::string_view kCommandStart = "cm_";
constexpr std::string_view kSubmenuMark = "----------------";

class PreviewBuilder {
public:
    PreviewBuilder(const MenuDocument& document, const IncExportOptions& options,
                   IncExportPreview& preview)
        : document_(document), options_(options), preview_(preview) {}

    void walk(const MenuNode& parent) {
        for (const auto& child : parent.children) {
            const MenuNode& node = *child;
            // Every child takes the next number, whether or not it gets a line. Separators and
            // submenus therefore shift later items' numbers even with commandsOnly.
            const std::size_t n = ++number_;
            if (node.isSeparator()) {
                addUnlessCommandsOnly(n, "---");
            } else if (node.isSubmenu()) {
                // A submenu's start and end lines carry the same text, for example
                // "---------------- Tools".
                addUnlessCommandsOnly(n, std::string(kSubmenuMark) + " " + node.text);
                walk(node);
                // Its end takes a number too; an empty submenu's end gets no line.
                const std::size_t end = ++number_;
                if (!node.children.empty()) {
                    addUnlessCommandsOnly(end, std::string(kSubmenuMark) + " " + node.text);
                }
            } else if (node.isItem()) {
                std::string description = node.text;
                if (options_.codeInDescription) {
                    // For example, with codeStart 701 and entry 5, the description "Notepad"
                    // becomes "Notepad    705".
                    description += "    " + std::to_string(codeOf(n));
                }
                add(n, std::move(description));
                // Items without a record still get a line but no EntryNumber.
                if (document_.hasRecord(node)) {
                    preview_.items.push_back({document_.slotOf(node), n});
                }
            }
        }
    }

private:
    // Entry 1 gets codeStart; with codeStart 701, entry 12 gets 712. Codes past codeEnd are still
    // produced here, and the rewrite decides which ones are written.
    long codeOf(std::size_t n) const { return options_.codeStart - 1 + static_cast<long>(n); }

    void add(std::size_t n, std::string description) {
        // The name is the prefix plus the entry number, for example "cm_usermenu12".
        preview_.entries.push_back(
            {options_.prefix + std::to_string(n), codeOf(n), std::move(description)});
    }
    void addUnlessCommandsOnly(std::size_t n, std::string description) {
        if (!options_.commandsOnly) {
            add(n, std::move(description));
        }
    }

    const MenuDocument& document_;
    const IncExportOptions& options_;
    IncExportPreview& preview_;
    std::size_t number_ = 0;
};

}  // namespace

IncExportOptions LoadIncExportOptions(Session& session) {
    const Settings& settings = session.settings();
    IncExportOptions options;
    options.commandsOnly = settings.flag(Setting::ExportCommandOnly);
    options.codeInDescription = settings.flag(Setting::AddCodeToDescription);
    options.prefix = settings.text(Setting::UserCommandPrefix);
    options.category = settings.text(Setting::UserCommandCategory);
    options.updateHotkeys = settings.flag(Setting::UpdateMainHotkeys);
    options.rangeOnly = settings.flag(Setting::ExportFirst199Only);
    options.identifyByCode = settings.flag(Setting::IdentifyUsermenuByCode);
    options.codeStart = settings.integer(Setting::StartMenuCodeStart);
    options.codeEnd = settings.integer(Setting::StartMenuCodeEnd);
    return options;
}

void SaveIncExportOptions(Session& session, const IncExportOptions& options,
                          bool hotkeyOptionShown) {
    Settings& settings = session.settings();
    settings.setFlag(Setting::ExportCommandOnly, options.commandsOnly);
    settings.setFlag(Setting::AddCodeToDescription, options.codeInDescription);
    settings.set(Setting::UserCommandPrefix, options.prefix);
    settings.set(Setting::UserCommandCategory, options.category);
    // Only these four are saved here. rangeOnly, identifyByCode and the code range are loaded but
    // not written back.
    for (const Setting setting : {Setting::ExportCommandOnly, Setting::AddCodeToDescription,
                                  Setting::UserCommandPrefix, Setting::UserCommandCategory}) {
        session.save(setting);
    }
    // When the box was not shown, the stored hotkey flag is left as it was.
    if (hotkeyOptionShown) {
        settings.setFlag(Setting::UpdateMainHotkeys, options.updateHotkeys);
        session.save(Setting::UpdateMainHotkeys);
    }
}

std::string IncEntryLine::text() const {
    // For example "cm_usermenu3=703;Notepad".
    return name + "=" + std::to_string(code) + ";" + description;
}

std::vector<std::string> IncExportPreview::lines() const {
    std::vector<std::string> lines;
    lines.reserve(entries.size() + 1);
    // The category comes first, so lines() returns entries.size() + 1 strings.
    lines.push_back(category);
    for (const IncEntryLine& entry : entries) {
        lines.push_back(entry.text());
    }
    return lines;
}

IncExportPreview BuildIncExportPreview(const MenuDocument& document,
                                       const IncExportOptions& options) {
    IncExportPreview preview;
    preview.category = options.category;
    // This is true only when the root has no children. A root holding just an empty submenu still
    // counts as not empty.
    preview.emptyMenu = document.root().children.empty();
    PreviewBuilder(document, options, preview).walk(document.root());
    return preview;
}

std::string PrefixFromBox(std::string_view text) {
    if (text.empty()) {
        return std::string(kDefaultUserCommandPrefix);
    }
    // A prefix already starting with "cm_" in any case is kept as typed, for example "CM_tools".
    if (StartsWithIgnoringCase(text, kCommandStart)) {
        return std::string(text);
    }
    // For example "tools" becomes "cm_tools".
    return std::string(kCommandStart) + std::string(text);
}

std::string PrefixBoxInput(std::string_view typed) {
    std::string taken;
    for (const char c : typed) {
        // Digits are dropped as well, so typing "my tool 2" gives "my_tool_".
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
            taken += c;
        } else if (c == ' ') {
            taken += '_';
        }
    }
    return taken;
}

std::string CategoryFromBox(std::string_view text, std::string_view current) {
    std::string category(TrimBlanks(text));
    if (category.empty()) {
        // When both the box and the current category trim to nothing, the result is "[________]".
        category = std::string(TrimBlanks(current));
    }
    if (!category.starts_with('[')) {
        // For example "User" becomes "[____User____]", and "[User" becomes "[User____]".
        category.insert(0, "[____");
    }
    if (!category.ends_with(']')) {
        category += "____]";
    }
    return category;
}

}  // namespace vexlo
