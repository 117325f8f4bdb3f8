#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/IncExport.h"
#include "core/menu/Progress.h"
#include "core/text/CodePage.h"

namespace vexlo {

// How the block of an earlier export is found in totalcmd.inc.
struct IncBlockRules {
    // An old line's name is one of these prefixes (any case) followed by digits only.
    std::vector<std::string> prefixes;
    // A header that starts with one of these (any case) belongs to the block even when empty.
    std::vector<std::string> categories;
    // An old line must also hold a code of the range.
    bool identifyByCode = true;
    long codeStart = 701;
    long codeEnd = 899;
    // Only entry lines with a code of the range are written.
    bool rangeOnly = true;
};

// The rules for an export with these options after a block written with `exportedPrefix` and
// `exportedCategory` (Total Commander's stock "cm_UserMenu" lines count as old too).
IncBlockRules BlockRulesFor(const IncExportOptions& options, const std::string& exportedPrefix,
                            const std::string& exportedCategory);

// Something the user should know about a rewrite.
struct IncRewriteNote {
    enum class Kind {
        CodeClash,      // a kept line holds a code the block also writes (`line`, `entry`)
        NameClash,      // a kept line holds a name the block also writes (`line`, `entry`)
        NotWritten,     // above the range, its code held by a kept line: left out (`entry`)
        BeyondRange,    // `count` entries lie beyond the range and were left out
        TitleReplaced,  // the file's code page cannot hold the title: the name describes it
        NotEncodable,   // not even the name can be written in the file's code page: left out
    };
    Kind kind = Kind::CodeClash;
    std::string line;   // the kept line, trimmed
    std::string entry;  // the entry line's name
    std::size_t count = 0;
};

struct IncRewrite {
    std::string bytes;                 // the file's new bytes
    std::vector<std::string> written;  // the block as written: header first; empty for none
    std::vector<IncRewriteNote> notes;
    std::size_t removedLines = 0;  // old entry lines and emptied headers
};

// Rewrites the bytes of a totalcmd.inc: the lines of the old block go (entry lines by the
// rules; a header only when its category is left empty), every other line keeps its bytes and
// line end, and the new block (the category with "=0", then the entry lines) ends the file in
// the file's encoding and most common line end. One progress step per line read and per entry
// line written.
IncRewrite RewriteTotalcmdInc(std::string bytes, std::shared_ptr<const CodePage> ansi,
                              const IncExportPreview& preview, const IncBlockRules& rules,
                              Progress& progress);

}  // namespace vexlo
