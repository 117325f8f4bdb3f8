#include "gui/app/frmMain.h"

#include <QCloseEvent>
#include <QCollator>
#include <QHeaderView>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/config/PathText.h"
#include "core/config/SettingsRoutines.h"
#include "core/editor/ItemProperties.h"
#include "core/menu/DocumentCommands.h"
#include "gui/app/MainActions.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/SetItemField.h"
#include "gui/editor/StructureCommands.h"
#include "gui/editor/frmMoveTo.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/ProgressWindow.h"
#include "gui/ui/frmAbout.h"

namespace vexlo::gui {

namespace {

// Toolbar buttons by key, and the menu entry each one runs.
const std::pair<const char*, const char*> kToolbarButtons[] = {
    {"a", "mnuFileOpen"},       {"b", "mnuFileSave"},         {"c", "mnuEditAddMenu"},
    {"d", "mnuEditAddSubMenu"}, {"e", "mnuEditAddseparator"}, {"f", "mnuEditAddCommand"},
    {"g", "mnuEditDelete"},     {"h", "mnuEditRename"},       {"i", "mnuViewOptions"},
};

const char* const kModeEntries[] = {"mnuViewStartMenu", "mnuViewDirectoryMenu",
                                    "mnuViewExtendedCommands"};

// Entries that change the document: off while the file forbids the menu.
const char* const kEditingEntries[] = {
    "mnuEditAddMenu",     "mnuEditAddSubMenu",       "mnuEditAddseparator",
    "mnuEditAddCommand",  "mnuEditMoveUp",           "mnuEditMoveDown",
    "mnuEditMoveTo",      "mnuEditDelete",           "mnuEditRename",
    "mnuEditSortAllMenu", "mnuEditSortSelectedMenu", "mnuFileExportMenu",
    "mnuFileImportMenu",  "mnuFileCheckMnemonics",   "mnuFileExportToTotalcmdinc",
    "mnuViewExpandAll",   "mnuViewCollapseAll",      "mnuViewOptions"};

}  // namespace

// Keeps the title's modified mark in step with the document's changed flag.
class frmMain::ChangedMark : public MenuDocumentObserver {
public:
    explicit ChangedMark(frmMain& window) : window_(window) {}
    void changedFlagChanged(bool changed) override { window_.setWindowModified(changed); }

private:
    frmMain& window_;
};

frmMain::frmMain(Platform& platform, const CommandLineRequest& request, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      session_(platform, request.settingsFile ? platform.paths().toTcPath(*request.settingsFile)
                                              : std::string()) {
    setObjectName(QStringLiteral("frmMain"));
    BuildSearchFolders(session_);
    progress_ = std::make_unique<ProgressWindow>(this);

    actions_ = std::make_unique<MainActions>(*this, [this](int number) { return text(number); });
    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setAccessibleName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const auto& [key, entry] : kToolbarButtons) {
        QAction* action = actions_->action(entry);
        action->setIcon(ToolbarPicture(key));
        toolbar_->addAction(action);
        if (QWidget* button = toolbar_->widgetForAction(action)) {
            button->setObjectName(QStringLiteral("Toolbar1_%1").arg(QLatin1String(key)));
        }
    }
    toolbar_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolbar_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        actions_->menu("mnuToolbar")->popup(toolbar_->mapToGlobal(at));
    });
    // Expands a collapsed submenu that a drag rests on (dragging comes later).
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1200);
    timer->setSingleShot(true);
    modeBox_ = new QComboBox(toolbar_);
    modeBox_->setObjectName(QStringLiteral("cboProgramMode"));
    modeBox_->setAccessibleName(QStringLiteral("Program mode"));
    toolbar_->addWidget(modeBox_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    treeView_ = new QTreeView(splitter);
    treeView_->setObjectName(QStringLiteral("TreeView1"));
    treeView_->setAccessibleName(QStringLiteral("Menu tree"));
    treeView_->setHeaderHidden(true);
    treeView_->setUniformRowHeights(true);
    pane_ = new PropertyPane([this](int number) { return text(number); }, splitter);
    splitter->setStretchFactor(0, 1);
    splitter->setCollapsible(0, false);
    setCentralWidget(splitter);

    changedMark_ = std::make_unique<ChangedMark>(*this);
    document_.addObserver(changedMark_.get());
    model_ = new MenuTreeModel(document_, session_.settings(), &NodePicture, this);
    treeView_->setModel(model_);
    connect(treeView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { selectNode(model_->nodeAt(current)); });

    const ProgramMode mode = request.mode.value_or(StoredProgramMode(session_));
    mode_.modeSwitchingAvailable = request.modeSwitchingAvailable;
    setUpMode(mode);
    if (request.file) {
        session_.currentFile = *request.file;
    }
    connectActions();
    setUpUndo();
    connectStructureCommands();
    // Esc closes the window only for those who asked for it in the settings.
    if (session_.settings().integer(Setting::CloseOnEsc) == 1) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &QWidget::close);
    }
    const MainWindowPlacement placement = LoadWindowPosition(session_);
    const WindowBounds& bounds = placement.bounds;
    // Stored bounds are in layout units of 1/1440 inch: 15 to a pixel at 96 dots per inch.
    resize(static_cast<int>(std::max(bounds.width / 15, 400L)),
           static_cast<int>(std::max(bounds.height / 15, 300L)));
    move(static_cast<int>(bounds.left / 15), static_cast<int>(bounds.top / 15));
    if (placement.maximized) {
        setWindowState(Qt::WindowMaximized);
    }
}

