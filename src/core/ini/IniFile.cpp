/*
 * Holds an INI file as its original bytes plus a list of blocks: one for the lines before the
 * first header and one per header. It edits the file so that untouched parts are written back byte
 * for byte. Parse only finds the headers and the most common line end; ensureParsed parses a
 * block's lines on first use, and a block's keys are indexed after a few lookups. Reads go through
 * findBlock and then findLine. Edits pass checkEdit and encode through the codec; deleted lines
 * are marked Removed rather than erased, and modified_ records any change. serialize copies
 * unparsed blocks from source_ and rebuilds parsed ones line by line.
 */
#include "core/ini/IniFile.h"

#include <algorithm>
#include <utility>

#include "core/ini/IniUnits.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"

namespace vexlo {

namespace {

using Units = IniUnits;

// Marks a free table slot or an entry not yet placed; no real index reaches it.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// For each name, the index of the first equal one: an open-addressed table, as a save hands
// over thousands of names at once.
std::vector<std::size_t> FirstOfEachName(const std::vector<std::string>& names) {
    // The table size is a power of two, at least 16 and at least twice the name count. Masking
    // with capacity - 1 then picks a slot, and a free slot always remains to end a probe. For 20
    // names the capacity goes 16, 32, 64.
    std::size_t capacity = 16;
    while (capacity < names.size() * 2) {
        capacity *= 2;
    }
    std::vector<std::size_t> table(capacity, kNone);
    std::vector<std::size_t> first(names.size());
    const std::hash<std::string> hash;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::size_t slot = hash(names[i]) & (capacity - 1);
        // Linear probing: moves on past slots that hold a different name.
        while (table[slot] != kNone && names[table[slot]] != names[i]) {
            slot = (slot + 1) & (capacity - 1);
        }
        // Only a name's first occurrence takes a slot, so for names a, b, a the result is 0, 1, 0.
        if (table[slot] == kNone) {
            table[slot] = i;
        }
        first[i] = table[slot];
    }
    return first;
}

std::string_view StripQuotes(std::string_view value) {
    // One pair is stripped only when both ends hold the same quote: "x" and 'x' give x, while "x'
    // and a lone quote stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool HasLineBreakOrNul(std::string_view text) {
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') {
            return true;
        }
    }
    return false;
}

// Sets a line's name to the text of raw[begin, end), keeping only the offsets when the text is
// the bytes themselves.
void SetName(IniLine& line, const IniTextCodec& codec, std::size_t begin, std::size_t end) {
    // begin and end are byte offsets into raw, already multiplied by the unit width.
    const std::string_view bytes = std::string_view(line.raw).substr(begin, end - begin);
    line.nameBegin = static_cast<std::uint32_t>(begin);
    line.nameEnd = static_cast<std::uint32_t>(end);
    // The decoded copy is made only when decoding would change the bytes, so plain ASCII names
    // cost no allocation.
    if (!codec.decodesAsItIs(bytes)) {
        line.decodedName = std::make_unique<std::string>(codec.decodeText(bytes));
    }
}

// Parses the meaning of a line whose raw bytes are set.
void ParseLine(IniLine& line, const IniTextCodec& codec) {
    // Every derived field is reset, because keyLine and replaceValue also run this on lines whose
    // raw bytes were built or rewritten.
    line.findable = false;
    line.cutAtNul = false;
    line.decodedName.reset();
    line.decodedValue.reset();
    line.nameBegin = line.nameEnd = line.valueBegin = line.valueEnd = 0;
    const std::size_t width = codec.unitWidth();
    // Positions below count code units; multiplying by width, which is 2 for UTF-16, turns them
    // into byte offsets.
    const Units units(line.raw, width);
    const std::size_t count = units.size();
    std::size_t first = 0;
    while (first < count && units.isBlank(first)) {
        ++first;
    }
    // An empty line or one of blanks only is Blank.
    if (first == count) {
        line.kind = IniLineKind::Blank;
        return;
    }
    // The header test searches decoded text, decoding only when the bytes are not already their
    // own text. A "[" with no "]" after it falls through to the key and text rules. Text after the
    // last "]" is ignored, so "[ Main ] x" names Main.
    if (units.at(first) == '[') {
        const bool asItIs = codec.decodesAsItIs(line.raw);
        const std::string decoded = asItIs ? std::string() : codec.decodeText(line.raw);
        const std::string_view text = asItIs ? std::string_view(line.raw) : decoded;
        const std::size_t open = text.find('[');
        const std::size_t close = text.rfind(']');
        if (close != std::string::npos && close > open) {
            line.kind = IniLineKind::Header;
            const std::string_view name = TrimBlanks(text.substr(open + 1, close - open - 1));
            if (asItIs) {
                // In the as-is case text is raw itself, so the trimmed name's position gives its
                // byte offsets.
                line.nameBegin = static_cast<std::uint32_t>(name.data() - text.data());
                line.nameEnd = static_cast<std::uint32_t>(line.nameBegin + name.size());
            } else {
                line.decodedName = std::make_unique<std::string>(name);
            }
            return;
        }
    }
    std::size_t equals = first;
    // Only the first "=" splits: in a=b=c the name is a and the value b=c.
    while (equals < count && units.at(equals) != '=') {
        ++equals;
    }
    // A ";" line with an "=" is a Comment yet findable, so ";k=v" can be looked up, replaced or
    // deleted by the name ";k".
    const bool comment = units.at(first) == ';';
    if (equals == count) {
        // A line with no "=" is a Comment when it starts with ";", else Text, whose name is the
        // line without its edge blanks.
        line.kind = comment ? IniLineKind::Comment : IniLineKind::Text;
        if (!comment) {
            std::size_t last = count;
            while (last > first && units.isBlank(last - 1)) {
                --last;
            }
            SetName(line, codec, first * width, last * width);
        }
        return;
    }
    line.kind = comment ? IniLineKind::Comment : IniLineKind::Key;
    line.findable = true;
    // The name drops blanks before the "=", and the value drops those after it: "k = v " gives
    // name k and value v.
    std::size_t nameEnd = equals;
    while (nameEnd > first && units.isBlank(nameEnd - 1)) {
        --nameEnd;
    }
    SetName(line, codec, first * width, nameEnd * width);
    std::size_t valueBegin = equals + 1;
    while (valueBegin < count && units.isBlank(valueBegin)) {
        ++valueBegin;
    }
    std::size_t valueEnd = count;
    // As the Windows profile functions read it, a value ends at a NUL character.
    for (std::size_t i = valueBegin; i < count; ++i) {
        if (units.at(i) == 0) {
            valueEnd = i;
            line.cutAtNul = true;
            break;
        }
    }
    // Trailing blanks are trimmed after the cut, so k=a followed by a blank, a NUL and b gives
    // value a with cutAtNul set, while raw keeps every byte.
    while (valueEnd > valueBegin && units.isBlank(valueEnd - 1)) {
        --valueEnd;
    }
    line.valueBegin = static_cast<std::uint32_t>(valueBegin * width);
    line.valueEnd = static_cast<std::uint32_t>(valueEnd * width);
    // Quotes stay in the stored value: IniFile::value strips one pair, and forEachSectionEntry
    // passes them on.
    const std::string_view valueBytes = units.bytes(valueBegin, valueEnd);
    if (!codec.decodesAsItIs(valueBytes)) {
        line.decodedValue = std::make_unique<std::string>(codec.decodeValue(valueBytes));
    }
}

}  // namespace

