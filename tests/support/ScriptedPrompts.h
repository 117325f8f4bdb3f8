#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserPrompts.h"

namespace vexlo::test {

// Prompts answered from a queue. Each prompt is recorded, so a test can check which appeared.
// A question with no queued answer is a test failure and is answered with Cancel.
class ScriptedPrompts : public UserPrompts {
public:
    struct Shown {
        std::string kind;  // "ask", "message", "file", "folder"
        std::string title;
        std::string text;
        PromptIcon icon = PromptIcon::None;
        bool duringProgress = false;  // shown while the watched progress ran
        std::optional<PromptAnswer> defaultAnswer = std::nullopt;  // of a question
    };

    // A flag that is set while a progress runs (see CountingProgress::running).
    void watchProgress(const bool* running) { progressRunning_ = running; }

    void queueAnswer(PromptAnswer answer) { answers_.push_back(answer); }
    void queueChoice(std::optional<std::string> path) { choices_.push_back(std::move(path)); }

    const std::vector<Shown>& shown() const { return shown_; }
    // Every file dialog asked for, in order.
    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    bool allAnswersUsed() const { return answers_.empty() && choices_.empty(); }
    int beeps() const { return beeps_; }

    using UserPrompts::ask;
    PromptAnswer ask(const std::string& title, const std::string& text, PromptButtons buttons,
                     PromptIcon icon, std::optional<PromptAnswer> defaultAnswer) override;
    void showMessage(const std::string& title, const std::string& text, PromptIcon icon) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& initialFolder) override;
    void beep() override { ++beeps_; }

private:
    std::deque<PromptAnswer> answers_;
    std::deque<std::optional<std::string>> choices_;
    std::vector<Shown> shown_;
    std::vector<FileDialogRequest> requests_;
    const bool* progressRunning_ = nullptr;
    int beeps_ = 0;
};

}  // namespace vexlo::test
