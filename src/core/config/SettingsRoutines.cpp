/*
 * Reads and writes the program's settings through a Session, and converts window placement and
 * sizes between their stored text and numbers. Loading runs LoadCommonSettings first, which also
 * derives session.languageFile, the folder passed to setTcFolder and the path unexpansion level
 * from what it has just read; LoadSettings then reads the rest of the table. Saving mostly goes
 * through saveChanged, re-folding paths the user changed, while window placement and toolbar
 * visibility are written with save. Window bounds travel as a MainWindowPlacement:
 * LoadWindowPosition builds it from the settings, CaptureMainWindow updates it as the window
 * closes, and SaveWindowPosition stores it.
 */
#include "core/config/SettingsRoutines.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/config/Locations.h"
#include "core/config/cRegistry.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

// The eight node-picture settings, in the order SaveSettings stores them.
constexpr Setting kIcons[] = {Setting::Icon1, Setting::Icon2, Setting::Icon3, Setting::Icon4,
                              Setting::Icon5, Setting::Icon6, Setting::Icon7, Setting::Icon8};

// Loads each listed setting in list order; an empty list does nothing.
void LoadAll(Session& session, std::initializer_list<Setting> settings) {
    for (const Setting setting : settings) {
        session.load(setting);
    }
}

void SaveAll(Session& session, std::initializer_list<Setting> settings) {
    for (const Setting setting : settings) {
        session.save(setting);
    }
}

// Unlike SaveAll, goes through saveChanged for each setting rather than save.
void SaveChanged(Session& session, std::initializer_list<Setting> settings) {
    for (const Setting setting : settings) {
        session.saveChanged(setting);
    }
}

// True when the session's mode section has the given name, compared without regard to case, so
// "startmenueditor" matches "StartMenuEditor".
bool IsMode(const Session& session, const char* section) {
    return EqualsIgnoreCase(session.modeSection(), section);
}

}  // namespace

void LoadCommonSettings(Session& session) {
    cProfile& profile = session.profile();
    const std::string& file = session.settingsFile();
    // When the settings file is missing, a "test" key is written to Common and deleted again,
    // which brings the file into being without leaving the key behind.
    if (!session.FileExists(file)) {
        profile.WriteValue("Common", "test", "1", file);
        profile.DeleteValue("Common", "test", file);
    }
    // LanguageFile must be loaded in this group, before the next step expands it.
    LoadAll(session,
            {Setting::CommandListShowLines, Setting::FixedBorders, Setting::FlatUserInterface,
             Setting::ForegroundColor, Setting::BackgroundColor, Setting::FontName,
             Setting::FontScript, Setting::FontSize, Setting::FontStyle,
             Setting::UseDefaultLanguage, Setting::LanguageFile});
    // The in-use language file is the expanded form of the stored text. SaveCommonSettings
    // compares against it to decide whether to rewrite the key.
    session.languageFile =
        session.paths().ExpandPath(session.settings().text(Setting::LanguageFile));
    LoadAll(session, {Setting::MainWindowPosition, Setting::MainWindowMaxmized,
                      Setting::ToolbarVisible, Setting::AlwaysRestartTC});
    // FindTcFolder runs once the appearance, language and window settings above are in the
    // session.
    session.paths().setTcFolder(FindTcFolder(session));
    LoadAll(session,
            {Setting::UserDefinedWincmd, Setting::RecentFilesSeparator,
             Setting::ToolbarHiddenButtons, Setting::NumberOfRecentFiles, Setting::ShowBkColor,
             Setting::UnExpandPaths, Setting::FullPathInTitleBar, Setting::CloseOnEsc});
    // The table gives RecentFilesSeparator no default, so a separator absent from the file is set
    // to " <> " here.
    if (session.settings().isAbsent(Setting::RecentFilesSeparator)) {
        session.settings().set(Setting::RecentFilesSeparator, " <> ");
    }
    // UnExpandPaths was loaded just above, and the table clamps it to 0 to 3, so the value passed
    // to paths fits an int.
    session.paths().setUnExpandPaths(
        static_cast<int>(session.settings().integer(Setting::UnExpandPaths)));
}