frmMain::~frmMain() {
    document_.removeObserver(changedMark_.get());
}

void frmMain::connectActions() {
    connect(actions_->action("mnuFileOpen"), &QAction::triggered, this, &frmMain::fileOpen);
    connect(actions_->action("mnuFileSave"), &QAction::triggered, this, &frmMain::fileSave);
    connect(actions_->action("mnuFileImportMenu"), &QAction::triggered, this, &frmMain::fileImport);
    connect(actions_->action("mnuFileExportMenu"), &QAction::triggered, this, &frmMain::fileExport);
    connect(actions_->action("mnuFileExit"), &QAction::triggered, this, &QWidget::close);
    connect(actions_->action("mnuViewToolbar"), &QAction::triggered, this, &frmMain::toggleToolbar);
    connect(actions_->action("mnuViewAlwaysOnTop"), &QAction::triggered, this,
            &frmMain::toggleAlwaysOnTop);
    connect(actions_->action("mnuViewExpandAll"), &QAction::triggered, treeView_,
            &QTreeView::expandAll);
    connect(actions_->action("mnuViewCollapseAll"), &QAction::triggered, this, [this] {
        treeView_->collapseAll();
        treeView_->expand(model_->index(0, 0));
    });
    connect(actions_->action("mnuHelpAbout"), &QAction::triggered, this, &frmMain::showAbout);
    for (int i = 0; i < 3; ++i) {
        connect(actions_->action(kModeEntries[i]), &QAction::triggered, this, [this, i] {
            modeBox_->setCurrentIndex(i);
            switchMode(static_cast<ProgramMode>(i + 1));
        });
    }
    connect(modeBox_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { switchMode(static_cast<ProgramMode>(index + 1)); });
}

