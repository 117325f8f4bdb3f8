#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/text/CodePageCodec.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/HostInfo.h"
#include "platform/PathMap.h"
#include "platform/Registry.h"
#include "platform/TcProcess.h"
#include "platform/UserPrompts.h"

namespace vexlo {

// Everything the core asks of the machine it runs on.
class Platform {
public:
    virtual ~Platform() = default;

    virtual FileSystem& files() = 0;
    virtual CodePages& codePages() = 0;
    virtual Environment& environment() = 0;
    virtual PathMap& paths() = 0;
    virtual Registry& registry() = 0;
    virtual HostInfo& host() = 0;
    virtual UserPrompts& prompts() = 0;
    virtual TcProcess& tc() = 0;
};

// Where the host platform looks; each empty field means the usual place (WINEPREFIX or
// ~/.wine, XDG_CONFIG_HOME or ~/.config, the running program's folder). Tests set them.
struct HostPlatformOptions {
    std::optional<std::string> winePrefix;  // an empty string means no prefix at all
    std::optional<std::string> configHome;
    std::optional<std::string> programFolder;
    std::optional<std::string> tempFolder;  // else TMPDIR, else /tmp
    std::optional<bool> installedBuild;     // else as the program was built
    TcProcess* tcProcess = nullptr;         // in place of the real one; the caller keeps it alive
};

// The platform of the machine the program runs on. Prompts go to `prompts`, which the caller
// owns and keeps alive; without one, every question is answered with Cancel.
std::unique_ptr<Platform> CreateHostPlatform(UserPrompts* prompts = nullptr,
                                             const HostPlatformOptions& options = {});

// The host's files alone: for a background worker, which reads beside the window's platform
// and shares nothing with it.
std::unique_ptr<FileSystem> CreateHostFileSystem();

}  // namespace vexlo