void LoadSettings(Session& session) {
    LoadCommonSettings(session);
    // Everything else in the table, in table order (the order of reads does not matter).
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const auto setting = static_cast<Setting>(i);
        // The six settings listed here are not loaded again. Every other setting is read here,
        // including those LoadCommonSettings already loaded.
        switch (setting) {
            case Setting::TCInstallDir:
            case Setting::UserDefinedWincmd:
            case Setting::LanguageFile:
            case Setting::RecentFilesSeparator:
            case Setting::MainWindowPosition:
            case Setting::MainWindowMaxmized:
                continue;  // loaded above, with their rules
            default:
                session.load(setting);
        }
    }
}

void SaveCommonSettings(Session& session) {
    // The batch lives until the end of the function and encloses every write below.
    IniBatch batch(session.store());
    Settings& settings = session.settings();
    SaveChanged(session,
                {Setting::FixedBorders, Setting::FlatUserInterface, Setting::ForegroundColor,
                 Setting::BackgroundColor, Setting::FontName, Setting::FontScript,
                 Setting::FontSize, Setting::FontStyle, Setting::UseDefaultLanguage});
    // A language file changed in use replaces the stored text, folded; an unchanged one keeps
    // the form it was stored in.
    const std::string stored = settings.text(Setting::LanguageFile);
    // The comparison is between expanded paths and ignores case, so a stored text whose expansion
    // names the in-use file is left as it is. saveChanged on the next line then writes the key
    // only for the changed case.
    if (!EqualsIgnoreCase(session.languageFile, session.paths().ExpandPath(stored))) {
        settings.set(Setting::LanguageFile, session.paths().FoldPath(session.languageFile));
    }
    session.saveChanged(Setting::LanguageFile);
    SaveChanged(session,
                {Setting::MainWindowPosition, Setting::MainWindowMaxmized, Setting::ToolbarVisible,
                 Setting::NumberOfRecentFiles, Setting::AlwaysRestartTC, Setting::UnExpandPaths,
                 Setting::OneClickToRenameItem, Setting::CodePage});
}

void SaveSettings(Session& session) {
    // SaveCommonSettings opens its own IniBatch inside this one.
    IniBatch batch(session.store());
    SaveCommonSettings(session);
    SaveChanged(session, {Setting::CommandListShowLines, Setting::MenuTreeShowIcons,
                          Setting::MenuTreeShowLines, Setting::ShowFileIcon,
                          Setting::UseDefaultIcons, Setting::IconsSize});
    // A node picture chosen anew is stored folded, in its place in the section.
    for (const Setting icon : kIcons) {
        Settings& settings = session.settings();
        // The comparison is case-sensitive, unlike the one for the language file. An untouched
        // picture, or one now holding the absent marker, keeps its text unfolded.
        if (settings.text(icon) != session.storedSettings().text(icon) &&
            !settings.isAbsent(icon)) {
            settings.set(icon, session.paths().FoldPath(settings.text(icon)));
        }
        // Every icon goes through saveChanged, whether or not it was folded, in kIcons order.
        session.saveChanged(icon);
    }
    SaveChanged(session, {Setting::CurrentMenuForecolor, Setting::CurrentMenuBackcolor,
                          Setting::BrokenLinkForeColor, Setting::CommentForeColor,
                          Setting::ApplyFontToCmdProperty, Setting::AutoChangeTitle,
                          Setting::RemoveExtension, Setting::AutoCreateCommand,
                          Setting::SearchForNetworkPaths, Setting::SearchForRemovablePaths});
    // The export and reminder options are written only in the StartMenuEditor mode.
    if (IsMode(session, "StartMenuEditor")) {
        SaveChanged(session, {Setting::AlwaysExport, Setting::AlwaysRemindMe,
                              Setting::IdentifyUsermenuByCode});
    }
    // The separator caption and colour are written in every mode except ExtendedCommandsEditor.
    if (!IsMode(session, "ExtendedCommandsEditor")) {
        SaveChanged(session, {Setting::SeparatorCaption, Setting::SeparatorLineForecolor});
    }
}

long ScrollBarWidth(Session& session) {
    cRegistry registry(session.platform().registry());
    const auto width = ParseWholeNumber(registry.ReadValue(
        "HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics", "ScrollWidth"));
    // Zero, a missing value or text that is not a whole number gives 240; any other value is taken
    // as its magnitude, so "-255" gives 255.
    return width && *width != 0 ? std::labs(*width) : 240;
}

