#include "platform/posix/IconvCodePages.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/Blanks.h"
#include "core/text/Utf8.h"

namespace vexlo {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const auto kFailed = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));
constexpr std::size_t kIconvError = static_cast<std::size_t>(-1);

// Owns one iconv descriptor.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) {
            iconv_close(cd_);
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return cd_ != kFailed; }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// An output buffer that iconv writes into directly.
class Output {
public:
    explicit Output(std::size_t capacity) {
        text_.resize(capacity < 16 ? 16 : capacity);
        point(0);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    char** cursor() { return &cursor_; }
    std::size_t* left() { return &left_; }

    void grow() {
        const std::size_t used = size();
        text_.resize(text_.size() * 2);
        point(used);
    }

    void append(std::string_view bytes) {
        while (left_ < bytes.size()) {
            grow();
        }
        bytes.copy(cursor_, bytes.size());
        cursor_ += bytes.size();
        left_ -= bytes.size();
    }

    std::string take() {
        text_.resize(size());
        return std::move(text_);
    }

private:
    std::size_t size() const { return text_.size() - left_; }
    void point(std::size_t used) {
        cursor_ = text_.data() + used;
        left_ = text_.size() - used;
    }

    std::string text_;
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
};

// iconv's input parameter is not const, but it never writes through it.
char* InputStart(std::string_view input) {
    return const_cast<char*>(input.data());
}

// Brings the descriptor back to its initial state, so that nothing carries over from a
// conversion that stopped half-way.
void Reset(iconv_t cd) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
}

// Writes what a stateful conversion still holds back.
void Finish(iconv_t cd, Output& out) {
    while (iconv(cd, nullptr, nullptr, out.cursor(), out.left()) == kIconvError && errno == E2BIG) {
        out.grow();
    }
}

// Decodes to UTF-8, replacing every invalid byte, and an incomplete sequence at the end, by
// U+FFFD. *incomplete tells whether the input ended inside a sequence.
std::string Decode(iconv_t cd, std::string_view bytes, bool* incomplete = nullptr) {
    Output out(bytes.size() + bytes.size() / 2 + 16);
    Reset(cd);
    char* in = InputStart(bytes);
    std::size_t inLeft = bytes.size();
    // Where the last invalid sequence was reported. glibc usually stops at the start of an
    // invalid sequence, but some converters (UHC for an unassigned code) step over it first,
    // possibly to the end of the input; so a position is only skipped once iconv has failed
    // there without converting anything.
    const char* reportedAt = nullptr;
    bool cut = false;
    while (inLeft > 0) {
        const char* before = in;
        if (iconv(cd, &in, &inLeft, out.cursor(), out.left()) != kIconvError) {
            break;
        }
        const int error = errno;
        if (error == E2BIG) {
            out.grow();
            continue;
        }
        if (error == EINVAL) {
            out.append(kReplacement);
            cut = true;
            break;
        }
        if (in != reportedAt) {
            out.append(kReplacement);
            reportedAt = in;
            if (in != before) {
                continue;
            }
        }
        if (inLeft > 0) {
            ++in;
            --inLeft;
        }
    }
    Finish(cd, out);
    if (incomplete != nullptr) {
        *incomplete = cut;
    }
    return out.take();
}

// Encodes UTF-8; false as soon as a character cannot be encoded.
bool Encode(iconv_t cd, std::string_view utf8, std::string& bytes) {
    Output out(utf8.size() + 16);
    Reset(cd);
    char* in = InputStart(utf8);
    std::size_t inLeft = utf8.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, out.cursor(), out.left()) != kIconvError) {
            break;
        }
        if (errno != E2BIG) {
            return false;
        }
        out.grow();
    }
    Finish(cd, out);
    bytes = out.take();
    return true;
}

class IconvCodec : public CodePageCodec {
public:
    explicit IconvCodec(const std::string& iconvName)
        : decoder_("UTF-8", iconvName.c_str()), encoder_(iconvName.c_str(), "UTF-8") {}

