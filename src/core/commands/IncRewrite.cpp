/*
 * Rewrites the bytes of a totalcmd.inc so that an earlier exported block is removed and a fresh
 * one is appended, while every other line keeps its bytes and line end. RewriteTotalcmdInc detects
 * the encoding and splits the file into Line records. Each record holds views of the raw bytes
 * plus decoded, trimmed text. MarkOldBlock then uses BlockFinder and the IncBlockRules to flag old
 * entry lines and emptied headers. BlockWriter encodes the preview's entries and checks them
 * against the codes and names of the kept lines. Big-endian UTF-16 is byte-swapped before parsing
 * and swapped back at the end.
 */
#include "core/commands/IncRewrite.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/ini/IniEncoding.h"
#include "core/ini/IniUnits.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

constexpr std::string_view kStockPrefix = "cm_UserMenu";

struct Line {
    // raw and end are views into the rewrite's byte buffer, which must stay alive and unchanged
    // while the lines are used.
    std::string_view raw;  // in the file's encoding, without its end
    std::string_view end;
    std::string text;  // decoded and trimmed
    bool header = false;
    // old is set only for entry lines. Dropped headers get kept false but keep old false, which
    // lets MarkOldBlock tell lost entries from dropped headers.
    bool old = false;  // a line of the old block: dropped
    bool kept = true;
};

// The name of a command line: the text before its first "=", trimmed.
std::string_view NameOf(std::string_view text) {
    // A line without "=" gets an empty name, which matches no prefix and is not indexed by
    // BlockWriter.
    const auto equals = text.find('=');
    return equals == std::string_view::npos ? std::string_view{}
                                            : TrimBlanks(text.substr(0, equals));
}

// The code of a command line: the number between its first "=" and the ";" after it.
std::optional<long> CodeOf(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view code = text.substr(equals + 1);
    // For example " 705 " between "=" and ";" becomes "705". Without a ";" the whole rest of the
    // line is taken.
    code = TrimBlanks(code.substr(0, code.find(';')));
    const bool negative = code.starts_with('-');
    if (negative) {
        code.remove_prefix(1);
    }
    // At most nine digits keeps stol within range even for a 32-bit long. Empty text, a lone "-",
    // "+7" or "7a" give no code.
    if (code.empty() || code.size() > 9 ||
        code.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const long value = std::stol(std::string(code));
    return negative ? -value : value;
}

class BlockFinder {
public:
    explicit BlockFinder(const IncBlockRules& rules) : rules_(rules) {}

    bool isOldEntry(std::string_view text) const {
        const std::string_view name = NameOf(text);
        bool named = false;
        for (const std::string& prefix : rules_.prefixes) {
            // The name must be the prefix plus at least one digit and nothing else. With prefix
            // "cm_usermenu", "CM_UserMenu12" matches, but "cm_usermenu" and "cm_usermenu12a" do
            // not. Empty prefixes are skipped, because one would match any all-digit name.
            if (!prefix.empty() && StartsWithIgnoringCase(name, prefix) &&
                name.size() > prefix.size() &&
                name.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos) {
                named = true;
                break;
            }
        }
        // Without identifyByCode the name alone decides. With it, the code must also lie in
        // [codeStart, codeEnd], so "cm_usermenu3=950;x" stays when the range ends at 899.
        if (!named || !rules_.identifyByCode) {
            return named;
        }
        const auto code = CodeOf(text);
        return code && *code >= rules_.codeStart && *code <= rules_.codeEnd;
    }

    bool isBlockHeader(std::string_view text) const {
        for (const std::string& category : rules_.categories) {
            const std::string_view start = TrimBlanks(category);
            // Matching is by the start of the header text, so the written header
            // "[____User____]=0" matches the category "[____User____]".
            if (!start.empty() && StartsWithIgnoringCase(text, start)) {
                return true;
            }
        }
        return false;
    }

private:
    const IncBlockRules& rules_;
};

// Marks the old entry lines, then the headers whose category they leave empty.
std::size_t MarkOldBlock(std::vector<Line>& lines, const IncBlockRules& rules) {
    const BlockFinder finder(rules);
    std::size_t removed = 0;
    for (Line& line : lines) {
        // header is set here for every line; the second pass and BlockWriter both rely on it.
        line.header = line.text.starts_with('[');
        if (!line.header && !line.text.empty() && finder.isOldEntry(line.text)) {
            line.old = true;
            line.kept = false;
            ++removed;
        }
    }
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (!lines[at].header) {
            continue;
        }
        bool holdsLines = false;
        bool lostLines = false;
        // A header's section runs to the next header or to the end of the file.
        for (std::size_t next = at + 1; next < lines.size() && !lines[next].header; ++next) {
            holdsLines = holdsLines || (lines[next].kept && !lines[next].text.empty());
            lostLines = lostLines || lines[next].old;
        }
        // A header is dropped when no kept non-blank line remains under it and it either lost old
        // lines or is a block category. An already empty header that is not a category stays.
        // Blank lines never keep a header.
        if (!holdsLines && (lostLines || finder.isBlockHeader(lines[at].text))) {
            lines[at].kept = false;
            ++removed;
        }
    }
    return removed;
}

