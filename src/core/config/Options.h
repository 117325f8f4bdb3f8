#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"

namespace vexlo {

// The pages of the Options dialog, in the order of its tabs.
enum class OptionsPage { Layout, Icons, ColorAndFont, Operation, Language };
inline constexpr int kOptionsPageCount = 5;
// A page by its name: "layout", "icons", "color-and-font", "operation", "language".
std::optional<OptionsPage> OptionsPageNamed(std::string_view name);

// FontStyle's bits.
inline constexpr long kFontBold = 1;
inline constexpr long kFontItalic = 2;
inline constexpr long kFontStrikeout = 4;
inline constexpr long kFontUnderline = 8;

// FontName, FontScript, FontSize and FontStyle together.
struct FontChoice {
    std::string name = "MS Sans Serif";
    long script = 1;
    long size = 10;
    long style = 0;

    bool operator==(const FontChoice&) const = default;
};

// The font settings in memory.
FontChoice ConfiguredFont(const Settings& settings);

// The colour swatches of the Color and Font page, by index, and the setting of each.
inline constexpr std::array<Setting, 7> kSwatchSettings = {
    Setting::ForegroundColor,      Setting::BackgroundColor,        Setting::CurrentMenuForecolor,
    Setting::CurrentMenuBackcolor, Setting::SeparatorLineForecolor, Setting::BrokenLinkForeColor,
    Setting::CommentForeColor};

// The node pictures the icon keys Icon1 to Icon8 replace.
inline constexpr std::array<Setting, 8> kIconSettings = {
    Setting::Icon1, Setting::Icon2, Setting::Icon3, Setting::Icon4,
    Setting::Icon5, Setting::Icon6, Setting::Icon7, Setting::Icon8};

// What the Options dialog's controls show. Paths are in Total Commander's notation.
struct OptionValues {
    // Layout
    bool showTreeIcons = true;
    bool showTreeLines = true;
    bool showGridLines = false;
    bool fixedBorders = true;
    bool flatUserInterface = false;
    bool showFileIcon = false;
    std::string separatorCaption;
    // Icons: the pictures as stored (the absent marker for none).
    bool useDefaultIcons = true;
    long iconsSize = 16;
    std::array<std::string, 8> icons;
    // Color and Font
    std::array<long, 7> colours{};
    bool applyFontToCmdProperty = true;
    FontChoice font;
    // Operation
    bool autoChangeTitle = true;
    bool removeExtension = false;
    bool autoCreateCommand = true;
    bool searchForNetworkPaths = false;
    bool searchForRemovablePaths = false;
    bool alwaysRestartTC = false;
    bool alwaysExport = false;
    bool alwaysRemindMe = true;
    std::string codePage;  // empty: the machine's (the Wine prefix's)
    // Language: the path box shows the expanded path, empty when none is stored.
    bool useDefaultLanguage = true;
    std::string languageFile;

    bool operator==(const OptionValues&) const = default;
};

// The controls a mode shows: the Export frame in mode 1 only; the separator caption and its
// colour not in mode 3.
struct OptionsLayout {
    bool exportFrame = true;
    bool separatorControls = true;
};
OptionsLayout OptionsLayoutFor(ProgramMode mode);

// Which controls are enabled for the values shown.
struct OptionStates {
    bool showFileIcon = true;     // only with tree icons
    bool removeExtension = true;  // only while the title follows the command
    bool alwaysRemindMe = true;   // not while every save exports
    bool changeIcon = false;      // only with pictures of one's own
    bool languagePath = false;    // only with another language
};
OptionStates StatesOf(const OptionValues& values);

// The values of the settings in memory.
OptionValues ReadOptions(Session& session);

// The rules that tie controls together.
void SetShowTreeIcons(OptionValues& values, bool on);  // clears the file icon either way
void SetAutoChangeTitle(OptionValues& values, bool on);
void SetAlwaysExport(OptionValues& values, bool on);  // reminder off when on, on when off

// Page Default: the values of one page as a new user has them.
void RestorePageDefault(OptionValues& values, OptionsPage page);

// The icon sizes the size box offers: 16 and 32, and a stored size that is neither.
std::vector<long> IconSizeChoices(long stored);

// The code pages the encoding box offers after "automatic", by their iconv names.
std::span<const char* const> OfferedCodePages();

// The language path box's text as a path in Total Commander's notation: a Linux path is
// converted by the drive map; anything else is taken as it is.
std::string LanguagePathFromBox(Session& session, const std::string& text);

// What an Apply does to the tree's pictures: nothing, a rebuild now, or (while file icons are
// in use, or with file icons turned on) a message that they change at the next start.
enum class IconChange { None, Now, NextStart };
// The icon options differ: default pictures, size or file icons, or a node picture chosen anew.
bool IconOptionsChanged(const OptionValues& before, const OptionValues& after);
IconChange DecideIconChange(const OptionValues& before, const OptionValues& after,
                            bool fileIconsInUse);

struct ApplyOutcome {
    bool saved = true;
    std::string error;  // why the write failed
    IconChange icons = IconChange::None;
    bool languageChanged = false;  // UseDefaultLanguage, or the file (ignoring case)
    bool codePageChanged = false;
    bool fontChanged = false;
};

// Takes the values into the settings in memory and writes those that changed, in one write of
// the settings file. `applied` is what the dialog showed at its last Apply (or at load). A
// value a control left as it was keeps its stored text. A failed write leaves the session
// knowing the file as it was, so the next Apply writes again.
ApplyOutcome ApplyOptions(Session& session, const OptionValues& applied, const OptionValues& now,
                          bool fileIconsInUse);

}  // namespace vexlo
