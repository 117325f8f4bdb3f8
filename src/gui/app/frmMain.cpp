/*
 * The main editor window. It owns the workspace that reads, saves, imports and exports the menu
 * document, and shows that document as a tree above a property pane. The constructor builds the
 * menus, toolbar, tree and pane, wires every command and restores the stored placement. The first
 * read waits for activateFirstTime, which the first show schedules. Every read, open or mode
 * switch clears the undo history through startHistory, and the window's changed flag follows only
 * the undo stack's clean state. Work that may throw runs through guarded, and setEditingEnabled
 * switches all editing commands as one set.
 */
#include "gui/app/frmMain.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/config/SettingsRoutines.h"
#include "core/files/DocumentCommands.h"
#include "core/paths/PathText.h"
#include "gui/app/GuardedApplication.h"
#include "gui/app/MainActions.h"
#include "gui/commands/TotalcmdInc.h"
#include "gui/commands/frmChooseCommand.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/commands/EditView.h"
#include "gui/editor/commands/ImportMenu.h"
#include "gui/editor/frmDuplicateMnemonics.h"
#include "gui/editor/frmSearchFor.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/ProgressWindow.h"
#include "gui/ui/TreePictures.h"
#include "gui/ui/frmAbout.h"

namespace vexlo::gui {

namespace {

// Index i is the menu entry and mode-box item of ProgramMode i + 1. connectActions, setUpMode and
// switchMode rely on this order.
const char* const kModeEntries[] = {"mnuViewStartMenu", "mnuViewDirectoryMenu",
                                    "mnuViewExtendedCommands"};

// Entries that change the document: off while the file forbids the menu.
const char* const kEditingEntries[] = {"mnuEditAddMenu",        "mnuEditAddSubMenu",
                                       "mnuEditAddseparator",   "mnuEditAddCommand",
                                       "mnuEditAddMe",          "mnuEditMoveUp",
                                       "mnuEditMoveDown",       "mnuEditMoveTo",
                                       "mnuEditDelete",         "mnuEditRename",
                                       "mnuEditSortAllMenu",    "mnuEditSortSelectedMenu",
                                       "mnuFileExportMenu",     "mnuFileImportMenu",
                                       "mnuFileCheckMnemonics", "mnuFileExportToTotalcmdinc",
                                       "mnuViewExpandAll",      "mnuViewCollapseAll",
                                       "mnuViewOptions",        "mnuEditCut",
                                       "mnuEditCopy",           "mnuEditPaste"};

}  // namespace

// Keeps the title's modified mark in step with the document's changed flag, and lets go of
// the selected node before the document's nodes are replaced.
class frmMain::DocumentWatch : public MenuDocumentObserver {
public:
    explicit DocumentWatch(frmMain& window) : window_(window) {}
    // Every change of the document's changed flag refreshes the title mark and the Save entries.
    void changedFlagChanged(bool) override { window_.showChangedState(); }
    // The selection is cleared first, so the pane and currentNode_ keep no node that the reset
    // will replace.
    void aboutToReset() override { window_.selectNode(nullptr); }
    // The files hold what the history shows now.
    void saved() override {
        // Marking the stack clean and following it turns the changed flag off. Undoing past this
        // point turns it on again.
        window_.undoStack_.setClean();
        window_.followHistory();
    }

private:
    frmMain& window_;
};

// Where the undo commands show what they changed.
class frmMain::CommandView : public EditView {
public:
    // focusTree_ chooses between showAndFocus, which moves the keyboard focus to the tree, and
    // showNode, which leaves the focus where it is. The window keeps one of each, treeFocus_ and
    // fieldFocus_.
    CommandView(frmMain& window, bool focusTree) : window_(window), focusTree_(focusTree) {}
    void showNode(MenuNode* node) override {
        if (focusTree_) {
            window_.showAndFocus(node);
        } else {
            window_.showNode(node);
        }
    }
    void showSlot(std::size_t slot) override { window_.showSlot(slot); }
    void collapse(MenuNode& node) override {
        window_.treeView_->collapse(window_.model_->indexOf(node));
    }
    void showReplacedDocument() override {
        window_.removeHighLight();
        MenuNode& root = window_.document_.root();
        // Selects the first top-level node, or the root itself when the document has none.
        window_.showDocument(
            {root.firstChild() != nullptr ? root.firstChild() : &root, false, false});
    }

private:
    frmMain& window_;
    bool focusTree_;
};

frmMain::frmMain(Platform& platform, const CommandLineRequest& request, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      workspace_(platform, request.settingsFile ? platform.paths().toTcPath(*request.settingsFile)
                                                : std::string()),
      session_(workspace_.session()),
      mode_(workspace_.mode()),
      document_(workspace_.document()) {
    setObjectName(QStringLiteral("frmMain"));
    BuildSearchFolders(session_);
    progress_ = std::make_unique<ProgressWindow>(this);
    workspace_.setProgress(*progress_);

    // Captions go through this window's text(), so the menus follow the window's current language.
    actions_ = std::make_unique<MainActions>(*this, [this](int number) { return text(number); });
    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setAccessibleName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    buildToolbar();
    toolbar_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on the toolbar opens the mnuToolbar menu that MainActions registers, at the
    // clicked point in screen coordinates.
    connect(toolbar_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        actions_->menu("mnuToolbar")->popup(toolbar_->mapToGlobal(at));
    });
    // Expands a collapsed submenu that a drag rests on.
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1200);
    timer->setSingleShot(true);
    modeBox_ = new QComboBox(toolbar_);
    modeBox_->setObjectName(QStringLiteral("cboProgramMode"));
    modeBox_->setAccessibleName(QStringLiteral("Program mode"));
    // A widget in a tool bar is shown and hidden through its action.
    modeBoxAction_ = toolbar_->addWidget(modeBox_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    treeView_ = new QTreeView(splitter);
    treeView_->setObjectName(QStringLiteral("TreeView1"));
    treeView_->setAccessibleName(QStringLiteral("Menu tree"));
    treeView_->setHeaderHidden(true);
    treeView_->setUniformRowHeights(true);
    pane_ = new PropertyPane([this](int number) { return text(number); }, splitter);
    // The tree takes the extra height when the window grows and cannot be collapsed to nothing.
    splitter->setStretchFactor(0, 1);
    splitter->setCollapsible(0, false);
    setCentralWidget(splitter);

    documentWatch_ = std::make_unique<DocumentWatch>(*this);
    treeFocus_ = std::make_unique<CommandView>(*this, true);
    fieldFocus_ = std::make_unique<CommandView>(*this, false);
    // The destructor removes this observer before documentWatch_ is destroyed.
    document_.addObserver(documentWatch_.get());
    pictures_ = new TreePictures(session_, this);
    workspace_.setFileIconProvider(pictures_);
    model_ = new MenuTreeModel(
        document_, session_.settings(),
        [this](const std::string& key) { return pictures_->picture(key); }, this);
    treeView_->setModel(model_);
    connect(treeView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                MenuNode* node = model_->nodeAt(current);
                // The extended commands' root stands for the first file.
                if (node != nullptr && node->isRoot() &&
                    mode_.mode == ProgramMode::ExtendedCommands && node->firstChild() != nullptr) {
                    // Setting the index raises currentChanged again with the child, and that call
                    // selects it. Returning here keeps the root from being selected in between.
                    treeView_->setCurrentIndex(model_->indexOf(*node->firstChild()));
                    return;
                }
                selectNode(node);
            });

