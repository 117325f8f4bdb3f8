/*
 * Builds a throwaway Wine prefix in a temporary folder: drive_c, dosdevices links for drives C and
 * Z, and user.reg and system.reg in Wine's text format. Setters only change two in-memory hives;
 * writeRegistry() writes both files, so tests call it after their last change. Names and strings
 * go from UTF-8 to UTF-16 and are escaped as Wine does. Keys under CurrentControlSet are stored
 * under ControlSet001, and system.reg always carries the link between the two.
 */
#include "support/FakeWinePrefix.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vexlo::test {

namespace fs = std::filesystem;

namespace {

// Fixed times keep the files the same from run to run.
constexpr const char* kKeyTime = "1700000000";
constexpr const char* kFileTime = "1da1a2b3c4d5e6f";

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Decodes UTF-8 by the range of the lead byte and splits code points above 0xFFFF into surrogate
// pairs, so 0x10000 becomes 0xD800 then 0xDC00; continuation bytes are not checked, so it expects
// well-formed text.
std::vector<std::uint16_t> Utf16(std::string_view utf8) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::uint32_t c = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) {
            c = lead & 0x07u;
            length = 4;
        } else if (lead >= 0xE0) {
            c = lead & 0x0Fu;
            length = 3;
        } else if (lead >= 0xC0) {
            c = lead & 0x1Fu;
            length = 2;
        }
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        i += length;
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(c));
        }
    }
    return units;
}

// `value` in base 16 or 8, with at least `width` digits.
std::string Digits(unsigned value, unsigned base, std::size_t width) {
    // Digits come out lowest first and go in at the front; 30 in base 16 with width 8 gives "1e",
    // then "0000001e".
    std::string out;
    do {
        out.insert(out.begin(), "0123456789abcdef"[value % base]);
        value /= base;
    } while (value != 0);
    if (out.size() < width) {
        out.insert(0, width - out.size(), '0');
    }
    return out;
}

// The bytes of a hex value as Wine lays them out: lines broken after about 76 characters.
std::string HexLine(const std::string& start, const std::string& bytes) {
    // count is the column on the current line; it is checked only after a comma, so a break never
    // ends the value, and the next line starts with a two-space indent, hence count = 2.
    std::string line = start;
    std::size_t count = start.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        line += Digits(static_cast<unsigned char>(bytes[i]), 16, 2);
        count += 2;
        if (i + 1 < bytes.size()) {
            line += ',';
            if (++count > 76) {
                line += "\\\n  ";
                count = 2;
            }
        }
    }
    return line;
}

std::string Utf16LeBytes(std::string_view utf8) {
    std::string bytes;
    for (const std::uint16_t unit : Utf16(utf8)) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// Wine keeps names with "\\" between key names.
std::string KeyLine(const std::string& key) {
    // Brackets are escaped so a key name holding ] does not end the header early.
    return "[" + FakeWinePrefix::EscapeLikeWine(key, "[]") + "] " + kKeyTime;
}

// Creates missing parent folders and replaces the file; a failed write throws instead of leaving a
// half-built prefix.
void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

// Drive C points into the prefix and Z at the host's root, both as dosdevices links and as drives_
// entries for hostPath().
FakeWinePrefix::FakeWinePrefix() {
    const fs::path root = folder_.path();
    fs::create_directories(root / "dosdevices");
    fs::create_directories(root / "drive_c" / "windows" / "system32");
    drives_['C'] = (root / "drive_c").string();
    drives_['Z'] = "/";
    fs::create_directory_symlink("../drive_c", root / "dosdevices" / "c:");
    fs::create_directory_symlink("/", root / "dosdevices" / "z:");
    writeRegistry();
}

std::string FakeWinePrefix::path() const {
    return folder_.path().string();
}

// Needs a drive letter and colon or throws. Backslashes become slashes, and a slash after one
// already at the end is skipped, so Z:\tc\Usercmd.ini with Z at / gives /tc/Usercmd.ini.
std::string FakeWinePrefix::hostPath(const std::string& tcPath) const {
    if (tcPath.size() < 2 || tcPath[1] != ':') {
        throw std::invalid_argument("not a drive path: " + tcPath);
    }
    const auto drive = drives_.find(Upper(tcPath[0]));
    if (drive == drives_.end()) {
        throw std::invalid_argument("no such drive: " + tcPath);
    }
    std::string host = drive->second;
    for (char c : tcPath.substr(2)) {
        if (c == '\\') {
            c = '/';
        }
        if (c == '/' && host.ends_with('/')) {
            continue;
        }
        host += c;
    }
    return host;
}

std::string FakeWinePrefix::addFile(const std::string& tcPath, std::string_view bytes) {
    const std::string host = hostPath(tcPath);
    WriteFile(host, bytes);
    return host;
}

std::string FakeWinePrefix::addFolder(const std::string& tcPath) {
    const std::string host = hostPath(tcPath);
    fs::create_directories(host);
    return host;
}

void FakeWinePrefix::addDrive(char letter, const std::string& target) {
    const fs::path devices = folder_.path() / "dosdevices";
    // The link is named with the letter in lower case.
    const std::string name = std::string(1, static_cast<char>(Upper(letter) - 'A' + 'a')) + ":";
    fs::create_directory_symlink(target, devices / name);
    // A relative target is taken from dosdevices, so ../drive_d normalises to the prefix's
    // drive_d.
    const fs::path host = target.starts_with('/') ? fs::path(target) : devices / target;
    drives_[Upper(letter)] = host.lexically_normal().string();
}

std::string FakeWinePrefix::EscapeLikeWine(std::string_view utf8, std::string_view delimiters) {
    // Escapes Wine uses for control characters; the others are written in octal.
    static constexpr std::string_view kEscapes = ".......abtnvfr.............e....";
    const std::vector<std::uint16_t> units = Utf16(utf8);
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint16_t unit = units[i];
        const bool nextIsHex = i + 1 < units.size() && units[i + 1] < 0x80 &&
                               IsHexDigit(static_cast<char>(units[i + 1]));
        const bool nextIsOctal = i + 1 < units.size() && units[i + 1] >= '0' && units[i + 1] <= '7';
        if (unit > 127) {
            // Four digits only when a hex digit follows, so that digit is not read as part of the
            // escape: 0xE9 before a gives \x00e9a, before a space \xe9.
            out += "\\x" + Digits(unit, 16, nextIsHex ? 4 : 1);
        } else if (unit < 32) {
            // Control characters with a letter in kEscapes get it; the rest go in octal, padded to
            // three digits before an octal digit, so 1 before 7 gives \0017.
            if (kEscapes[unit] != '.') {
                out += '\\';
                out += kEscapes[unit];
            } else {
                out += "\\" + Digits(unit, 8, nextIsOctal ? 3 : 1);
            }
        } else {
            const char c = static_cast<char>(unit);
            // A backslash is always doubled, which gives the doubled key separators.
            if (c == '\\' || delimiters.find(c) != std::string_view::npos) {
                out += '\\';
            }
            out += c;
        }
    }
    return out;
}

