// Reading and saving a Start menu of 2000 entries in a 1 MB wincmd.ini, each compared with its
// floor measured in the same run. A read classifies every item, which looks at the program it
// names (the programs exist): its floor is reading and parsing the file plus one status call per
// distinct program. A save's floor is reading the same bytes and writing them back through the
// same atomic replace.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchFiles.h"
#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/editor/Workspace.h"
#include "core/files/DocumentCommands.h"
#include "core/ini/IniFile.h"
#include "core/text/CodePage.h"
#include "platform/Platform.h"

namespace {

using namespace vexlo;
using namespace vexlo::bench;

namespace fs = std::filesystem;

constexpr int kItems = 2000;

// Total Commander's folder with wincmd.ini, a Usercmd.ini of as many commands as the Start menu
// has entries, and the programs they name; the program's own settings naming that folder, and a
// session in `mode`.
class MenuBenchSetup {
public:
    explicit MenuBenchSetup(ProgramMode mode = ProgramMode::StartMenu)
        : folder_(bench::ScratchFolder("menu")),
          platform_(MakePlatform(folder_)),
          file_(kItems, (folder_ / "tc" / "wincmd.ini").string()) {
        std::ofstream usercmd(folder_ / "tc" / "Usercmd.ini", std::ios::binary);
        for (int i = 1; i <= kItems; ++i) {
            const std::string n = std::to_string(i);
            std::ofstream(folder_ / "tc" / "Tools" / ("program " + n + ".exe"));
            usercmd << "[em_program_" << n << "]\r\ncmd=%COMMANDER_PATH%\\Tools\\program " << n
                    << ".exe\r\nparam=%P%N\r\nmenu=Program " << n << "\r\n; mine\r\n\r\n";
        }
        const std::string tcFolder = platform_->paths().toTcPath((folder_ / "tc").string());
        std::ofstream(folder_ / "prog" / kSettingsFileName, std::ios::binary)
            << "[Common]\r\nTCInstallDir=" << tcFolder << "\r\n";
        workspace_ = std::make_unique<Workspace>(*platform_);
        workspace_->setUpMode(mode, true);
        workspace_->session().currentFile = platform_->paths().toTcPath(file_.path());
    }
    ~MenuBenchSetup() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The document, read from the file.
    MenuDocument& read() {
        workspace_->read();
        return workspace_->document();
    }
    // Lets go of what the last read built, so that the next read does not pay for it.
    void release() { workspace_->document().clear({}); }

    SaveResult save() {
        workspace_->document().SetDocumentChanged(true);
        return workspace_->save();
    }

    // The floor of a save, timed: on a copy of the file in the same folder, so that the next
    // save finds the file as the last one left it, or on the file itself, which the next save
    // then finds written again by another program (and reads anew).
    double floorSeconds(bool onTheFile) {
        const fs::path copy = folder_ / "tc" / "floor.ini";
        if (!onTheFile && !fs::exists(copy)) {
            fs::copy_file(file_.path(), copy);
        }
        const auto start = std::chrono::steady_clock::now();
        Floor(platform_->files(), onTheFile ? file_.path() : copy.string());
        return Seconds(start);
    }

    // The floor of a read, timed: the file read and parsed down to the menu's lines, and the
    // status of every distinct program the menu names.
    double readFloorSeconds() {
        const auto start = std::chrono::steady_clock::now();
        std::string bytes;
        platform_->files().readFile(file_.path(), bytes, nullptr);
        const IniFile file = IniFile::Parse(std::move(bytes), CodePage::Windows1252());
        std::size_t found = file.sectionEntries("user").size();
        for (int i = 1; i <= kItems; ++i) {
            if (i % 50 <= 1 || i % 10 == 0) {
                continue;  // a submenu, its end or a separator (see MenuEntries)
            }
            found +=
                platform_->files()
                    .status((folder_ / "tc" / "Tools" / ("program " + std::to_string(i) + ".exe"))
                                .string())
                    .exists;
        }
        benchmark::DoNotOptimize(found);
        return Seconds(start);
    }

private:
    // Also makes the folders, before the file is written.
    static std::unique_ptr<Platform> MakePlatform(const fs::path& folder) {
        fs::create_directories(folder / "prog");
        fs::create_directories(folder / "tc" / "Tools");
        fs::create_directories(folder / "tc" / "Language");  // where the companion file goes
        HostPlatformOptions options;
        options.winePrefix = "";
        options.configHome = (folder / "config").string();
        options.programFolder = (folder / "prog").string();
        return CreateHostPlatform(nullptr, options);
    }

