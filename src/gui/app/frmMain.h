#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QMainWindow>
#include <QToolBar>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>

#include "core/commands/ParameterList.h"
#include "core/config/Options.h"
#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/config/ToolbarLayout.h"
#include "core/editor/CommandLine.h"
#include "core/editor/EntryClipboard.h"
#include "core/editor/StructureEditing.h"
#include "core/editor/Workspace.h"
#include "core/files/DocumentContext.h"
#include "core/menu/MenuDocument.h"
#include "gui/editor/commands/EditView.h"

class QTreeView;

class QToolButton;

class QMenu;

class QTimer;

namespace vexlo::gui {

class MainActions;
class frmChooseCommand;
class frmSearchFor;
class frmDuplicateMnemonics;
class frmOptions;
class frmToolbarCustomize;
class MenuTreeModel;
class PropertyPane;
class TreeLinesStyle;
class ProgressWindow;
class TreePictures;

// The main window: the menu tree, the property pane, the menus and the toolbar, for the
// document of the current mode.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    frmMain(Platform& platform, const CommandLineRequest& request, QWidget* parent = nullptr);
    ~frmMain() override;

    // Finds the file to edit when none is given, reads the document and shows it. Runs once,
    // when the window is first shown.
    void activateFirstTime();
    // Switches to another mode after the save prompt; false when the user cancelled.
    bool switchMode(ProgramMode mode);