void frmMain::setUpMode(ProgramMode mode) {
    const bool switching = mode_.modeSwitchingAvailable;
    mode_ = SetUpMode(session_, mode, switching);
    classifier_ = std::make_unique<ItemClassifier>(session_, mode_, icons_, nullptr);
    classifier_->ReadExecutableTypeNames();
    context_ = std::make_unique<DocumentContext>(
        DocumentContext{session_, document_, mode_, *classifier_, *progress_});
    document_.resetCounters();

    const bool extended = mode == ProgramMode::ExtendedCommands;
    pane_->setMode(mode);
    for (const char* name : {"mnuFileImportMenu", "mnuFileExportMenu", "mnuFileCheckMnemonics"}) {
        actions_->action(name)->setVisible(!extended);
    }
    actions_->action("mnuFileExportToTotalcmdinc")->setVisible(mode == ProgramMode::StartMenu);
    for (const char* name :
         {"mnuEditAddMenu", "mnuEditAddSubMenu", "mnuEditAddseparator", "mnuEditMoveTo"}) {
        actions_->action(name)->setVisible(!extended);
    }
    for (int i = 0; i < 3; ++i) {
        actions_->action(kModeEntries[i])->setChecked(i + 1 == static_cast<int>(mode));
        actions_->action(kModeEntries[i])->setVisible(switching);
    }
    actions_->retranslate();
    for (const auto& [key, entry] : kToolbarButtons) {
        if (QWidget* button = toolbar_->widgetForAction(actions_->action(entry))) {
            button->setAccessibleName(actions_->action(entry)->iconText());
        }
    }
    modeBox_->clear();
    modeBox_->addItem(ToolbarPicture("mode1"), QString::fromStdString(text(3071)));
    modeBox_->addItem(ToolbarPicture("mode2"), QString::fromStdString(text(3072)));
    modeBox_->addItem(ToolbarPicture("mode3"), QString::fromStdString(text(3110)));
    setWindowIcon(ToolbarPicture("mode" + std::to_string(static_cast<int>(mode))));
    modeBox_->setCurrentIndex(static_cast<int>(mode) - 1);
    toolbarVisible_ = mode_.toolbarVisible;
    toolbar_->setVisible(toolbarVisible_);
    modeBox_->setVisible(switching);
    actions_->action("mnuViewToolbar")->setChecked(toolbarVisible_);
    alwaysOnTop_ = mode_.alwaysOnTop;
    actions_->action("mnuViewAlwaysOnTop")->setChecked(alwaysOnTop_);
    updateTitle();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstActivationDone_) {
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
    firstActivationDone_ = true;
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
    const ReadResult result = ReadDocument(*context_);
    reading_ = false;
    startHistory(false);
    showDocument(result);
    updateTitle();
}

void frmMain::showDocument(const ReadResult& result) {
    setEditingEnabled(!result.restricted);
    treeView_->expand(model_->index(0, 0));
    if (result.selected != nullptr) {
        const QModelIndex at = model_->indexOf(*result.selected);
        treeView_->setCurrentIndex(at);
        selectNode(result.selected);
    }
    treeView_->setFocus();
}

void frmMain::selectNode(MenuNode* node) {
    model_->setSelectedNode(node);
    currentNode_ = node;
    const bool item = node != nullptr && node->isItem() && document_.hasRecord(*node);
    currentSlot_ = item ? document_.slotOf(*node) : 0;
    pane_->showRecord(item ? &document_.recordOf(*node) : nullptr);
}

