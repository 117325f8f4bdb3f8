/*
 * Tests IconvCodePages, which opens a CodePageCodec by code page name to convert between that
 * page's bytes and UTF-8. Names are tried in several spellings: windows-, cp, upper case and bare
 * numbers. The round-trip cases require toUtf8 and fromUtf8 to invert each other exactly.
 * Malformed input must decode to one U+FFFD per bad sequence, and an exhaustive two-byte sweep
 * must always give non-empty, well-formed UTF-8. Further tests cover isSingleByte, refused names,
 * encodings that fail as a whole with an empty result, shift state that must not leak between
 * calls, and long inputs. Hex and IsUtf8 only serve messages and the sweep.
 */
#include "platform/posix/IconvCodePages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vexlo {
namespace {

// Gives nullptr for names the page set refuses, which RefusesNamesThatAreNotCodePages relies on.
std::unique_ptr<CodePageCodec> Open(const std::string& name) {
    IconvCodePages pages;
    return pages.open(name);
}

// Well-formed UTF-8 without surrogates or overlong forms.
std::string Hex(const std::string& bytes) {
    // Spells each byte as a space and two upper-case hex digits, so "\x80\xE9" becomes " 80 E9".
    std::string out;
    for (const char c : bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        out += {' ', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return out;
}

bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length from the lead byte. 0x80–0xC1 are refused because they are continuation bytes or
        // overlong two-byte leads, and 0xF5 and up are refused because they would go past
        // U+10FFFF.
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        // Since i < size, the subtraction cannot wrap, and it catches a sequence cut off by the
        // end of text.
        if (length == 0 || text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        // Second-byte limits reject the remaining bad forms: E0 below A0 is overlong, ED from A0
        // is a surrogate, F0 below 90 is overlong, and F4 from 90 is above U+10FFFF. So
        // "\xED\xA0\x80" is refused.
        const auto second = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
            return false;
        }
        i += length;
    }
    return true;
}

// bytes in page must decode to utf8, and utf8 must encode back to exactly bytes.
struct RoundTripCase {
    std::string page;
    std::string bytes;
    std::string utf8;
};

// gtest prints the page and hex bytes for a failing parameter instead of raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.page << ":" << Hex(c.bytes);
}

class IconvRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(IconvRoundTrip, DecodesAndEncodes) {
    const auto& c = GetParam();
    const auto codec = Open(c.page);
    ASSERT_NE(codec, nullptr) << c.page;
    EXPECT_EQ(codec->toUtf8(c.bytes), c.utf8);
    // The output starts non-empty to show that fromUtf8 replaces it rather than appending.
    std::string bytes = "left over";
    ASSERT_TRUE(codec->fromUtf8(c.utf8, bytes));
    EXPECT_EQ(bytes, c.bytes);
}

