#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vexlo::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Host path of a file in the folder.
    std::string file(std::string_view name) const;
    // Writes bytes to a file in the folder and returns its host path.
    std::string write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The whole contents of a host file; empty when it cannot be read.
std::string ReadBytes(const std::string& hostPath);

}  // namespace vexlo::test
