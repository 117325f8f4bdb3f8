/*
 * Builds the main window's menu bar from a fixed table and keeps maps of the menus, actions,
 * string numbers and built flags, all keyed by object name. Actions start with empty captions.
 * retranslate fills them through ApplyLanguage with the texts function, once at the end of
 * construction and again after each language change. Enabling goes through setEnabled, so an entry
 * whose feature is not built never turns on.
 */
#include "gui/app/MainActions.h"

#include <QMenuBar>

#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

struct MenuDefinition {
    const char* name;
    int text;
    std::vector<ActionEntry> entries;  // a null name is a separator
};

const std::vector<MenuDefinition>& Menus() {
    // Built once, on the first call. The order here is the order in the menu bar, and each number
    // is a string number passed to the texts function.
    static const std::vector<MenuDefinition> menus = {
        {"mnuFile",
         101,
         {{"mnuFileOpen", 103, "Ctrl+O", true},
          {"mnuFileSave", 104, "Ctrl+S", true},
          {"mnuFileSavenRestartTC", 116, "Ctrl+Q", true},
          {nullptr, 0, "", false},
          {"mnuFileExportMenu", 112, "Ctrl+E", true},
          {"mnuFileImportMenu", 113, "Ctrl+I", true},
          {"mnuFileExportToTotalcmdinc", 111, "", true},
          {"mnuFileCheckMnemonics", 3321, "", true},
          {nullptr, 0, "", false},
          {"mnuFileRecentGroup", 107, "", true},
          {nullptr, 0, "", false},
          {"mnuFileExit", 110, "", true}}},
        {"mnuEdit",
         121,
         {{"mnuEditCut", 3980, "Ctrl+X", true},
          {"mnuEditCopy", 3981, "Ctrl+C", true},
          {"mnuEditPaste", 3982, "Ctrl+V", true},
          {nullptr, 0, "", false},
          {"mnuEditAddMenu", 122, "Ctrl+M", true},
          {"mnuEditAddSubMenu", 123, "Ctrl+G", true},
          {"mnuEditAddseparator", 124, "Ctrl+L", true},
          {"mnuEditAddCommand", 135, "Ctrl+W", true},
          {"mnuEditAddMe", 136, "", true},
          {nullptr, 0, "", false},
          {"mnuEditMoveUp", 129, "Ctrl+U", true},
          {"mnuEditMoveDown", 130, "Ctrl+Y", true},
          {"mnuEditMoveTo", 131, "Ctrl+T", true},
          {nullptr, 0, "", false},
          {"mnuEditSortAllMenu", 156, "", true},
          {"mnuEditSortSelectedMenu", 157, "", true},
          {nullptr, 0, "", false},
          {"mnuEditOpenInTC", 306, "F8", true},
          {"mnuEditDelete", 132, "", true},
          {"mnuEditRename", 133, "Ctrl+R", true},
          {"mnuEditProperties", 137, "Ctrl+P", true}}},
        {"mnuSearch",
         250,
         {{"mnuSearchFind", 251, "Ctrl+F", true}, {"mnuSearchFindNext", 252, "F3", true}}},
        {"mnuView",
         141,
         {{"mnuViewToolbar", 142, "", true},
          {"mnuViewCustomizeToolbar", 4061, "", true},
          {"mnuViewStatusBar", 3959, "", true},
          {"mnuViewAlwaysOnTop", 155, "", true},
          {nullptr, 0, "", false},
          {"mnuViewStartMenu", 3071, "F5", true},
          {"mnuViewDirectoryMenu", 3072, "F6", true},
          {"mnuViewExtendedCommands", 3110, "F7", true},
          {nullptr, 0, "", false},
          {"mnuViewExpandAll", 147, "Ctrl+F1", true},
          {"mnuViewCollapseAll", 148, "Ctrl+F2", true},
          {nullptr, 0, "", false},
          {"mnuViewOptions", 150, "", true}}},
        {"mnuHelp", 161, {{"mnuHelpHelpTopics", 162, "F1", true}, {"mnuHelpAbout", 163, "", true}}},
    };
    return menus;
}

}  // namespace