    QTreeView* treeView() const { return treeView_; }
    MenuDocument& document() { return document_; }
    Session& session() { return session_; }
    ProgramMode mode() const { return mode_.mode; }
    MainActions& actions() { return *actions_; }
    QUndoStack& undoStack() { return undoStack_; }
    Workspace& workspace() { return workspace_; }
    // The command chooser; null until it was first opened.
    frmChooseCommand* chooser() const { return chooser_.get(); }
    // Shows a folder (host path) in the desktop's file manager; false when none could.
    using FolderOpener = std::function<bool(const std::string&)>;
    void setFolderOpener(FolderOpener opener) { openFolder_ = std::move(opener); }
    // The program file that Add Me enters (host path).
    void setProgramFile(std::string hostPath) { programFile_ = std::move(hostPath); }
    // The Options dialog (frmMainOptions.cpp), made ready for this window: View > Options
    // shows it modally. Its font and colour dialogs may be replaced (tests answer them).
    std::unique_ptr<frmOptions> makeOptionsDialog();
    void showOptions();
    using FontChooser = std::function<std::optional<FontChoice>(const FontChoice&)>;
    using ColourChooser = std::function<std::optional<long>(long)>;
    void setOptionsChoosers(FontChooser font, ColourChooser colour) {
        chooseFont_ = std::move(font);
        chooseColour_ = std::move(colour);
    }
    // The tree's pictures: node pictures and files' own icons.
    TreePictures& pictures() { return *pictures_; }
    // Builds the tree's node pictures again from the icon settings and shows them.
    void ClearfrmMainIcons();
    // Shows a help file (host path) in the desktop's browser; false when none could.
    void setHelpOpener(FolderOpener opener) { openHelp_ = std::move(opener); }
    // The toolbar (frmMainToolbar.cpp). Hides the buttons a hidden-button list names, and in
    // the extended commands Add Menu, Add Submenu and Add Separator too; the others are shown.
    void ApplyToolbarCustomization(const std::string& list);
    // The main toolbar's button with a key ("a", "b", ...); null when there is none.
    QToolButton* toolbarButton(const std::string& key) const;
    // The menu entry a toolbar action runs; null for a separator.
    static QAction* menuEntryOf(QAction& toolbarAction);
    // The Customize Toolbar dialog, made ready for this window: a toggle applies at once, OK
    // stores the list for the mode, and closing it applies the stored list again.
    std::unique_ptr<frmToolbarCustomize> makeToolbarDialog();
    void customizeToolbar();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpMode(ProgramMode mode);
    // The settings applied to the window (frmMainOptions.cpp): colours, borders, pictures,
    // separator captions, fonts; and the language, with the texts the window sets in code.
    void applyDisplaySettings();
    void applyPropertyFonts();
    // The language's direction and the controls' background (ShowBkColor) for every window.
    void applyLanguageDirection();
    void showCodeSetTexts();
    void setUpUndo();
    // Editing the tree's structure (frmMainEditing.cpp).
    void connectStructureCommands();
    QString stepName(int number);
    MenuNode& selectedNode();
    // Selects a node and scrolls it into view; showAndFocus also gives the tree the focus.
    void showNode(MenuNode* node);
    void showAndFocus(MenuNode* node);
    void beep();
    // Plans an addition at the selected node and pushes it; returns the added node or null.
    MenuNode* addEntry(int number, const std::function<AddPlan(MenuNode&)>& planner);
    void startRenaming();
    // How the tree starts renaming: F2 is a shortcut of its own; a click on the selected entry
    // with OneClickToRenameItem; any letter on a command just added.
    QAbstractItemView::EditTriggers editTriggers();
    void moveEntry(int number, bool up);
    void moveToMenu();
    void deleteEntry();
    // Cut, copy and paste of entries (frmMainClipboard.cpp); in a text field, of its text.
    void connectClipboardCommands();
    void cutEntry();
    void copyEntry();
    void pasteEntries();
    // The selected item's properties (frmMainItems.cpp).
    void connectItemCommands();
    // The placeholder pop-up beside the parameters (its button and F12) and its list's editor.
    void connectParameterCommands();
    // The shortcut-key box: a key chosen, the keys in use.
    void connectShortcutKeys();
    void chooseShortcutKey(int number);
    // The key shown in the box becomes the entry's, as a save or a tool-bar command needs it.
    void takeShownShortcutKey();
    void showUsedShortcutKeys();
    void readParametersList();
    void showParameters();
    void editParametersList();
    MenuNode* selectedItem();
    void chooseCommand(bool folder);
    // A file (or with "cd " a folder link) or a folder as the command, then on to the next
    // entry; one undo step.
    void applyCommand(MenuNode& item, const std::string& command, bool folder);
    // Inside an item change's undo macro: on to the next item, or with AutoCreateCommand a new
    // command after the last one.
    void advanceAfterCommand(MenuNode& item);
    // The command chooser (frmMainChooser.cpp): F11 and the third button of Toolbar2.
    void chooseInternalCommand();
    // A command picked in the chooser into the selected item, then on to the next entry; one
    // undo step.
    void addInternalCommand(const std::string& name, const std::string& description);
    void browseStartPath();
    void chooseIconFile();
    // Icons (frmMainIcons.cpp): the icon chooser, the toolbar's pictures from an icon library.
    void connectIconCommands();
    void chooseIcon();
    void LoadToolbarIcons();
    void dropOnField(int field, const QString& hostPath, bool control);
    // The status bar (frmMainStatusBar.cpp): the selected entry's place and names, the
    // document's size, broken links and encoding.
    void setUpStatusBar();
    void updateStatusBar();
    void toggleStatusBar();
    // Takes the background link checks' answers until none is outstanding.
    void followLinkChecks();
    // Dragging in the tree (frmMainDragDrop.cpp): nodes moved, files dropped from the desktop.
    void setUpTreeDragDrop();
    // The tree viewport's drag events; false lets the view go on (it paints the drop mark).
    bool handleTreeDrag(QEvent* event);
    void dropOnTree(const std::string& targetKey, const std::string& sourceKey,
                    const QStringList& files, bool control);
    void showProperties();
    void addMe();
    void editField(int field, const std::string& value);
    void showSlot(std::size_t slot);
    // Selects the next item after the selected node in its menu (not a separator or submenu).
    void goToNextItem();
    // After a read: a new history, nothing to save.
    void startHistory();
    // Sets the changed flag from the history: changed while the stack is not clean.
    void followHistory();
    // Runs a read or a save; an exception it throws is shown and the window goes on with what
    // the document holds. False when it threw.
    bool guarded(const std::function<void()>& action);
    void readDocument();
    void showDocument(const ReadResult& result);
    void selectNode(MenuNode* node);
    void updateTitle();
    // The title's modified mark and Save follow the document's changed flag.
    void showChangedState();
    void setEditingEnabled(bool enabled);
    void connectActions();
    void buildToolbar();
    void toggleToolbar();
    void toggleAlwaysOnTop();
    void applyAlwaysOnTop();
    void fileOpen();
    // Runs a read that may be cancelled (nothing read) and shows what it read.
    void openDocument(const std::function<std::optional<ReadResult>()>& open);
    void fileSave();
    void fileImport();
    void fileExport();
    // File > Export To Totalcmd.inc (frmMainExport.cpp): after a save of unsaved changes, the
    // export with its dialog.
    void exportToTotalcmdInc();
    void showAbout();
    // Help Topics (frmMainHelp.cpp).
    void connectHelpCommands();
    void showHelpTopics();
    // The search (frmMainSearch.cpp): Find, Find Next, and the find window after a mode set-up.
    // Total Commander's process (frmMainRunningTc.cpp).
    void connectRunningTc();
    void openInTc();
    void saveAndRestart();
    // Save and Restart (menu entry and "sr") is offered while there is something to save and
    // Total Commander runs; true when it is.
    bool offerSaveAndRestart();