    // False when the code page cannot be decoded or does not keep ASCII as it is.
    bool prepare() {
        if (!decoder_.valid()) {
            return false;
        }
        constexpr std::string_view kAscii =
            "\t\n\r =;[]0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        if (Decode(decoder_.get(), kAscii) != kAscii) {
            return false;
        }
        buildByteTable();
        return true;
    }

    bool isSingleByte() const override { return singleByte_; }

    std::string toUtf8(std::string_view bytes) const override {
        if (!singleByte_) {
            return Decode(decoder_.get(), bytes);
        }
        std::string out;
        out.reserve(bytes.size() + bytes.size() / 2);
        for (const char raw : bytes) {
            const auto byte = static_cast<unsigned char>(raw);
            out.append(tableText_, tableStart_[byte], tableStart_[byte + 1] - tableStart_[byte]);
        }
        return out;
    }

    bool fromUtf8(std::string_view utf8, std::string& bytes) const override {
        bytes.clear();
        if (!encoder_.valid() || !IsValidUtf8(utf8)) {
            return false;
        }
        std::string encoded;
        if (!Encode(encoder_.get(), utf8, encoded)) {
            return false;
        }
        // glibc maps some characters to a look-alike without saying so (its CP932 writes U+301C
        // as the bytes of U+FF5E); only an exact round trip counts as representable.
        if (toUtf8(encoded) != utf8) {
            return false;
        }
        bytes = std::move(encoded);
        return true;
    }

private:
    // Decodes every byte on its own. A byte that starts a longer sequence makes the code page
    // multi-byte; otherwise the results become the decoding table.
    void buildByteTable() {
        std::string text;
        std::array<std::size_t, 257> start{};
        for (unsigned value = 0; value < 256; ++value) {
            const char byte = static_cast<char>(value);
            bool incomplete = false;
            const std::string decoded =
                Decode(decoder_.get(), std::string_view(&byte, 1), &incomplete);
            if (incomplete) {
                singleByte_ = false;
                return;
            }
            start[value] = text.size();
            text += decoded;
        }
        start[256] = text.size();
        tableText_ = std::move(text);
        tableStart_ = start;
        singleByte_ = true;
    }

    IconvHandle decoder_;
    IconvHandle encoder_;
    bool singleByte_ = false;
    // Single-byte code pages: the UTF-8 of byte b is tableText_[tableStart_[b], tableStart_[b+1]).
    std::string tableText_;
    std::array<std::size_t, 257> tableStart_{};
};

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

struct NumberedPage {
    unsigned number;
    const char* iconvName;  // nullptr: a Unicode encoding, not a code page
};

// Windows code page numbers whose iconv name is not "CP" followed by the number.
constexpr std::array<NumberedPage, 31> kNumberedPages = {{
    {936, "GBK"},           {950, "BIG5"},         {932, "CP932"},        {949, "CP949"},
    {1361, "JOHAB"},        {10000, "MACINTOSH"},  {20127, "ASCII"},      {20866, "KOI8-R"},
    {21866, "KOI8-U"},      {20932, "EUC-JP"},     {51932, "EUC-JP"},     {51936, "EUC-CN"},
    {51949, "EUC-KR"},      {54936, "GB18030"},    {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {1200, nullptr},       {1201, nullptr},       {12000, nullptr},
    {12001, nullptr},       {65000, nullptr},      {65001, nullptr},
}};

// The iconv name for a code page name; nothing when the name is not a code page here.
std::optional<std::string> IconvName(const std::string& name) {
    const std::string trimmed(TrimBlanks(name));
    if (trimmed.empty()) {
        return std::nullopt;
    }

    std::string compact;  // upper case, without separators
    for (const char c : trimmed) {
        if (c != '-' && c != '_' && c != ' ') {
            compact.push_back(AsciiUpper(c));
        }
    }
    if (compact.starts_with("UTF") || compact.starts_with("UCS")) {
        return std::nullopt;
    }

    std::string_view digits = compact;
    for (const std::string_view prefix : {"WINDOWS", "CP"}) {
        if (digits.starts_with(prefix)) {
            digits.remove_prefix(prefix.size());
            break;
        }
    }
    if (!AllDigits(digits) || digits.size() > 6) {
        return trimmed;
    }
    unsigned number = 0;
    for (const char c : digits) {
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    for (const NumberedPage& page : kNumberedPages) {
        if (page.number == number) {
            if (page.iconvName == nullptr) {
                return std::nullopt;
            }
            return std::string(page.iconvName);
        }
    }
    // "cp037" and "windows-1250" are iconv names already; a bare number is Windows' "CP".
    return digits.size() == compact.size() ? "CP" + trimmed : trimmed;
}

}  // namespace

std::unique_ptr<CodePageCodec> IconvCodePages::open(const std::string& name) {
    const auto iconvName = IconvName(name);
    if (!iconvName) {
        return nullptr;
    }
    auto codec = std::make_unique<IconvCodec>(*iconvName);
    if (!codec->prepare()) {
        return nullptr;
    }
    return codec;
}

}  // namespace vexlo