    // A mode given on the command line wins over the stored mode.
    const ProgramMode mode = request.mode.value_or(StoredProgramMode(session_));
    modeSwitchingAvailable_ = request.modeSwitchingAvailable;
    workspace_.recordRecentFiles();
    setUpRecentFiles();
    setUpMode(mode);
    // A file named on the command line becomes the current file for the first read.
    // activateFirstTime still runs FindWincmdIni if that file does not exist.
    if (request.file) {
        session_.currentFile = *request.file;
    }
    connectActions();
    setUpUndo();
    connectStructureCommands();
    connectMnemonicCommands();
    connectParameterCommands();
    readParametersList();
    connectShortcutKeys();
    setUpTreeDragDrop();
    setUpStatusBar();
    connectClipboardCommands();
    connectSearchCommands();
    connectRunningTc();
    connectIconCommands();
    connectHelpCommands();
    // Esc closes the window only for those who asked for it in the settings.
    if (session_.settings().integer(Setting::CloseOnEsc) == 1) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &QWidget::close);
    }
    const MainWindowPlacement placement = LoadWindowPosition(session_);
    const WindowBounds& bounds = placement.bounds;
    // Stored bounds are in layout units of 1/1440 inch, of the window without its frame, as
    // closing stores them.
    const double dpi = screen()->logicalDotsPerInch();
    // At 1/1440 inch per unit, 14400 units at 96 dpi are 10 inches, or 960 pixels.
    const auto pixels = [dpi](long units) {
        return static_cast<int>(PixelsFromLayoutUnits(units, dpi));
    };
    // Width and height have floors of 400 and 300 pixels, so a missing or tiny stored size still
    // gives a usable window.
    setGeometry(pixels(bounds.left), pixels(bounds.top), std::max(pixels(bounds.width), 400),
                std::max(pixels(bounds.height), 300));
    if (placement.maximized) {
        // Maximizing after setGeometry keeps the stored bounds as the normal geometry that a
        // restore returns to.
        setWindowState(Qt::WindowMaximized);
    }
}