void frmMain::connectStructureCommands() {
    const auto select = [this](MenuNode* node) {
        if (node != nullptr) {
            treeView_->setCurrentIndex(model_->indexOf(*node));
            selectNode(node);
        }
        treeView_->setFocus();
    };
    const auto name = [this](int number) {
        return QString::fromStdString(text(number)).remove('&');
    };
    const auto selected = [this]() -> MenuNode& {
        return currentNode_ != nullptr ? *const_cast<MenuNode*>(currentNode_) : document_.root();
    };
    const auto add = [=, this](const char* entry, int number,
                               std::function<AddResult(MenuNode&)> adder) {
        connect(actions_->action(entry), &QAction::triggered, this, [=, this] {
            MenuNode& at = selected();
            undoStack_.push(new AddEntry(
                name(number), *context_, [&at, adder] { return adder(at); }, select));
        });
    };
    add("mnuEditAddMenu", 122, [this](MenuNode&) { return AddMenu(*context_); });
    add("mnuEditAddSubMenu", 123, [this](MenuNode& at) { return AddSubmenu(*context_, at); });
    add("mnuEditAddseparator", 124, [this](MenuNode& at) { return AddSeparator(*context_, at); });
    add("mnuEditAddCommand", 135, [this](MenuNode& at) { return AddCommand(*context_, at); });
    const auto move = [=, this](const char* entry, int number, bool up) {
        connect(actions_->action(entry), &QAction::triggered, this, [=, this] {
            MenuNode& node = selected();
            if (node.isRoot()) {
                return;
            }
            undoStack_.push(new MoveEntry(
                name(number), *context_,
                [this, &node, up] {
                    return up ? MoveUp(*context_, node) : MoveDown(*context_, node);
                },
                select));
        });
    };
    connect(actions_->action("mnuEditMoveTo"), &QAction::triggered, this, [=, this] {
        MenuNode& node = selected();
        if (node.isRoot() || mode_.mode == ProgramMode::ExtendedCommands) {
            return;
        }
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
        frmMoveTo dialog(
            document_, node, lastMoveDestination_, [this](int number) { return text(number); },
            &NodePicture, this);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        applyAlwaysOnTop();
        MenuNode* destination = accepted ? document_.findNode(dialog.destinationKey()) : nullptr;
        if (destination == nullptr) {
            treeView_->setFocus();
            return;
        }
        lastMoveDestination_ = destination->key;
        undoStack_.push(new MoveIntoMenu(name(131), *context_, node, *destination,
                                         dialog.contentsOnly(), select));
    });
    move("mnuEditMoveUp", 129, true);
    move("mnuEditMoveDown", 130, false);
    const auto remove = [=, this] {
        MenuNode& node = selected();
        if (!node.isRoot()) {
            undoStack_.push(new DeleteEntry(name(132), *context_, node, select));
        }
    };
    connect(actions_->action("mnuEditDelete"), &QAction::triggered, this, remove);

    model_->canRename = [this](const MenuNode& node) { return CanRename(*context_, node); };
    model_->rename = [=, this](MenuNode& node, const std::string& newText) {
        undoStack_.push(new RenameEntry(name(133), *context_, node, newText, select));
    };
    treeView_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    connect(actions_->action("mnuEditRename"), &QAction::triggered, this, [this] {
        treeView_->setFocus();
        treeView_->edit(treeView_->currentIndex());
    });
    // Case-insensitive, locale-aware order of the prepared texts.
    const auto compare = [](const std::string& a, const std::string& b) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b));
    };
    connect(actions_->action("mnuEditSortAllMenu"), &QAction::triggered, this, [=, this] {
        undoStack_.push(new SortEntries(
            name(156), *context_, [=, this] { return SortAllMenus(*context_, compare); }, select,
            const_cast<MenuNode*>(currentNode_)));
    });
    connect(actions_->action("mnuEditSortSelectedMenu"), &QAction::triggered, this, [=, this] {
        MenuNode& at = selected();
        undoStack_.push(new SortEntries(
            name(157), *context_,
            [=, this, &at] { return SortSelectedMenu(*context_, at, compare); }, select, &at));
    });
    // A command from a chosen file or folder, then on to the next entry (or a new one).
    const auto setCommand = [=, this](bool folder) {
        if (currentNode_ == nullptr || !currentNode_->isItem()) {
            return;
        }
        MenuNode& item = *const_cast<MenuNode*>(currentNode_);
        std::optional<std::string> chosen;
        if (folder) {
            chosen = platform_.prompts().chooseFolder(text(1605), session_.paths().tcFolder());
        } else {
            FileDialogRequest request;
            request.title = text(1605);
            request.filter =
                "All Files (*.*)|*.*|Programs (*.EXE;*.COM;*.BAT;*.PIF)|*.EXE;*.COM;*.BAT;*.PIF";
            chosen = platform_.prompts().chooseFile(request);
        }
        if (!chosen) {
            return;
        }
        const std::string command = folder ? "cd " + *chosen : *chosen;
        if (!ConfirmDuplicateCommand(*context_, document_.slotOf(item), command)) {
            return;
        }
        undoStack_.beginMacro(name(301));
        undoStack_.push(new ChangeItem(
            name(301), document_, item,
            [this, &item, folder, chosen] {
                if (folder) {
                    SetCommandFromFolder(*context_, item, *chosen);
                } else {
                    SetCommandFromFile(*context_, item, *chosen);
                }
            },
            select));
        if (session_.settings().flag(Setting::AutoCreateCommand)) {
            if (MenuNode* next = item.nextSibling()) {
                select(next);
            } else {
                undoStack_.push(new AddEntry(
                    name(135), *context_, [this, &item] { return AddCommand(*context_, item); },
                    select));
            }
        }
        undoStack_.endMacro();
    };
    connect(pane_, &PropertyPane::chooseFileClicked, this, [=] { setCommand(false); });
    connect(pane_, &PropertyPane::chooseFolderClicked, this, [=] { setCommand(true); });
    // Window keys that act on the selected item only (while its properties can be edited).
    const auto itemKey = [this](Qt::Key key, std::function<void()> act) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setObjectName(QStringLiteral("key%1").arg(QKeySequence(key).toString()));
        connect(shortcut, &QShortcut::activated, this, [this, act] {
            if (currentNode_ != nullptr && currentNode_->isItem() &&
                treeView_->property("editingEnabled").toBool()) {
                act();
            }
        });
    };
    itemKey(Qt::Key_F2, [this] { actions_->action("mnuEditRename")->trigger(); });
    itemKey(Qt::Key_F9, [=] { setCommand(false); });
    itemKey(Qt::Key_F10, [=] { setCommand(true); });

    // The Delete key deletes an entry only from the tree, never from a field.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, treeView_);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, remove);
}