    fs::path folder_;
    std::unique_ptr<Platform> platform_;
    BenchFile file_;
    std::unique_ptr<Workspace> workspace_;
};

// Reading the menu.
void BM_ReadStartMenu(benchmark::State& state) {
    MenuBenchSetup setup;
    double floorSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const MenuDocument& document = setup.read();
        readSeconds += Seconds(start);
        state.PauseTiming();
        if (document.root().children.empty()) {
            state.SkipWithError("nothing was read");
            break;
        }
        setup.release();
        floorSeconds += setup.readFloorSeconds();
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = floorSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["x_floor"] = readSeconds / floorSeconds;
}
BENCHMARK(BM_ReadStartMenu)->Unit(benchmark::kMillisecond);

// File Save of the menu as read: unchanged (the store finds the same bytes and writes
// nothing), or with one parameter of a middle item changed each time (the file is replaced);
// also with the file written again between saves.
void SaveStartMenu(benchmark::State& state, bool changeOne, bool fileRewritten) {
    MenuBenchSetup setup;
    MenuDocument& document = setup.read();
    std::string* param = nullptr;
    document.forEachNode([&](MenuNode& node) {
        if (param == nullptr && node.isItem() && document.hasRecord(node) &&
            document.recordOf(node).Title == "&Program number 1003") {
            param = &document.recordOf(node).Param;
        }
    });
    if (changeOne && param == nullptr) {
        state.SkipWithError("no item to change");
        return;
    }
    double floorSeconds = 0;
    double saveSeconds = 0;
    for (auto _ : state) {
        if (changeOne) {
            *param = *param == "/a" ? "/b" : "/a";
        }
        const auto start = std::chrono::steady_clock::now();
        const SaveResult result = setup.save();
        saveSeconds += Seconds(start);
        state.PauseTiming();
        if (result != SaveResult::Saved) {
            state.SkipWithError("the save failed");
            break;
        }
        floorSeconds += setup.floorSeconds(fileRewritten);
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = floorSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["x_floor"] = saveSeconds / floorSeconds;
}
BENCHMARK_CAPTURE(SaveStartMenu, Unchanged, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveStartMenu, OneChanged, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveStartMenu, UnchangedFileRewritten, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveStartMenu, OneChangedFileRewritten, true, true)
    ->Unit(benchmark::kMillisecond);

// The same for the extended commands: reading Usercmd.ini, and saving it unchanged (the floor is
// still that of wincmd.ini, a file of the same order of size).
void BM_ReadExtendedCommands(benchmark::State& state) {
    MenuBenchSetup setup(ProgramMode::ExtendedCommands);
    for (auto _ : state) {
        const MenuDocument& document = setup.read();
        if (document.root().firstChild()->children.size() != kItems) {
            state.SkipWithError("the commands were not read");
            break;
        }
        state.PauseTiming();
        setup.release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadExtendedCommands)->Unit(benchmark::kMillisecond);

void BM_SaveExtendedCommands(benchmark::State& state) {
    MenuBenchSetup setup(ProgramMode::ExtendedCommands);
    setup.read();
    for (auto _ : state) {
        if (setup.save() != SaveResult::Saved) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveExtendedCommands)->Unit(benchmark::kMillisecond);

// Saving after a value of the middle command changed: its section is written anew, every other
// section is copied as it is.
void BM_SaveExtendedCommandsOneChanged(benchmark::State& state) {
    MenuBenchSetup setup(ProgramMode::ExtendedCommands);
    MenuDocument& document = setup.read();
    const MenuNode& command =
        *document.root().firstChild()->children.at(static_cast<std::size_t>(kItems / 2));
    std::string& param = document.recordOf(command).Param;
    for (auto _ : state) {
        param = param == "%P%N" ? "%P" : "%P%N";
        if (setup.save() != SaveResult::Saved) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveExtendedCommandsOneChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
