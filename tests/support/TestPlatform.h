/*
 * Builds an in-memory Platform for tests. Each service the interface asks for is a public member
 * that a test can set up and inspect, and the overrides hand out those same objects. Only code
 * pages come from the host platform created in the constructor. MapEnvironment and MapRegistry
 * match names without regard to case, and FixedHostInfo answers from fields that a test can edit.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "support/FakeTcProcess.h"
#include "support/MemoryFileSystem.h"
#include "support/ScriptedPrompts.h"

namespace vexlo::test {

// Environment variables from a map; names match without regard to case.
class MapEnvironment : public Environment {
public:
    void set(const std::string& name, std::string value);
    std::optional<std::string> variable(const std::string& name) override;

private:
    std::map<std::string, std::string> values_;  // by folded name
};

// Registry values from a map; keys and names match without regard to case.
class MapRegistry : public Registry {
public:
    void set(const std::string& keyPath, const std::string& name, std::string value,
             RegistryValueType type = RegistryValueType::String);
    std::optional<RegistryValue> readValue(const std::string& keyPath,
                                           const std::string& valueName) override;
    bool writeValue(const std::string& keyPath, const std::string& valueName,
                    const std::string& value, RegistryValueType type) override;
    bool deleteKey(const std::string& keyPath) override;

private:
    std::map<std::string, RegistryValue> values_;  // folded "key\name"
};

// Host facts are public fields that a test may change before the code asks for them; the wine
// prefix, the code page and the random seed cannot be changed.
class FixedHostInfo : public HostInfo {
public:
    std::string programFolderPath = "/prog";
    std::string tempFolderPath = "/tmp";
    std::string configFolderPath = "/home/u/.config/vexlo-tc-editors";
    bool installed = false;
    bool programFolderMayBeWritten = true;
    std::string programFolder() override { return programFolderPath; }
    std::string tempFolder() override { return tempFolderPath; }
    std::string userConfigFolder() override { return configFolderPath; }
    bool installedBuild() override { return installed; }
    bool programFolderWritable() override { return programFolderMayBeWritten; }
    std::optional<std::string> winePrefix() override { return std::nullopt; }
    std::string ansiCodePage() override { return "windows-1252"; }
    std::uint64_t randomSeed() override { return 42; }
};

// A whole platform in memory: files, drives ("Z:\" is "/"), environment, registry, answers.
// Code pages are the host's.
class TestPlatform : public Platform {
public:
    TestPlatform();

    // These are public, so tests put files, drives, variables, registry values and queued answers
    // here directly.
    MemoryFileSystem disk;
    ZDrivePathMap drives;
    MapEnvironment env;
    MapRegistry reg;
    FixedHostInfo info;
    ScriptedPrompts answers;
    FakeTcProcess tcProcess;

    FileSystem& files() override { return disk; }
    // This is the only service delegated to the host, so text conversion behaves as it does on the
    // real system.
    CodePages& codePages() override { return host_->codePages(); }
    Environment& environment() override { return env; }
    PathMap& paths() override { return drives; }
    Registry& registry() override { return reg; }
    HostInfo& host() override { return info; }
    UserPrompts& prompts() override { return answers; }
    TcProcess& tc() override { return tcProcess; }

private:
    // Created by CreateHostPlatform in the constructor and used only for its code pages.
    std::unique_ptr<Platform> host_;
};

}  // namespace vexlo::test