void frmMain::setUpUndo() {
    QMenu* edit = actions_->menu("mnuEdit");
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    QAction* undo = undoStack_.createUndoAction(this, QString::fromStdString(text(3903)));
    undo->setObjectName(QStringLiteral("mnuEditUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack_.createRedoAction(this, QString::fromStdString(text(3904)));
    redo->setObjectName(QStringLiteral("mnuEditRedo"));
    redo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    edit->insertAction(first, undo);
    edit->insertAction(first, redo);
    edit->insertSeparator(first);
    addAction(undo);
    addAction(redo);
    // The changed flag follows the history: back at the saved state there is nothing to save.
    connect(&undoStack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { document_.SetDocumentChanged(!clean); });
    connect(pane_, &PropertyPane::enterPressed, this, &frmMain::goToNextItem);
    connect(pane_, &PropertyPane::fieldEdited, this,
            [this](ItemField field, const std::string& value) {
                editField(static_cast<int>(field), value);
            });
}

void frmMain::editField(int field, const std::string& value) {
    if (currentNode_ == nullptr || !currentNode_->isItem()) {
        return;
    }
    const auto which = static_cast<ItemField>(field);
    static const int kNames[] = {301, 302, 303, 3069, 308, 307};
    QString name = QString::fromStdString(text(kNames[field])).remove('&').remove(':');
    undoStack_.push(new SetItemField(document_, currentSlot_, which, value, name,
                                     [this](std::size_t slot) { showSlot(slot); }));
}

void frmMain::goToNextItem() {
    if (currentNode_ == nullptr) {
        return;
    }
    for (MenuNode* next = currentNode_->nextSibling(); next != nullptr;
         next = next->nextSibling()) {
        if (!next->isSeparator() && !next->isSubmenu()) {
            const QModelIndex at = model_->indexOf(*next);
            treeView_->setCurrentIndex(at);
            treeView_->scrollTo(at);
            selectNode(next);
            return;
        }
    }
}

void frmMain::showSlot(std::size_t slot) {
    const std::string& key = document_.table()[slot].NodeKey;
    if (MenuNode* node = document_.findNode(key)) {
        treeView_->setCurrentIndex(model_->indexOf(*node));
        selectNode(node);
    }
}

void frmMain::startHistory(bool changed) {
    undoStack_.clear();
    if (changed) {
        undoStack_.resetClean();
    }
    document_.SetDocumentChanged(changed);
}

void frmMain::setEditingEnabled(bool enabled) {
    toolbar_->setEnabled(enabled);
    for (const char* name : kEditingEntries) {
        actions_->setEnabled(name, enabled);
    }
    treeView_->setProperty("editingEnabled", enabled);
}

bool frmMain::switchMode(ProgramMode mode) {
    if (mode == mode_.mode) {
        treeView_->setFocus();
        return true;
    }
    if (SavePrompt(*context_) == SavePromptAnswer::Cancel) {
        modeBox_->setCurrentIndex(static_cast<int>(mode_.mode) - 1);
        treeView_->setFocus();
        return false;
    }
    StoreProgramMode(session_, mode);
    setUpMode(mode);
    readDocument();
    applyAlwaysOnTop();
    return true;
}

void frmMain::updateTitle() {
    const std::string prefix = DescribeMode(mode_.mode).titlePrefix;
    std::string title = prefix.empty() ? kProgramName : prefix;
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
    setWindowTitle(QString::fromStdString(title) + "[*]");
    setWindowModified(document_.changed());
}

void frmMain::toggleToolbar() {
    toolbarVisible_ = !toolbarVisible_;
    toolbar_->setVisible(toolbarVisible_);
    modeBox_->setVisible(toolbarVisible_ && mode_.modeSwitchingAvailable);
    actions_->action("mnuViewToolbar")->setChecked(toolbarVisible_);
    session_.settings().setFlag(Setting::ToolbarVisible, toolbarVisible_);
    session_.save(Setting::ToolbarVisible);
}

void frmMain::toggleAlwaysOnTop() {
    alwaysOnTop_ = !alwaysOnTop_;
    actions_->action("mnuViewAlwaysOnTop")->setChecked(alwaysOnTop_);
    applyAlwaysOnTop();
}

void frmMain::applyAlwaysOnTop() {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop_);
    if (visible) {
        show();
    }
}

void frmMain::fileOpen() {
    if (FileOpen(*context_)) {
        startHistory(false);
        showDocument(
            {document_.root().firstChild() ? document_.root().firstChild() : &document_.root(),
             false, false});
        updateTitle();
    }
}

void frmMain::fileSave() {
    if (FileSave(*context_) == SaveResult::Saved) {
        undoStack_.setClean();
    }
    updateTitle();
}

void frmMain::fileImport() {
    if (Import(*context_)) {
        startHistory(true);
        showDocument(
            {document_.root().firstChild() ? document_.root().firstChild() : &document_.root(),
             false, false});
        updateTitle();
    }
}

void frmMain::fileExport() {
    Export(*context_);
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
    if (SavePrompt(*context_) == SavePromptAnswer::Cancel) {
        event->ignore();
        return;
    }
    MainWindowPlacement previous = LoadWindowPosition(session_);
    const QRect frame = normalGeometry();
    const WindowBounds bounds{frame.top() * 15L, frame.left() * 15L, frame.height() * 15L,
                              frame.width() * 15L};
    SaveWindowPosition(session_, CaptureMainWindow(previous, bounds, isMaximized(), isMinimized()));
    session_.settings().setFlag(Setting::AlwaysOnTop, alwaysOnTop_);
    session_.save(Setting::AlwaysOnTop);
    event->accept();
}

}  // namespace vexlo::gui
