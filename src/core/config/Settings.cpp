/*
 * Keeps one text per setting in an array indexed by the Setting enum, starting from the table's
 * defaults. integer and flag parse that text on each call and fall back to the default when it is
 * not a number. load reads a key from [Common] or from the mode section by its scope and
 * normalizes numeric keys. save writes the text as it stands.
 */
#include "core/config/Settings.h"

#include <optional>

#include "core/ini/AbsentMarker.h"
#include "core/ini/cProfile.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

std::size_t IndexOf(Setting setting) {
    return static_cast<std::size_t>(setting);
}

const std::string& SectionOf(Setting setting, const std::string& modeSection) {
    static const std::string common = "Common";
    return DefinitionOf(setting).scope == SettingScope::Common ? common : modeSection;
}

}  // namespace

std::string Settings::DefaultOf(Setting setting) {
    const char* value = DefinitionOf(setting).defaultValue;
    // A null default in the table stands for a key that is absent by default.
    return value == nullptr ? AbsentMarker() : std::string(value);
}

Settings::Settings() {
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        values_[i] = DefaultOf(static_cast<Setting>(i));
    }
}

const std::string& Settings::text(Setting setting) const {
    return values_[IndexOf(setting)];
}

long Settings::integer(Setting setting) const {
    if (const auto value = ParseWholeNumber(text(setting))) {
        return *value;
    }
    // When the default is not a number either (absent or text), the result is 0.
    return ParseWholeNumber(DefaultOf(setting)).value_or(0);
}

bool Settings::flag(Setting setting) const {
    const long value = integer(setting);
    // Example: a stored 2 is on for an ordinary flag but off for a FlagExactlyOne key.
    return DefinitionOf(setting).kind == SettingKind::FlagExactlyOne ? value == 1 : value != 0;
}

bool Settings::isAbsent(Setting setting) const {
    return IsAbsent(text(setting));
}

void Settings::set(Setting setting, std::string value) {
    values_[IndexOf(setting)] = std::move(value);
}

void Settings::setInteger(Setting setting, long value) {
    set(setting, std::to_string(value));
}

void Settings::setFlag(Setting setting, bool on) {
    set(setting, on ? "1" : "0");
}

void Settings::load(Setting setting, cProfile& profile, const std::string& settingsFile,
                    const std::string& modeSection) {
    const SettingDefinition& definition = DefinitionOf(setting);
    std::string value =
        profile.ReadValue(SectionOf(setting, modeSection), std::string(definition.key),
                          DefaultOf(setting), settingsFile);
    // Text and Path keys are kept exactly as read.
    const bool numeric =
        definition.kind != SettingKind::Text && definition.kind != SettingKind::Path;
    if (numeric) {
        const auto number = ParseWholeNumber(value);
        if (!number) {
            value = DefaultOf(setting);
        } else if (definition.outOfRange != OutOfRange::Keep &&
                   (*number < definition.minimum || *number > definition.maximum)) {
            // Example: with a range of 200 to 2000, a stored 5000 becomes "2000" when the key
            // clamps, or the default text when it uses the default.
            value = definition.outOfRange == OutOfRange::UseDefault
                        ? DefaultOf(setting)
                        : std::to_string(*number < definition.minimum ? definition.minimum
                                                                      : definition.maximum);
        } else {
            // An in-range number is rewritten as std::to_string gives it, so the memory holds
            // plain digits whatever form the file used.
            value = std::to_string(*number);
        }
    }
    set(setting, std::move(value));
}

void Settings::save(Setting setting, cProfile& profile, const std::string& settingsFile,
                    const std::string& modeSection) const {
    // Writes the text unchanged, with no range check; the value is expected to be normalized
    // already by load or a setter.
    profile.WriteValue(SectionOf(setting, modeSection), std::string(DefinitionOf(setting).key),
                       text(setting), settingsFile);
}

}  // namespace vexlo
