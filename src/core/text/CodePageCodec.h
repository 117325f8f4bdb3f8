#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vexlo {

// Conversion between one 8-bit or multi-byte code page and UTF-8.
class CodePageCodec {
public:
    virtual ~CodePageCodec() = default;

    // True when every character takes exactly one byte.
    virtual bool isSingleByte() const = 0;

    // Decodes bytes; every invalid or incomplete sequence becomes U+FFFD.
    virtual std::string toUtf8(std::string_view bytes) const = 0;

    // Encodes UTF-8 text. Returns false when a character has no representation in the code
    // page; nothing is ever replaced by a substitute such as "?".
    virtual bool fromUtf8(std::string_view utf8, std::string& bytes) const = 0;
};

class CodePages {
public:
    virtual ~CodePages() = default;

    // Opens a code page by name ("windows-1252", "cp866", "GBK", ...); nullptr when unknown.
    virtual std::unique_ptr<CodePageCodec> open(const std::string& name) = 0;
};

}  // namespace vexlo