// Lower-cases a copy only to compare; the rest of the key keeps its spelling, so
// System\CurrentControlSet\Control becomes System\ControlSet001\Control.
std::string FakeWinePrefix::StoredKey(const std::string& key) {
    static constexpr std::string_view kCurrent = "system\\currentcontrolset";
    std::string lower;
    for (const char c : key) {
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The match must end at a separator or the end, so System\CurrentControlSetX is left alone.
    if (lower.starts_with(kCurrent) &&
        (lower.size() == kCurrent.size() || lower[kCurrent.size()] == '\\')) {
        return "System\\ControlSet001" + key.substr(kCurrent.size());
    }
    return key;
}

void FakeWinePrefix::setValue(Hive& hive, const std::string& key, const std::string& name,
                              const std::string& value, RegistryValueType type) {
    const std::string written = name.empty() ? "@" : "\"" + EscapeLikeWine(name) + "\"";
    std::string line = written + "=";
    switch (type) {
        case RegistryValueType::String:
            line += "\"" + EscapeLikeWine(value) + "\"";
            break;
        case RegistryValueType::ExpandString:
            line += "str(2):\"" + EscapeLikeWine(value) + "\"";
            break;
        case RegistryValueType::Dword:
            // value must be decimal text std::stoul accepts, or it throws; 30 becomes
            // dword:0000001e.
            line += "dword:" + Digits(static_cast<unsigned>(std::stoul(value)), 16, 8);
            break;
    }
    // Setting a value again replaces it, as the registry does.
    std::vector<std::string>& lines = hive[StoredKey(key)].lines;
    // The earlier line for this name goes before the new one is appended, so a replaced value
    // moves to the end; the match on the escaped name is case-sensitive.
    std::erase_if(lines, [&](const std::string& old) { return old.starts_with(written + "="); });
    lines.push_back(line);
}

void FakeWinePrefix::setUserValue(const std::string& key, const std::string& name,
                                  const std::string& value, RegistryValueType type) {
    setValue(user_, key, name, value, type);
}

void FakeWinePrefix::setSystemValue(const std::string& key, const std::string& name,
                                    const std::string& value, RegistryValueType type) {
    setValue(system_, key, name, value, type);
}

// Adds the line verbatim, with no escaping and no removal of an earlier line.
void FakeWinePrefix::addUserLine(const std::string& key, const std::string& line) {
    user_[StoredKey(key)].lines.push_back(line);
}

void FakeWinePrefix::addSystemLine(const std::string& key, const std::string& line) {
    system_[StoredKey(key)].lines.push_back(line);
}

void FakeWinePrefix::setAcp(const std::string& codePage) {
    setSystemValue("System\\CurrentControlSet\\Control\\Nls\\CodePage", "ACP", codePage);
}

void FakeWinePrefix::writeHive(const Hive& hive, const std::string& file, const std::string& header,
                               bool withControlSetLink) const {
    std::string text = "WINE REGISTRY Version 2\n" + header + "\n\n#arch=win64\n";
    // A copy, so the link added below never enters the hive kept in memory.
    Hive all = hive;
    if (withControlSetLink) {
        // StoredKey maps this exact key to ControlSet001, so no setter puts lines here for this to
        // overwrite.
        all["System\\CurrentControlSet"].lines = {
            "#link", HexLine("\"SymbolicLinkValue\"=hex(6):",
                             Utf16LeBytes("\\Registry\\Machine\\System\\ControlSet001"))};
    }
    for (const auto& [key, contents] : all) {
        text += "\n" + KeyLine(key) + "\n#time=" + kFileTime + "\n";
        for (const std::string& line : contents.lines) {
            text += line + "\n";
        }
    }
    WriteFile(folder_.path() / file, text);
}

void FakeWinePrefix::writeRegistry() const {
    writeHive(user_, "user.reg", ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000", false);
    writeHive(system_, "system.reg", ";; All keys relative to \\\\Machine", true);
}

}  // namespace vexlo::test