IniFile::IniFile(IniTextCodec codec)
    : codec_(std::move(codec)), source_(std::make_shared<const std::string>()) {
    // The unnamed front block exists from the start, so findBlock can return it for a blank
    // section name. lineEnds_ holds each line end in the file's encoding, so in UTF-16 CrLf is 0D
    // 00 0A 00; the None entry is not set here.
    blocks_.emplace_back();
    lineEnds_[static_cast<int>(IniLineEnd::CrLf)] = codec_.encodeAscii("\r\n");
    lineEnds_[static_cast<int>(IniLineEnd::Lf)] = codec_.encodeAscii("\n");
    lineEnds_[static_cast<int>(IniLineEnd::Cr)] = codec_.encodeAscii("\r");
}

// Any non-empty end that is neither CRLF nor LF is taken as CR.
IniLineEnd IniFile::lineEndOf(std::string_view eol) const {
    if (eol.empty()) {
        return IniLineEnd::None;
    }
    if (eol == lineEnds_[static_cast<int>(IniLineEnd::CrLf)]) {
        return IniLineEnd::CrLf;
    }
    return eol == lineEnds_[static_cast<int>(IniLineEnd::Lf)] ? IniLineEnd::Lf : IniLineEnd::Cr;
}

const std::string& IniFile::bytesOf(IniLineEnd end) const {
    return lineEnds_[static_cast<int>(end)];
}

IniFile IniFile::Empty(std::shared_ptr<const CodePage> ansi) {
    IniFile file(IniTextCodec(IniEncoding::Ansi, std::move(ansi)));
    // A new file is 8-bit, with CRLF line ends and no byte-order mark.
    file.newline_ = IniLineEnd::CrLf;
    return file;
}

IniFile IniFile::Parse(std::string bytes, std::shared_ptr<const CodePage> ansi) {
    // A big-endian file is swapped once here and handled as LE from then on; bigEndian_ makes
    // serialize and bytesAsRead swap back.
    const bool bigEndian = IsUtf16BigEndian(bytes);
    if (bigEndian) {
        SwapUtf16ByteOrder(bytes);
    }
    const IniEncoding encoding = DetectIniEncoding(bytes);
    IniFile file(IniTextCodec(encoding, std::move(ansi)));
    file.bigEndian_ = bigEndian;
    const std::size_t bomLength = BomLength(encoding);
    file.bom_ = bytes.substr(0, bomLength);
    std::size_t bodyEnd = bytes.size();
    // For UTF-16, an odd byte count after the mark leaves one byte over. It goes to tail_ and out
    // of the body, so every block spans whole units.
    if ((bodyEnd - bomLength) % file.codec_.unitWidth() != 0) {
        // A stray byte at the end of a UTF-16 file stays at the end, whatever is added.
        file.tail_ = bytes.substr(bodyEnd - 1);
        --bodyEnd;
    }
    file.source_ = std::make_shared<const std::string>(std::move(bytes));
    // body starts at the file's first byte, so offsets taken from it, such as block begin and end,
    // index source_ directly. The front block begins after the mark because serialize writes bom_
    // itself.
    const std::string_view body = std::string_view(*file.source_).substr(0, bodyEnd);
    file.blocks_.back().begin = bomLength;

    // Only the headers are found now; a section's lines are parsed when it is used.
    std::size_t counts[4] = {};
    std::string name;
    SplitIniLines(body.substr(bomLength), file.codec_.unitWidth(),
                  [&](std::string_view raw, std::string_view eol) {
                      // Each line's end is tallied to choose newline_ after the split.
                      ++counts[static_cast<int>(file.lineEndOf(eol))];
                      if (file.isHeaderLine(raw, name)) {
                          const auto offset = static_cast<std::size_t>(raw.data() - body.data());
                          // A header closes the block before it at the header's own offset, so a
                          // named block's first line is its header.
                          file.blocks_.back().end = offset;
                          Block block;
                          block.begin = offset;
                          block.named = true;
                          block.foldedName = FoldCase(name);
                          block.name = std::move(name);
                          file.blocks_.push_back(std::move(block));
                      }
                  });
    file.blocks_.back().end = body.size();
    const std::size_t crlf = counts[static_cast<int>(IniLineEnd::CrLf)];
    const std::size_t lf = counts[static_cast<int>(IniLineEnd::Lf)];
    const std::size_t cr = counts[static_cast<int>(IniLineEnd::Cr)];
    // The most common end wins, and CRLF wins any tie with it and a file without line ends. With 3
    // LF, 3 CR and 1 CRLF the choice is LF; with 2 of each it is CRLF.
    if (lf > crlf && lf >= cr) {
        file.newline_ = IniLineEnd::Lf;
    } else if (cr > crlf && cr > lf) {
        file.newline_ = IniLineEnd::Cr;
    } else {
        file.newline_ = IniLineEnd::CrLf;
    }
    return file;
}