long PixelsFromLayoutUnits(long units, double dotsPerInch) {
    // There are 1440 layout units to the inch. For example, 1500 units at 96 dots per inch is 1500
    // × 96 / 1440 = 100 pixels.
    return std::lround(static_cast<double>(units) * dotsPerInch / 1440.0);
}

long LayoutUnitsFromPixels(long pixels, double dotsPerInch) {
    // This is the reverse of PixelsFromLayoutUnits: 100 pixels at 96 dots per inch gives 1500. A
    // dots-per-inch of zero or below gives 0 instead of being divided by.
    return dotsPerInch <= 0 ? 0 : std::lround(static_cast<double>(pixels) * 1440.0 / dotsPerInch);
}

WindowBounds ParseWindowPosition(const std::string& text, const WindowBounds& fallback) {
    // Pointers into bounds, in the stored field order top, left, height, width, so part i fills
    // field i.
    long* fields[4];
    WindowBounds bounds = fallback;
    fields[0] = &bounds.top;
    fields[1] = &bounds.left;
    fields[2] = &bounds.height;
    fields[3] = &bounds.width;
    const std::vector<std::string_view> parts = SplitAt(text, ',');
    // Only the first four parts are read, and missing or non-numeric parts leave the fallback's
    // field. Each number is divided by ten with the remainder dropped, so "5000,5000,80000,115000"
    // gives 500, 500, 8000, 11500, and "5003" also gives 500.
    for (std::size_t i = 0; i < std::size(fields) && i < parts.size(); ++i) {
        if (const auto number = ParseWholeNumber(parts[i])) {
            *fields[i] = *number / 10;
        }
    }
    return bounds;
}

// Appending "0" to each number multiplies it by ten as text, so ParseWindowPosition reads back the
// same bounds: 500 becomes "5000", and -3 becomes "-30".
std::string FormatWindowPosition(const WindowBounds& bounds) {
    return std::to_string(bounds.top) + "0," + std::to_string(bounds.left) + "0," +
           std::to_string(bounds.height) + "0," + std::to_string(bounds.width) + "0";
}

MainWindowPlacement LoadWindowPosition(const Session& session) {
    const Settings& settings = const_cast<Session&>(session).settings();
    MainWindowPlacement placement;
    // The table default is parsed first, over all-zero bounds, and then serves as the fallback. A
    // stored field that is bad or missing therefore takes the default's field instead of 0.
    const WindowBounds defaults =
        ParseWindowPosition(Settings::DefaultOf(Setting::MainWindowPosition), {});
    placement.bounds = ParseWindowPosition(settings.text(Setting::MainWindowPosition), defaults);
    placement.maximized = settings.flag(Setting::MainWindowMaxmized);
    return placement;
}

MainWindowPlacement CaptureMainWindow(const MainWindowPlacement& previous,
                                      const WindowBounds& bounds, bool maximized, bool minimized) {
    // A minimized window's bounds are not taken. The previous placement is returned unchanged,
    // maximized flag included.
    if (minimized) {
        return previous;
    }
    MainWindowPlacement placement;
    placement.maximized = maximized;
    // A maximized window's bounds are the screen's: keep those of the normal state.
    placement.bounds = maximized ? previous.bounds : bounds;
    return placement;
}

void SaveWindowPosition(Session& session, const MainWindowPlacement& placement) {
    Settings& settings = session.settings();
    // When maximized, only the flag is written, so the position key keeps the last normal bounds
    // saved. Otherwise the position and the flag are both written. Every write here uses save
    // rather than saveChanged, and ToolbarVisible is written in both cases.
    if (placement.maximized) {
        settings.setFlag(Setting::MainWindowMaxmized, true);
        session.save(Setting::MainWindowMaxmized);
    } else {
        settings.set(Setting::MainWindowPosition, FormatWindowPosition(placement.bounds));
        settings.setFlag(Setting::MainWindowMaxmized, false);
        SaveAll(session, {Setting::MainWindowPosition, Setting::MainWindowMaxmized});
    }
    session.save(Setting::ToolbarVisible);
}

}  // namespace vexlo
