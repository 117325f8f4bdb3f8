// From start to a shown tree with files' own icons against the same without them: the Start
// menu of 2000 entries, each starting a program of its own. The icons are read in the
// background after the tree is shown, so the goal is a ratio near 1.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "BenchFiles.h"
#include "gui/app/frmMain.h"
#include "gui/ui/TreePictures.h"
#include "support/IconImages.h"

namespace {

using namespace vexlo;
using bench::Seconds;
namespace fs = std::filesystem;

constexpr int kItems = 2000;

struct IconBenchSetup {
    IconBenchSetup() : folder(bench::ScratchFolder("icon")) {
        fs::create_directories(folder / "prog");
        fs::create_directories(folder / "tc" / "Tools");
        // Every program of the menu, each with an icon of its own.
        std::string picture(40 + 32 * 32 * 4 + 128, '\0');
        const std::string program =
            test::BuildPe({test::IconGroupSpec{1, "", {test::IconPicture{32, 32, 32, picture}}}})
                .bytes;
        for (const bench::MenuEntry& entry : bench::MenuEntries(kItems)) {
            if (entry.key.starts_with("cmd")) {
                const std::string name = "program " + entry.key.substr(3) + ".exe";
                std::ofstream(folder / "tc" / "Tools" / name, std::ios::binary) << program;
            }
        }
        HostPlatformOptions options;
        options.winePrefix = "";
        options.configHome = (folder / "config").string();
        options.programFolder = (folder / "prog").string();
        platform = CreateHostPlatform(nullptr, options);
        qputenv("COMMANDER_PATH",
                QByteArray::fromStdString(platform->paths().toTcPath((folder / "tc").string())));
        file = std::make_unique<bench::BenchFile>(kItems, (folder / "tc" / "wincmd.ini").string());
        request.mode = ProgramMode::StartMenu;
        request.file = platform->paths().toTcPath(file->path());
    }
    ~IconBenchSetup() {
        qunsetenv("COMMANDER_PATH");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void showFileIcons(bool on) const {
        std::ofstream(folder / "prog" / "vexlo tc editors.ini", std::ios::binary | std::ios::trunc)
            << "[StartMenuEditor]\r\nShowFileIcon=" << (on ? 1 : 0) << "\r\n";
    }

    fs::path folder;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<bench::BenchFile> file;
    CommandLineRequest request;
};

// Opens the window on the menu; the time to a shown tree, and with icons until the last one
// is there.
double OpenOnce(const IconBenchSetup& setup, double* allIcons) {
    const auto start = std::chrono::steady_clock::now();
    gui::frmMain window(*setup.platform, setup.request);
    window.show();
    window.activateFirstTime();
    // Shown: the tree painted once. What the window does after that (the icons) is not.
    window.treeView()->viewport()->repaint();
    benchmark::DoNotOptimize(window.treeView()->model()->rowCount());
    const double shown = Seconds(start);
    if (allIcons != nullptr) {
        while (window.pictures().loading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        *allIcons += Seconds(start);
    }
    return shown;
}

void BM_ShownTreeWithFileIcons(benchmark::State& state) {
    IconBenchSetup setup;
    double on = 0;
    double off = 0;
    double allIcons = 0;
    // The first window of the process pays for loading styles and fonts: not counted. The two
    // then take turns at going first.
    setup.showFileIcons(false);
    OpenOnce(setup, nullptr);
    bool iconsFirst = true;
    for (auto _ : state) {
        for (const bool icons : {iconsFirst, !iconsFirst}) {
            setup.showFileIcons(icons);
            if (icons) {
                on += OpenOnce(setup, &allIcons);
            } else {
                state.PauseTiming();
                off += OpenOnce(setup, nullptr);
                state.ResumeTiming();
            }
        }
        iconsFirst = !iconsFirst;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["icons_off_ms"] = off * 1000 / runs;
    state.counters["all_icons_ms"] = allIcons * 1000 / runs;
    state.counters["x_icons_off"] = on / off;
}
BENCHMARK(BM_ShownTreeWithFileIcons)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
