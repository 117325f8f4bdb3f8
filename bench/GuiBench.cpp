// From start to a shown tree: the main window opening a Start menu of 2000 entries, against
// the core reading the same menu alone.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTreeView>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "BenchFiles.h"
#include "core/config/Locations.h"
#include "core/editor/Workspace.h"
#include "core/files/DocumentCommands.h"
#include "gui/app/frmMain.h"

namespace {

using namespace vexlo;
using bench::BenchFile;
using bench::Seconds;
namespace fs = std::filesystem;

// Yields 40 submenus, 40 submenu ends, 160 separators and 1760 program items: (i % 10 == 0 gives
// 200, less the 40 that i % 50 == 0 takes).
constexpr int kItems = 2000;

struct GuiBenchSetup {
    // Sets up a scratch folder with prog and tc/Tools, and a platform whose config and program
    // folders lie inside it. The wincmd.ini goes into tc, and the request opens it in Start menu
    // mode.
    GuiBenchSetup() : folder(bench::ScratchFolder("gui")) {
        fs::create_directories(folder / "prog");
        fs::create_directories(folder / "tc" / "Tools");
        HostPlatformOptions options;
        options.winePrefix = "";
        options.configHome = (folder / "config").string();
        options.programFolder = (folder / "prog").string();
        platform = CreateHostPlatform(nullptr, options);
        file = std::make_unique<BenchFile>(kItems, (folder / "tc" / "wincmd.ini").string());
        request.mode = ProgramMode::StartMenu;
        // Needs both the platform and the written file, so it comes last.
        request.file = platform->paths().toTcPath(file->path());
    }
    ~GuiBenchSetup() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<BenchFile> file;
    CommandLineRequest request;
};

void BM_StartToShownTree(benchmark::State& state) {
    GuiBenchSetup setup;
    double windowSeconds = 0;
    double coreSeconds = 0;
    {
        // The first window of the process pays for loading styles and fonts: not counted.
        gui::frmMain window(*setup.platform, setup.request);
        window.show();
        window.activateFirstTime();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            gui::frmMain window(*setup.platform, setup.request);
            window.show();
            window.activateFirstTime();
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(window.treeView()->model()->rowCount());
            windowSeconds += Seconds(start);
            // Paused inside the block, so the window's destruction counts neither in windowSeconds
            // nor in the benchmark's own time.
            state.PauseTiming();
        }
        // The core's read alone, with the same settings.
        Workspace workspace(*setup.platform);
        workspace.setUpMode(ProgramMode::StartMenu, true);
        workspace.session().currentFile = *setup.request.file;
        start = std::chrono::steady_clock::now();
        workspace.read();
        coreSeconds += Seconds(start);
        state.ResumeTiming();
    }
    state.counters["core_read_ms"] = coreSeconds * 1000 / static_cast<double>(state.iterations());
    // The ratio of the summed times equals the ratio of the means, because both sums run over the
    // same iterations.
    state.counters["x_core_read"] = windowSeconds / coreSeconds;
}
BENCHMARK(BM_StartToShownTree)->Unit(benchmark::kMillisecond)->Iterations(30);

// Editing the big menu in the window: one menu command and its undo, again and again.
void EditAndUndo(benchmark::State& state, const char* entry) {
    // The window is opened once, and each round triggers the action found by its object name, then
    // undoes it.
    GuiBenchSetup setup;
    gui::frmMain window(*setup.platform, setup.request);
    window.show();
    window.activateFirstTime();
    QCoreApplication::processEvents();
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(entry));
    for (auto _ : state) {
        action->trigger();
        window.undoStack().undo();
        // Lets queued events run inside the timed span, so work the command posts is counted.
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(EditAndUndo, SortAllMenus, "mnuEditSortAllMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(EditAndUndo, AddCommand, "mnuEditAddCommand")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform when none is set, so the benchmarks can run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Created before any benchmark runs, because each one builds a window.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
