#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

#include "core/Version.h"
#include "core/config/AbsentMarker.h"
#include "core/config/Session.h"
#include "core/editor/CommandLine.h"
#include "core/editor/ProgramMode.h"
#include "gui/app/frmMain.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto platform = vexlo::CreateHostPlatform();
    vexlo::InitAbsentMarker(platform->host().randomSeed());
    // Before the settings are known "%Commander_Path%" expands to nothing, as it should.
    vexlo::PathNotation notation(platform->environment());
    const vexlo::CommandLineRequest request = vexlo::ParseCommandLine(
        args, [&](const std::string& path) { return notation.ExpandPath(path); },
        [&](const std::string& path) { return platform->paths().toTcPath(path); });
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(vexlo::kProgramName));
    QApplication::setApplicationVersion(QString::fromUtf8(vexlo::kVersion));
    const std::string settingsFile =
        request.settingsFile ? platform->paths().toTcPath(*request.settingsFile) : std::string();
    vexlo::Session session(*platform, settingsFile);
    const vexlo::ProgramMode mode = request.mode.value_or(vexlo::StoredProgramMode(session));
    vexlo::SetUpMode(session, mode, request.modeSwitchingAvailable);
    if (request.file) {
        session.currentFile = *request.file;
    }

    vexlo::gui::frmMain window;
    window.setWindowTitle(QString::fromUtf8(vexlo::DescribeMode(mode).titlePrefix).trimmed());
    window.show();
    return QApplication::exec();
}
