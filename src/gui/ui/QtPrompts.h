#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/PathMap.h"
#include "platform/UserPrompts.h"

namespace vexlo::gui {

// Questions and file dialogs as real Qt dialogs, owned by a window. Paths cross the dialogs
// as host paths and reach the core in Total Commander's notation.
class QtPrompts : public UserPrompts {
public:
    QtPrompts(PathMap& paths, QWidget* owner = nullptr) : paths_(paths), owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    PromptAnswer ask(const std::string& title, const std::string& text, PromptButtons buttons,
                     PromptIcon icon) override;
    void showMessage(const std::string& title, const std::string& text, PromptIcon icon) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& initialFolder) override;

private:
    PathMap& paths_;
    QPointer<QWidget> owner_;
};

// "Description|*.ini;*.mnu|All files|*.*" as a Qt name filter list ("Description (*.ini *.mnu)").
QString QtFileFilter(const std::string& filter);

}  // namespace vexlo::gui
