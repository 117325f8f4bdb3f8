/*
 * Turns a section's entries and a node's record into the same CommandContent shape, so that a
 * command in the file and one in the document can be compared with ==.
 */
#include "core/files/CommandKeys.h"

#include "core/ini/AbsentMarker.h"
#include "core/ini/cIniSection.h"
#include "core/text/CaseFold.h"

namespace vexlo {

std::array<std::string, kCommandKeyCount> ReadCommandValues(const std::vector<std::string>& entries,
                                                            cProfile& profile) {
    // The profile's section reader parses the entries, so the values come out as a file read gives
    // them.
    cIniSection section(profile);
    for (const std::string& entry : entries) {
        section.AddKey(entry);
    }
    std::array<std::string, kCommandKeyCount> values;
    for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
        values[i] = section.GetKeyValue(kCommandKeys[i].name);
    }
    return values;
}

CommandContent ContentOf(const std::string& name,
                         const std::array<std::string, kCommandKeyCount>& values) {
    CommandContent content{name, {}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // PresentOrEmpty folds the absent marker into an empty string, so a missing key and an
        // empty one compare equal.
        content.values[i] = PresentOrEmpty(values[i]);
    }
    return content;
}

CommandContent ContentOf(const MenuNode& node, MenuDocument& document) {
    std::array<std::string, kCommandKeyCount> values;
    if (document.hasRecord(node)) {
        const MenuItemRecord& record = document.recordOf(node);
        for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
            // The member pointers in kCommandKeys keep the record's fields in key order.
            values[i] = record.*kCommandKeys[i].field;
        }
    }
    // The name is the node's text, not a remembered section name.
    return ContentOf(node.text, values);
}

}  // namespace vexlo
