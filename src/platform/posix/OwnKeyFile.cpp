/*
 * Holds the key file as an ordered list of sections, each an ordered list of named values, and
 * converts it from and to INI text. parse replaces the whole list from text; value, setValue and
 * deleteKey work on it in memory; text writes it back. Quote, Unquote and NeedsQuotes together
 * make every name and value read back as written. A text is quoted only when parse would otherwise
 * trim it, split it, or take it for a tag, a header or a comment. Key and value names are compared
 * without regard to case throughout.
 */
#include "platform/posix/OwnKeyFile.h"

#include <algorithm>

#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

constexpr std::string_view kDwordTag = "dword:";
constexpr std::string_view kExpandTag = "expand:";

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
                break;
        }
    }
    return out + '"';
}

// Reads a quoted text from text[pos] (the opening quote); pos ends after the closing one.
// Nothing when it is not closed.
std::optional<std::string> Unquote(std::string_view text, std::size_t& pos) {
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < text.size()) {
            const char e = text[++pos];
            out.push_back(e == 'n' ? '\n' : e == 'r' ? '\r' : e);
        } else {
            out.push_back(c);
        }
    }
    return std::nullopt;
}

// Whether a text must be quoted to be read back as it is.
bool NeedsQuotes(std::string_view text, bool isName, bool isString) {
    // parse trims blanks at either end, and a leading quote would start a quoted text.
    if (text.find_first_of("\r\n") != std::string_view::npos ||
        (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) || text[0] == '"'))) {
        return true;
    }
    // A name stops at its first '='. A line starting with '[' or ';' is read as a section header
    // or a comment.
    if (isName) {
        return text.find('=') != std::string_view::npos ||
               (!text.empty() && (text[0] == '[' || text[0] == ';'));
    }
    // Texts of DWORD and expandable values skip the tag check: DecodeValue strips only one tag, so
    // "dword:" after a tag stays part of the text.
    return isString && (text.starts_with(kDwordTag) || text.starts_with(kExpandTag));
}

std::string Written(std::string_view text, bool isName, bool isString) {
    return NeedsQuotes(text, isName, isString) ? Quote(text) : std::string(text);
}

// A value's text after "=": a tag, then the text as it is or in quotes.
RegistryValue DecodeValue(std::string_view text) {
    RegistryValue value;
    if (text.starts_with(kDwordTag)) {
        value.type = RegistryValueType::Dword;
        text.remove_prefix(kDwordTag.size());
    } else if (text.starts_with(kExpandTag)) {
        value.type = RegistryValueType::ExpandString;
        text.remove_prefix(kExpandTag.size());
    }
    std::size_t pos = 0;
    // A quoted text counts only when its closing quote ends the value. For example, '"a" b' is
    // kept as written, quotes and all; text() never produces that, because it quotes any text that
    // starts with a quote.
    if (text.starts_with('"')) {
        if (auto unquoted = Unquote(text, pos); unquoted && pos == text.size()) {
            value.text = std::move(*unquoted);
            return value;
        }
    }
    value.text = std::string(text);
    return value;
}

std::string EncodeValue(const RegistryValue& value) {
    // A String has no tag, so its text is checked for a leading tag. The string "dword:1" is
    // therefore quoted rather than read back as a DWORD.
    switch (value.type) {
        case RegistryValueType::Dword:
            return std::string(kDwordTag) + Written(value.text, false, false);
        case RegistryValueType::ExpandString:
            return std::string(kExpandTag) + Written(value.text, false, false);
        case RegistryValueType::String:
            break;
    }
    return Written(value.text, false, true);
}

bool SameKey(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(a, b);
}

// True when `key` lies below `parent` (or is it).
bool IsAtOrBelow(std::string_view key, std::string_view parent) {
    // An empty parent is the root key, so deleteKey("") removes every section.
    if (parent.empty()) {
        return true;
    }
    if (key.size() < parent.size() || !SameKey(key.substr(0, parent.size()), parent)) {
        return false;
    }
    // The next character must be a backslash: with parent "Common", "Common\Sub" matches but
    // "CommonX" does not.
    return key.size() == parent.size() || key[parent.size()] == '\\';
}

}  // namespace

