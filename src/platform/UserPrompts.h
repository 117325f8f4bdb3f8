#pragma once

#include <optional>
#include <string>

namespace vexlo {

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    std::string title;
    std::string filter;         // "Description|*.ini;*.mnu|All files|*.*"
    std::string initialFolder;  // Total Commander notation
    std::string initialName;
    bool forSaving = false;
};

// Modal questions and file dialogs. The GUI answers with real dialogs, tests with scripted
// answers. Paths are in Total Commander's notation.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // `defaultAnswer` names the button that Enter presses; without one, the first button.
    virtual PromptAnswer ask(const std::string& title, const std::string& text,
                             PromptButtons buttons, PromptIcon icon,
                             std::optional<PromptAnswer> defaultAnswer) = 0;
    PromptAnswer ask(const std::string& title, const std::string& text, PromptButtons buttons,
                     PromptIcon icon) {
        return ask(title, text, buttons, icon, std::nullopt);
    }
    virtual void showMessage(const std::string& title, const std::string& text,
                             PromptIcon icon) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title,
                                                    const std::string& initialFolder) = 0;
    // The short sound that answers a refused key or command.
    virtual void beep() {}
};

}  // namespace vexlo