bool IniFile::isHeaderLine(std::string_view raw, std::string& name) const {
    const Units units(raw, codec_.unitWidth());
    std::size_t first = 0;
    while (first < units.size() && units.isBlank(first)) {
        ++first;
    }
    if (first == units.size() || units.at(first) != '[') {
        return false;
    }
    // The byte search is used only for 8-bit units where "]" cannot be part of another character,
    // that is UTF-8 or a single-byte code page. UTF-16 and other code pages take the full parse
    // below, which finds the brackets in decoded text.
    if (codec_.unitWidth() == 1 &&
        (codec_.encoding() != IniEncoding::Ansi || codec_.ansi().isSingleByte())) {
        // "]" is never part of another character here.
        const std::size_t close = raw.rfind(']');
        if (close == std::string_view::npos || close < first) {
            return false;
        }
        // As in ParseLine, the last "]" closes the name, which is trimmed as bytes and then
        // decoded; "[]" is a header with an empty name.
        name = codec_.decodeText(TrimBlanks(raw.substr(first + 1, close - first - 1)));
        return true;
    }
    IniLine line = makeLine(std::string(raw));
    if (line.kind != IniLineKind::Header) {
        return false;
    }
    name = std::string(line.name());
    return true;
}

void IniFile::ensureParsed(const Block& block) const {
    if (block.parsed) {
        return;
    }
    // parsed and lines are caches that a const lookup fills through const_cast, and parsed is set
    // before the split. Each line copies its raw bytes, so later edits never touch source_.
    auto& mutableBlock = const_cast<Block&>(block);
    mutableBlock.parsed = true;
    SplitIniLines(std::string_view(*source_).substr(block.begin, block.end - block.begin),
                  codec_.unitWidth(), [&](std::string_view raw, std::string_view eol) {
                      IniLine line = makeLine(std::string(raw));
                      line.end = lineEndOf(eol);
                      mutableBlock.lines.push_back(std::move(line));
                  });
}

IniLine IniFile::makeLine(std::string raw) const {
    IniLine line;
    line.raw = std::move(raw);
    ParseLine(line, codec_);
    return line;
}

std::string IniFile::serialize() const {
    // The size counts both the source span and the lines of every block, so the reserve is at
    // least what is written.
    std::size_t total = bom_.size() + tail_.size();
    for (const Block& block : blocks_) {
        total += block.end - block.begin;
        for (const IniLine& line : block.lines) {
            total += line.raw.size() + bytesOf(line.end).size();
        }
    }
    std::string out;
    out.reserve(total);
    out += bom_;
    for (const Block& block : blocks_) {
        // An unparsed block is copied byte for byte from source_; a parsed one is rebuilt from its
        // lines, leaving out Removed ones.
        if (!block.parsed) {
            out.append(*source_, block.begin, block.end - block.begin);
            continue;
        }
        for (const IniLine& line : block.lines) {
            if (line.kind != IniLineKind::Removed) {
                out += line.raw;
                out += bytesOf(line.end);
            }
        }
    }
    out += tail_;
    if (bigEndian_) {
        SwapUtf16ByteOrder(out);
    }
    return out;
}

std::string IniFile::bytesAsRead() const {
    std::string bytes = *source_;
    if (bigEndian_) {
        SwapUtf16ByteOrder(bytes);
    }
    return bytes;
}

// For an LE or 8-bit file the output is compared with source_ directly, with no copy; a big-endian
// one needs the swapped bytes.
bool IniFile::isAsRead(std::string_view serialized) const {
    return bigEndian_ ? serialized == bytesAsRead() : serialized == *source_;
}

bool IniFile::sectionHasCutValue(std::string_view section) const {
    const Block* block = findBlock(section);
    if (block == nullptr) {
        return false;
    }
    ensureParsed(*block);
    // Parses the section to tell whether any remaining line lost text after a NUL; comment lines
    // with "=" count too.
    return std::any_of(block->lines.begin(), block->lines.end(), [](const IniLine& line) {
        return line.cutAtNul && line.kind != IniLineKind::Removed;
    });
}

