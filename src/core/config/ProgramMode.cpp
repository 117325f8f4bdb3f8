/*
 * Describes the three program modes and sets a session up for one of them. A fixed table gives
 * each mode its settings section, edited section, title prefix and root caption. StoredProgramMode
 * and StoreProgramMode read and write the mode number through the session. SetUpMode points the
 * session at the mode's section, loads all settings, applies the language and copies the values a
 * mode needs into a ModeState.
 */
#include "core/config/ProgramMode.h"
#include "core/text/Blanks.h"

#include "core/config/SettingsRoutines.h"
#include "core/i18n/StringIds.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

// Entries must stay in the enum's order, because DescribeMode finds a mode's entry by its number
// minus one.
constexpr ModeDescription kModes[] = {
    {ProgramMode::StartMenu, "StartMenuEditor", "user", "Vexlo TC Start Menu Editor ",
     str::kRootStartMenu},
    {ProgramMode::DirectoryMenu, "DirectoryMenuEditor", "DirMenu",
     "Vexlo TC Directory Menu Editor ", str::kRootDirectoryMenu},
    {ProgramMode::ExtendedCommands, "ExtendedCommandsEditor", "",
     "Vexlo TC Extended Commands Editor ", str::kRootExtendedCommands},
};

std::string Trim(std::string_view text) {
    return std::string(TrimBlanks(text));
}

}  // namespace

const ModeDescription& DescribeMode(ProgramMode mode) {
    // Expects a mode from 1 to 3: mode 1 takes entry 0, mode 3 entry 2.
    return kModes[static_cast<int>(mode) - 1];
}

ProgramMode ModeFromNumber(long number) {
    // Numbers read from the file pass through here, so 0 or 7 becomes StartMenu and DescribeMode
    // always gets a mode it can index.
    return number >= 1 && number <= 3 ? static_cast<ProgramMode>(number) : ProgramMode::StartMenu;
}

ProgramMode StoredProgramMode(Session& session) {
    session.load(Setting::ProgramMode);
    return ModeFromNumber(session.settings().integer(Setting::ProgramMode));
}

void StoreProgramMode(Session& session, ProgramMode mode) {
    session.settings().setInteger(Setting::ProgramMode, static_cast<long>(mode));
    session.save(Setting::ProgramMode);
}

ModeState SetUpMode(Session& session, ProgramMode mode, bool modeSwitchingAvailable) {
    // The section must be set before loading, because mode-scoped keys are read from whatever
    // section the session names at that moment.
    session.setModeSection(DescribeMode(mode).settingsSection);
    LoadSettings(session);
    session.applyLanguageSettings();
    const Settings& settings = session.settings();
    ModeState state;
    state.mode = mode;
    state.modeSwitchingAvailable = modeSwitchingAvailable;
    state.pathParameterCommands = SplitCommaList(settings.text(Setting::CmdWithPathParam));
    state.settingParameterCommands = SplitCommaList(settings.text(Setting::CmdWithSettingParam));
    state.openInTcParameters = Trim(settings.text(Setting::OpenInTCParam));
    state.itemLimit = settings.integer(Setting::StartMenuMaxItems);
    state.codeStart = settings.integer(Setting::StartMenuCodeStart);
    state.codeEnd = settings.integer(Setting::StartMenuCodeEnd);
    state.toolbarVisible = settings.flag(Setting::ToolbarVisible);
    state.alwaysOnTop = settings.flag(Setting::AlwaysOnTop);
    return state;
}

}  // namespace vexlo
