#pragma once

#include <string>

#include "platform/Environment.h"

namespace vexlo {

// The prefix that stands for the program's own folder in stored paths.
inline constexpr const char* kProgramPrefix = "vexloeditors:\\";

// Expands stored paths for use and folds usable paths for storing: "vexloeditors:\" is the
// program folder, "%Commander_Path%" Total Commander's folder, %NAME% an environment variable.
class PathNotation {
public:
    explicit PathNotation(Environment& environment) : environment_(environment) {}

    // The program folder in Total Commander's notation, ending in "\".
    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
    const std::string& programFolder() const { return programFolder_; }
    // Total Commander's folder ending in "\", or the absent marker; empty until known.
    void setTcFolder(std::string folder) { tcFolder_ = std::move(folder); }
    const std::string& tcFolder() const { return tcFolder_; }
    // The folder without its "\": what replaces "%Commander_Path%".
    std::string bareTcFolder() const;
    // Bit 1 folds the program folder, bit 2 Total Commander's.
    void setUnExpandPaths(int bits) { unExpandPaths_ = bits; }

    std::string ExpandPath(const std::string& path) const;
    std::string FoldPath(const std::string& path) const;

    Environment& environment() const { return environment_; }

private:
    Environment& environment_;
    std::string programFolder_;
    std::string tcFolder_;
    int unExpandPaths_ = 3;
};

}  // namespace vexlo