const IniFile::Block* IniFile::findBlock(std::string_view section) const {
    const std::string_view name = TrimBlanks(section);
    // A blank section name means the lines before the first header. That block is never erased, so
    // this branch never yields null.
    if (name.empty()) {
        return &blocks_.front();
    }
    // The name index is rebuilt lazily after any change to the block list. The last-asked cache is
    // cleared with it, because it holds block positions.
    if (!blockIndexValid_) {
        lastSectionAsked_.clear();
        lastSectionFound_ = 0;
        blockIndex_.clear();
        for (std::size_t i = 1; i < blocks_.size(); ++i) {
            blockIndex_.emplace(blocks_[i].foldedName, i);  // keeps the first of equal names
        }
        blockIndexValid_ = true;
    }
    // Callers usually ask for the same section many times in a row.
    if (name != lastSectionAsked_) {
        const auto found = blockIndex_.find(FoldCase(name));
        lastSectionAsked_ = name;
        // blocks_.size() stands for not found, so a miss is cached as well. The cache key is the
        // trimmed but unfolded name, so asking for Main after main looks it up again but finds the
        // same block.
        lastSectionFound_ = found == blockIndex_.end() ? blocks_.size() : found->second;
    }
    return lastSectionFound_ < blocks_.size() ? &blocks_[lastSectionFound_] : nullptr;
}

IniFile::Block* IniFile::findBlock(std::string_view section) {
    // The const version does the lookup; the cast hands back a mutable pointer into this non-const
    // object's blocks_.
    return const_cast<Block*>(std::as_const(*this).findBlock(section));
}

void IniFile::indexBlock(const Block& block) const {
    if (block.indexed) {
        return;
    }
    ensureParsed(block);
    auto& mutableBlock = const_cast<Block&>(block);
    // keyIndex maps each folded name to its findable lines' positions in file order. Positions
    // stay right while lines are only marked Removed; compact moves lines and so clears indexed.
    mutableBlock.keyIndex.clear();
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].findable) {
            mutableBlock.keyIndex[FoldCase(block.lines[i].name())].push_back(i);
        }
    }
    mutableBlock.indexed = true;
}

const IniLine* IniFile::findLine(const Block& block, const std::string& foldedKey) const {
    // A few looks into a long section cost less than indexing all of its keys.
    if (!block.indexed && block.scans < kScansBeforeIndex) {
        ensureParsed(block);
        ++const_cast<Block&>(block).scans;
        for (const IniLine& line : block.lines) {
            // Removed lines are passed over because deleteKey clears their findable flag.
            if (line.findable && EqualsIgnoreCase(line.name(), foldedKey)) {
                return &line;
            }
        }
        return nullptr;
    }
    indexBlock(block);
    const auto found = block.keyIndex.find(foldedKey);
    // A name's list can be empty once deleteKey has popped all its lines.
    if (found == block.keyIndex.end() || found->second.empty()) {
        return nullptr;
    }
    return &block.lines[found->second.front()];
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Block* block = findBlock(section);
    if (block == nullptr) {
        return std::nullopt;
    }
    const IniLine* line = findLine(*block, FoldCase(TrimBlanks(key)));
    if (line == nullptr) {
        return std::nullopt;
    }
    // One pair of matching quotes is stripped: k = "a b" reads as a b.
    return std::string(StripQuotes(line->value()));
}

bool IniFile::hasSection(std::string_view section) const {
    const Block* block = findBlock(section);
    if (block == nullptr) {
        return false;
    }
    ensureParsed(*block);
    // A named block exists by its header. The front block counts only when it holds any line at
    // all, blank or removed included.
    return block->named || !block->lines.empty();
}

bool IniFile::sectionHasLines(std::string_view section) const {
    const Block* block = findBlock(section);
    if (block == nullptr) {
        return false;
    }
    ensureParsed(*block);
    for (const IniLine& line : block->lines) {
        // Keys, text and comment lines count; blank lines, removed lines and the header do not.
        if (line.kind != IniLineKind::Blank && line.kind != IniLineKind::Removed &&
            line.kind != IniLineKind::Header) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    // Every named block in file order, duplicates included, in the case written; index 0 is the
    // unnamed front block and is skipped.
    for (std::size_t i = 1; i < blocks_.size(); ++i) {
        names.push_back(blocks_[i].name);
    }
    return names;
}

std::vector<std::string> IniFile::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (const Block* block = findBlock(section)) {
        ensureParsed(*block);
        for (const IniLine& line : block->lines) {
            // Only Key lines are listed: a ";" line with "=" is a Comment and is left out, though
            // value() can find it.
            if (line.kind == IniLineKind::Key) {
                names.emplace_back(line.name());
            }
        }
    }
    return names;
}

void IniFile::forEachSectionEntry(
    std::string_view section,
    const std::function<void(std::string_view, std::string_view, bool)>& visit) const {
    if (const Block* block = findBlock(section)) {
        ensureParsed(*block);
        for (const IniLine& line : block->lines) {
            // Values are passed with their quotes, unlike value(), so k="x" is visited as k and
            // "x". Text lines pass an empty value and false; comments, blanks and headers are
            // skipped.
            if (line.kind == IniLineKind::Key) {
                visit(line.name(), line.value(), true);
            } else if (line.kind == IniLineKind::Text) {
                visit(line.name(), {}, false);
            }
        }
    }
}

std::vector<std::string> IniFile::sectionEntries(std::string_view section) const {
    std::vector<std::string> entries;
    // Example: lines k=1 and flag give the entries "k=1" and "flag".
    forEachSectionEntry(section, [&](std::string_view name, std::string_view value, bool key) {
        std::string entry;
        entry.reserve(name.size() + 1 + value.size());
        entry += name;
        if (key) {
            entry += '=';
            entry += value;
        }
        entries.push_back(std::move(entry));
    });
    return entries;
}

