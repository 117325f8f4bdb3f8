/*
 * Lists every key of the settings file once, in VEXLO_SETTINGS, and expands that list twice: into
 * the Setting enum and into kSettingDefinitions. Both expansions walk the same rows in the same
 * order, so each enumerator's value is its row's index in the table. DefinitionOf relies on that,
 * and LoadSettings relies on it when it casts 0 to kSettingCount - 1 back to Setting. A key's text
 * is its enumerator's name, so renaming an enumerator renames the key in the file;
 * MainWindowMaxmized must keep its spelling to go on finding the key it stores.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vexlo {

// Whether a key is kept once for all modes or once for each mode.
enum class SettingScope { Common, Mode };

// The kind decides how a key's text is read. For example, "2" is on as a Flag but off as a
// FlagExactlyOne, which is on only for "1". As a Colour, 1 + 256 × 2 = 513 reads as red 1, green
// 2, blue 0.
enum class SettingKind {
    Flag,            // 0 off, anything else on
    FlagExactlyOne,  // on only when exactly 1
    Integer,
    Colour,  // red + 256 * green + 65536 * blue, or a system colour
    Text,
    Path,  // stored folded, used expanded
};

// What loading does with a number outside its range.
enum class OutOfRange { Keep, Clamp, UseDefault };

// Every key of the program's settings file: section, kind, default (nullptr: the absent
// marker), range. One line per key; the enum and the table are made from this list.
#define VEXLO_SETTINGS(X)                                                                       \
    X(ProgramMode, Common, Integer, "1", 1, 3, UseDefault)                                      \
    X(TCInstallDir, Common, Text, nullptr, 0, 0, Keep)                                          \
    X(UserDefinedWincmd, Common, Path, nullptr, 0, 0, Keep)                                     \
    X(TotalcmdIncFile, Common, Path, nullptr, 0, 0, Keep)                                       \
    X(LanguageFile, Common, Path, nullptr, 0, 0, Keep)                                          \
    X(UnExpandPaths, Common, Integer, "3", 0, 3, Clamp)                                         \
    X(FullPathInTitleBar, Common, Integer, "2", 0, 0, Keep)                                     \
    X(RecentFilesSeparator, Common, Text, nullptr, 0, 0, Keep)                                  \
    X(NumberOfRecentFiles, Common, Integer, "9", 2, 16, Clamp)                                  \
    X(ShowBkColor, Common, Flag, "0", 0, 0, Keep)                                               \
    X(CloseOnEsc, Common, Flag, "0", 0, 0, Keep)                                                \
    X(StatusBarVisible, Common, Flag, "1", 0, 0, Keep)                                          \
    X(OneClickToRenameItem, Common, Flag, "0", 0, 0, Keep)                                      \
    X(RestrictEdit, Common, Flag, "1", 0, 0, Keep)                                              \
    X(CmdWithSettingParam, Common, Text, "ftpOpen,SyncOpen,LoadSearch,MultiRename", 0, 0, Keep) \
    X(CmdWithPathParam, Common, Text, "cd,OpenTabs,AppendTabs,OpenBar,cm_List", 0, 0, Keep)     \
    X(TCRestartDelay, Common, Integer, "1000", 0, 0, Keep)                                      \
    X(ToolbarIcons, Common, Path, "vexloeditors:\\vexloeditors.icl", 0, 0, Keep)                \
    X(TCSectionsNotRedirectedByDefault, Common, Text,                                           \
      "Configuration;Layout;Packer;Confirmation;Extensions;Associations;Shortcuts;"             \
      "ShortcutsWin;PackerPlugins;FileSystemPlugins;ListerPlugins;ContentPlugins",              \
      0, 0, Keep)                                                                               \
    X(CodePage, Common, Text, nullptr, 0, 0, Keep)                                              \
    X(CommandListShowLines, Mode, Flag, "0", 0, 0, Keep)                                        \
    X(FixedBorders, Mode, Flag, "1", 0, 0, Keep)                                                \
    X(FlatUserInterface, Mode, Flag, "1", 0, 0, Keep)                                           \
    X(ForegroundColor, Mode, Colour, "-2147483640", 0, 0, Keep)                                 \
    X(BackgroundColor, Mode, Colour, "-2147483643", 0, 0, Keep)                                 \
    X(FontName, Mode, Text, "MS Sans Serif", 0, 0, Keep)                                        \
    X(FontScript, Mode, Integer, "1", 0, 0, Keep)                                               \
    X(FontSize, Mode, Integer, "10", 0, 0, Keep)                                                \
    X(FontStyle, Mode, Integer, "0", 0, 0, Keep)                                                \
    X(UseDefaultLanguage, Mode, Flag, "1", 0, 0, Keep)                                          \
    X(AlwaysRestartTC, Mode, Flag, "0", 0, 0, Keep)                                             \
    X(ToolbarVisible, Mode, Flag, "1", 0, 0, Keep)                                              \
    X(ToolbarHiddenButtons, Mode, Text, nullptr, 0, 0, Keep)                                    \
    X(MainWindowPosition, Mode, Text, "5000,5000,80000,115000", 0, 0, Keep)                     \
    X(MainWindowMaxmized, Mode, FlagExactlyOne, "0", 0, 0, Keep)                                \
    X(AlwaysOnTop, Mode, FlagExactlyOne, "0", 0, 0, Keep)                                       \
    X(MenuTreeShowIcons, Mode, Flag, "1", 0, 0, Keep)                                           \
    X(MenuTreeShowLines, Mode, Flag, "1", 0, 0, Keep)                                           \
    X(ShowFileIcon, Mode, Flag, "0", 0, 0, Keep)                                                \
    X(SeparatorCaption, Mode, Text, "--------------------------------", 0, 0, Keep)             \
    X(UseDefaultIcons, Mode, FlagExactlyOne, "1", 0, 0, Keep)                                   \
    X(IconsSize, Mode, Integer, "16", 16, 64, Clamp)                                            \
    X(Icon1, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(Icon2, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(Icon3, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(Icon4, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(Icon5, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(Icon6, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(Icon7, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(Icon8, Mode, Path, nullptr, 0, 0, Keep)                                                   \
    X(CurrentMenuForecolor, Mode, Colour, "16776960", 0, 0, Keep)                               \
    X(CurrentMenuBackcolor, Mode, Colour, "10485760", 0, 0, Keep)                               \
    X(SeparatorLineForecolor, Mode, Colour, "255", 0, 0, Keep)                                  \
    X(BrokenLinkForeColor, Mode, Colour, "8421504", 0, 0, Keep)                                 \
    X(CommentForeColor, Mode, Colour, "32768", 0, 0, Keep)                                      \
    X(ApplyFontToCmdProperty, Mode, Flag, "1", 0, 0, Keep)                                      \
    X(AutoChangeTitle, Mode, Flag, "1", 0, 0, Keep)                                             \
    X(RemoveExtension, Mode, Flag, "0", 0, 0, Keep)                                             \
    X(AutoCreateCommand, Mode, Flag, "1", 0, 0, Keep)                                           \
    X(SearchForNetworkPaths, Mode, Flag, "0", 0, 0, Keep)                                       \
    X(SearchForRemovablePaths, Mode, Flag, "0", 0, 0, Keep)                                     \
    X(AlwaysExport, Mode, Flag, "0", 0, 0, Keep)                                                \
    X(AlwaysRemindMe, Mode, Flag, "1", 0, 0, Keep)                                              \
    X(IdentifyUsermenuByCode, Mode, Flag, "1", 0, 0, Keep)                                      \
    X(UserCommandPrefix, Mode, Text, "cm_usermenu", 0, 0, Keep)                                 \
    X(UserCommandCategory, Mode, Text, "[________________User________________]", 0, 0, Keep)    \
    X(UpdateMainHotkeys, Mode, Flag, "1", 0, 0, Keep)                                           \
    X(ExportCommandOnly, Mode, Flag, "1", 0, 0, Keep)                                           \
    X(AddCodeToDescription, Mode, Flag, "0", 0, 0, Keep)                                        \
    X(ExportFirst199Only, Mode, Flag, "1", 0, 0, Keep)                                          \
    X(StartMenuCodeStart, Mode, Integer, "701", 0, 0, Keep)                                     \
    X(StartMenuCodeEnd, Mode, Integer, "899", 0, 0, Keep)                                       \
    X(StartMenuMaxItems, Mode, Integer, "200", 200, 2000, Clamp)                                \
    X(OpenInTCParam, Mode, Text, "/O /S", 0, 0, Keep)                                           \
    X(FindOptions, Mode, Text, "0,0,0", 0, 0, Keep)                                             \
    X(SelectedMnemonic, Mode, Colour, "255", 0, 0, Keep)                                        \
    X(CheckMnemonicsWindowPosition, Mode, Text, "2000,8000,6000,3000", 0, 0, Keep)              \
    X(ChooseCmdWindowPosition, Mode, Text, "16956,16504,50404,91354", 0, 0, Keep)               \
    X(ParametersWindowPosition, Mode, Text, "1203,16951,82200,80708", 0, 0, Keep)               \
    X(SplitPosition2, Mode, Integer, "2500", 0, 0, Keep)                                        \
    X(ColumnHeadersPosition, Mode, Text, "1,2,3", 0, 0, Keep)                                   \
    X(ColumnHeadersSize, Mode, Text, "3000,2000,1000", 0, 0, Keep)

// Enumerators number the list's rows from 0, with ProgramMode first. The underlying type is
// std::size_t, so a value converts straight to a table index.
enum class Setting : std::size_t {
// Only the name column is used; the other six columns are dropped.
#define VEXLO_SETTING_ID(name, scope, kind, def, min, max, range) name,
    VEXLO_SETTINGS(VEXLO_SETTING_ID)
#undef VEXLO_SETTING_ID
};

// One row of the list as data, its fields in the order of the macro's columns.
struct SettingDefinition {
    // The enumerator's name as text, made with the # operator; this is the key's text in the file.
    std::string_view key;
    SettingScope scope;
    SettingKind kind;
    const char* defaultValue;  // nullptr: the absent marker
    // Rows without a range give 0 and 0 with Keep, so any number is kept. The ranged rows are
    // ProgramMode 1 to 3, UnExpandPaths 0 to 3, NumberOfRecentFiles 2 to 16, IconsSize 16 to 64
    // and StartMenuMaxItems 200 to 2000.
    long minimum;
    long maximum;
    // Under Clamp, a stored 20 for NumberOfRecentFiles (2 to 16) becomes 16. Under UseDefault, a
    // ProgramMode of 5 (1 to 3) becomes the default "1".
    OutOfRange outOfRange;
};

// The element type and count are deduced from the initializers, so the array holds exactly one
// definition per list row, in list order.
inline constexpr std::array kSettingDefinitions = {
#define VEXLO_SETTING_DEFINITION(name, scope, kind, def, min, max, range)      \
    SettingDefinition{#name, SettingScope::scope, SettingKind::kind, def, min, \
                      max,   OutOfRange::range},
    VEXLO_SETTINGS(VEXLO_SETTING_DEFINITION)
#undef VEXLO_SETTING_DEFINITION
};

// The number of rows; Setting values run from 0 to kSettingCount - 1.
inline constexpr std::size_t kSettingCount = kSettingDefinitions.size();

// The argument must be one of the enumerators; a value cast from a number at or above
// kSettingCount indexes past the table.
inline const SettingDefinition& DefinitionOf(Setting setting) {
    return kSettingDefinitions[static_cast<std::size_t>(setting)];
}

}  // namespace vexlo
