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
    explicit QtPrompts(PathMap* paths = nullptr, QWidget* owner = nullptr)
        : paths_(paths), owner_(owner) {}
    // The drive map turns dialog paths into Total Commander's notation and back.
    void setPaths(PathMap* paths) { paths_ = paths; }
    void setOwner(QWidget* owner) { owner_ = owner; }

    using UserPrompts::ask;
    PromptAnswer ask(const std::string& title, const std::string& text, PromptButtons buttons,
                     PromptIcon icon, std::optional<PromptAnswer> defaultAnswer) override;
    void showMessage(const std::string& title, const std::string& text, PromptIcon icon) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& initialFolder) override;
    void beep() override;

private:
    std::string toHost(const std::string& tcPath) const;
    std::optional<std::string> toTc(const QString& hostPath) const;

    PathMap* paths_;
    QPointer<QWidget> owner_;
};

// "Description|*.ini;*.mnu|All files|*.*" as a Qt name filter list ("Description (*.ini *.mnu)").
QString QtFileFilter(const std::string& filter);

}  // namespace vexlo::gui
