// Loading the command list must cost a small multiple of reading its files, and filtering the
// whole list on a keystroke must stay far below a frame (16 ms). "x_read" gives each time as a
// multiple of reading the command file's bytes, measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFiles.h"
#include "core/commands/CommandList.h"
#include "core/ini/IniEncoding.h"
#include "core/ini/IniFile.h"
#include "platform/Platform.h"

namespace {

using namespace vexlo;
using namespace vexlo::bench;

// A command file as large as the largest stock one: 25 categories of 25 commands.
std::string CommandFile() {
    // Builds 625 command lines: 25 categories of 25, with codes running from 100 to 724 and never
    // repeating, because code keeps counting across categories.
    std::string text;
    int code = 100;
    for (int category = 0; category < 25; ++category) {
        // Each category opens with a header line whose value is 0, followed by its 25 commands.
        text += "[_____Category " + std::to_string(category) + "_____]=0\r\n";
        for (int i = 0; i < 25; ++i, ++code) {
            text += "cm_Command" + std::to_string(code) + "=" + std::to_string(code) +
                    ";Copy the names of the selected files, number " + std::to_string(code) +
                    "\r\n";
        }
        // A blank line separates one category from the next.
        text += "\r\n";
    }
    return text;
}

// 150 extended commands.
std::string UsercmdFile() {
    std::string text;
    // Builds 150 sections, em_command_0 to em_command_149, each with button, cmd, param and menu
    // keys.
    for (int i = 0; i < 150; ++i) {
        text += "[em_command_" + std::to_string(i) +
                "]\r\nbutton=\r\ncmd=notepad.exe\r\nparam=%P%N\r\n"
                "menu=Edit file " +
                std::to_string(i) + "\r\n\r\n";
    }
    return text;
}

// Both files exist on disk only while a Files object lives: the constructor writes them and the
// destructor removes them.
struct Files {
    std::string inc = (std::filesystem::temp_directory_path() / "vexlo-bench.inc").string();
    std::string usercmd =
        (std::filesystem::temp_directory_path() / "vexlo-bench-usercmd.ini").string();
    Files() {
        std::ofstream(inc, std::ios::binary) << CommandFile();
        std::ofstream(usercmd, std::ios::binary) << UsercmdFile();
    }
    ~Files() {
        std::filesystem::remove(inc);
        std::filesystem::remove(usercmd);
    }
};

// Returns the mean time of 20 reads of path. This is the divisor of every x_read counter, so it is
// measured in the same run as the time it scales.
double ReadSeconds(FileSystem& files, const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        std::string bytes;
        files.readFile(path, bytes, nullptr);
        benchmark::DoNotOptimize(bytes);
    }
    return Seconds(start) / 20;
}

// Reads both files inside the timed span, so a load's time includes its own reads. The list is
// cleared first so that each iteration starts from an empty list instead of adding to the records
// of the last one.
void Load(FileSystem& files, const Files& paths, CommandList& list) {
    std::string inc;
    std::string usercmd;
    files.readFile(paths.inc, inc, nullptr);
    files.readFile(paths.usercmd, usercmd, nullptr);
    list.clear();
    list.addCommandFile(DecodeFileText(std::move(inc), *CodePage::Windows1252()));
    const IniFile extended = IniFile::Parse(std::move(usercmd), CodePage::Windows1252());
    list.addExtendedBlock("[____Usercmd.ini____]", &extended);
    // Runs after both sources are added, so it sees every record.
    list.buildCategories();
}

// x_read is the mean load time over the read time, for example 300 µs over 20 µs gives 15.
void BM_LoadCommandList(benchmark::State& state) {
    const auto platform = CreateHostPlatform();
    const Files paths;
    CommandList list;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Load(platform->files(), paths, list);
        seconds += Seconds(start);
    }
    const double read = ReadSeconds(platform->files(), paths.inc);
    // Counts the list left by the last iteration.
    state.counters["records"] = static_cast<double>(list.count());
    state.counters["x_read"] = seconds / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_LoadCommandList)->Unit(benchmark::kMicrosecond);

// One keystroke of the filter: every record tested against the typed words.
void BM_FilterKeystroke(benchmark::State& state) {
    // The list is loaded once, outside the loop, so only the filter pass is timed.
    const auto platform = CreateHostPlatform();
    const Files paths;
    CommandList list;
    Load(platform->files(), paths, list);
    double seconds = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Reset on each pass, so the counter reports one keystroke's matches rather than a sum.
        shown = 0;
        for (const CommandRecord& record : list.records()) {
            shown += ContainsEveryWord(record, "copy names 12") ? 1U : 0U;
        }
        seconds += Seconds(start);
        // Keeps the compiler from dropping the loop, since shown is otherwise read only after the
        // benchmarks.
        benchmark::DoNotOptimize(shown);
    }
    const double read = ReadSeconds(platform->files(), paths.inc);
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["x_read"] = seconds / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
