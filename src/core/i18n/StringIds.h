#pragma once

namespace vexlo::str {

// Numbers of texts in the string table (cDefaultStrings, language files), named for what they
// say; the English text beside each.

// Captions of the tree's root, one per mode.
inline constexpr int kRootStartMenu = 510;         // Total Commander Start Menu
inline constexpr int kRootDirectoryMenu = 511;     // Total Commander Directory Menu
inline constexpr int kRootExtendedCommands = 512;  // Total Commander Extended Commands

// Parts of the shortcut keys' names.
inline constexpr int kCtrl = 404;                 // Ctrl
inline constexpr int kAlt = 405;                  // Alt
inline constexpr int kShift = 406;                // Shift
inline constexpr int kNoShortcutKey = 3067;       // (none)
inline constexpr int kShortcutAssignedTo = 3059;  // This shortcut is already assigned to:
inline constexpr int kAssignShortcutTo = 3060;    // Do you want assign it to:

inline constexpr int kOK = 1008;       // OK
inline constexpr int kCancel = 1009;   // Cancel
inline constexpr int kAbout = 1501;    // About
inline constexpr int kVersion = 1503;  // Version:
inline constexpr int kOpen = 1605;     // Open

inline constexpr int kSettingsFileNotFound = 3046;   // Cannot find ... settings file [Wincmd.ini]
inline constexpr int kCommandListNotFound = 3047;    // Cannot find your Totalcmd.inc file !
inline constexpr int kDirectoryMenuFull = 3053;      // The Directory Menu cannot contain more ...
inline constexpr int kStartMenuFull = 3054;          // The Start Menu cannot contain more ...
inline constexpr int kAlreadyExistsIn = 3057;        // already exists in:
inline constexpr int kAddAgain = 3058;               // Do you want to add it again?
inline constexpr int kNoDirectoryMenuInFile = 3061;  // This file does not contain Directory Menu...
inline constexpr int kNoStartMenuInFile = 3062;      // This file does not contain Start Menu ...
inline constexpr int kStartMenu = 3071;              // Start Menu
inline constexpr int kDirectoryMenu = 3072;          // Directory Menu
inline constexpr int kAccessTo = 3120;               // Access to
inline constexpr int kRestrictedInFile = 3121;       // in this file has been restricted.
inline constexpr int kReading = 3250;                // Reading... Please wait.
inline constexpr int kSaving = 3251;                 // Saving... Please wait.
inline constexpr int kAreYouSure = 3009;             // Are you sure?

// The find window.
inline constexpr int kFindCaption = 253;  // Find
inline constexpr int kFindWhat = 254;     // &Find what:
inline constexpr int kSearchIn = 255;     // Search in:
inline constexpr int kFindNext = 252;     // Find &Next
inline constexpr int kWholeWord = 258;    // Match whole word &only
inline constexpr int kCannotFind = 259;   // Cannot find
inline constexpr int kTitleColumn = 260;  // &Title
inline constexpr int kPathColumn = 261;   // &Path
inline constexpr int kClearList = 109;    // Clear List

// The recent files.
inline constexpr int kRecentFiles = 107;         // &Recent Files
inline constexpr int kVerifyPathAndName = 3022;  // Please verify that the correct path ...

// Add Me: the entry that starts this program.
inline constexpr int kChangeWithStartMenuEditor = 3176;      // Change With ... Start Menu Editor
inline constexpr int kChangeWithDirectoryMenuEditor = 3177;  // Change With ... Directory Menu...
inline constexpr int kExtendedCommandsEditorCommand = 3178;  // ..._Extended_Commands_Editor

// The mnemonic check.
inline constexpr int kCheckMnemonics = 3321;             // Chec&k Mnemonics...
inline constexpr int kNoDuplicateMnemonics = 3322;       // No duplicate mnemonics have been found.
inline constexpr int kDuplicateMnemonic = 3323;          // Duplicate mnemonic found: ... available
inline constexpr int kDuplicateMnemonicNoneFree = 3324;  // Duplicate mnemonic found: ... No unique
inline constexpr int kHighlightDuplicates = 3325;        // Highlight &duplicate mnemonics.
inline constexpr int kHighlightWithoutMnemonic = 3326;   // Highlight items not &containing ...
inline constexpr int kAllHaveMnemonic = 3327;            // All items contains mnemonic.
inline constexpr int kEntriesFound = 3970;               // Entries found

// Texts this program adds.
inline constexpr int kChangedByAnotherProgram = 3900;    // %s ... was changed by another program
inline constexpr int kCannotSave = 3901;                 // Cannot save %s: %s
inline constexpr int kProgramDescription = 3902;         // A safe editor for the Start menu, ...
inline constexpr int kLookedForItIn = 3910;              // Looked for it in:
inline constexpr int kWhereSettingsAreLookedFor = 3911;  // Total Commander's environment ...
inline constexpr int kNoDriveHoldsPath = 3913;           // no drive holds this path
inline constexpr int kCommanderFolderUnknown = 3914;     // Total Commander's folder is not known
inline constexpr int kAllFiles = 3915;                   // All Files
inline constexpr int kCommandListFiles = 3919;           // Total Commander's command list
inline constexpr int kIoError = 3927;                    // I/O error!
inline constexpr int kHostPathWithoutTcForm = 3930;      // %s: a backslash in a host path ...
inline constexpr int kValuesHoldNul = 3931;              // Some values in %s hold a NUL ...
inline constexpr int kCannotRead = 3932;                 // Cannot read %s: %s
inline constexpr int kStoppedByError = 3933;             // The action was stopped by an ...
inline constexpr int kPlaceholders = 3934;               // Placeholders
inline constexpr int kPlaceholderText = 3935;            // Placeholder and description
inline constexpr int kPlaceholderList = 3936;            // Placeholder list
inline constexpr int kFilter = 3940;                     // F&ilter:
inline constexpr int kUnusedOnly = 3941;                 // &Unused only
inline constexpr int kCommands = 3942;                   // Commands

// The export into totalcmd.inc.
inline constexpr int kReminder = 3049;             // Remember
inline constexpr int kExportChanges = 3050;        // Export changes to Totalcmd.inc file?
inline constexpr int kExporting = 3253;            // Exporting... Please wait.
inline constexpr int kExportDone = 3937;           // The export into %s is done. Please note:
inline constexpr int kExportCodeClash = 3938;      // %s keeps its command code, which %s ...
inline constexpr int kExportNameClash = 3939;      // %s keeps its name, which the export ...
inline constexpr int kExportNotWritten = 3943;     // %s was not written: its code lies beyond...
inline constexpr int kExportBeyondRange = 3944;    // %s entries lie beyond the command code ...
inline constexpr int kExportTitleReplaced = 3945;  // The code page of the file cannot hold ...
inline constexpr int kExportNotEncodable = 3946;   // %s was not written: the code page ...
inline constexpr int kExportedInto = 3960;         // %s entries exported into %s
inline constexpr int kHotkeyLeftAlone = 3947;      // Left as it is, because another program ...

// The status bar.
inline constexpr int kStatusPosition = 3950;     // Position %s of %s
inline constexpr int kStatusSavedCode = 3951;    // menu%s, %s, code %s
inline constexpr int kStatusSavedNoCode = 3952;  // menu%s, %s, no code
inline constexpr int kStatusSaved = 3953;        // menu%s
inline constexpr int kStatusCommandName = 3954;  // Command name: %s
inline constexpr int kStatusEntries = 3955;      // Entries: %s of %s
inline constexpr int kStatusCommands = 3956;     // Commands: %s
inline constexpr int kStatusBrokenLinks = 3957;  // Broken links: %s
inline constexpr int kStatusEncoding = 3958;     // Encoding: %s
inline constexpr int kStatusBar = 3959;          // Status &Bar
inline constexpr int kStatusLinkCheck = 3961;    // Checking links...

// Steps of the undo history.
inline constexpr int kDragAndDrop = 3948;      // Drag and Drop
inline constexpr int kAddDroppedFiles = 3949;  // Add Dropped Files
inline constexpr int kCut = 3980;              // Cu&t
inline constexpr int kPaste = 3982;            // P&aste

// Cut, copy and paste of entries.
inline constexpr int kNoEntriesToPaste = 3983;  // The clipboard holds no entries that can be ...

// Total Commander's process.
inline constexpr int kWaitingForTcToClose = 3990;  // Waiting for Total Commander to close...
inline constexpr int kTcStillRunning = 3991;       // Total Commander has not closed within ...
inline constexpr int kTcNotStarted = 3992;         // Total Commander could not be started: ...
inline constexpr int kArgumentWithQuote = 3993;    // This argument holds a double quote ...

// Icons.
inline constexpr int kChooseIconFromFile = 4000;  // Choose an icon from the file
inline constexpr int kIconCannotBeShown = 4001;   // This icon cannot be shown
inline constexpr int kNoIconsInFile = 312;        // This file contains no icons, Please ...
inline constexpr int kCannotFindFile = 3021;      // Cannot find this file
inline constexpr int kChangeIcon = 311;           // Change Icon
// Help Topics.
inline constexpr int kFileNotFound = 3056;  // File not found.
inline constexpr int kHelpNotShown = 4020;  // No web browser could be started to show the help ...

// The Options dialog.
inline constexpr int kOptions = 1001;             // Options
inline constexpr int kOptionsPages = 1002;        // Layout (the next four: the other pages)
inline constexpr int kPageDefault = 1007;         // Page Defaul&t
inline constexpr int kApply = 1010;               // &Apply
inline constexpr int kIconsNextStart = 3063;      // Icon settings will take effect the next ...
inline constexpr int kLanguageFiles = 4040;       // Language Files
inline constexpr int kFilesEncoding = 4041;       // &Encoding of Total Commander's files:
inline constexpr int kAutomaticEncoding = 4042;   // Automatic (%s)
inline constexpr int kFontDescription = 4043;     // %s, %s points
inline constexpr int kChooseLanguageFile = 4044;  // Choose a language file

// Customizing the toolbar.
inline constexpr int kToolbarCustomize = 601;        // &Customize...
inline constexpr int kCustomizeToolbar = 602;        // Customize Toolbar
inline constexpr int kToolbarSeparator = 4060;       // Separator %s
inline constexpr int kCustomizeToolbarEntry = 4061;  // Customi&ze Toolbar...

}  // namespace vexlo::str
