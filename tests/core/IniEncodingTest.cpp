/*
 * Checks how IniFile detects a file's encoding and keeps it through reads and writes: UTF-16 in
 * either byte order, UTF-8 with or without a mark, and single- or multi-byte code pages with
 * per-value UTF-8. Values go in and out as UTF-8. setValue replaces a key's line in place and
 * appends new keys after the section's last line, while all other bytes must survive. Code pages
 * other than Windows-1252 come from the host platform.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ini/IniFile.h"
#include "core/text/Utf8.h"
#include "platform/Platform.h"

namespace vexlo {
namespace {

std::string Utf16(std::string_view utf8) {
    return Utf8ToUtf16Le(utf8);
}

std::shared_ptr<const CodePage> HostCodePage(const std::string& name) {
    // The host platform is created once and shared by every call. A missing page fails the calling
    // test, and null is returned.
    static const auto platform = CreateHostPlatform();
    auto page = CodePage::Open(platform->codePages(), name);
    EXPECT_NE(page, nullptr) << name;
    return page;
}

// Fatal assertions need a function returning void. A failed set therefore ends only this helper,
// with the error text printed.
void Set(IniFile& file, std::string_view section, std::string_view key, std::string_view value) {
    std::string error;
    ASSERT_TRUE(file.setValue(section, key, value, &error)) << error;
}

// Without a mark, a file counts as UTF-8 only when a valid multi-byte sequence appears outside a
// per-value mark. A mark at the start of a value, even inside quotes, keeps the file Ansi, while
// the same mark after other text does not. Empty or plain ASCII files are Ansi.
TEST(IniEncodingDetection, KnowsEachEncoding) {
    struct Case {
        std::string bytes;
        IniEncoding expected;
    };
    const Case cases[] = {
        {"", IniEncoding::Ansi},
        {"[a]\nk=v\n", IniEncoding::Ansi},
        {"\xFF\xFE[\0", IniEncoding::Utf16LeBom},
        {"\xEF\xBB\xBF[a]", IniEncoding::Utf8Bom},
        {"[a]\nk=caf\xC3\xA9\n", IniEncoding::Utf8},
        {"[a]\nk=caf\xE9\n", IniEncoding::Ansi},
        {"[a]\nk=\xEF\xBB\xBF\xC3\xA9\n", IniEncoding::Ansi},   // per-value mark
        {"[a]\nk= \"\xEF\xBB\xBFx\"\n", IniEncoding::Ansi},     // mark inside quotes
        {"[a]\nk=x\xEF\xBB\xBF\xC3\xA9\n", IniEncoding::Utf8},  // not at the value's start
        {"[a]\nSetEncoding=\xE4\xF6\n", IniEncoding::Ansi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectIniEncoding(c.bytes), c.expected) << c.bytes;
    }
}

// The extra bytes on their own line do not form a full UTF-16 character and must be written back
// unchanged. Lookup ignores the case of section and key. The new key goes after the last line of
// section a, past those bytes.
TEST(IniEncodingUtf16, ReadsWritesAndKeepsOtherLines) {
    const std::string before = "\xFF\xFE" +
                               Utf16("[a]\r\nk=\xC3\xA9t\xC3\xA9\r\n;x\xE2\x82\xAC\r\n") +
                               std::string("\x00\xD8", 2) + Utf16("\r\n");
    IniFile file = IniFile::Parse(before, CodePage::Windows1252());
    EXPECT_EQ(file.encoding(), IniEncoding::Utf16LeBom);
    EXPECT_EQ(file.value("A", "K"), "\xC3\xA9t\xC3\xA9");
    Set(file, "a", "new", "\xE6\x97\xA5\xF0\x9F\x98\x80");
    Set(file, "a", "k", "x");
    const std::string expected = "\xFF\xFE" + Utf16("[a]\r\nk=x\r\n;x\xE2\x82\xAC\r\n") +
                                 std::string("\x00\xD8", 2) +
                                 Utf16("\r\nnew=\xE6\x97\xA5\xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(file.serialize(), expected);
    EXPECT_EQ(IniFile::Parse(expected, CodePage::Windows1252()).value("a", "new"),
              "\xE6\x97\xA5\xF0\x9F\x98\x80");
}

TEST(IniEncodingUtf16, BigEndianStaysBigEndian) {
    // The mark and text are built little-endian, then SwapUtf16ByteOrder is applied to the whole
    // string. The file must report bigEndian and write in the same order, including the new
    // section b appended at the end.
    auto bigEndian = [](std::string_view utf8) {
        std::string bytes = "\xFF\xFE" + Utf16(utf8);
        SwapUtf16ByteOrder(bytes);
        return bytes;
    };
    IniFile file =
        IniFile::Parse(bigEndian("[a]\r\nk=\xC3\xA9\r\n;keep\n"), CodePage::Windows1252());
    EXPECT_TRUE(file.bigEndian());
    EXPECT_EQ(file.value("a", "k"), "\xC3\xA9");
    Set(file, "a", "k", "\xE6\x97\xA5");
    Set(file, "b", "new", "x");
    EXPECT_EQ(file.serialize(), bigEndian("[a]\r\nk=\xE6\x97\xA5\r\n;keep\n[b]\r\nnew=x\r\n"));
}

TEST(IniEncodingUtf8, WithAndWithoutBom) {
    // With a mark the file is Utf8Bom despite the incomplete sequence in bad, and the new key
    // lands after it with LF. Without a mark that sequence makes the file Ansi, so the loop skips
    // the UTF-8 checks.
    for (const std::string bom : {"\xEF\xBB\xBF", ""}) {
        const std::string before = bom + "[\xC3\xA4]\nk=\xE2\x82\xAC\nbad=\xC3\n";
        IniFile file = IniFile::Parse(before, CodePage::Windows1252());
        EXPECT_EQ(file.encoding(), bom.empty() ? IniEncoding::Ansi : IniEncoding::Utf8Bom)
            << "a BOM-less file with an invalid sequence is not UTF-8";
        if (bom.empty()) {
            continue;
        }
        EXPECT_EQ(file.value("\xC3\x84", "k"), "\xE2\x82\xAC");
        Set(file, "\xC3\xA4", "j", "\xE6\x97\xA5");
        EXPECT_EQ(file.serialize(), before + "j=\xE6\x97\xA5\n");
    }
    // A file without a mark and with only valid sequences is detected as Utf8 and written as plain
    // UTF-8.
    IniFile plain = IniFile::Parse("[a]\nk=\xE2\x82\xAC\n", CodePage::Windows1252());
    EXPECT_EQ(plain.encoding(), IniEncoding::Utf8);
    Set(plain, "a", "j", "\xC3\xA9");
    EXPECT_EQ(plain.serialize(), "[a]\nk=\xE2\x82\xAC\nj=\xC3\xA9\n");
}

// In an Ansi file, a value the code page can hold becomes single bytes. A value it cannot hold is
// written as UTF-8 behind a mark, placed after a leading quote and in front of a leading '-'.
// Rereading strips the marks and quotes, so every value comes back as set.
TEST(IniEncodingAnsi, CodePageOrPerValueUtf8) {
    IniFile file = IniFile::Parse("[a]\r\nSetEncoding=\xE4\xF6\r\n", CodePage::Windows1252());
    Set(file, "a", "latin", "caf\xC3\xA9 \xE2\x82\xAC");
    Set(file, "a", "cjk", "\xE6\x97\xA5\xE6\x9C\xAC");
    Set(file, "a", "quoted", "\" \xE6\x97\xA5 \"");
    Set(file, "a", "-sub", "-\xE6\x97\xA5");
    const std::string expected =
        "[a]\r\nSetEncoding=\xE4\xF6\r\nlatin=caf\xE9 \x80\r\n"
        "cjk=\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC\r\n"
        "quoted=\"\xEF\xBB\xBF \xE6\x97\xA5 \"\r\n"
        "-sub=\xEF\xBB\xBF-\xE6\x97\xA5\r\n";
    EXPECT_EQ(file.serialize(), expected);
    const IniFile reread = IniFile::Parse(expected, CodePage::Windows1252());
    EXPECT_EQ(reread.encoding(), IniEncoding::Ansi);
    EXPECT_EQ(reread.value("a", "latin"), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(reread.value("a", "cjk"), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(reread.value("a", "quoted"), " \xE6\x97\xA5 ");
    EXPECT_EQ(reread.value("a", "-sub"), "-\xE6\x97\xA5");
}

// Bytes that Windows-1252 leaves undefined read as two-byte UTF-8 sequences, and setValue turns
// that text back into the same single bytes.
TEST(IniEncodingAnsi, UndefinedBytesRoundTrip) {
    const std::string before = "[a]\nk=\x81\x8D\x8F\x90\x9D\n";
    IniFile file = IniFile::Parse(before, CodePage::Windows1252());
    const std::string text = *file.value("a", "k");
    EXPECT_EQ(text, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    Set(file, "a", "copy", text);
    EXPECT_EQ(file.serialize(), before + "copy=\x81\x8D\x8F\x90\x9D\n");
}

// These cases depend on the host providing windows-1251 and cp866, and the next test depends on
// GBK. The new key j is written in that page's single-byte form.
TEST(IniEncodingAnsi, OtherCodePages) {
    const auto cp1251 = HostCodePage("windows-1251");
    IniFile russian = IniFile::Parse("[\xCC\xE5\xED\xFE]\nk=\xCF\xF0\xE8\xE2\xE5\xF2\n", cp1251);
    EXPECT_EQ(russian.value("\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E", "k"),
              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");  // case-insensitive Cyrillic
    Set(russian, "\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E", "j", "\xD0\xAF");
    EXPECT_EQ(russian.serialize(), "[\xCC\xE5\xED\xFE]\nk=\xCF\xF0\xE8\xE2\xE5\xF2\nj=\xDF\n");

    const auto cp866 = HostCodePage("cp866");
    IniFile dos = IniFile::Parse("[a]\nk=\x8F\n", cp866);
    EXPECT_EQ(dos.value("a", "k"), "\xD0\x9F");
}

// Valid two-byte GBK pairs convert both ways. A lead byte without a valid trail byte must survive:
// writing back the text read from broken restores its bytes, broken2 stays untouched, and name
// shrinks to one pair.
TEST(IniEncodingAnsi, InvalidMultiByteSequencesSurvive) {
    const auto gbk = HostCodePage("GBK");
    // "中文" in GBK, then values holding a lone lead byte and a lead byte before a blank.
    const std::string before =
        "[\xD6\xD0\xCE\xC4]\r\nname=\xD6\xD0\xCE\xC4\r\nbroken=a\x81\r\nbroken2=\x81 b\r\n";
    IniFile file = IniFile::Parse(before, gbk);
    EXPECT_EQ(file.value("\xE4\xB8\xAD\xE6\x96\x87", "name"), "\xE4\xB8\xAD\xE6\x96\x87");
    const std::string brokenText = *file.value("\xE4\xB8\xAD\xE6\x96\x87", "broken");
    Set(file, "\xE4\xB8\xAD\xE6\x96\x87", "broken", brokenText);
    Set(file, "\xE4\xB8\xAD\xE6\x96\x87", "name", "\xE6\x96\x87");
    EXPECT_EQ(file.serialize(),
              "[\xD6\xD0\xCE\xC4]\r\nname=\xCE\xC4\r\nbroken=a\x81\r\nbroken2=\x81 b\r\n");
}

}  // namespace
}  // namespace vexlo
