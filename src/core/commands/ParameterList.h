#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"

namespace vexlo {

// An entry of the placeholder list: a separator, or a placeholder with its description.
struct ParameterEntry {
    bool separator = false;
    std::string placeholder;
    std::string description;
    bool operator==(const ParameterEntry&) const = default;
};

// A line of a list: "-" (blanks around it allowed) is a separator; any other line is split at
// its first blank into the placeholder and the description, each trimmed.
ParameterEntry ParseParameterEntry(std::string_view line);
// The line a user list stores for an entry: the placeholder, one blank, the description.
std::string ParameterLine(const ParameterEntry& entry);

// The string numbers and "-" of the default list of a mode (mode 3 adds the "%A" entries).
std::string DefaultParamIds(ProgramMode mode);
// The default list from a ParamIDs text: each number's text, "-" a separator; a number
// without text gives an empty entry, an element that is no number counts as 0.
std::vector<ParameterEntry> DefaultParameterEntries(std::string_view paramIds,
                                                    const std::function<std::string(int)>& text);

// The section of the program's settings file that holds a mode's own list.
const char* ParameterListSection(ProgramMode mode);

// A mode's list as stored: whether the default list is shown, and the user's own entries.
struct ParameterList {
    bool useDefault = true;
    std::vector<ParameterEntry> own;
};
ParameterList ReadParameterList(Session& session, ProgramMode mode);
// Writes a mode's list in one batch: with `useDefault` only the Default key (the own entries
// stay for a later switch back); otherwise the whole section anew. False when the write
// failed (the reason is the store's last error).
bool WriteParameterList(Session& session, ProgramMode mode, const ParameterList& list);
// The default list of a mode as its ParamIDs setting gives it.
std::vector<ParameterEntry> ModeDefaultParameterEntries(Session& session, ProgramMode mode);
// The entries the placeholder pop-up shows for a mode.
std::vector<ParameterEntry> ShownParameterEntries(Session& session, ProgramMode mode);

// The placeholders a parameters text holds, from left to right: "%%", "%" and one character,
// or "%" and two characters after "u" or "w" (any case).
std::vector<std::string> PlaceholderCandidates(std::string_view parameters);
// Which entries the pop-up ticks: for each candidate the first entry whose placeholder,
// tab and description contain it (exact case).
std::vector<bool> TickedEntries(const std::vector<ParameterEntry>& entries,
                                std::string_view parameters);

}  // namespace vexlo
