#pragma once

#include <string>

#include "platform/PathMap.h"

namespace vexlo {

// The drive map without a Wine prefix: Z: is the root folder and no other drive exists.
// Separators are made uniform and runs of them become one.
class PosixPathMap : public PathMap {
public:
    std::string toHostPath(const std::string& tcPath) override;
    std::string toTcPath(const std::string& hostPath) override;
};

}  // namespace vexlo
