// Saving a large menu must cost about one read and one write of the file. These benchmarks
// compare replacing the [user] section of a 1 MB wincmd.ini in one batch with the floor: reading
// the same bytes and writing them back through the same atomic replace.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "core/ini/IniStore.h"
#include "platform/Platform.h"

namespace {

using namespace vexlo;
using namespace vexlo::bench;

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
