#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/posix/IconvCodePages.h"
#include "platform/posix/PosixEnvironment.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixPathMap.h"

namespace vexlo {

// The Linux platform. Prompts go to the given object, which the caller keeps alive; without
// one, every question is answered with Cancel.
class HostPlatform : public Platform {
public:
    explicit HostPlatform(UserPrompts* prompts);
    ~HostPlatform() override;
    HostPlatform(const HostPlatform&) = delete;
    HostPlatform& operator=(const HostPlatform&) = delete;

    FileSystem& files() override { return files_; }
    CodePages& codePages() override { return codePages_; }
    Environment& environment() override { return environment_; }
    PathMap& paths() override { return paths_; }
    UserPrompts& prompts() override { return *prompts_; }

private:
    PosixFileSystem files_;
    IconvCodePages codePages_;
    PosixEnvironment environment_;
    PosixPathMap paths_;
    std::unique_ptr<UserPrompts> ownPrompts_;
    UserPrompts* prompts_;
};

}  // namespace vexlo
