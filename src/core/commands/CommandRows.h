#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/commands/CommandList.h"

namespace vexlo {

// Which records of a command list a browser shows, as record numbers in list order.

// A category's records: every record for 0 ("All"), otherwise the records after the header
// `header` up to the next header.
std::vector<std::size_t> CategoryRecords(const CommandList& list, std::size_t header);

// Whether a record's description, name or code contains `text`, ignoring case; empty text is
// contained in every record.
bool RecordContains(const CommandRecord& record, std::string_view text);

// The commands (no headers) of every category whose description, name or code contains each
// blank-separated word of `filter`, ignoring case; with `unusedOnly` only the unused ones.
std::vector<std::size_t> FilteredRecords(const CommandList& list, std::string_view filter,
                                         bool unusedOnly);

// The next listed row whose record contains `text`, from row `position` (0-based) on, as its
// position + 1 so that the next search starts after it; 0 when none does.
std::size_t FindNextRow(const CommandList& list, const std::vector<std::size_t>& rows,
                        std::string_view text, std::size_t position);

}  // namespace vexlo
