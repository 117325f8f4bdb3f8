#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Environment.h"
#include "platform/PathMap.h"
#include "platform/posix/WineRegistry.h"

namespace vexlo {

// The Windows side's environment. Names match without regard to case.
//
// With a Wine prefix (a registry that has one): the environment a program in the prefix
// starts with, built once from the registry as Windows builds it: SystemRoot (the prefix's,
// C:\windows by default), then the values of the system's Environment key, the user's
// Environment key and the user's Volatile Environment key, each key's plain strings before its
// expandable ones, which are expanded against the variables known by then. The user's Path is
// appended to the system's. windir defaults to SystemRoot.
//
// Without a prefix: the process environment, where an exact match of the name wins over one
// that differs in case; PATH reads as its folders in Total Commander's notation, joined by ";".
//
// Either way, Commander_Path and Commander_INI of the process environment are laid over the
// result when set; a value that is an absolute host path is turned into Total Commander's
// notation.
class PosixEnvironment : public Environment {
public:
    explicit PosixEnvironment(PathMap& paths, WineRegistry* registry = nullptr);

    std::optional<std::string> variable(const std::string& name) override;

private:
    void buildFromRegistry();
    std::optional<std::string> hostVariable(const std::string& name) const;
    std::string toTcPath(const std::string& value);

    PathMap& paths_;
    WineRegistry* registry_;
    bool built_ = false;
    std::vector<std::pair<std::string, std::string>> variables_;  // folded name, value
};

// Expands %NAME% as Windows does: a name that `lookup` does not know stays as written, and a
// "%" without a partner is kept.
template <typename Lookup>
std::string ExpandVariables(const std::string& text, Lookup&& lookup) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find('%', pos);
        if (open == std::string::npos) {
            out.append(text, pos);
            break;
        }
        out.append(text, pos, open - pos);
        const auto close = text.find('%', open + 1);
        if (close == std::string::npos) {
            out.append(text, open);
            break;
        }
        const std::optional<std::string> value = lookup(text.substr(open + 1, close - open - 1));
        out += value ? *value : text.substr(open, close - open + 1);
        pos = close + 1;
    }
    return out;
}

}  // namespace vexlo