frmMain::~frmMain() {
    // The pane reports nothing more (a focus leaving the key box while the widgets go).
    pane_->disconnect(this);
    // With the listener cleared, the recent-file list no longer calls into a window that is being
    // destroyed.
    workspace_.recentFiles().setChangeListener({});
    // The tree and its model use the document, so they go first; a rename still open in the
    // tree is dropped.
    model_->rename = {};
    treeView_->removeEventFilter(this);
    treeViewport_->removeEventFilter(this);
    treeViewport_ = nullptr;
    // The view is deleted before its model, so it never holds a deleted model.
    delete treeView_;
    treeView_ = nullptr;
    delete model_;
    // After this no document notification reaches DocumentWatch during the rest of destruction.
    document_.removeObserver(documentWatch_.get());
}

void frmMain::connectActions() {
    connect(actions_->action("mnuFileOpen"), &QAction::triggered, this, &frmMain::fileOpen);
    connect(actions_->action("mnuFileSave"), &QAction::triggered, this, &frmMain::fileSave);
    connect(actions_->action("mnuFileImportMenu"), &QAction::triggered, this, &frmMain::fileImport);
    connect(actions_->action("mnuFileExportMenu"), &QAction::triggered, this, &frmMain::fileExport);
    connect(actions_->action("mnuFileExportToTotalcmdinc"), &QAction::triggered, this,
            &frmMain::exportToTotalcmdInc);
    connect(actions_->action("mnuFileExit"), &QAction::triggered, this, &QWidget::close);
    connect(actions_->action("mnuViewToolbar"), &QAction::triggered, this, &frmMain::toggleToolbar);
    connect(actions_->action("mnuViewAlwaysOnTop"), &QAction::triggered, this,
            &frmMain::toggleAlwaysOnTop);
    // The toolbar pop-up entry and the View entry open the same customization.
    for (const char* entry : {"mnuToolbarCustomize", "mnuViewCustomizeToolbar"}) {
        connect(actions_->action(entry), &QAction::triggered, this, &frmMain::customizeToolbar);
    }
    connect(actions_->action("mnuViewExpandAll"), &QAction::triggered, this, [this] {
        treeView_->expandAll();
        treeView_->scrollTo(treeView_->currentIndex());
        treeView_->setFocus();
    });
    connect(actions_->action("mnuViewCollapseAll"), &QAction::triggered, this, [this] {
        // Everything collapses, then the root is reopened and its first child made current, so the
        // tree shows one level below the root.
        treeView_->collapseAll();
        const QModelIndex root = model_->index(0, 0);
        treeView_->expand(root);
        if (model_->rowCount(root) > 0) {
            treeView_->setCurrentIndex(model_->index(0, 0, root));
        }
        treeView_->setFocus();
    });
    // The root stays open.
    connect(treeView_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        // Only a top-level row has no valid parent, and collapsing it by hand reopens it at once.
        if (!index.parent().isValid()) {
            treeView_->expand(index);
        }
    });
    connect(actions_->action("mnuHelpAbout"), &QAction::triggered, this, &frmMain::showAbout);
    connect(actions_->action("mnuViewOptions"), &QAction::triggered, this, &frmMain::showOptions);
    // One mode is checked at a time.
    auto* modes = new QActionGroup(this);
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const char* entry : kModeEntries) {
        modes->addAction(actions_->action(entry));
    }
    for (int i = 0; i < 3; ++i) {
        connect(actions_->action(kModeEntries[i]), &QAction::triggered, this, [this, i] {
            // The box follows the menu entry first. If switchMode is cancelled, it sets both back
            // to the running mode.
            modeBox_->setCurrentIndex(i);
            switchMode(static_cast<ProgramMode>(i + 1));
        });
    }
    // activated fires only when the user chooses an item, not on setCurrentIndex. So the box
    // updates in setUpMode and switchMode start no switch of their own.
    connect(modeBox_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { switchMode(static_cast<ProgramMode>(index + 1)); });
}

