/*
 * Chooses which record numbers a command browser lists. Record numbers are 1-based, from 1 to
 * list.count(), and header records split the list into categories. CategoryRecords gives one
 * category's range and FilteredRecords filters every non-header record by words. FindNextRow
 * searches inside an already chosen row vector, so its result indexes that vector, not the list.
 * FoldedContains is the shared case-insensitive test; it expects text that is already folded.
 */
#include "core/commands/CommandRows.h"

#include <string>

#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// Each field is folded on every call, so a search folds every field of each record it checks.
bool FoldedContains(const CommandRecord& record, const std::string& folded) {
    for (const std::string* field : {&record.Description, &record.Name, &record.Code}) {
        if (FoldCase(*field).find(folded) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::size_t> CategoryRecords(const CommandList& list, std::size_t header) {
    std::vector<std::size_t> rows;
    // Header 0 means "All": every record, headers included, numbered 1 to count.
    if (header == 0) {
        rows.reserve(list.count());
        for (std::size_t number = 1; number <= list.count(); ++number) {
            rows.push_back(number);
        }
        return rows;
    }
    // The scan stops at the next header or at the list's end. A header that is the last record
    // gives an empty vector.
    for (std::size_t number = header + 1; number <= list.count() && !list.record(number).isHeader();
         ++number) {
        rows.push_back(number);
    }
    return rows;
}

bool RecordContains(const CommandRecord& record, std::string_view text) {
    // Empty text folds to empty, which find locates at 0 in any field, so every record matches.
    return FoldedContains(record, FoldCase(text));
}

std::vector<std::size_t> FilteredRecords(const CommandList& list, std::string_view filter,
                                         bool unusedOnly) {
    std::vector<std::size_t> rows;
    for (std::size_t number = 1; number <= list.count(); ++number) {
        const CommandRecord& record = list.record(number);
        // Headers never pass, whatever the filter.
        if (!record.isHeader() && (!unusedOnly || record.Status == CommandStatus::Unused) &&
            ContainsEveryWord(record, filter)) {
            rows.push_back(number);
        }
    }
    return rows;
}

std::size_t FindNextRow(const CommandList& list, const std::vector<std::size_t>& rows,
                        std::string_view text, std::size_t position) {
    const std::string folded = FoldCase(text);
    // A position at or past rows.size() returns 0 at once. For example, with rows {4, 9, 12},
    // position 1 and a match only in record 12, the result is 3, and a search from 3 then gives 0.
    for (std::size_t row = position; row < rows.size(); ++row) {
        if (FoldedContains(list.record(rows[row]), folded)) {
            return row + 1;
        }
    }
    return 0;
}

}  // namespace vexlo
