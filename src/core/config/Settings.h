#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/SettingsTable.h"

namespace vexlo {

class cProfile;

// The program's settings in memory: one value per key of the settings table, held as the text
// the file gives (the absent marker for a missing key whose default is absent).
class Settings {
public:
    Settings();

    const std::string& text(Setting setting) const;
    // The value as a whole number; the default when the text is not one.
    long integer(Setting setting) const;
    // On or off by the key's kind: non-zero, or exactly 1 for the few keys that need that.
    bool flag(Setting setting) const;
    bool isAbsent(Setting setting) const;

    void set(Setting setting, std::string value);
    void setInteger(Setting setting, long value);
    void setFlag(Setting setting, bool on);

    // Reads a key from the settings file (its section by scope), applying the key's default
    // and range.
    void load(Setting setting, cProfile& profile, const std::string& settingsFile,
              const std::string& modeSection);
    // Writes the key's value (nothing for the absent marker).
    void save(Setting setting, cProfile& profile, const std::string& settingsFile,
              const std::string& modeSection) const;

    // The default of a key as text (the absent marker for absent).
    static std::string DefaultOf(Setting setting);

private:
    std::array<std::string, kSettingCount> values_;
};

}  // namespace vexlo