void frmMain::setUpMode(ProgramMode mode) {
    const bool switching = modeSwitchingAvailable_;
    // This runs before the window reads mode_.toolbarVisible and mode_.alwaysOnTop below.
    workspace_.setUpMode(mode, switching);

    const bool extended = mode == ProgramMode::ExtendedCommands;
    pane_->setMode(mode);
    applyLanguageDirection();
    fileIconsShown_ = session_.settings().flag(Setting::ShowFileIcon);
    for (const char* name : {"mnuFileImportMenu", "mnuFileExportMenu", "mnuFileCheckMnemonics"}) {
        // Extended-commands mode hides import, export and the mnemonic check, and below it also
        // hides adding menus, submenus or separators and moving an entry elsewhere.
        actions_->action(name)->setVisible(!extended);
    }
    actions_->action("mnuFileExportToTotalcmdinc")->setVisible(mode == ProgramMode::StartMenu);
    for (const char* name :
         {"mnuEditAddMenu", "mnuEditAddSubMenu", "mnuEditAddseparator", "mnuEditMoveTo"}) {
        actions_->action(name)->setVisible(!extended);
    }
    for (int i = 0; i < 3; ++i) {
        // Only the entry of the current mode is checked, and the mode entries show only when
        // switching is available.
        actions_->action(kModeEntries[i])->setChecked(i + 1 == static_cast<int>(mode));
        actions_->action(kModeEntries[i])->setVisible(switching);
    }
    actions_->retranslate();
    if (chooser_ != nullptr) {
        chooser_->retranslate();
        chooser_->browser()->applyColours();
    }
    // The box is rebuilt each time so its items carry the texts of the current language. Its items
    // follow kModeEntries' order.
    modeBox_->clear();
    modeBox_->addItem(ToolbarPicture("mode1"), QString::fromStdString(text(3071)));
    modeBox_->addItem(ToolbarPicture("mode2"), QString::fromStdString(text(3072)));
    modeBox_->addItem(ToolbarPicture("mode3"), QString::fromStdString(text(3110)));
    setWindowIcon(ToolbarPicture("mode" + std::to_string(static_cast<int>(mode))));
    // ProgramMode values start at 1, so mode 1 is box index 0.
    modeBox_->setCurrentIndex(static_cast<int>(mode) - 1);
    toolbarVisible_ = mode_.toolbarVisible;
    toolbar_->setVisible(toolbarVisible_);
    modeBoxAction_->setVisible(switching);
    actions_->action("mnuViewToolbar")->setChecked(toolbarVisible_);
    ApplyToolbarCustomization(StoredHiddenButtons(session_.settings()));
    if (parametersMenu_ != nullptr) {
        readParametersList();  // each mode group has its own list
    }
    alwaysOnTop_ = mode_.alwaysOnTop;
    actions_->action("mnuViewAlwaysOnTop")->setChecked(alwaysOnTop_);
    searchModeSetUp();
    ClearfrmMainIcons();
    applyDisplaySettings();
    updateTitle();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstActivationDone_) {
        // Only the first show schedules the first read. activateFirstTime sets this flag too when
        // a caller reaches it first.
        firstActivationDone_ = true;
        // After the window is on screen, so that questions and progress have an owner.
        QTimer::singleShot(0, this, &frmMain::activateFirstTime);
    }
}