std::string IniFile::sectionText(std::string_view section) const {
    std::string text;
    // The same entries, each followed by a line feed: k=1 and flag give k=1, LF, flag, LF.
    forEachSectionEntry(section, [&](std::string_view name, std::string_view value, bool key) {
        text += name;
        if (key) {
            text += '=';
            text += value;
        }
        text += '\n';
    });
    return text;
}

const std::vector<IniLine>& IniFile::sectionLines(std::size_t position) const {
    // position counts named sections from 0, so it skips the front block; at() throws for a
    // position past the last.
    const Block& block = blocks_.at(position + 1);
    ensureParsed(block);
    return block.lines;
}

std::string IniFile::sectionBytes(std::size_t position) const {
    return blockBytes(blocks_.at(position + 1));
}

std::string IniFile::leadingBytes() const {
    return blockBytes(blocks_.front());
}

// Gives the bytes serialize would write for this block, in the internal byte order: no byte-order
// mark, and UTF-16 LE even for a big-endian file.
std::string IniFile::blockBytes(const Block& block) const {
    if (!block.parsed) {
        return source_->substr(block.begin, block.end - block.begin);
    }
    std::string bytes;
    for (const IniLine& line : block.lines) {
        if (line.kind != IniLineKind::Removed) {
            bytes += line.raw;
            bytes += bytesOf(line.end);
        }
    }
    return bytes;
}

// Erasing Removed lines shifts positions, so the key index is dropped and rebuilt on next use.
void IniFile::compact(Block& block) {
    std::erase_if(block.lines,
                  [](const IniLine& line) { return line.kind == IniLineKind::Removed; });
    block.removedLines = 0;
    block.indexed = false;
}

// Returns true once the block's last line is known to end, and false when the block has no line to
// end, so the caller moves on to the block before.
bool IniFile::endLastLine(Block& block) {
    if (!block.parsed) {
        if (block.begin == block.end) {
            return false;
        }
        // An unparsed block whose last code unit is CR or LF already ends its line and stays
        // unparsed. Otherwise it is parsed, so that its last line can take newline_.
        const char32_t last =
            Units(std::string_view(*source_).substr(block.begin, block.end - block.begin),
                  codec_.unitWidth())
                .at((block.end - block.begin) / codec_.unitWidth() - 1);
        if (last == '\r' || last == '\n') {
            return true;
        }
        ensureParsed(block);
    }
    // Removed lines are skipped, as serialize leaves them out; a block of only removed lines
    // counts as empty.
    for (auto line = block.lines.rbegin(); line != block.lines.rend(); ++line) {
        if (line->kind != IniLineKind::Removed) {
            if (line->end == IniLineEnd::None) {
                line->end = newline_;
            }
            return true;
        }
    }
    return false;
}

void IniFile::ensureLastLineEnded() {
    // Walks back from the last block to the first one that has a line. A file ending in a=1 with
    // no line end then gets one before a new header is appended.
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        if (endLastLine(*block)) {
            return;
        }
    }
}

IniLine IniFile::keyLine(const std::string& name, std::string_view key,
                         std::string_view value) const {
    IniLine line;
    // Builds name, "=" and value with no blanks around the "=".
    line.raw.reserve((name.size() + value.size() + 4) * codec_.unitWidth());
    line.raw += name;
    line.raw += codec_.encodeAscii("=");
    const std::size_t valueBegin = line.raw.size();
    codec_.appendValue(value, line.raw);
    // The key and value passed checkEdit: valid UTF-8 without line breaks.
    const bool plain = !key.starts_with(';') &&
                       (value.empty() || (!IsBlank(value.front()) && !IsBlank(value.back())));
    if (plain) {
        // What parsing the line would give, without decoding it again.
        line.kind = IniLineKind::Key;
        line.findable = true;
        line.nameEnd = static_cast<std::uint32_t>(name.size());
        // The key and value text is stored only where the encoded bytes differ from it, such as
        // non-ASCII text in an 8-bit file or any UTF-16 file.
        if (line.name() != key) {
            line.decodedName = std::make_unique<std::string>(key);
        }
        line.valueBegin = static_cast<std::uint32_t>(valueBegin);
        line.valueEnd = static_cast<std::uint32_t>(line.raw.size());
        if (line.value() != value) {
            line.decodedValue = std::make_unique<std::string>(value);
        }
    } else {
        ParseLine(line, codec_);
    }
    // A built line always ends with the file's chosen line end.
    line.end = newline_;
    return line;
}

bool IniFile::encodeKeyName(std::string_view key, std::string& name, std::string* error) const {
    // Fails only when the code page cannot hold a character of the key; the message names that
    // code page.
    if (codec_.encodeText(key, name)) {
        return true;
    }
    if (error != nullptr) {
        *error = "the key name \"" + std::string(key) + "\" cannot be written in " +
                 codec_.ansi().name();
    }
    return false;
}

std::size_t IniFile::keyInsertionPoint(Block& block) const {
    // New keys go after the last line that is neither blank nor removed, so trailing blank lines
    // stay before the next header. For header, a=1, blank, blank the position is 2.
    std::size_t position = block.lines.size();
    while (position > 0 && (block.lines[position - 1].kind == IniLineKind::Blank ||
                            block.lines[position - 1].kind == IniLineKind::Removed)) {
        --position;
    }
    // The line before the new one may be the file's last line without a line end.
    for (std::size_t before = position; before > 0; --before) {
        // Only the nearest non-removed line before the position is given an end.
        if (block.lines[before - 1].kind != IniLineKind::Removed) {
            if (block.lines[before - 1].end == IniLineEnd::None) {
                block.lines[before - 1].end = newline_;
            }
            break;
        }
    }
    return position;
}

