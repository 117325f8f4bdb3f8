#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/posix/IconvCodePages.h"
#include "platform/posix/PosixEnvironment.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixHostInfo.h"
#include "platform/posix/PosixPathMap.h"
#include "platform/posix/PosixTcProcess.h"
#include "platform/posix/WineRegistry.h"

namespace vexlo {

// The Linux platform: host files, iconv, and a Wine prefix's drives, registry and environment
// when there is one. Prompts go to the given object, which the caller keeps alive; without
// one, every question is answered with Cancel.
class HostPlatform : public Platform {
public:
    explicit HostPlatform(UserPrompts* prompts, const HostPlatformOptions& options = {});
    ~HostPlatform() override;
    HostPlatform(const HostPlatform&) = delete;
    HostPlatform& operator=(const HostPlatform&) = delete;

    FileSystem& files() override { return files_; }
    CodePages& codePages() override { return codePages_; }
    Environment& environment() override { return environment_; }
    PathMap& paths() override { return paths_; }
    Registry& registry() override { return registry_; }
    HostInfo& host() override { return host_; }
    UserPrompts& prompts() override { return *prompts_; }
    TcProcess& tc() override { return *tcProcess_; }

private:
    HostPlaces places_;
    PosixFileSystem files_;
    IconvCodePages codePages_;
    PosixPathMap paths_;
    WineRegistry registry_;
    PosixHostInfo host_;
    PosixEnvironment environment_;
    std::unique_ptr<UserPrompts> ownPrompts_;
    UserPrompts* prompts_;
    PosixTcProcess ownTcProcess_;
    TcProcess* tcProcess_;
};

}  // namespace vexlo
