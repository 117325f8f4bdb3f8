#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ini/IniEncoding.h"
#include "core/ini/IniEntryList.h"

namespace vexlo {

enum class IniLineKind : unsigned char {
    Blank,    // nothing but blanks and tabs
    Comment,  // first non-blank character ";"
    Header,   // "[name]"
    Key,      // name "=" value
    Text,     // anything else: a line without "="
    Removed,  // deleted; kept until the section is compacted so positions stay valid
};

enum class IniLineEnd : unsigned char { None, CrLf, Lf, Cr };

// One line of an INI file: its bytes as they stand in the file, and what they mean. Names and
// values are kept as offsets into the bytes; only a text that differs from its bytes (another
// encoding, the UTF-8 value mark) is kept apart.
struct IniLine {
    std::string raw;  // bytes in the file's encoding, without the line end
    std::unique_ptr<std::string> decodedName;
    std::unique_ptr<std::string> decodedValue;
    std::uint32_t nameBegin = 0;  // byte offsets in raw
    std::uint32_t nameEnd = 0;
    std::uint32_t valueBegin = 0;
    std::uint32_t valueEnd = 0;
    IniLineKind kind = IniLineKind::Blank;
    IniLineEnd end = IniLineEnd::None;  // None for a last line without a line end
    // A value read can find this line: a Key, or a Comment holding "=" (found by its name
    // with the ";").
    bool findable = false;
    // The value ends at a NUL character; the rest of the line is not part of it.
    bool cutAtNul = false;

    // Header: the section name. Key and findable Comment: the key name, trimmed. Text: the
    // trimmed line.
    std::string_view name() const {
        return decodedName ? std::string_view(*decodedName)
                           : std::string_view(raw).substr(nameBegin, nameEnd - nameBegin);
    }
    // Key and findable Comment: the value, trimmed, quotes kept.
    std::string_view value() const {
        return decodedValue ? std::string_view(*decodedValue)
                            : std::string_view(raw).substr(valueBegin, valueEnd - valueBegin);
    }
};

// A section of a file rewritten by IniFile::rewriteSections: one of the file's sections kept as
// it stands, or new lines.
struct IniSectionText {
    // The kept section's position in sectionNames(); nothing for new lines.
    std::optional<std::size_t> kept;
    // New lines: each line's bytes in the file's encoding without its end, and its end. The first
    // line is the section's header and no other line is one. A line without an end gets the
    // file's line end when anything follows it.
    std::vector<std::pair<std::string, IniLineEnd>> lines;
};

// Positions of the lines holding one key name, ascending. Most names have one, which needs no
// allocation.
class IniKeyPositions {
public:
    bool empty() const { return count_ == 0; }
    std::size_t front() const { return first_; }
    void push_back(std::size_t position) {
        if (count_++ == 0) {
            first_ = position;
            return;
        }
        if (!more_) {
            more_ = std::make_unique<std::vector<std::size_t>>();
        }
        more_->push_back(position);
    }
    void pop_front() {
        --count_;
        if (more_ && !more_->empty()) {
            first_ = more_->front();
            more_->erase(more_->begin());
        }
    }

private:
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::unique_ptr<std::vector<std::size_t>> more_;
};

// One parsed INI file that behaves like the Windows profile functions: names match without
// regard to case, the first of two equal sections or keys wins, and every line that an edit
// does not touch keeps its bytes.
class IniFile {
public:
    // Parses any bytes. `ansi` is the code page of 8-bit files.
    static IniFile Parse(std::string bytes, std::shared_ptr<const CodePage> ansi);
    // A file that does not exist yet: written in the 8-bit code page with CRLF.
    static IniFile Empty(std::shared_ptr<const CodePage> ansi);

    std::string serialize() const;
    // UTF-16 BE files report Utf16LeBom, with bigEndian() set.
    IniEncoding encoding() const { return codec_.encoding(); }
    bool bigEndian() const { return bigEndian_; }
    // The bytes the file was parsed from.
    std::string bytesAsRead() const;
    // Whether serialized bytes are the bytes the file was parsed from.
    bool isAsRead(std::string_view serialized) const;
    // Whether a value of the section was cut at a NUL character, as the Windows profile
    // functions read it.
    bool sectionHasCutValue(std::string_view section) const;
    // The end of lines the file gains: its most common one (CRLF for a new file).
    IniLineEnd newline() const { return newline_; }

    // The value of a key with one enclosing pair of matching quotes removed; nothing when the
    // section or key is missing. The empty section name stands for the lines before the first
    // section header.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;
    // Whether a section holds any line but blank ones (keys, comments, other text).
    bool sectionHasLines(std::string_view section) const;
    // Every section header's name in file order (duplicates too; not the unnamed part).
    std::vector<std::string> sectionNames() const;
    // The key names of a section in file order (comments and lines without "=" left out).
    std::vector<std::string> keyNames(std::string_view section) const;
    // The section's lines in file order as stored: "name=value", or the trimmed text of a line
    // without "="; comments and blank lines left out.
    std::vector<std::string> sectionEntries(std::string_view section) const;
    // The same lines, each followed by "\n", in one text.
    std::string sectionText(std::string_view section) const;
    // Visits the same lines: a key's name and value (`key` true), or a line's text.
    void forEachSectionEntry(std::string_view section,
                             const std::function<void(std::string_view text, std::string_view value,
                                                      bool key)>& visit) const;
    // The section at a position of sectionNames(), whatever its name: its lines, the header
    // first (lines of kind Removed stand for deleted ones), and its bytes up to the next header.
    const std::vector<IniLine>& sectionLines(std::size_t position) const;
    std::string sectionBytes(std::size_t position) const;
    // The bytes of the lines before the first section header (after the byte-order mark).
    std::string leadingBytes() const;

