#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/editor/CommandLine.h"
#include "gui/app/frmMain.h"
#include "platform/Platform.h"
#include "support/FakeTcProcess.h"

namespace vexlo::gui::test {

// Answers from a queue; every question asked and every beep is recorded.
class QueuedPrompts : public UserPrompts {
public:
    std::deque<PromptAnswer> answers;
    std::deque<std::optional<std::string>> choices;
    std::vector<std::string> asked;
    std::vector<std::optional<PromptAnswer>> defaults;  // the default button of each question
    std::vector<std::string> startFolders;              // of the file and folder dialogs
    int beeps = 0;

    using UserPrompts::ask;
    PromptAnswer ask(const std::string&, const std::string& text, PromptButtons, PromptIcon,
                     std::optional<PromptAnswer> defaultAnswer) override {
        asked.push_back(text);
        defaults.push_back(defaultAnswer);
        if (answers.empty()) {
            return PromptAnswer::Cancel;
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const std::string&, const std::string& text, PromptIcon) override {
        asked.push_back(text);
    }
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override {
        startFolders.push_back(request.initialFolder);
        if (choices.empty()) {
            return std::nullopt;
        }
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }
    std::optional<std::string> chooseFolder(const std::string&,
                                            const std::string& initialFolder) override {
        FileDialogRequest request;
        request.initialFolder = initialFolder;
        return chooseFile(request);
    }
    void beep() override { ++beeps; }
};

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// The index of a node by its rows below the root.
inline QModelIndex At(const QAbstractItemModel* model, std::initializer_list<int> rows) {
    QModelIndex index = model->index(0, 0);
    for (int row : rows) {
        index = model->index(row, 0, index);
    }
    return index;
}

// Shows a window and makes it the one that takes keys. Waits for it to be on screen, never for
// a window manager to activate it: the virtual X server of the tests runs none.
inline bool ShowForInput(QWidget* window) {
    window->show();
    window->activateWindow();
    const bool exposed = QTest::qWaitForWindowExposed(window);
    QApplication::setActiveWindow(window);
    return exposed;
}

// A clean machine for one test: a temporary folder that holds the settings and the files to
// edit, prompts answered from queues, and the host platform without a Wine prefix, with a
// Total Commander that tests start and stop.
class WindowFixture {
public:
    WindowFixture() {
        folder = std::make_unique<QTemporaryDir>();
        HostPlatformOptions options;
        options.winePrefix = "";
        options.configHome = (folder->path() + "/config").toStdString();
        options.programFolder = folder->path().toStdString();
        options.tempFolder = folder->path().toStdString();
        options.tcProcess = &tc;
        platform = CreateHostPlatform(&prompts, options);
        wincmd = folder->path() + "/wincmd.ini";
    }

    std::unique_ptr<frmMain> open(const std::vector<std::string>& args) {
        const CommandLineRequest request = ParseCommandLine(
            args, [](const std::string& path) { return path; },
            [this](const std::string& path) { return platform->paths().toTcPath(path); });
        auto window = std::make_unique<frmMain>(*platform, request);
        window->activateFirstTime();
        return window;
    }
    // A shown, active window on the Start menu of `wincmd`.
    std::unique_ptr<frmMain> openStartMenu() { return openShown({"--start-menu"}); }
    std::unique_ptr<frmMain> openShown(std::vector<std::string> args) {
        args.push_back("--file");
        args.push_back(wincmd.toStdString());
        auto window = open(args);
        [[maybe_unused]] const bool shown = ShowForInput(window.get());
        return window;
    }
    std::string tcPath(const QString& hostPath) {
        return platform->paths().toTcPath(hostPath.toStdString());
    }

    std::unique_ptr<QTemporaryDir> folder;
    QueuedPrompts prompts;
    vexlo::test::FakeTcProcess tc;
    std::unique_ptr<Platform> platform;
    QString wincmd;
};

}  // namespace vexlo::gui::test