class BlockWriter {
public:
    BlockWriter(const IniTextCodec& codec, const std::vector<Line>& lines,
                const IncBlockRules& rules, IncRewrite& result)
        : codec_(codec), rules_(rules), result_(result) {
        // Only surviving entry lines are indexed, so the old block's lines cannot clash with the
        // new block.
        for (const Line& line : lines) {
            if (!line.kept || line.header || line.text.empty()) {
                continue;
            }
            if (const auto code = CodeOf(line.text)) {
                // Several kept lines may share a code; find reports only one of them.
                codes_.emplace(*code, line.text);
            }
            const std::string_view name = NameOf(line.text);
            if (!name.empty()) {
                // Names are folded so that a clash ignores case.
                names_.emplace(FoldCase(name), line.text);
            }
        }
    }

    // The block's lines in the file's encoding, without their ends.
    std::vector<std::string> encode(const IncExportPreview& preview, Progress& progress) {
        std::vector<std::string> raws;
        std::size_t beyond = 0;
        for (const IncEntryLine& entry : preview.entries) {
            progress.step();
            const bool inRange = entry.code >= rules_.codeStart && entry.code <= rules_.codeEnd;
            const auto clash = codes_.find(entry.code);
            // With rangeOnly, every out-of-range entry is counted and skipped. Without it, only
            // codes below codeStart are skipped. For example, with range 701–899, 700 is counted,
            // while 900 is written unless a kept line holds 900.
            if (!inRange && (rules_.rangeOnly || entry.code < rules_.codeStart)) {
                ++beyond;
                continue;
            }
            // Above the range, a code clash leaves the entry out. Inside the range, the entry is
            // written with a CodeClash note and the kept line stays.
            if (!inRange && clash != codes_.end()) {
                note(IncRewriteNote::Kind::NotWritten, clash->second, entry.name);
                continue;
            }
            if (clash != codes_.end()) {
                note(IncRewriteNote::Kind::CodeClash, clash->second, entry.name);
            }
            if (const auto named = names_.find(FoldCase(entry.name)); named != names_.end()) {
                note(IncRewriteNote::Kind::NameClash, named->second, entry.name);
            }
            std::string text = entry.text();
            std::string raw;
            // A line the file's encoding cannot hold is retried with the name as its description.
            // If it still fails, the entry is skipped.
            if (!codec_.encodeText(text, raw)) {
                IncEntryLine plain = entry;
                plain.description = entry.name;
                text = plain.text();
                if (!codec_.encodeText(text, raw)) {
                    note(IncRewriteNote::Kind::NotEncodable, {}, entry.name);
                    continue;
                }
                note(IncRewriteNote::Kind::TitleReplaced, {}, entry.name);
            }
            // The header is added just before the first written entry, so when nothing is written
            // there is no header and written stays empty.
            if (raws.empty()) {
                raws.push_back(header(preview.category));
            }
            raws.push_back(std::move(raw));
            result_.written.push_back(std::move(text));
        }
        if (beyond > 0) {
            IncRewriteNote beyondRange;
            beyondRange.kind = IncRewriteNote::Kind::BeyondRange;
            beyondRange.count = beyond;
            result_.notes.push_back(std::move(beyondRange));
        }
        return raws;
    }

private:
    std::string header(const std::string& category) {
        // For example "[____User____]=0".
        std::string text = std::string(TrimBlanks(category)) + "=0";
        std::string raw;
        if (!codec_.encodeText(text, raw)) {
            // The default header is ASCII: every encoding holds it.
            text = IncExportOptions{}.category + "=0";
            raw = codec_.encodeAscii(text);
        }
        result_.written.insert(result_.written.begin(), text);
        return raw;
    }

    void note(IncRewriteNote::Kind kind, const std::string& line, const std::string& entry) {
        IncRewriteNote added;
        added.kind = kind;
        added.line = line;
        added.entry = entry;
        result_.notes.push_back(std::move(added));
    }

