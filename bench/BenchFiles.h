#pragma once

// The files the benchmarks work on: a wincmd.ini of about 1 MB with a Start menu of a given
// size, and the floor every save is measured against.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

namespace vexlo::bench {

struct MenuEntry {
    std::string key;
    std::string value;
};

// The keys of a Start menu of `items` entries, with submenus and separators.
inline std::vector<MenuEntry> MenuEntries(int items) {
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
inline std::string WincmdIni(int items) {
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
    // The file lies in the temporary folder unless a path is given.
    explicit BenchFile(int items, std::string path = DefaultPath()) : path_(std::move(path)) {
        bytes_ = WincmdIni(items);
        reset();
    }
    ~BenchFile() { std::filesystem::remove(path_); }
    void reset() const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes_; }
    const std::string& path() const { return path_; }
    const std::string& bytes() const { return bytes_; }

private:
    static std::string DefaultPath() {
        return (std::filesystem::temp_directory_path() / "vexlo-bench-wincmd.ini").string();
    }

    std::string path_;
    std::string bytes_;
};

// Reads the file and writes its bytes back through the store's atomic replace.
inline void Floor(FileSystem& files, const std::string& path) {
    std::string bytes;
    files.readFile(path, bytes, nullptr);
    files.replaceFile(path, bytes, nullptr);
}

// A folder of its own under the temporary folder for one benchmark's files (not made yet).
inline std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("vexlo-" + name + "-bench-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

inline double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vexlo::bench