void OwnKeyFile::parse(std::string_view text) {
    sections_.clear();
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = TrimBlanks(line);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        // The key is the text between '[' and the last ']'; without a ']' it is the rest of the
        // line. A header for a key already seen, in any case, continues that section, so a key
        // that appears twice in the file becomes one section.
        if (line[0] == '[') {
            const auto close = line.rfind(']');
            const std::string_view key =
                close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1);
            current = find(key);
            if (current == nullptr) {
                sections_.push_back({std::string(key), {}});
                // current points into sections_ and is taken afresh after each push_back, since
                // push_back may move the vector's elements.
                current = &sections_.back();
            }
            continue;
        }
        // Value lines before the first header belong to no key and are dropped.
        if (current == nullptr) {
            continue;
        }
        std::string name;
        std::size_t equals = 0;
        // A quoted name must be followed by blanks and then '='. Any other character after it
        // drops the line.
        if (line[0] == '"') {
            auto quoted = Unquote(line, equals);
            while (equals < line.size() && IsBlank(line[equals])) {
                ++equals;
            }
            if (!quoted || equals >= line.size() || line[equals] != '=') {
                continue;
            }
            name = std::move(*quoted);
        } else {
            // An unquoted name runs to the first '=', so the value itself may contain '='.
            equals = line.find('=');
            if (equals == std::string_view::npos) {
                continue;
            }
            name = std::string(TrimBlanks(line.substr(0, equals)));
        }
        RegistryValue value = DecodeValue(TrimBlanks(line.substr(equals + 1)));
        auto& values = current->values;
        const auto same = std::find_if(values.begin(), values.end(), [&](const Value& v) {
            return EqualsIgnoreCase(v.name, name);
        });
        // As with the Windows profile functions, the first of two equal names counts.
        if (same == values.end()) {
            values.push_back({name, std::move(value)});
        }
    }
}

std::string OwnKeyFile::text() const {
    std::string out;
    for (const Section& section : sections_) {
        // A blank line separates sections. The key is written between brackets without quoting.
        if (!out.empty()) {
            out += '\n';
        }
        out += '[' + section.key + "]\n";
        for (const Value& v : section.values) {
            out += Written(v.name, true, false) + '=' + EncodeValue(v.value) + '\n';
        }
    }
    return out;
}

OwnKeyFile::Section* OwnKeyFile::find(std::string_view key) {
    const auto it = std::find_if(sections_.begin(), sections_.end(),
                                 [&](const Section& s) { return SameKey(s.key, key); });
    return it == sections_.end() ? nullptr : &*it;
}

const OwnKeyFile::Section* OwnKeyFile::find(std::string_view key) const {
    // The const overload reuses the non-const one, which changes nothing.
    return const_cast<OwnKeyFile*>(this)->find(key);
}

std::optional<RegistryValue> OwnKeyFile::value(std::string_view key, std::string_view name) const {
    const Section* section = find(key);
    if (section == nullptr) {
        return std::nullopt;
    }
    for (const Value& v : section->values) {
        if (EqualsIgnoreCase(v.name, name)) {
            return v.value;
        }
    }
    return std::nullopt;
}

void OwnKeyFile::setValue(std::string_view key, std::string_view name, const RegistryValue& value) {
    Section* section = find(key);
    if (section == nullptr) {
        sections_.push_back({std::string(key), {}});
        section = &sections_.back();
    }
    for (Value& v : section->values) {
        if (EqualsIgnoreCase(v.name, name)) {
            // An existing value keeps the spelling of its name; only the value changes.
            v.value = value;
            return;
        }
    }
    // A new name goes after the others, so text() writes it last in its section.
    section->values.push_back({std::string(name), value});
}

void OwnKeyFile::deleteKey(std::string_view key) {
    std::erase_if(sections_, [&](const Section& s) { return IsAtOrBelow(s.key, key); });
}

}  // namespace vexlo