bool IniFile::insertKey(Block& block, std::string_view key, std::string foldedKey,
                        std::string_view value, std::string* error) {
    ensureParsed(block);
    std::string name;
    if (!encodeKeyName(key, name, error)) {
        return false;
    }
    // Removed lines are erased once they pass a quarter of the block: 3 of 10 gives 12 > 10 and
    // compacts. This runs before the position is found, because compact moves lines and clears the
    // index.
    if (block.removedLines * 4 > block.lines.size()) {
        compact(block);
    }
    const std::size_t position = keyInsertionPoint(block);
    if (block.indexed) {
        // Lines after the insertion point are blank or removed: no indexed position moves, and
        // the new position is the largest.
        block.keyIndex[std::move(foldedKey)].push_back(position);
    }
    // insertKey leaves setting modified_ to its callers.
    block.lines.insert(block.lines.begin() + static_cast<std::ptrdiff_t>(position),
                       keyLine(name, key, value));
    return true;
}

bool IniFile::checkEdit(std::string_view section, std::string_view key, std::string_view value,
                        std::string* error) {
    auto refuse = [&](const std::string& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    // The first broken rule is the one reported; error is written only on refusal and only when
    // non-null.
    if (HasLineBreakOrNul(section)) {
        return refuse("a section name cannot hold a line break");
    }
    const std::size_t close = section.find(']');
    // A "]" may only end the section name. "a]" is written as [a]] and read back as a], since the
    // last "]" closes a header, while "a]b" is refused.
    if (close != std::string_view::npos && close + 1 != section.size()) {
        return refuse("the section name \"" + std::string(section) + "\" has text after a \"]\"");
    }
    if (HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
        return refuse("a key name or value cannot hold a line break");
    }
    if (!IsValidUtf8(section) || !IsValidUtf8(key) || !IsValidUtf8(value)) {
        return refuse("the text to write is not valid UTF-8");
    }
    // An "=" in a key would split the line there on reading, and a leading "[" would make it a
    // header. A leading ";" is let through and makes a findable comment line.
    if (key.find('=') != std::string_view::npos) {
        return refuse("the key name \"" + std::string(key) + "\" holds a \"=\"");
    }
    if (key.starts_with('[')) {
        return refuse("the key name \"" + std::string(key) + "\" starts with \"[\"");
    }
    return true;
}

bool IniFile::newSection(std::string_view section, Block& fresh, std::string* error) const {
    std::string header;
    if (!codec_.encodeText(section, header)) {
        if (error != nullptr) {
            *error = "the section name \"" + std::string(section) + "\" cannot be written in " +
                     codec_.ansi().name();
        }
        return false;
    }
    // The fresh block is filled but not yet in blocks_, so a later failure, such as an unencodable
    // key in insertKey, leaves the file unchanged.
    fresh.parsed = true;
    fresh.named = true;
    fresh.name = std::string(section);
    fresh.foldedName = FoldCase(section);
    // The header is built from encoded parts and parsed like a read line, so its name offsets or
    // decoded copy are set.
    IniLine headerLine = makeLine(codec_.encodeAscii("[") + header + codec_.encodeAscii("]"));
    headerLine.end = newline_;
    fresh.lines.push_back(std::move(headerLine));
    return true;
}

void IniFile::addSection(Block fresh) {
    // The last existing line gets its end first, so the header starts its own line. The push may
    // move every block, and clearing blockIndexValid_ makes findBlock rebuild its positions.
    ensureLastLineEnded();
    blocks_.push_back(std::move(fresh));
    blockIndexValid_ = false;
    modified_ = true;
}

bool IniFile::replaceValue(IniLine& line, std::string_view value) const {
    // The comparison is with the stored value, quotes included. Setting k="x" to "x" keeps the
    // bytes, while setting it to x rewrites the line as k=x.
    if (line.value() == value) {
        return false;  // the same text keeps its bytes
    }
    // The bytes before the value (name, "=", blanks) and after it (trailing blanks and any text
    // after a NUL cut) stay, and only the value is re-encoded: "k = old  " becomes "k = new  ".
    // The line end is untouched.
    std::string raw = line.raw.substr(0, line.valueBegin);
    codec_.appendValue(value, raw);
    raw.append(line.raw, line.valueEnd);
    line.raw = std::move(raw);
    ParseLine(line, codec_);
    return true;
}

bool IniFile::setValue(std::string_view section, std::string_view key, std::string_view value,
                       std::string* error) {
    // Section and key are trimmed before the checks and lookups, so " k " sets k.
    const std::string_view sectionName = TrimBlanks(section);
    const std::string_view keyName = TrimBlanks(key);
    if (!checkEdit(sectionName, keyName, value, error)) {
        return false;
    }

    // Only a named section can be missing, since a blank name finds the front block. It is built
    // aside and added only when both steps succeed.
    Block* block = findBlock(sectionName);
    if (block == nullptr) {
        Block fresh;
        if (!newSection(sectionName, fresh, error) ||
            !insertKey(fresh, keyName, FoldCase(keyName), value, error)) {
            return false;
        }
        addSection(std::move(fresh));
        return true;
    }

    std::string foldedKey = FoldCase(keyName);
    // An existing key takes the value on its first findable line; later lines of the same name
    // stay as they are.
    const IniLine* found = findLine(*block, foldedKey);
    if (found == nullptr) {
        if (!insertKey(*block, keyName, std::move(foldedKey), value, error)) {
            return false;
        }
        modified_ = true;
        return true;
    }
    // findLine returns const, but the line lives in this non-const file's block.
    if (replaceValue(const_cast<IniLine&>(*found), value)) {
        modified_ = true;
    }
    return true;
}

bool IniFile::replaceKeys(std::string_view section,
                          const std::function<bool(std::string_view)>& removes,
                          const IniEntryList& entries, std::string* error) {
    const std::string_view sectionName = TrimBlanks(section);
    // Every entry is checked first: a refused one leaves the file as it was.
    // A section name that passes is not looked at again for each entry.
    const bool sectionPasses = checkEdit(sectionName, {}, {}, nullptr);
    // Key names are encoded up front as well, so a key the code page cannot hold refuses the whole
    // call before anything changes.
    std::vector<std::string> names(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view keyName = TrimBlanks(entries.key(i));
        // Once the section name has passed, each entry is checked with an empty section. Otherwise
        // the section goes with each entry, and the first entry refuses with its reason.
        if (!checkEdit(sectionPasses ? std::string_view() : sectionName, keyName, entries.value(i),
                       error) ||
            !encodeKeyName(keyName, names[i], error)) {
            return false;
        }
    }
    Block* block = findBlock(sectionName);
    Block fresh;
    if (block == nullptr) {
        // With nothing to add, a missing section is not created.
        if (entries.empty()) {
            return true;
        }
        if (!newSection(sectionName, fresh, error)) {
            return false;
        }
        block = &fresh;
    }
    ensureParsed(*block);

    // The lines that stay, in place; removed keys are set aside, the rest goes for good.
    std::vector<IniLine>& lines = block->lines;
    std::vector<IniLine> gone;
    gone.reserve(entries.size());
    bool changed = false;
    std::size_t kept = 0;
    // One pass compacts in place: Removed lines are dropped, Key lines that removes accepts move
    // to gone in file order, and the rest slide down. Comment lines with "=" are not Key lines and
    // always stay.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        IniLine& line = lines[i];
        if (line.kind == IniLineKind::Removed) {
            continue;
        }
        if (line.kind == IniLineKind::Key && removes(line.name())) {
            changed = true;
            gone.push_back(std::move(line));
            continue;
        }
        if (kept != i) {
            lines[kept] = std::move(line);
        }
        ++kept;
    }
    lines.resize(kept);
    // Lines have moved, so the removal count and the index start over.
    block->removedLines = 0;
    block->indexed = false;
    block->keyIndex.clear();
    block->scans = 0;  // a look or two costs less than indexing the section again

    // New keys go after the last line that is not blank, in the order given; a key that is
    // there already takes the new value in its place.
    std::vector<IniLine> added;
    added.reserve(entries.size());
    std::vector<std::string> folded(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        folded[i] = FoldCase(TrimBlanks(entries.key(i)));
    }
    // Entries of equal folded name share the index of the first, so later ones only update the
    // line the first one added.
    const std::vector<std::size_t> firstOfName = FirstOfEachName(folded);
    // Where the first entry of each name went among the added lines.
    std::vector<std::size_t> addedAt(entries.size(), kNone);
    // keyInsertionPoint may give the line before a line end, so it is called only when there are
    // entries.
    const std::size_t position = entries.empty() ? 0 : keyInsertionPoint(*block);
    std::size_t next = 0;  // the removed line the next new one may be
    std::string scratch;
    const std::string equals = codec_.encodeAscii("=");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view keyName = TrimBlanks(entries.key(i));
        const std::string_view value = entries.value(i);
        std::size_t& at = addedAt[firstOfName[i]];
        // A repeated name replaces the value of the line its first entry added: entries a=1 and
        // A=2 give one line a=2.
        if (at != kNone) {
            changed = replaceValue(added[at], value) || changed;
            continue;
        }
        // A name that removes spared is looked for among the lines that stayed, and so is a ";"
        // name, whose comment line was never removed. A match is updated in place.
        if (!removes(keyName) || keyName.starts_with(';')) {
            // A line that stayed may hold the name.
            const auto stayed = std::find_if(lines.begin(), lines.end(), [&](const IniLine& line) {
                return line.findable && EqualsIgnoreCase(line.name(), folded[i]);
            });
            if (stayed != lines.end()) {
                changed = replaceValue(*stayed, value) || changed;
                continue;
            }
        }
        at = added.size();
        // A removed line that has the very bytes of the new one is taken back as it is; most
        // lines of a saved menu are the ones read.
        scratch.assign(names[i]).append(equals);
        codec_.appendValue(value, scratch);
        // gone is walked in order with one cursor, and a removed line with the same bytes and line
        // end is reused unparsed. Example: gone a=1, b=2 and entries a=5, b=2. a=5 does not match
        // but starts with a=, so the cursor passes a=1 and a new line is built; b=2 then reuses
        // the second line.
        if (next < gone.size() && gone[next].raw == scratch && gone[next].end == newline_) {
            added.push_back(std::move(gone[next++]));
            continue;
        }
        if (next < gone.size() && gone[next].raw.starts_with(std::string_view(scratch).substr(
                                      0, names[i].size() + equals.size()))) {
            ++next;  // the same key with another value
        }
        added.push_back(keyLine(names[i], keyName, value));
    }
    if (!added.empty()) {
        // All new lines go in with one insert, at the point found before the loop.
        changed = true;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position),
                     std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    }
    // A new section is added whole; addSection sets modified_.
    if (block == &fresh) {
        addSection(std::move(fresh));
        return true;
    }
    modified_ = modified_ || changed;
    return true;
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    Block* block = findBlock(section);
    if (block == nullptr) {
        return;
    }
    // Deleting goes through the index, which is built first if needed.
    indexBlock(*block);
    const auto found = block->keyIndex.find(FoldCase(TrimBlanks(key)));
    if (found == block->keyIndex.end() || found->second.empty()) {
        return;
    }
    // Only the first line of the name is marked Removed, not erased, so indexed positions stay
    // right. Popping it makes the next call delete the next duplicate, and insertKey compacts once
    // removed lines pile up.
    block->lines[found->second.front()].kind = IniLineKind::Removed;
    block->lines[found->second.front()].findable = false;
    found->second.pop_front();
    ++block->removedLines;
    modified_ = true;
}

