/*
 * Moves the Options dialog's values between Settings and an OptionValues record: ReadOptions fills
 * it, the Set helpers and RestorePageDefault change it as the dialog's controls do, and
 * ApplyOptions writes it back and saves it in one batch. Assign changes only values that differ,
 * so untouched keys keep their stored text. ApplyOptions compares the values last applied with the
 * new ones to report which of icons, font, code page and language changed. When saving fails, the
 * stored copy of the settings is rolled back while memory keeps the new values.
 */
#include "core/config/Options.h"

#include <algorithm>

#include "core/config/SettingsRoutines.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// The code pages the dialog offers, in this order, through OfferedCodePages.
constexpr const char* kCodePages[] = {
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
    "windows-1255", "windows-1256", "windows-1257", "windows-1258", "CP866",
    "CP932",        "CP936",        "CP949",        "CP950",
};

// Sets a value only when it differs from the one in memory, so that a control left as it was
// keeps the key's stored text ("5" for on stays "5").
class Assign {
public:
    explicit Assign(Settings& settings) : settings_(settings) {}
    void flag(Setting setting, bool on) {
        // Comparing through the typed reader makes stored "5" and a control that is on count as
        // equal, so nothing is written.
        if (settings_.flag(setting) != on) {
            settings_.setFlag(setting, on);
        }
    }
    void number(Setting setting, long value) {
        if (settings_.integer(setting) != value) {
            settings_.setInteger(setting, value);
        }
    }
    void text(Setting setting, const std::string& value) {
        if (settings_.text(setting) != value) {
            settings_.set(setting, value);
        }
    }

private:
    Settings& settings_;
};

// Indexed by OptionsPage value: OptionsPageNamed casts the index, so this order must match the
// enum's.
constexpr const char* kPageNames[] = {"layout", "icons", "color-and-font", "operation", "language"};

}  // namespace

std::optional<OptionsPage> OptionsPageNamed(std::string_view name) {
    for (int i = 0; i < kOptionsPageCount; ++i) {
        // Case is ignored: "Color-And-Font" gives the page numbered 2.
        if (EqualsIgnoreCase(name, kPageNames[i])) {
            return static_cast<OptionsPage>(i);
        }
    }
    return std::nullopt;
}

FontChoice ConfiguredFont(const Settings& settings) {
    return {settings.text(Setting::FontName), settings.integer(Setting::FontScript),
            settings.integer(Setting::FontSize), settings.integer(Setting::FontStyle)};
}

OptionsLayout OptionsLayoutFor(ProgramMode mode) {
    // The first field is true only in StartMenu mode, the second false only in ExtendedCommands
    // mode.
    return {mode == ProgramMode::StartMenu, mode != ProgramMode::ExtendedCommands};
}

OptionStates StatesOf(const OptionValues& values) {
    // Each state follows one value; three of them are the opposite of their value.
    OptionStates states;
    states.showFileIcon = values.showTreeIcons;
    states.removeExtension = values.autoChangeTitle;
    states.alwaysRemindMe = !values.alwaysExport;
    states.changeIcon = !values.useDefaultIcons;
    states.languagePath = !values.useDefaultLanguage;
    return states;
}

OptionValues ReadOptions(Session& session) {
    const Settings& settings = session.settings();
    OptionValues values;
    values.showTreeIcons = settings.flag(Setting::MenuTreeShowIcons);
    values.showTreeLines = settings.flag(Setting::MenuTreeShowLines);
    values.showGridLines = settings.flag(Setting::CommandListShowLines);
    values.fixedBorders = settings.flag(Setting::FixedBorders);
    values.flatUserInterface = settings.flag(Setting::FlatUserInterface);
    values.showFileIcon = settings.flag(Setting::ShowFileIcon);
    values.separatorCaption = settings.text(Setting::SeparatorCaption);
    values.useDefaultIcons = settings.flag(Setting::UseDefaultIcons);
    values.iconsSize = settings.integer(Setting::IconsSize);
    for (std::size_t i = 0; i < kIconSettings.size(); ++i) {
        values.icons[i] = settings.text(kIconSettings[i]);
    }
    for (std::size_t i = 0; i < kSwatchSettings.size(); ++i) {
        values.colours[i] = settings.integer(kSwatchSettings[i]);
    }
    values.applyFontToCmdProperty = settings.flag(Setting::ApplyFontToCmdProperty);
    values.font = ConfiguredFont(settings);
    values.autoChangeTitle = settings.flag(Setting::AutoChangeTitle);
    values.removeExtension = settings.flag(Setting::RemoveExtension);
    values.autoCreateCommand = settings.flag(Setting::AutoCreateCommand);
    values.searchForNetworkPaths = settings.flag(Setting::SearchForNetworkPaths);
    values.searchForRemovablePaths = settings.flag(Setting::SearchForRemovablePaths);
    values.alwaysRestartTC = settings.flag(Setting::AlwaysRestartTC);
    values.alwaysExport = settings.flag(Setting::AlwaysExport);
    values.alwaysRemindMe = settings.flag(Setting::AlwaysRemindMe);
    // An absent code page reads as empty; ApplyOptions turns empty back into the absent marker.
    values.codePage =
        settings.isAbsent(Setting::CodePage) ? std::string() : settings.text(Setting::CodePage);
    values.useDefaultLanguage = settings.flag(Setting::UseDefaultLanguage);
    // An absent language file also reads as an empty box.
    values.languageFile = IsAbsent(session.languageFile) ? std::string() : session.languageFile;
    return values;
}

