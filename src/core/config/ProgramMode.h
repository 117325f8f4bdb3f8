#pragma once

#include <string>
#include <vector>

#include "core/config/Session.h"

namespace vexlo {

// The three kinds of document the editor works on.
enum class ProgramMode { StartMenu = 1, DirectoryMenu = 2, ExtendedCommands = 3 };

// What a mode fixes: where its settings live, which section it edits, how it is titled.
struct ModeDescription {
    ProgramMode mode;
    const char* settingsSection;  // section of the program's settings file
    const char* editedSection;    // section of Total Commander's file; empty in mode 3
    const char* titlePrefix;      // with its trailing blank
    int rootCaption;              // string number of the tree's root
};

const ModeDescription& DescribeMode(ProgramMode mode);

// A stored or given mode number; anything outside 1 to 3 counts as the Start menu.
ProgramMode ModeFromNumber(long number);

// The state of the current mode, read from its settings.
struct ModeState {
    ProgramMode mode = ProgramMode::StartMenu;
    bool modeSwitchingAvailable = true;
    long itemLimit = 200;  // StartMenuMaxItems, 200 to 2000
    long codeStart = 701;
    long codeEnd = 899;
    std::string openInTcParameters;
    std::vector<std::string> pathParameterCommands;     // CmdWithPathParam
    std::vector<std::string> settingParameterCommands;  // CmdWithSettingParam
    bool toolbarVisible = true;
    bool alwaysOnTop = false;
};

// The mode stored in the settings file ([Common] ProgramMode).
ProgramMode StoredProgramMode(Session& session);
// Remembers the mode for the next start without a mode on the command line.
void StoreProgramMode(Session& session, ProgramMode mode);

// Switches the session to a mode's settings section, loads all settings and derives the
// mode's values.
ModeState SetUpMode(Session& session, ProgramMode mode, bool modeSwitchingAvailable);

}  // namespace vexlo