// The embedded-NUL case needs conversions that go by length, not by C string, and empty input must
// give empty output in a multi-byte page.
INSTANTIATE_TEST_SUITE_P(
    Pages, IconvRoundTrip,
    ::testing::Values(RoundTripCase{"windows-1252", "caf\xE9 \x80 5", "caf\xC3\xA9 \xE2\x82\xAC 5"},
                      RoundTripCase{"cp1252", "\xE9", "\xC3\xA9"},
                      RoundTripCase{"CP1252", "\x80", "\xE2\x82\xAC"},
                      RoundTripCase{"1252", "\x80\xE9", "\xE2\x82\xAC\xC3\xA9"},
                      // Привет
                      RoundTripCase{"windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2",
                                    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
                      RoundTripCase{"cp866", "\x8F\xE0\xA8\xA2\xA5\xE2",
                                    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
                      RoundTripCase{"20866", "\xF0\xD2\xC9\xD7\xC5\xD4",
                                    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
                      RoundTripCase{"28605", "\xA4", "\xE2\x82\xAC"},
                      RoundTripCase{"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4",
                                    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
                      // 中文
                      RoundTripCase{"GBK", "[\xD6\xD0\xCE\xC4]=1", "[\xE4\xB8\xAD\xE6\x96\x87]=1"},
                      RoundTripCase{"936", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
                      RoundTripCase{"windows-936", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
                      RoundTripCase{"950", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
                      // 日本
                      RoundTripCase{"932", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
                      RoundTripCase{"cp1252", std::string("a\0b", 3), std::string("a\0b", 3)},
                      RoundTripCase{"GBK", "", ""}));

struct DecodeCase {
    std::string page;
    std::string bytes;
    std::string utf8;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.page << ":" << Hex(c.bytes);
}

class IconvDecodeInvalid : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(IconvDecodeInvalid, ReplacesWithReplacementCharacter) {
    const auto& c = GetParam();
    const auto codec = Open(c.page);
    ASSERT_NE(codec, nullptr) << c.page;
    EXPECT_EQ(codec->toUtf8(c.bytes), c.utf8);
}

// The UTF-8 bytes of U+FFFD, joined to the neighbouring literals by string concatenation.
#define FFFD "\xEF\xBF\xBD"

// A byte that cannot continue a sequence is not swallowed but decoded again on its own: "\x81\x20"
// gives a replacement and then a space. A lead byte cut off by the end gives one replacement.
INSTANTIATE_TEST_SUITE_P(
    Pages, IconvDecodeInvalid,
    ::testing::Values(
        // The five bytes windows-1252 leaves undefined.
        DecodeCase{"1252", "a\x81\x8D\x8F\x90\x9Dz", "a" FFFD FFFD FFFD FFFD FFFD "z"},
        // A lead byte at the end, and one followed by a byte that cannot follow it.
        DecodeCase{"GBK", "\x81", FFFD}, DecodeCase{"GBK", "a\xD6\xD0\x81", "a\xE4\xB8\xAD" FFFD},
        DecodeCase{"GBK", "\x81\x20", FFFD " "}, DecodeCase{"GBK", "\x81\x7F=", FFFD "\x7F="},
        DecodeCase{"GBK", "\xFF\xFF", FFFD FFFD}, DecodeCase{"932", "\x81", FFFD},
        DecodeCase{"932", "\xA0\x93\xFA", FFFD "\xE6\x97\xA5"},
        // glibc's UHC steps over an unassigned code before it reports it.
        DecodeCase{"949", "\xA2\xE8", FFFD}, DecodeCase{"949", "\xA2\xE8z\xA2\xE8", FFFD "z" FFFD},
        // Three bytes of a four-byte sequence: one replacement for all of them.
        DecodeCase{"GB18030", "a\x81\x30\x81", "a" FFFD}));

#undef FFFD

// For each page, every pair is decoded alone, after "a", and as its first byte only, which is 3 ×
// 65536 decodes per page. Each result must be non-empty and pass IsUtf8, so no input vanishes or
// yields broken UTF-8; ASSERT stops at the first failure.
TEST(IconvCodePages, EveryByteSequenceDecodesToUtf8) {
    // Exhaustive over two bytes, behind a prefix so that sequences also end mid-input.
    for (const std::string page : {"GBK", "932", "950", "949", "GB18030", "1252"}) {
        const auto codec = Open(page);
        ASSERT_NE(codec, nullptr) << page;
        for (unsigned pair = 0; pair < 0x10000; ++pair) {
            const std::string bytes = {static_cast<char>(pair >> 8), static_cast<char>(pair)};
            for (const std::string& input : {bytes, "a" + bytes, bytes.substr(0, 1)}) {
                const std::string text = codec->toUtf8(input);
                ASSERT_FALSE(text.empty()) << page << " " << pair;
                ASSERT_TRUE(IsUtf8(text)) << page << " " << pair;
            }
        }
    }
}

// ISO-2022-JP is expected to be false even though its bytes are 7-bit, because escapes switch it
// into two-byte mode.
TEST(IconvCodePages, SingleByteOnlyWhenNoByteStartsASequence) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1252", true},   {"windows-1251", true}, {"cp866", true},       {"koi8-r", true},
        {"cp1255", true}, {"GBK", false},         {"932", false},        {"950", false},
        {"949", false},   {"GB18030", false},     {"ISO-2022-JP", false}};
    for (const auto& [page, singleByte] : cases) {
        const auto codec = Open(page);
        ASSERT_NE(codec, nullptr) << page;
        EXPECT_EQ(codec->isSingleByte(), singleByte) << page;
    }
}

TEST(IconvCodePages, SingleByteDecodesOnItsOwn) {
    // glibc holds back a windows-1255 letter in case a vowel mark follows; a byte decoded
    // alone must still come out.
    const auto codec = Open("cp1255");
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->toUtf8("\xE0"), "\xD7\x90");
    // Two letters in a row must each come out, with neither held back nor merged.
    EXPECT_EQ(codec->toUtf8("\xE0\xE0"), "\xD7\x90\xD7\x90");
}

// Refused names include empty and blank names, unknown names, UTF-8 and UTF-16 by number or by
// name, a non-code-page charset, and a number too long for 32 bits.
TEST(IconvCodePages, RefusesNamesThatAreNotCodePages) {
    for (const std::string name : {"", "  ", "no-such-page", "65001", "cp65001", "utf-8", "UTF8",
                                   "UTF-16LE", "1200", "EBCDIC-US", "99999999999"}) {
        EXPECT_EQ(Open(name), nullptr) << name;
    }
}

// Every row must fail as a whole and leave the output empty, with no partial result: this covers
// unencodable characters and malformed UTF-8 (cut off, overlong, surrogate).
TEST(IconvCodePages, EncodingFailsWithoutSubstitutes) {
    struct Case {
        std::string page;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"1252", "\xE6\x97\xA5\xE6\x9C\xAC"},  // 日本
        {"1252", "caf\xC3\xA9 \xE6\x97\xA5"},  // café 日: no partial result
        {"1252", "\xC2\x81"},                  // U+0081, a byte windows-1252 leaves out
        {"1252", "\xC3"},                      // cut UTF-8
        {"1252", "\xC0\xA9"},                  // overlong
        {"1252", "\xED\xA0\x80"},              // surrogate
        {"GBK", "\xD0\x9F\xF0\x9F\x98\x80"},   // an emoji
        {"932", "\xE3\x80\x9C"},               // U+301C: glibc maps it to U+FF5E's bytes
        {"cp866", "\xE2\x82\xAC"},             // €
    };
    for (const auto& c : cases) {
        const auto codec = Open(c.page);
        ASSERT_NE(codec, nullptr) << c.page;
        std::string bytes = "left over";
        EXPECT_FALSE(codec->fromUtf8(c.utf8, bytes)) << c.page << " " << c.utf8;
        EXPECT_EQ(bytes, "") << c.page << " " << c.utf8;
    }
}

// One codec is reused for every call. Each toUtf8 starts in ASCII mode, so the second "F|" comes
// out as plain letters. Each successful fromUtf8 ends with the escape back to ASCII and starts
// fresh.
TEST(IconvCodePages, StateDoesNotCarryOverBetweenCalls) {
    const auto codec = Open("ISO-2022-JP");
    ASSERT_NE(codec, nullptr);
    // The first input switches to two-byte mode and ends there.
    EXPECT_EQ(codec->toUtf8("\x1B$BF|"), "\xE6\x97\xA5");
    EXPECT_EQ(codec->toUtf8("F|"), "F|");

    std::string bytes;
    ASSERT_TRUE(codec->fromUtf8("\xE6\x97\xA5", bytes));
    EXPECT_EQ(bytes, "\x1B$BF|\x1B(B");
    ASSERT_TRUE(codec->fromUtf8("F|", bytes));
    EXPECT_EQ(bytes, "F|");

    // A failure in two-byte mode must not leave the encoder there.
    EXPECT_FALSE(codec->fromUtf8("\xE6\x97\xA5\xF0\x9F\x98\x80", bytes));
    // "F|" must encode with no leading escape, proving that the failed call reset the encoder.
    ASSERT_TRUE(codec->fromUtf8("F|", bytes));
    EXPECT_EQ(bytes, "F|");
}

// 100000 repetitions check that replacements never stop or shorten a long conversion. Each
// "\xE9\x81z" gives 2 + 3 + 1 = 6 bytes, so 600000 in all.
TEST(IconvCodePages, LongInputWithReplacementsDecodes) {
    const auto codec = Open("1252");
    ASSERT_NE(codec, nullptr);
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += "\xE9\x81z";
    }
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        expected += "\xC3\xA9\xEF\xBF\xBDz";
    }
    EXPECT_EQ(codec->toUtf8(bytes), expected);

    const auto gbk = Open("GBK");
    ASSERT_NE(gbk, nullptr);
    std::string chinese;
    std::string chineseUtf8;
    for (int i = 0; i < 100000; ++i) {
        // Each 4-byte group decodes to 3 + 3 + 1 = 7 bytes; the trailing space after "\x81" must
        // survive.
        chinese += "\xD6\xD0\x81 ";
        chineseUtf8 += "\xE4\xB8\xAD\xEF\xBF\xBD ";
    }
    EXPECT_EQ(gbk->toUtf8(chinese), chineseUtf8);
}

}  // namespace
}  // namespace vexlo