void frmMain::activateFirstTime() {
    // Once only, whoever asks first: the shown window's timer or a caller.
    if (firstReadDone_) {
        return;
    }
    firstReadDone_ = true;
    // Set here as well, so a show that comes after a direct call schedules nothing.
    firstActivationDone_ = true;
    // With no current file, or one that no longer exists, FindWincmdIni runs on the session before
    // the read.
    if (session_.currentFile.empty() || !session_.FileExists(session_.currentFile)) {
        FindWincmdIni(session_);
    }
    readDocument();
    applyAlwaysOnTop();
}

void frmMain::readDocument() {
    // The progress window lets timers run: a read must never start inside another.
    if (reading_) {
        return;
    }
    reading_ = true;
    ClearfrmMainIcons();
    pictures_->holdReading(true);
    ReadResult result;
    // guarded shows an exception thrown by the read. read is then false and result keeps its
    // default.
    const bool read = guarded([&] { result = workspace_.read(); });
    pictures_->holdReading(false);
    // guarded catches every exception, so reading_ is always cleared here and a later read is
    // never locked out.
    reading_ = false;
    // The history restarts after every read, failed or not, and this leaves the changed flag off.
    startHistory();
    if (read) {
        showDocument(result);
    } else {
        setEditingEnabled(false);
    }
    updateTitle();
}

bool frmMain::guarded(const std::function<void()>& action) {
    if (RunGuarded(this, action)) {
        return true;
    }
    // After an exception the progress window is finished, and the document closes any reset left
    // open before the caller sees false.
    progress_->finish();
    document_.closeOpenReset();
    return false;
}

void frmMain::showDocument(const ReadResult& result) {
    showUsedShortcutKeys();
    setEditingEnabled(!result.restricted && !result.failed);  // an unreadable file stays as it is
    treeView_->expand(model_->index(0, 0));
    if (result.selected != nullptr) {
        const QModelIndex at = model_->indexOf(*result.selected);
        // setCurrentIndex raises currentChanged only when the index changes. The direct selectNode
        // call covers the case where it stays the same.
        treeView_->setCurrentIndex(at);
        selectNode(result.selected);
    }
    treeView_->setFocus();
    followLinkChecks();
}