void SetShowTreeIcons(OptionValues& values, bool on) {
    values.showTreeIcons = on;
    // Changing tree icons either way also turns the file icon off.
    values.showFileIcon = false;
}

void SetAutoChangeTitle(OptionValues& values, bool on) {
    values.autoChangeTitle = on;
}

void SetAlwaysExport(OptionValues& values, bool on) {
    values.alwaysExport = on;
    // Remind-me is always the opposite of always-export.
    values.alwaysRemindMe = !on;
}

void RestorePageDefault(OptionValues& values, OptionsPage page) {
    const OptionValues defaults;
    switch (page) {
        case OptionsPage::Layout:
            values.showGridLines = false;
            values.showTreeIcons = true;
            values.showTreeLines = true;
            values.showFileIcon = false;
            values.fixedBorders = true;
            values.flatUserInterface = false;
            values.separatorCaption = Settings::DefaultOf(Setting::SeparatorCaption);
            break;
        case OptionsPage::Icons:
            values.useDefaultIcons = true;
            values.iconsSize = 16;
            break;
        case OptionsPage::ColorAndFont:
            // The first two are the system's colours, stored as such.
            for (std::size_t i = 0; i < kSwatchSettings.size(); ++i) {
                // Defaults are stored as text and parsed to numbers here.
                values.colours[i] = std::stol(Settings::DefaultOf(kSwatchSettings[i]));
            }
            values.font = FontChoice{};
            values.applyFontToCmdProperty = true;
            break;
        case OptionsPage::Operation:
            values.autoChangeTitle = true;
            values.removeExtension = false;
            values.autoCreateCommand = true;
            values.searchForNetworkPaths = false;
            values.searchForRemovablePaths = false;
            values.alwaysExport = false;
            values.alwaysRemindMe = true;
            values.alwaysRestartTC = false;
            break;
        case OptionsPage::Language:
            values.useDefaultLanguage = true;
            break;
    }
}

// A stored size of 24 gives {16, 24, 32}; 16 or 32 gives just {16, 32}.
std::vector<long> IconSizeChoices(long stored) {
    std::vector<long> sizes = {16, 32};
    if (stored != 16 && stored != 32) {
        sizes.push_back(stored);
        std::sort(sizes.begin(), sizes.end());
    }
    return sizes;
}

std::span<const char* const> OfferedCodePages() {
    return kCodePages;
}

std::string LanguagePathFromBox(Session& session, const std::string& text) {
    const std::string path(TrimBlanks(text));
    // A path starting with "/" is mapped by the platform; when the mapping gives nothing, the
    // trimmed text is kept.
    if (path.starts_with('/')) {
        const std::string tcPath = session.platform().paths().toTcPath(path);
        if (!tcPath.empty()) {
            return tcPath;
        }
    }
    return path;
}

bool IconOptionsChanged(const OptionValues& before, const OptionValues& after) {
    // Only these icon fields count as changes, not tree or font settings.
    return before.useDefaultIcons != after.useDefaultIcons || before.iconsSize != after.iconsSize ||
           before.showFileIcon != after.showFileIcon || before.icons != after.icons;
}

