#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <functional>
#include <map>
#include <string>

namespace vexlo::gui {

// One entry of the main window's menus: object name, string number, shortcut, and whether
// the feature behind it is built (entries of features still to come exist but stay disabled).
struct ActionEntry {
    const char* name;
    int text;
    const char* shortcut;  // "" for none
    bool built;
};

// The menu bar of the main window: every entry with its object name, translated caption and
// shortcut. Menu shortcuts work wherever the focus is (window shortcut context).
class MainActions {
public:
    MainActions(QMainWindow& window, std::function<std::string(int)> texts);

    QAction* action(const std::string& name) const;
    QMenu* menu(const std::string& name) const;
    // Captions again in the current language (after a language change).
    void retranslate();
    // Enables an entry only when its feature is built.
    void setEnabled(const std::string& name, bool enabled);
    bool isBuilt(const std::string& name) const;

private:
    QAction* add(QMenu& menu, const ActionEntry& shape);
    QMenu* addMenu(const char* name, int text);

    QMainWindow& window_;
    std::function<std::string(int)> texts_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, int> textNumbers_;
    std::map<std::string, bool> built_;
};

}  // namespace vexlo::gui