void frmMain::selectNode(MenuNode* node) {
    if (node != currentNode_) {
        // selectionNumber_ grows only on a real change. A pending type-to-rename is then dropped,
        // and the tree gets its normal edit triggers back.
        ++selectionNumber_;
        if (typeToRename_ != nullptr) {
            typeToRename_ = nullptr;
            treeView_->setEditTriggers(editTriggers());
        }
    }
    model_->setSelectedNode(node);
    currentNode_ = node;
    // The pane treats a node as an item only when the document has a record for it. Otherwise the
    // slot is 0 and the pane shows no record.
    const bool item = node != nullptr && node->isItem() && document_.hasRecord(*node);
    currentSlot_ = item ? document_.slotOf(*node) : 0;
    pane_->showRecord(item ? &document_.recordOf(*node) : nullptr);
    // An internal command has no file to show.
    actions_->setEnabled("mnuEditProperties", item && node->image != kImageCommand);
}

void frmMain::startHistory() {
    removeHighLight();  // the results name entries of the document read before
    // QUndoStack::clear leaves the empty stack clean, so followHistory turns the changed flag off.
    undoStack_.clear();
    followHistory();
}

void frmMain::followHistory() {
    // The one place the window's changed flag comes from.
    document_.SetDocumentChanged(!undoStack_.isClean());
}

void frmMain::setEditingEnabled(bool enabled) {
    // The whole toolbar is switched together with the entries, not button by button.
    toolbar_->setEnabled(enabled);
    for (const char* name : kEditingEntries) {
        actions_->setEnabled(name, enabled);
    }
    treeView_->setProperty("editingEnabled", enabled);
}

bool frmMain::switchMode(ProgramMode mode) {
    // Choosing the running mode asks nothing and reads nothing.
    if (mode == mode_.mode) {
        treeView_->setFocus();
        return true;
    }
    // A save that failed by an exception counts as cancelled: nothing is thrown away.
    SavePromptAnswer answer = SavePromptAnswer::Cancel;
    guarded([&] { answer = SavePrompt(context()); });
    if (answer == SavePromptAnswer::Cancel) {
        // On a cancel, the box and the menu check go back to the running mode, since the widget
        // that started the switch has already moved away from it.
        modeBox_->setCurrentIndex(static_cast<int>(mode_.mode) - 1);
        actions_->action(kModeEntries[static_cast<int>(mode_.mode) - 1])->setChecked(true);
        treeView_->setFocus();
        return false;
    }
    // The new mode is stored before setUpMode and readDocument load that mode's document.
    StoreProgramMode(session_, mode);
    setUpMode(mode);
    readDocument();
    applyAlwaysOnTop();
    return true;
}

void frmMain::updateTitle() {
    const std::string prefix = DescribeMode(mode_.mode).titlePrefix;
    std::string title = prefix.empty() ? kProgramName : prefix;
    // Trailing blanks of the prefix are dropped, so exactly one space separates it from the
    // version.
    while (!title.empty() && title.back() == ' ') {
        title.pop_back();
    }
    title += " " + std::string(kVersion);
    if (!session_.currentFile.empty()) {
        const Settings& settings = session_.settings();
        title +=
            " - " + DisplayPath(session_.currentFile,
                                static_cast<int>(settings.integer(Setting::FullPathInTitleBar)),
                                settings.text(Setting::RecentFilesSeparator));
    }
    // "[*]" is Qt's placeholder that setWindowModified turns into the modified mark, and
    // showChangedState sets that mark right after.
    setWindowTitle(QString::fromStdString(title) + "[*]");
    showChangedState();
}

void frmMain::showChangedState() {
    // Save, and its tool-bar button, only while there is something to save.
    setWindowModified(document_.changed());
    actions_->setEnabled("mnuFileSave", document_.changed());
    // Whether Total Commander runs is asked when the entry is shown or used.
    actions_->setEnabled("mnuFileSavenRestartTC", document_.changed());
}

void frmMain::toggleToolbar() {
    toolbarVisible_ = !toolbarVisible_;
    toolbar_->setVisible(toolbarVisible_);
    modeBoxAction_->setVisible(mode_.modeSwitchingAvailable);
    actions_->action("mnuViewToolbar")->setChecked(toolbarVisible_);
    session_.settings().setFlag(Setting::ToolbarVisible, toolbarVisible_);
    // The toolbar state is saved at once, not only when the window closes.
    session_.save(Setting::ToolbarVisible);
}