IconChange DecideIconChange(const OptionValues& before, const OptionValues& after,
                            bool fileIconsInUse) {
    if (!IconOptionsChanged(before, after)) {
        return IconChange::None;
    }
    // A change takes effect now, unless file icons are in use or are to be shown, in which case it
    // waits for the next start.
    return fileIconsInUse || after.showFileIcon ? IconChange::NextStart : IconChange::Now;
}

// `applied` holds the values last applied and `now` the dialog's current ones; every setting is
// taken from `now`.
ApplyOutcome ApplyOptions(Session& session, const OptionValues& applied, const OptionValues& now,
                          bool fileIconsInUse) {
    Settings& settings = session.settings();
    Assign assign(settings);
    assign.flag(Setting::AutoChangeTitle, now.autoChangeTitle);
    assign.flag(Setting::RemoveExtension, now.removeExtension);
    assign.flag(Setting::AutoCreateCommand, now.autoCreateCommand);
    assign.flag(Setting::SearchForNetworkPaths, now.searchForNetworkPaths);
    assign.flag(Setting::SearchForRemovablePaths, now.searchForRemovablePaths);
    for (std::size_t i = 0; i < kSwatchSettings.size(); ++i) {
        assign.number(kSwatchSettings[i], now.colours[i]);
    }
    assign.flag(Setting::AlwaysExport, now.alwaysExport);
    assign.flag(Setting::AlwaysRemindMe, now.alwaysRemindMe);
    assign.flag(Setting::AlwaysRestartTC, now.alwaysRestartTC);
    assign.flag(Setting::CommandListShowLines, now.showGridLines);
    assign.flag(Setting::MenuTreeShowIcons, now.showTreeIcons);
    assign.flag(Setting::MenuTreeShowLines, now.showTreeLines);
    assign.flag(Setting::ShowFileIcon, now.showFileIcon);
    assign.flag(Setting::FixedBorders, now.fixedBorders);
    assign.flag(Setting::FlatUserInterface, now.flatUserInterface);
    assign.text(Setting::SeparatorCaption, now.separatorCaption);
    assign.flag(Setting::UseDefaultIcons, now.useDefaultIcons);
    assign.number(Setting::IconsSize, now.iconsSize);
    for (std::size_t i = 0; i < kIconSettings.size(); ++i) {
        assign.text(kIconSettings[i], now.icons[i]);
    }
    assign.flag(Setting::ApplyFontToCmdProperty, now.applyFontToCmdProperty);
    assign.text(Setting::FontName, now.font.name);
    assign.number(Setting::FontScript, now.font.script);
    assign.number(Setting::FontSize, now.font.size);
    assign.number(Setting::FontStyle, now.font.style);
    // An empty code page is stored as the absent marker, matching ReadOptions.
    assign.text(Setting::CodePage, now.codePage.empty() ? AbsentMarker() : now.codePage);

    ApplyOutcome outcome;
    outcome.icons = DecideIconChange(applied, now, fileIconsInUse);
    outcome.fontChanged = applied.font != now.font;
    // Case is ignored, so "cp866" and "CP866" count as the same code page.
    outcome.codePageChanged = !EqualsIgnoreCase(applied.codePage, now.codePage);

    // The language state is captured before it changes, so the comparison below sees the old
    // values.
    const std::string previousLanguage = session.languageFile;
    const bool previousDefault = settings.flag(Setting::UseDefaultLanguage);
    assign.flag(Setting::UseDefaultLanguage, now.useDefaultLanguage);
    // An empty box keeps the path in use.
    const std::string box = LanguagePathFromBox(session, now.languageFile);
    if (!box.empty()) {
        session.languageFile = box;
    }
    outcome.languageChanged = previousDefault != now.useDefaultLanguage ||
                              !EqualsIgnoreCase(previousLanguage, session.languageFile);

    // The snapshot lets a failed commit restore the stored copy to what it held before, so it does
    // not claim values that were never written.
    const Settings storedBefore = session.storedSettings();
    IniBatch batch(session.store());
    SaveSettings(session);
    if (!batch.commit(&outcome.error)) {
        outcome.saved = false;
        session.setStoredSettings(storedBefore);
    }
    // The code page and language are applied even when saving failed, so the running program
    // follows the dialog.
    if (outcome.codePageChanged) {
        session.useCodePage(now.codePage);
    }
    session.applyLanguageSettings();
    return outcome;
}

}  // namespace vexlo
