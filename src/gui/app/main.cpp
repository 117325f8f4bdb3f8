/*
 * Reads the command line before any Qt application object exists, answering a parse error, help or
 * version on the standard streams with exit codes 2, 0 and 0. Only after that are the application
 * and the main window created. The host platform and the prompts come first: the prompts get the
 * platform's paths at once, and the window as their owner once it is built. Building the window
 * runs under RunGuarded, and a failure there ends the program with 1. A screenshot request adds a
 * single-shot timer that grabs the window, or one options page, and then leaves the event loop.
 */
#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/Version.h"
#include "core/editor/CommandLine.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathNotation.h"
#include "gui/app/GuardedApplication.h"
#include "gui/app/frmMain.h"
#include "gui/options/frmOptions.h"
#include "gui/ui/QtPrompts.h"

namespace {

// A path given on the command line, relative to the current folder.
std::string Absolute(const std::string& path) {
    // The error_code overload does not throw. On failure it gives an empty path, and the text is
    // then returned as given. For example, "a/../b.ini" in /home/x becomes "/home/x/b.ini".
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    vexlo::gui::QtPrompts prompts;
    const auto platform = vexlo::CreateHostPlatform(&prompts);
    prompts.setPaths(&platform->paths());
    vexlo::InitAbsentMarker(platform->host().randomSeed());
    // Before the settings are known "%Commander_Path%" expands to nothing, as it should.
    vexlo::PathNotation notation(platform->environment());
    // ParseCommandLine gets two path hooks. One expands the notation's variables. The other makes
    // a path absolute against the current folder and then converts it with the platform's paths.
    vexlo::CommandLineRequest request = vexlo::ParseCommandLine(
        args, [&](const std::string& path) { return notation.ExpandPath(path); },
        [&](const std::string& path) { return platform->paths().toTcPath(Absolute(path)); });
    // The settings file is only made absolute; it does not go through toTcPath like the other
    // command-line paths.
    if (request.settingsFile) {
        request.settingsFile = Absolute(*request.settingsFile);
    }
    if (!request.error.empty()) {
        std::cerr << "vexlo-tc-editors: " << request.error << '\n';
        return 2;
    }
    if (request.help) {
        std::cout << vexlo::CommandLineUsage("vexlo-tc-editors");
        return 0;
    }
    if (request.version) {
        std::cout << vexlo::kProgramName << ' ' << vexlo::kVersion << '\n';
        return 0;
    }

    // The application is created only here, so an error, help or version request ends before any
    // application object is made.
    vexlo::gui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(vexlo::kProgramName));
    QApplication::setApplicationVersion(QString::fromUtf8(vexlo::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vexlo.tceditors"));
    std::unique_ptr<vexlo::gui::frmMain> window;
    // Window construction runs under RunGuarded with no parent widget; if it reports failure,
    // window may be unset and the program exits with 1.
    if (!vexlo::gui::RunGuarded(
            nullptr, [&] { window = std::make_unique<vexlo::gui::frmMain>(*platform, request); })) {
        return 1;
    }
    // From here on, prompts are owned by the main window.
    prompts.setOwner(window.get());
    // Links on slow drives are looked at in the background, with platform objects of its own.
    window->workspace().setLinkCheckPlatform([] { return vexlo::CreateHostPlatform(); });
    window->show();
    if (request.screenshot) {
        // After the first read: the window as a user first sees it.
        QTimer::singleShot(0, window.get(), [&window, &request] {
            window->activateFirstTime();
            // Pending events run so that the first activation is drawn before the grab.
            QCoreApplication::processEvents();
            const QString file = QString::fromStdString(*request.screenshot);
            std::unique_ptr<vexlo::gui::frmOptions> options;
            if (request.screenshotOptionsPage) {
                options = window->makeOptionsDialog();
                options->showPage(*request.screenshotOptionsPage);
                options->show();
                QCoreApplication::processEvents();
            }
            // If an options page was requested, its dialog is grabbed instead of the main window.
            QWidget* shown = options ? static_cast<QWidget*>(options.get()) : window.get();
            const bool saved = shown->grab().save(file, "PNG");
            if (!saved) {
                std::cerr << "vexlo-tc-editors: " << *request.screenshot << ": cannot be written\n";
            }
            // The event loop ends with 0 when the PNG was written and 1 otherwise, so exec returns
            // that code.
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
