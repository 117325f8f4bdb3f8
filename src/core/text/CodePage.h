#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/text/CodePageCodec.h"

namespace vexlo {

// An 8-bit or multi-byte code page as the INI files use it. Single-byte code pages work from
// a table: bytes the code page leaves undefined map to U+0080-U+009F (or, above 0x9F, to the
// private-use code points U+F780-U+F7FF) and back, so every byte survives a round trip.
class CodePage {
public:
    // windows-1252, built in, for when the platform knows no better.
    static std::shared_ptr<const CodePage> Windows1252();

    // The named code page from the platform; nullptr when the platform does not know it.
    static std::shared_ptr<const CodePage> Open(CodePages& codePages, const std::string& name);

    const std::string& name() const { return name_; }
    bool isSingleByte() const { return codec_ == nullptr; }
    // True when the text is ASCII and this code page writes ASCII as it is.
    bool isAscii(std::string_view text) const;

    std::string decode(std::string_view bytes) const;

    // Encodes UTF-8 text; false when a character has no representation in the code page.
    bool encode(std::string_view utf8, std::string& bytes) const;

private:
    CodePage() = default;
    void buildReverseTable();

    std::string name_;
    std::unique_ptr<CodePageCodec> codec_;  // multi-byte code pages only
    std::array<char32_t, 256> table_{};     // single-byte code pages only
    std::unordered_map<char32_t, unsigned char> reverse_;
    bool asciiCompatible_ = false;  // bytes below 0x80 are ASCII
};

}  // namespace vexlo
