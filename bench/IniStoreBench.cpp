// Saving a large menu must cost about one read and one write of the file. These benchmarks
// compare replacing the [user] section of a 1 MB wincmd.ini in one batch with the floor: reading
// the same bytes and writing them back through the same atomic replace.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/config/IniStore.h"
#include "platform/Platform.h"

namespace {

using namespace vexlo;

struct MenuEntry {
    std::string key;
    std::string value;
};

// The keys of a Start menu of `items` entries, with submenus and separators.
std::vector<MenuEntry> MenuEntries(int items) {
    std::vector<MenuEntry> entries;
    for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        if (i % 50 == 1) {
            entries.push_back({"menu" + n, "-Submenu " + n});
            continue;
        }
        if (i % 50 == 0) {
            entries.push_back({"menu" + n, "--"});
            continue;
        }
        if (i % 10 == 0) {
            entries.push_back({"menu" + n, "-"});
            continue;
        }
        entries.push_back({"menu" + n, "&Program number " + n});
        entries.push_back({"cmd" + n, "\"%COMMANDER_PATH%\\Tools\\program " + n + ".exe\""});
        entries.push_back({"param" + n, "%P%N /s"});
        entries.push_back({"path" + n, "%COMMANDER_PATH%\\Tools"});
    }
    return entries;
}

// About 1 MB: settings, a [DirMenu], the [user] section of `items` entries, and history.
std::string WincmdIni(int items) {
    std::string text = "[Configuration]\r\nInstallDir=C:\\totalcmd\r\nLanguageIni=WCMD_DEU.LNG\r\n";
    for (int i = 0; i < 200; ++i) {
        text += "Setting" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
    }
    text += "\r\n[DirMenu]\r\n";
    for (int i = 1; i <= 2000; ++i) {
        text += "menu" + std::to_string(i) + "=Folder " + std::to_string(i) + "\r\ncmd" +
                std::to_string(i) + "=cd D:\\Projects\\Folder " + std::to_string(i) + "\r\n";
    }
    text += "\r\n[user]\r\n";
    for (const MenuEntry& entry : MenuEntries(items)) {
        text += entry.key + "=" + entry.value + "\r\n";
    }
    text += "\r\n";
    for (int section = 0; text.size() < (1u << 20); ++section) {
        text += "[History" + std::to_string(section) + "]\r\n";
        for (int i = 0; i < 40; ++i) {
            text += std::to_string(i) + "=C:\\Users\\someone\\Documents\\Folder " +
                    std::to_string(section * 40 + i) + "\\\r\n";
        }
        text += "\r\n";
    }
    return text;
}

class BenchFile {
public:
    explicit BenchFile(int items)
        : path_((std::filesystem::temp_directory_path() / "vexlo-bench-wincmd.ini").string()) {
        bytes_ = WincmdIni(items);
        reset();
    }
    ~BenchFile() { std::filesystem::remove(path_); }
    void reset() const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes_; }
    const std::string& path() const { return path_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string path_;
    std::string bytes_;
};

// Reads the file and writes its bytes back through the store's atomic replace.
void Floor(FileSystem& files, const std::string& path) {
    std::string bytes;
    files.readFile(path, bytes, nullptr);
    files.replaceFile(path, bytes, nullptr);
}

// The store lives as long as the editor does; a save uses the one that read the file.
void ReplaceUserSection(IniStore& store, const std::string& path,
                        const std::vector<MenuEntry>& entries, bool batched) {
    if (batched) {
        store.beginBatch();
    }
    store.apply(path, {IniEditKind::DeleteSection, "user", "", ""});
    for (const MenuEntry& entry : entries) {
        store.apply(path, {IniEditKind::SetValue, "user", entry.key, entry.value});
    }
    if (batched) {
        store.endBatch();
    }
    if (store.lastFailed()) {
        throw std::runtime_error(store.lastError());
    }
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Parse(benchmark::State& state) {
    const std::string bytes = WincmdIni(2000);
    for (auto _ : state) {
        IniFile file = IniFile::Parse(bytes, CodePage::Windows1252());
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_FloorReadAndReplace(benchmark::State& state) {
    const auto platform = CreateHostPlatform();
    const BenchFile file(2000);
    for (auto _ : state) {
        Floor(platform->files(), file.path());
    }
}
BENCHMARK(BM_FloorReadAndReplace)->Unit(benchmark::kMillisecond);

// The [user] section replaced in one batch; "floor_ms" and "x_floor" give the floor measured in
// the same run and this benchmark's time as a multiple of it.
void BM_ReplaceUserSectionBatched(benchmark::State& state) {
    const auto platform = CreateHostPlatform();
    const int items = static_cast<int>(state.range(0));
    const BenchFile file(items);
    const auto entries = MenuEntries(items);
    IniStore store(platform->files(), CodePage::Windows1252());
    double floorSeconds = 0;
    double replaceSeconds = 0;
    for (auto _ : state) {
        // The floor below rewrites the file, so every save reads and parses it again.
        auto start = std::chrono::steady_clock::now();
        ReplaceUserSection(store, file.path(), entries, true);
        replaceSeconds += Seconds(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        Floor(platform->files(), file.path());
        floorSeconds += Seconds(start);
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = floorSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["x_floor"] = replaceSeconds / floorSeconds;
}
BENCHMARK(BM_ReplaceUserSectionBatched)->Arg(2000)->Arg(200)->Unit(benchmark::kMillisecond);

// The same without a batch: every write reaches the disk at once.
void BM_ReplaceUserSectionUnbatched(benchmark::State& state) {
    const auto platform = CreateHostPlatform();
    const int items = static_cast<int>(state.range(0));
    const BenchFile file(items);
    const auto entries = MenuEntries(items);
    IniStore store(platform->files(), CodePage::Windows1252());
    for (auto _ : state) {
        ReplaceUserSection(store, file.path(), entries, false);
    }
    state.counters["writes"] = static_cast<double>(entries.size() + 1);
}
BENCHMARK(BM_ReplaceUserSectionUnbatched)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