MainActions::MainActions(QMainWindow& window, std::function<std::string(int)> texts)
    : window_(window), texts_(std::move(texts)) {
    for (const MenuDefinition& shape : Menus()) {
        QMenu* menu = addMenu(shape.name, shape.text);
        for (const ActionEntry& entry : shape.entries) {
            // A separator gets no action, so it is absent from every map.
            if (entry.name == nullptr) {
                menu->addSeparator();
            } else {
                add(*menu, entry);
            }
        }
    }
    // The recent files live in a submenu of their own; "No Recent Files" stands for an empty
    // list (the window adds the entries).
    QAction* group = action("mnuFileRecentGroup");
    // The submenu is parented to the window, which deletes it. Its one entry is not built and
    // stays disabled.
    auto* recent = new QMenu(&window_);
    recent->setObjectName(QStringLiteral("mnuFileRecentGroupMenu"));
    group->setMenu(recent);
    add(*recent, {"mnuFileRecentFiles", 108, "", false});
    // The pop-up of the toolbar (right button).
    auto* toolbarMenu = new QMenu(&window_);
    toolbarMenu->setObjectName(QStringLiteral("mnuToolbar"));
    // The toolbar menu is not in the menu bar, so it is registered here by hand, and
    // menu("mnuToolbar") then finds it.
    menus_["mnuToolbar"] = toolbarMenu;
    textNumbers_["mnuToolbar"] = 601;
    SetStringNumber(toolbarMenu, 601);
    add(*toolbarMenu, {"mnuToolbarCustomize", 601, "", true});
    action("mnuViewToolbar")->setCheckable(true);
    action("mnuViewStatusBar")->setCheckable(true);
    action("mnuViewAlwaysOnTop")->setCheckable(true);
    for (const char* mode :
         {"mnuViewStartMenu", "mnuViewDirectoryMenu", "mnuViewExtendedCommands"}) {
        action(mode)->setCheckable(true);
    }
    // Captions are empty until this call.
    retranslate();
}

QMenu* MainActions::addMenu(const char* name, int text) {
    QMenu* menu = window_.menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    // The menu's own action gets its own object name with an "Action" suffix, such as
    // mnuFileAction, so it does not share the menu's name.
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + "Action");
    menus_[name] = menu;
    textNumbers_[name] = text;
    SetStringNumber(menu, text);
    return menu;
}

QAction* MainActions::add(QMenu& menu, const ActionEntry& shape) {
    QAction* action = menu.addAction(QString());
    action->setObjectName(QString::fromLatin1(shape.name));
    if (shape.shortcut[0] != '\0') {
        action->setShortcut(QKeySequence(QString::fromLatin1(shape.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // An entry that is not built starts disabled, and setEnabled keeps it so.
    action->setEnabled(shape.built);
    window_.addAction(action);  // shortcuts work while the menu bar is hidden too
    // A second entry with the same name would replace the first in every map.
    actions_[shape.name] = action;
    textNumbers_[shape.name] = shape.text;
    SetStringNumber(action, shape.text);
    built_[shape.name] = shape.built;
    return action;
}

void MainActions::retranslate() {
    ApplyLanguage(window_, texts_);
    QAction* del = action("mnuEditDelete");
    // Qt shows text after a tab in the shortcut column, so Delete shows "Del" there without a key
    // binding of its own. Setting it after ApplyLanguage keeps the suffix from being overwritten.
    del->setText(QString::fromStdString(texts_(textNumbers_["mnuEditDelete"])) + "\tDel");
}

QAction* MainActions::action(const std::string& name) const {
    const auto found = actions_.find(name);
    // nullptr for a name that was never added. Callers that dereference the result rely on names
    // from the table.
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* MainActions::menu(const std::string& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

bool MainActions::isBuilt(const std::string& name) const {
    const auto found = built_.find(name);
    // An unknown name counts as not built.
    return found != built_.end() && found->second;
}

void MainActions::setEnabled(const std::string& name, bool enabled) {
    if (QAction* entry = action(name)) {
        // A request to enable an entry that is not built leaves it disabled, and an unknown name
        // is ignored.
        entry->setEnabled(enabled && isBuilt(name));
    }
}

}  // namespace vexlo::gui