void IniFile::deleteSection(std::string_view section) {
    Block* block = findBlock(section);
    if (block == nullptr) {
        return;
    }
    // The front block is never dropped, because findBlock returns it for a blank name. Its lines,
    // comments and blanks included, are cleared instead.
    if (!block->named) {
        ensureParsed(*block);
        if (!block->lines.empty()) {
            block->lines.clear();
            block->indexed = false;
            block->removedLines = 0;
            modified_ = true;
        }
        return;
    }
    // Only the first block of that folded name goes; a later duplicate header stays.
    blocks_.erase(blocks_.begin() + (block - blocks_.data()));
    blockIndexValid_ = false;
    modified_ = true;
}

bool IniFile::checkSectionLines(const std::vector<std::pair<std::string, IniLineEnd>>& lines,
                                std::string& name, std::string* error) const {
    auto refuse = [&](const std::string& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    // The first line must itself be a header; isHeaderLine gives its name for the messages and for
    // the new block.
    if (lines.empty() || !isHeaderLine(lines.front().first, name)) {
        return refuse("the lines of a new section do not start with its header");
    }
    const std::size_t width = codec_.unitWidth();
    std::string other;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& raw = lines[i].first;
        // Each line must hold whole code units and no CR or LF unit. No line after the first may
        // be a header, since it would start another section when the file is read back.
        if (raw.size() % width != 0) {
            return refuse("a line of [" + name + "] holds a part of a character");
        }
        const Units units(raw, width);
        for (std::size_t unit = 0; unit < units.size(); ++unit) {
            if (units.at(unit) == '\r' || units.at(unit) == '\n') {
                return refuse("a line of [" + name + "] holds a line break");
            }
        }
        if (i > 0 && isHeaderLine(raw, other)) {
            return refuse("the lines of [" + name + "] hold the header [" + other + "]");
        }
    }
    return true;
}

