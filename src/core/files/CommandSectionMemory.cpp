/*
 * Splits a command's section into the parts a save can reuse and adds them to that command's
 * memory. The memory keeps gaining header spellings, value spellings and forms, while its kept
 * lines are replaced each time. The writer uses PartsOf on a claimed section too, so both sides
 * split sections the same way.
 */
#include "core/files/CommandSectionMemory.h"

#include <algorithm>

#include "core/text/CaseFold.h"

namespace vexlo {

std::optional<std::size_t> CommandKeyIndex(std::string_view name) {
    for (std::size_t i = 0; i < kCommandKeyNames.size(); ++i) {
        if (EqualsIgnoreCase(name, kCommandKeyNames[i])) {
            return i;
        }
    }
    return std::nullopt;
}

CommandSectionParts PartsOf(const std::vector<IniLine>& lines) {
    CommandSectionParts parts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        // Blank and removed lines are dropped; the writer adds its own empty line.
        if (line.kind == IniLineKind::Blank || line.kind == IniLineKind::Removed) {
            continue;
        }
        // Only a header on the first line belongs to the section; a header-kind line further down
        // is carried as other text.
        if (i == 0 && line.kind == IniLineKind::Header) {
            parts.header = line.raw;
            continue;
        }
        if (line.kind == IniLineKind::Key) {
            if (const auto key = CommandKeyIndex(line.name())) {
                // Only the first line of each key gives the value, as in reading. Later lines of
                // that key hit the continue, so they are neither used nor kept.
                if (!parts.values[*key]) {
                    parts.values[*key] = std::string_view(line.raw).substr(
                        line.valueBegin, line.valueEnd - line.valueBegin);
                }
                continue;
            }
        }
        parts.kept.emplace_back(line.raw, line.end);
    }
    return parts;
}

void RememberSection(const IniFile& file, std::size_t position, const std::string& name,
                     CommandContent content, SavedCommandSection& saved) {
    const CommandSectionParts parts = PartsOf(file.sectionLines(position));
    saved.name = name;
    saved.kept.assign(parts.kept.begin(), parts.kept.end());
    // emplace leaves any earlier header spelling for the same name in place.
    saved.headers.emplace(name, parts.header);
    for (std::size_t i = 0; i < parts.values.size(); ++i) {
        auto& spellings = saved.values[i];
        // Each distinct raw spelling is stored once, in the order first seen.
        if (parts.values[i] &&
            std::find(spellings.begin(), spellings.end(), *parts.values[i]) == spellings.end()) {
            spellings.emplace_back(*parts.values[i]);
        }
    }
    CommandSectionVersion version{file.sectionBytes(position), std::move(content)};
    // A form already known with the same bytes and content is removed and added again at the end,
    // so a form read again counts as newest and versions never holds two equal entries.
    std::erase_if(saved.versions, [&](const CommandSectionVersion& known) {
        return known.bytes == version.bytes && known.content == version.content;
    });
    saved.versions.push_back(std::move(version));
}

}  // namespace vexlo
