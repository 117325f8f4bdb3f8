#include "core/commands/ParameterList.h"

#include "core/commands/CommandList.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/IniStore.h"
#include "core/text/Blanks.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

const char* const kDefaultParamIds =
    "3601,3608,-,3602,3603,3626,3628,3634,3636,3604,3605,3606,3607,-,3638,3639,-,3633,-,3610,"
    "3611,3627,3629,3635,3637,3612,3613,3614,3615,-,3618,3640,3641,3619,-,3621,3642,3643,3622,-,"
    "3624,3625";

bool IsOn(const std::string& value) {
    // Any non-zero leading number counts as on: "0" is off, "1" or "2" is on.
    return LeadingNumber(value) != 0;
}

}  // namespace

ParameterEntry ParseParameterEntry(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed == "-") {
        return {true, {}, {}};
    }
    // The placeholder ends at the first blank or tab and the rest, trimmed, is the description.
    // For example, "%P  the path" gives "%P" and "the path", while a single word gets an empty
    // description.
    const std::size_t blank = trimmed.find_first_of(" \t");
    if (blank == std::string_view::npos) {
        return {false, std::string(trimmed), {}};
    }
    return {false, std::string(TrimBlanks(trimmed.substr(0, blank))),
            std::string(TrimBlanks(trimmed.substr(blank)))};
}

std::string ParameterLine(const ParameterEntry& entry) {
    if (entry.separator) {
        return "-";
    }
    // No trailing blank for an entry without description: the file would keep it quoted.
    return entry.description.empty() ? entry.placeholder
                                     : entry.placeholder + " " + entry.description;
}

std::string DefaultParamIds(ProgramMode mode) {
    std::string ids = kDefaultParamIds;
    if (mode == ProgramMode::ExtendedCommands) {
        // Extended mode appends a separator and three more ids to the default list.
        ids += ",-,3630,3631,3632";
    }
    return ids;
}

std::vector<ParameterEntry> DefaultParameterEntries(std::string_view paramIds,
                                                    const std::function<std::string(int)>& text) {
    std::vector<ParameterEntry> entries;
    for (const std::string_view element : SplitAt(paramIds, ',')) {
        // Each element adds exactly one entry. Ids outside 1..99999, or without a leading number,
        // are not looked up but still add an entry.
        if (TrimBlanks(element) == "-") {
            entries.push_back({true, {}, {}});
            continue;
        }
        const long number = LeadingNumber(element);
        const std::string line =
            number > 0 && number <= 99999 ? text(static_cast<int>(number)) : std::string();
        entries.push_back(IsAbsent(line) ? ParameterEntry{} : ParseParameterEntry(line));
        // The flag is forced off so that a looked-up text of "-" does not turn into a separator.
        entries.back().separator = false;
    }
    return entries;
}

const char* ParameterListSection(ProgramMode mode) {
    return mode == ProgramMode::ExtendedCommands ? "ExParametersList" : "ParametersList";
}

ParameterList ReadParameterList(Session& session, ProgramMode mode) {
    ParameterList list;
    const char* section = ParameterListSection(mode);
    cProfile& profile = session.profile();
    IniSnapshot snapshot(session.store());
    // A missing "Default" key reads as "1", so a section without it uses the defaults.
    list.useDefault = IsOn(profile.ReadValue(section, "Default", "1", session.settingsFile()));
    // Keys are read 1, 2, 3 and so on until the first absent one, so a gap ends the list: keys 1,
    // 2 and 4 give two entries.
    for (int n = 1;; ++n) {
        const std::string value =
            profile.ReadValue(section, std::to_string(n), AbsentMarker(), session.settingsFile());
        if (IsAbsent(value)) {
            break;
        }
        list.own.push_back(ParseParameterEntry(value));
    }
    return list;
}

bool WriteParameterList(Session& session, ProgramMode mode, const ParameterList& list) {
    const char* section = ParameterListSection(mode);
    cProfile& profile = session.profile();
    const std::string& file = session.settingsFile();
    IniStore& store = session.store();
    // The error is cleared first so that lastFailed reports only this write.
    store.clearError();
    {
        IniBatch batch(store);
        // With defaults on, only "Default=1" is written; any numbered lines already in the section
        // stay.
        if (list.useDefault) {
            profile.WriteValue(section, "Default", "1", file);
        } else {
            // Deleting the section first removes numbered keys beyond the new count, so a shorter
            // list leaves no stale lines for ReadParameterList.
            profile.DeleteSection(section, file);
            profile.WriteValue(section, "Default", "0", file);
            for (std::size_t i = 0; i < list.own.size(); ++i) {
                profile.WriteValue(section, std::to_string(i + 1), ParameterLine(list.own[i]),
                                   file);
            }
        }
    }
    return !store.lastFailed();
}

std::vector<ParameterEntry> ModeDefaultParameterEntries(Session& session, ProgramMode mode) {
    // A "ParamIDs" key in the mode's section replaces the built-in id list.
    const std::string ids = session.profile().ReadValue(
        session.modeSection(), "ParamIDs", DefaultParamIds(mode), session.settingsFile());
    return DefaultParameterEntries(ids, session.getString);
}

std::vector<ParameterEntry> ShownParameterEntries(Session& session, ProgramMode mode) {
    ParameterList list = ReadParameterList(session, mode);
    return list.useDefault ? ModeDefaultParameterEntries(session, mode) : std::move(list.own);
}

std::vector<std::string> PlaceholderCandidates(std::string_view parameters) {
    std::vector<std::string> candidates;
    std::size_t at = parameters.find('%');
    // Each "%" followed by another character starts a candidate. It is two characters long, or
    // three after %u, %U, %w or %W when a third exists. For example, "%UP %P %%" gives "%UP", "%P"
    // and "%%"; a trailing lone "%" gives nothing.
    while (at != std::string_view::npos && at + 1 < parameters.size()) {
        const char next = parameters[at + 1];
        std::size_t length = 2;
        if (next != '%' && (next == 'u' || next == 'U' || next == 'w' || next == 'W') &&
            at + 2 < parameters.size()) {
            length = 3;
        }
        candidates.emplace_back(parameters.substr(at, length));
        // The search resumes after the candidate, so the second "%" of "%%" is not read again as a
        // new start.
        at = parameters.find('%', at + length);
    }
    return candidates;
}

std::vector<bool> TickedEntries(const std::vector<ParameterEntry>& entries,
                                std::string_view parameters) {
    std::vector<bool> ticked(entries.size(), false);
    for (const std::string& candidate : PlaceholderCandidates(parameters)) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ParameterEntry& entry = entries[i];
            // The candidate is searched in placeholder, tab and description together, so it may
            // also match inside a description. Only the first matching entry is ticked for each
            // candidate.
            if (!entry.separator &&
                (entry.placeholder + "\t" + entry.description).find(candidate) !=
                    std::string::npos) {
                ticked[i] = true;
                break;
            }
        }
    }
    return ticked;
}

}  // namespace vexlo