    // The recent files (frmMainRecentFiles.cpp): the File menu's submenu and the Open
    // button's drop-down follow the list; an entry opens its file, Clear List empties it.
    void setUpRecentFiles();
    void showRecentFiles();
    void openRecentFile(std::size_t position);
    void clearRecentFiles();

    void connectSearchCommands();
    void showFind();
    void findNextString();
    void searchModeSetUp();
    // The mnemonic check (frmMainMnemonics.cpp): after a rename, and File > Check Mnemonics
    // with its results window and the highlights in the tree.
    void connectMnemonicCommands();
    void checkRenamedMnemonic(const std::string& key);
    void checkMnemonics();
    void findDuplicateMnemonics();
    void findEntriesWithoutMnemonic();
    frmDuplicateMnemonics& duplicateMnemonicsWindow();
    void removeHighLight();
    void showMnemonicRow(const std::string& key);
    std::string text(int number) { return session_.getString(number); }
    // What the document operations work on, for the mode set up.
    DocumentContext& context() { return workspace_.context(); }

    class DocumentWatch;
    class CommandView;

    Platform& platform_;
    Workspace workspace_;
    // The workspace's parts, by the names the window's code uses.
    Session& session_;
    const ModeState& mode_;
    MenuDocument& document_;
    std::unique_ptr<ProgressWindow> progress_;
    QTimer* linkCheckTimer_ = nullptr;
    QTimer* statusBarUpdate_ = nullptr;  // the status bar follows once many changes are over
    bool modeSwitchingAvailable_ = true;
    std::unique_ptr<MainActions> actions_;
    MenuTreeModel* model_ = nullptr;
    QTreeView* treeView_ = nullptr;
    TreeLinesStyle* treeLines_ = nullptr;  // the tree's style, owned by the window
    QWidget* treeViewport_ = nullptr;
    PropertyPane* pane_ = nullptr;
    TreePictures* pictures_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QComboBox* modeBox_ = nullptr;
    QAction* modeBoxAction_ = nullptr;
    std::vector<ToolbarButton> toolbarButtons_;
    std::vector<QAction*> toolbarActions_;  // by button: the toolbar's own action
    std::vector<bool> toolbarHidden_;       // by button, as last applied
    std::unique_ptr<DocumentWatch> documentWatch_;
    std::string dropTargetKey_;             // the node a drag rests on
    std::weak_ptr<CutNode> lastCut_;        // the node of the last cut, while its step lives
    QString lastCutToken_;                  // names that cut on the clipboard
    std::unique_ptr<EditView> treeFocus_;   // commands that leave the focus in the tree
    std::unique_ptr<EditView> fieldFocus_;  // commands made from a field, which keeps it
    bool firstActivationDone_ = false;
    bool firstReadDone_ = false;
    bool reading_ = false;
    QUndoStack undoStack_;
    std::size_t currentSlot_ = 0;
    const MenuNode* currentNode_ = nullptr;
    const MenuNode* typeToRename_ = nullptr;  // a command just added, while it stays selected
    long selectionNumber_ = 0;                // counts the selections of other nodes
    std::string lastMoveDestination_;
    bool toolbarVisible_ = true;
    bool alwaysOnTop_ = false;
    QMenu* parametersMenu_ = nullptr;
    QMenu* recentDropDown_ = nullptr;
    std::vector<QAction*> recentEntries_;  // positions 1 to Max
    QAction* recentSeparator_ = nullptr;
    QAction* recentClear_ = nullptr;
    std::vector<ParameterEntry> parameterEntries_;
    FolderOpener openFolder_;
    FontChooser chooseFont_;
    ColourChooser chooseColour_;
    bool fileIconsShown_ = false;  // ShowFileIcon as the mode was set up
    std::string programFile_;
    FolderOpener openHelp_;
    std::unique_ptr<frmChooseCommand> chooser_;
    std::unique_ptr<frmSearchFor> searchFor_;
    frmDuplicateMnemonics* duplicateMnemonics_ = nullptr;  // a child window, made when needed
};

}  // namespace vexlo::gui
