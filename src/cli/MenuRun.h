#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ProgramMode.h"
#include "core/editor/Workspace.h"
#include "core/ini/AbsentMarker.h"
#include "platform/Platform.h"

// What the menu and command listings of the command-line tool share: a platform that never
// asks, and a workspace reading one settings file.
namespace vexlo::cli {

inline const char* const kPrefix = "vexlo-tc-cli: ";

// Answers every question with No (Cancel where No is not offered), chooses no file and keeps
// what was shown, so a command never waits for a person.
class NonAskingPrompts : public UserPrompts {
public:
    struct Message {
        std::string text;
        PromptIcon icon;
    };

    using UserPrompts::ask;
    PromptAnswer ask(const std::string& /*title*/, const std::string& text, PromptButtons buttons,
                     PromptIcon /*icon*/, std::optional<PromptAnswer> /*defaultAnswer*/) override {
        questions.push_back(text);
        switch (buttons) {
            case PromptButtons::Ok:
                return PromptAnswer::Ok;
            case PromptButtons::OkCancel:
                return PromptAnswer::Cancel;
            case PromptButtons::YesNo:
            case PromptButtons::YesNoCancel:
                break;
        }
        return PromptAnswer::No;
    }
    void showMessage(const std::string& /*title*/, const std::string& text,
                     PromptIcon icon) override {
        messages.push_back({text, icon});
    }
    std::optional<std::string> chooseFile(const FileDialogRequest& /*request*/) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string& /*title*/,
                                            const std::string& /*initialFolder*/) override {
        return std::nullopt;
    }

    std::vector<std::string> questions;
    std::vector<Message> messages;
};

// Sees whether Total Commander runs, but never closes or starts it: a save that would close it
// meets a Total Commander that stays.
class WatchingTcProcess : public TcProcess {
public:
    explicit WatchingTcProcess(TcProcess& base) : base_(base) {}

    std::vector<RunningTc> running() override { return base_.running(); }
    TcCloseResult close(std::chrono::milliseconds, const std::function<void()>&) override {
        return base_.running().empty() ? TcCloseResult::NotRunning : TcCloseResult::TimedOut;
    }
    bool start(const std::string&, const std::vector<std::string>&, std::string& error) override {
        error = "the command-line tool starts no program";
        return false;
    }
    void pause(std::chrono::milliseconds, const std::function<void()>&) override {}

private:
    TcProcess& base_;
};

// The caller's platform, with the prompts above in place of its own.
class NonAskingPlatform : public Platform {
public:
    NonAskingPlatform(Platform& base, UserPrompts& prompts)
        : base_(base), prompts_(prompts), tc_(base.tc()) {}

    FileSystem& files() override { return base_.files(); }
    CodePages& codePages() override { return base_.codePages(); }
    Environment& environment() override { return base_.environment(); }
    PathMap& paths() override { return base_.paths(); }
    Registry& registry() override { return base_.registry(); }
    HostInfo& host() override { return base_.host(); }
    UserPrompts& prompts() override { return prompts_; }
    TcProcess& tc() override { return tc_; }

private:
    Platform& base_;
    UserPrompts& prompts_;
    WatchingTcProcess tc_;
};

// A message on one line: each run of line breaks becomes one blank.
std::string OneLine(std::string_view text);

// Everything a command works on: the session in the chosen mode and the document read from
// the file.
class MenuRun {
public:
    MenuRun(Platform& platform, const std::string& settingsFile, std::optional<ProgramMode> mode);

    // Reads the document of a settings file (a host path; empty: the file Total Commander
    // uses). False, with the reason, when there is no such file; a restricted menu is false
    // with the message kept among the errors.
    bool read(const std::string& hostFile, std::string& error);

    Session& session() { return workspace_.session(); }
    Workspace& workspace() { return workspace_; }
    MenuDocument& document() { return workspace_.document(); }
    const FileMemory& files() const { return workspace_.files(); }
    DocumentContext& context() { return workspace_.context(); }
    ProgramMode mode() const { return workspace_.mode().mode; }
    const NonAskingPrompts& prompts() const { return prompts_; }

    // The field of a node's record; the absent marker when the node has none.
    std::string field(const MenuNode& node, std::string MenuItemRecord::*member) {
        MenuDocument& document = workspace_.document();
        return document.hasRecord(node) ? document.recordOf(node).*member : AbsentMarker();
    }

    // Prints the error and warning messages shown so far, one line each.
    void reportMessages(std::ostream& err) const {
        for (const NonAskingPrompts::Message& message : prompts_.messages) {
            if (message.icon == PromptIcon::Error || message.icon == PromptIcon::Warning) {
                err << kPrefix << OneLine(message.text) << '\n';
            }
        }
    }

private:
    NonAskingPrompts prompts_;
    NonAskingPlatform platform_;
    Workspace workspace_;
};

}  // namespace vexlo::cli
