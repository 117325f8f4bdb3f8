/*
 * Backs the test environment and registry with maps keyed by case-folded text. It also gives the
 * in-memory disk the /prog and /tmp folders that FixedHostInfo reports.
 */
#include "support/TestPlatform.h"

#include "core/text/CaseFold.h"

namespace vexlo::test {

namespace {

// Joins the key path and value name with a backslash and folds the result, so "Key" with "Name"
// and "KEY" with "name" reach one entry.
std::string ValueKey(const std::string& keyPath, const std::string& name) {
    std::string key;
    key.reserve(keyPath.size() + 1 + name.size());
    key.append(keyPath);
    key.push_back('\\');
    key.append(name);
    return FoldCase(key);
}

}  // namespace

void MapEnvironment::set(const std::string& name, std::string value) {
    values_[FoldCase(name)] = std::move(value);
}

std::optional<std::string> MapEnvironment::variable(const std::string& name) {
    const auto found = values_.find(FoldCase(name));
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MapRegistry::set(const std::string& keyPath, const std::string& name, std::string value,
                      RegistryValueType type) {
    values_[ValueKey(keyPath, name)] = {type, std::move(value)};
}

std::optional<RegistryValue> MapRegistry::readValue(const std::string& keyPath,
                                                    const std::string& valueName) {
    const auto found = values_.find(ValueKey(keyPath, valueName));
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Never fails; a second write replaces the value and its type.
bool MapRegistry::writeValue(const std::string& keyPath, const std::string& valueName,
                             const std::string& value, RegistryValueType type) {
    set(keyPath, valueName, value, type);
    return true;
}

bool MapRegistry::deleteKey(const std::string& keyPath) {
    // An empty name gives the folded key path plus a backslash. Every value of this key and of its
    // subkeys is erased, but a sibling key such as Foo2 for Foo is kept.
    const std::string prefix = ValueKey(keyPath, "");
    std::erase_if(values_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    return true;
}

TestPlatform::TestPlatform() : host_(CreateHostPlatform()) {
    disk.addFolder("/prog");
    disk.addFolder("/tmp");
}

}  // namespace vexlo::test