    // Writes a key's value (as it is: no quoting), creating section and key as needed. Refuses,
    // returning false and setting *error, a name or value that would break the line structure.
    bool setValue(std::string_view section, std::string_view key, std::string_view value,
                  std::string* error);
    void deleteKey(std::string_view section, std::string_view key);
    // Removes every key line of the section whose name `removes` accepts (it must not depend
    // on letter case), then writes each entry as setValue would, in order: the bytes that
    // deleting those keys and setting the entries one by one give, in one pass. Refuses, as
    // setValue does, an entry that would break the line structure; the file stays as it was.
    bool replaceKeys(std::string_view section, const std::function<bool(std::string_view)>& removes,
                     const IniEntryList& entries, std::string* error);
    void deleteSection(std::string_view section);
    // Makes the file's sections the given ones, in the given order; the lines before the first
    // header stay. Sections not named go; each may be kept once. Where a section without a final
    // line end is followed by another, its last line gets the file's line end, and a line that
    // ends with a lone CR takes the file's line end when an empty line ending with LF follows
    // (the two would read as one CR LF). Refuses, returning false and setting *error and leaving
    // the file as it was, a position that is not a section's or repeats, and new lines that do
    // not make one section (no header first, another header, a line break in a line, bytes
    // that are not whole code units).
    bool rewriteSections(std::vector<IniSectionText> sections, std::string* error);

    // True after an edit changed the file's contents; cleared by markSaved().
    bool modified() const { return modified_; }
    void markSaved() { modified_ = false; }

private:
    // A section, or the lines before the first header. Its lines are parsed when it is first
    // used; until then it is the byte range [begin, end) of the file as read.
    struct Block {
        bool parsed = false;
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<IniLine> lines;  // once parsed; a named section's first line is its header
        bool named = false;
        std::string name;
        std::string foldedName;
        std::size_t removedLines = 0;
        // Folded key name -> positions of its findable lines.
        std::unordered_map<std::string, IniKeyPositions> keyIndex;
        bool indexed = false;
        int scans = 0;  // lookups answered without the index
    };

    static constexpr int kScansBeforeIndex = 4;

    explicit IniFile(IniTextCodec codec);

    Block* findBlock(std::string_view section);
    const Block* findBlock(std::string_view section) const;
    void ensureParsed(const Block& block) const;
    bool isHeaderLine(std::string_view raw, std::string& name) const;
    IniLineEnd lineEndOf(std::string_view eol) const;
    const std::string& bytesOf(IniLineEnd end) const;
    const IniLine* findLine(const Block& block, const std::string& foldedKey) const;
    void indexBlock(const Block& block) const;
    void compact(Block& block);
    IniLine makeLine(std::string raw) const;
    void ensureLastLineEnded();
    bool endLastLine(Block& block);
    std::string blockBytes(const Block& block) const;
    bool checkSectionLines(const std::vector<std::pair<std::string, IniLineEnd>>& lines,
                           std::string& name, std::string* error) const;
    bool insertKey(Block& block, std::string_view key, std::string foldedKey,
                   std::string_view value, std::string* error);
    // The new line "name=value" (name already encoded) with the file's line end.
    IniLine keyLine(const std::string& name, std::string_view key, std::string_view value) const;
    bool encodeKeyName(std::string_view key, std::string& name, std::string* error) const;
    // Where a new key of the section goes: after its last line that is not blank. That line
    // gets a line end if it has none.
    std::size_t keyInsertionPoint(Block& block) const;
    // Refuses a name or value that would break the line structure.
    static bool checkEdit(std::string_view section, std::string_view key, std::string_view value,
                          std::string* error);
    bool newSection(std::string_view section, Block& fresh, std::string* error) const;
    void addSection(Block fresh);
    // False when the line holds that value already.
    bool replaceValue(IniLine& line, std::string_view value) const;

    IniTextCodec codec_;
    std::shared_ptr<const std::string> source_;  // the bytes as read
    std::string bom_;
    std::string tail_;                       // a stray last byte of a UTF-16 file
    std::string lineEnds_[4];                // the bytes of each IniLineEnd in the file's encoding
    IniLineEnd newline_ = IniLineEnd::CrLf;  // the end of lines the file gains
    // blocks_[0] holds the lines before the first header.
    mutable std::vector<Block> blocks_;
    mutable std::unordered_map<std::string, std::size_t> blockIndex_;
    mutable bool blockIndexValid_ = false;
    mutable std::string lastSectionAsked_;
    mutable std::size_t lastSectionFound_ = 0;
    bool modified_ = false;
    bool bigEndian_ = false;
};

}  // namespace vexlo
