/*
 * Records every prompt in shown_ and answers it from the queues the test filled: questions take
 * answers_ in order, while file and folder dialogs share choices_. An empty queue adds a non-fatal
 * gtest failure and returns Cancel or no path, so the code under test keeps running but the test
 * still fails.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace vexlo::test {

PromptAnswer ScriptedPrompts::ask(const std::string& title, const std::string& text,
                                  PromptButtons /*buttons*/, PromptIcon icon,
                                  std::optional<PromptAnswer> defaultAnswer) {
    // duringProgress is true only when watchProgress gave a flag and that flag is set at this
    // moment.
    shown_.push_back(
        {"ask", title, text, icon, progressRunning_ && *progressRunning_, defaultAnswer});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return PromptAnswer::Cancel;
    }
    const PromptAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedPrompts::showMessage(const std::string& title, const std::string& text,
                                  PromptIcon icon) {
    shown_.push_back({"message", title, text, icon, progressRunning_ && *progressRunning_});
}

std::optional<std::string> ScriptedPrompts::chooseFile(const FileDialogRequest& request) {
    // The filter goes in the text field, and the whole request is also kept for requests().
    shown_.push_back({"file", request.title, request.filter, PromptIcon::None});
    requests_.push_back(request);
    if (choices_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title;
        return std::nullopt;
    }
    auto choice = choices_.front();
    choices_.pop_front();
    return choice;
}

std::optional<std::string> ScriptedPrompts::chooseFolder(const std::string& title,
                                                         const std::string& initialFolder) {
    // This draws on the same queue as chooseFile, so choices must be queued in the order the
    // dialogs appear.
    shown_.push_back({"folder", title, initialFolder, PromptIcon::None});
    if (choices_.empty()) {
        ADD_FAILURE() << "unexpected folder dialog: " << title;
        return std::nullopt;
    }
    auto choice = choices_.front();
    choices_.pop_front();
    return choice;
}

}  // namespace vexlo::test