void frmMain::toggleAlwaysOnTop() {
    alwaysOnTop_ = !alwaysOnTop_;
    actions_->action("mnuViewAlwaysOnTop")->setChecked(alwaysOnTop_);
    applyAlwaysOnTop();
}

void frmMain::applyAlwaysOnTop() {
    const bool visible = isVisible();
    // In Qt, changing a window flag hides a shown window, so a window that was visible is shown
    // again.
    setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop_);
    if (visible) {
        show();
    }
}

void frmMain::fileOpen() {
    openDocument([this] { return workspace_.open(); });
}

void frmMain::openDocument(const std::function<std::optional<ReadResult>()>& open) {
    std::optional<ReadResult> opened;
    // On an exception the history restarts and editing is switched off. An empty optional means
    // nothing was opened, and then only the title is refreshed.
    if (!guarded([&] { opened = open(); })) {
        startHistory();
        setEditingEnabled(false);
    } else if (opened) {
        startHistory();
        showDocument(*opened);
    }
    updateTitle();
}

void frmMain::fileSave() {
    // A key chosen in the key box just before is part of what is saved.
    takeShownShortcutKey();
    // A save that wrote the files makes the history clean (DocumentWatch::saved).
    guarded([&] { static_cast<void>(workspace_.save()); });
    updateTitle();
}

void frmMain::fileImport() {
    // One step that can be taken back: Import asks nothing before it replaces unsaved edits.
    auto imported = std::make_unique<MenuDocument>();
    bool read = false;
    if (!guarded([&] { read = workspace_.importInto(*imported); }) || !read) {
        return;
    }
    // push runs the command's redo at once, and the imported document moves into the command.
    undoStack_.push(new ImportMenu(stepName(113), document_, std::move(imported), *treeFocus_));
    updateTitle();
}

void frmMain::fileExport() {
    guarded([this] { workspace_.exportMenu(); });
}

void frmMain::showAbout() {
    // The about box comes in front of an always-on-top window while it is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    frmAbout about([this](int number) { return text(number); }, this);
    about.exec();
    applyAlwaysOnTop();
}

void frmMain::closeEvent(QCloseEvent* event) {
    SavePromptAnswer answer = SavePromptAnswer::Cancel;
    guarded([&] { answer = SavePrompt(context()); });
    if (answer == SavePromptAnswer::Cancel) {
        // Ignoring the event keeps the window open when the user cancels or the prompt throws.
        event->ignore();
        return;
    }
    MainWindowPlacement previous = LoadWindowPosition(session_);
    // normalGeometry gives the bounds the window has when not maximized, which the constructor
    // restores. 960 pixels at 96 dpi are stored as 14400 units.
    const QRect normal = normalGeometry();
    const double dpi = screen()->logicalDotsPerInch();
    const auto units = [dpi](int pixels) { return LayoutUnitsFromPixels(pixels, dpi); };
    const WindowBounds bounds{units(normal.top()), units(normal.left()), units(normal.height()),
                              units(normal.width())};
    SaveWindowPosition(session_, CaptureMainWindow(previous, bounds, isMaximized(), isMinimized()));
    session_.settings().setFlag(Setting::AlwaysOnTop, alwaysOnTop_);
    session_.save(Setting::AlwaysOnTop);
    if (chooser_ != nullptr) {
        // The command chooser saves its own settings, if it exists.
        chooser_->saveSettings();
    }
    workspace_.search().saveOptions(session_);
    if (duplicateMnemonics_ != nullptr && duplicateMnemonics_->isVisible()) {
        duplicateMnemonics_->close();  // keeps its position
    }
    event->accept();
}

}  // namespace vexlo::gui
