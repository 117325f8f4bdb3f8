#pragma once

#include <memory>

#include "platform/CodePages.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/PathMap.h"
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
    virtual UserPrompts& prompts() = 0;
};

// The platform of the machine the program runs on. Prompts go to `prompts`, which the caller
// owns and keeps alive; without one, every question is answered with Cancel.
std::unique_ptr<Platform> CreateHostPlatform(UserPrompts* prompts = nullptr);

}  // namespace vexlo