    const IniTextCodec& codec_;
    const IncBlockRules& rules_;
    IncRewrite& result_;
    std::unordered_multimap<long, std::string> codes_;
    std::unordered_multimap<std::string, std::string> names_;
};

}  // namespace

IncBlockRules BlockRulesFor(const IncExportOptions& options, const std::string& exportedPrefix,
                            const std::string& exportedCategory) {
    IncBlockRules rules;
    // The prefixes are the current one, the one used at the last export, and the stock one. Empty
    // ones are skipped by BlockFinder.
    rules.prefixes = {options.prefix, exportedPrefix, std::string(kStockPrefix)};
    rules.categories = {options.category, exportedCategory};
    rules.identifyByCode = options.identifyByCode;
    rules.codeStart = options.codeStart;
    rules.codeEnd = options.codeEnd;
    rules.rangeOnly = options.rangeOnly;
    return rules;
}

IncRewrite RewriteTotalcmdInc(std::string bytes, std::shared_ptr<const CodePage> ansi,
                              const IncExportPreview& preview, const IncBlockRules& rules,
                              Progress& progress) {
    // Byte order is swapped here and back at the end, so all parsing and encoding sees a single
    // UTF-16 layout.
    const bool bigEndian = IsUtf16BigEndian(bytes);
    if (bigEndian) {
        SwapUtf16ByteOrder(bytes);
    }
    const IniTextCodec codec(DetectIniEncoding(bytes), std::move(ansi));
    const std::size_t bomLength = BomLength(codec.encoding());
    std::string_view body(bytes);
    std::string_view tail;
    // This only happens with a unit width above 1. With width 2, a UTF-16 file with a 2-byte BOM
    // and 11 more bytes loses its last byte to tail, which is appended unchanged after the block.
    if ((body.size() - bomLength) % codec.unitWidth() != 0) {
        tail = body.substr(body.size() - 1);  // a stray last byte of a UTF-16 file stays last
        body.remove_suffix(1);
    }
    const std::string_view bom = body.substr(0, bomLength);

    // Line ends are compared in encoded form, so in UTF-16 "\r\n" is four bytes.
    const std::string crlf = codec.encodeAscii("\r\n");
    const std::string lf = codec.encodeAscii("\n");
    std::size_t crlfCount = 0;
    std::size_t lfCount = 0;
    std::size_t crCount = 0;
    std::vector<Line> lines;
    SplitIniLines(body.substr(bomLength), codec.unitWidth(),
                  [&](std::string_view raw, std::string_view end) {
                      Line line;
                      line.raw = raw;
                      line.end = end;
                      line.text = std::string(TrimBlanks(codec.decodeText(raw)));
                      if (end == crlf) {
                          ++crlfCount;
                      } else if (end == lf) {
                          ++lfCount;
                      } else if (!end.empty()) {
                          ++crCount;
                      }
                      lines.push_back(std::move(line));
                      progress.step();
                  });
    // LF wins when it outnumbers CRLF and is at least as common as CR. CR wins only when it
    // outnumbers both. Ties and a file without line ends give CRLF. For example, 3 CRLF, 5 LF and
    // 5 CR give LF.
    std::string newline = crlf;
    if (lfCount > crlfCount && lfCount >= crCount) {
        newline = lf;
    } else if (crCount > crlfCount && crCount > lfCount) {
        newline = codec.encodeAscii("\r");
    }

    IncRewrite result;
    // Lines must be marked before BlockWriter indexes them, since it reads kept.
    result.removedLines = MarkOldBlock(lines, rules);
    const std::vector<std::string> block =
        BlockWriter(codec, lines, rules, result).encode(preview, progress);

    std::string& out = result.bytes;
    // The 48 bytes per block line only reserve capacity; out grows as needed.
    out.reserve(bytes.size() + block.size() * 48);
    out.append(bom);
    bool ended = true;
    for (const Line& line : lines) {
        if (line.kept) {
            out.append(line.raw);
            out.append(line.end);
            // Tracks whether the last kept line has a line end, so the block is not glued onto it.
            ended = !line.end.empty();
        }
    }
    if (!block.empty()) {
        // For example, a file ending in "x=1;a" with no line end gets a newline before the block.
        if (!ended) {
            out.append(newline);
        }
        for (const std::string& raw : block) {
            out.append(raw);
            out.append(newline);
        }
    }
    // The stray byte goes after the block, so it stays last.
    out.append(tail);
    if (bigEndian) {
        SwapUtf16ByteOrder(out);
    }
    return result;
}

}  // namespace vexlo