bool IniFile::rewriteSections(std::vector<IniSectionText> sections, std::string* error) {
    const std::size_t count = blocks_.size() - 1;
    std::vector<bool> taken(count, false);
    std::vector<std::string> names(sections.size());
    // same stays true only when the list keeps every section at its own position and adds none.
    // Then nothing changes and modified_ stays as it was.
    bool same = sections.size() == count;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (const auto position = sections[i].kept) {
            // Every request is checked before any block moves, so a refusal leaves the file as it
            // was. A section that no entry keeps is dropped.
            if (*position >= count || taken[*position]) {
                if (error != nullptr) {
                    *error = "section " + std::to_string(*position) +
                             " of the file is not there or is kept twice";
                }
                return false;
            }
            taken[*position] = true;
            same = same && *position == i;
        } else if (!checkSectionLines(sections[i].lines, names[i], error)) {
            return false;
        } else {
            same = false;
        }
    }
    if (same) {
        return true;
    }
    std::vector<Block> blocks;
    blocks.reserve(sections.size() + 1);
    // The front block comes first, unchanged, and kept blocks move over whole with their parsed
    // state.
    blocks.push_back(std::move(blocks_.front()));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (const auto position = sections[i].kept) {
            blocks.push_back(std::move(blocks_[*position + 1]));
            continue;
        }
        Block& block = blocks.emplace_back();
        block.parsed = true;
        block.named = true;
        block.foldedName = FoldCase(names[i]);
        block.name = std::move(names[i]);
        std::vector<IniLine>& lines = block.lines;
        for (auto& [raw, end] : sections[i].lines) {
            lines.push_back(makeLine(std::move(raw)));
            lines.back().end = end;
        }
        // Every line but the last of a new section gets a line end. A CR followed by an empty line
        // ending in LF would read back as one CRLF and lose the empty line. So that CR becomes
        // newline_, or CRLF when newline_ is CR: x with CR, then an empty line with LF, is written
        // as x, CRLF, LF.
        for (std::size_t line = 0; line + 1 < lines.size(); ++line) {
            if (lines[line].end == IniLineEnd::None) {
                lines[line].end = newline_;
            }
            if (lines[line].end == IniLineEnd::Cr && lines[line + 1].raw.empty() &&
                lines[line + 1].end == IniLineEnd::Lf) {
                lines[line].end = newline_ == IniLineEnd::Cr ? IniLineEnd::CrLf : newline_;
            }
        }
    }
    blocks_ = std::move(blocks);
    // Every block but the last gets its last line ended, so each header starts a line; the last
    // block keeps whatever end its last line had.
    for (std::size_t i = 0; i + 1 < blocks_.size(); ++i) {
        endLastLine(blocks_[i]);
    }
    blockIndexValid_ = false;
    modified_ = true;
    return true;
}

}  // namespace vexlo
