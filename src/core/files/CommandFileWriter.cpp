/*
 * Rewrites a file of extended commands so that its sections follow a file node's children, reusing
 * the file's own bytes wherever they still say what a command says. RewriteCommandFile builds a
 * one-use CommandFileWriter over the file as it is now. Its constructor indexes every section by
 * folded name and by exact bytes. claimSections then hands each section to at most one command
 * through the shared taken_ flags. write chooses for each command the claimed section kept whole,
 * a remembered form, or freshly formatted lines. Nothing reaches the file until every command has
 * been written, so a name or value that fails leaves it as it was.
 */
#include "core/files/CommandFileWriter.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/files/CommandKeys.h"
#include "core/ini/IniUnits.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

using Lines = std::vector<std::pair<std::string, IniLineEnd>>;

// The explicit length of 3 keeps the NUL in the set; a plain literal would end the view before it.
bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Returns false so that a caller can report and return in one statement; with a null `error` the
// reason is dropped.
bool Fail(std::string* error, const std::string& reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

class CommandFileWriter {
public:
    CommandFileWriter(DocumentContext& context, const IniTextCodec& codec,
                      const CommandSectionMemory* memory, IniFile& file)
        : context_(context),
          codec_(codec),
          memory_(memory),
          file_(file),
          names_(file.sectionNames()),
          taken_(names_.size(), false) {
        // Lines this writer makes take the file's own line end style; kept lines keep theirs.
        newline_ = file.newline();
        // The order matters: linesOf maps index 0, 1 and 2 to CrLf, Lf and Cr.
        for (const char* end : {"\r\n", "\n", "\r"}) {
            lineEnds_.push_back(codec.encodeAscii(end));
        }
        // byBytes_ keys are views into these strings, so bytes_ is filled completely before the
        // second loop indexes it, and it must not grow afterwards.
        bytes_.reserve(names_.size());
        for (std::size_t i = 0; i < names_.size(); ++i) {
            bytes_.push_back(file.sectionBytes(i));
            // Positions go in in file order, so sections whose names differ only in case are
            // handed out first to last.
            byName_[FoldCase(names_[i])].push_back(i);
        }
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            byBytes_[bytes_[i]].push_back(i);
        }
    }

    // A failing child returns before rewriteSections, so the file keeps its sections; progress
    // advances one step per command.
    bool rewrite(const MenuNode& fileNode, std::string* error) {
        const auto& children = fileNode.children;
        const std::vector<std::optional<std::size_t>> claims = claimSections(fileNode);
        std::vector<IniSectionText> sections(children.size());
        bool lastFormatted = false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!write(*children[i], claims[i], sections[i], lastFormatted, error)) {
                return false;
            }
            context_.progress.step();
        }
        // A formatted last section gets a second empty line. With no children the flag stays false
        // and back() is never reached.
        if (lastFormatted) {
            sections.back().lines.emplace_back(std::string(), newline_);
        }
        return file_.rewriteSections(std::move(sections), error);
    }

private:
    // What the memory holds of a command's sections; null for a new command.
    const SavedCommandSection* savedOf(const MenuNode& node) const {
        if (memory_ == nullptr) {
            return nullptr;
        }
        const auto found = memory_->byNodeKey.find(node.key);
        return found != memory_->byNodeKey.end() ? &found->second : nullptr;
    }

    // The section of the file each command starts from. A command takes the section that
    // holds a form of it the memory knows (the newest forms first, so that an old form that is
    // now another command's section goes to that one); else the first section left with the
    // name it last had, or, for a new command, with its own name.
    std::vector<std::optional<std::size_t>> claimSections(const MenuNode& fileNode) {
        const auto& children = fileNode.children;
        std::vector<std::optional<std::size_t>> claims(children.size());
        std::vector<const SavedCommandSection*> saved(children.size());
        std::size_t forms = 0;
        for (std::size_t i = 0; i < children.size(); ++i) {
            saved[i] = savedOf(*children[i]);
            forms = std::max(forms, saved[i] != nullptr ? saved[i]->versions.size() : 0);
        }
        // Age 0 is every command's newest form, age 1 the one before it. All commands try one age
        // before any command tries an older one: if A's newest form and B's older form have the
        // same bytes, A takes that section at age 0 and B moves on.
        for (std::size_t age = 0; age < forms; ++age) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (!claims[i] && saved[i] != nullptr && saved[i]->versions.size() > age) {
                    const auto& versions = saved[i]->versions;
                    claims[i] = takeHolding(versions[versions.size() - 1 - age].bytes);
                }
            }
        }
        // Commands that matched no form fall back to a name: the one the memory last saw, so a
        // command renamed in the editor still finds its old section, else its current text.
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!claims[i]) {
                claims[i] = take(
                    byName_, FoldCase(saved[i] != nullptr ? saved[i]->name : children[i]->text));
            }
        }
        return claims;
    }

    template <typename Map, typename Key>
    std::optional<std::size_t> take(Map& map, const Key& key) {
        const auto found = map.find(key);
        if (found == map.end()) {
            return std::nullopt;
        }
        // The first position not yet taken wins, and marking it keeps any section from going to
        // two commands.
        for (const std::size_t position : found->second) {
            if (!taken_[position]) {
                taken_[position] = true;
                return position;
            }
        }
        return std::nullopt;
    }

    // A section left whose bytes are these, or these and a line end added when another
    // section came to follow them.
    std::optional<std::size_t> takeHolding(const std::string& bytes) {
        if (auto position = take(byBytes_, std::string_view(bytes))) {
            return position;
        }
        // A form that already ends in a line end cannot have gained one from a following section,
        // so only its exact bytes count.
        if (endsLine(bytes)) {
            return std::nullopt;
        }
        // Tries each line end in turn, e.g. a last section "[a]\r\ncmd=x" that gained "\r\n" when
        // a section was added after it.
        for (const std::string& end : lineEnds_) {
            if (auto position = take(byBytes_, std::string_view(bytes + end))) {
                return position;
            }
        }
        return std::nullopt;
    }

    bool endsLine(std::string_view bytes) const {
        // Reads the last code unit at the codec's width, so a line end is found in wide encodings
        // too.
        const IniUnits units(bytes, codec_.unitWidth());
        return units.size() > 0 &&
               (units.at(units.size() - 1) == '\r' || units.at(units.size() - 1) == '\n');
    }

    // What the claimed section says now, read as a file read reads it, so it can be compared with
    // the node's content.
    CommandContent contentOf(std::size_t position) const {
        const std::string& name = names_[position];
        return ContentOf(name,
                         ReadCommandValues(file_.sectionEntries(name), context_.session.profile()));
    }

    // The form the memory knows without the line end the section has only because another
    // section followed it.
    const CommandSectionVersion* formBehind(const SavedCommandSection* saved,
                                            std::size_t position) const {
        if (saved == nullptr) {
            return nullptr;
        }
        // Newest first: a form qualifies only when it lacked a line end and the section's bytes
        // are that form plus exactly one line end.
        const std::string_view bytes = bytes_[position];
        for (auto version = saved->versions.rbegin(); version != saved->versions.rend();
             ++version) {
            if (!endsLine(version->bytes) && bytes.starts_with(version->bytes) &&
                std::find(lineEnds_.begin(), lineEnds_.end(),
                          bytes.substr(version->bytes.size())) != lineEnds_.end()) {
                return &*version;
            }
        }
        return nullptr;
    }

    // A form the memory knows that says `content`, when the section in the file (if any) has
    // the other lines that form had: a command changed and changed back is written as it was.
    const CommandSectionVersion* formSaying(const SavedCommandSection* saved,
                                            const CommandContent& content,
                                            const CommandSectionParts* parts) const {
        if (saved == nullptr) {
            return nullptr;
        }
        // Kept lines are compared by text only and in order; their line ends may differ. Any other
        // difference in the section's other lines rules out every old form.
        if (parts != nullptr &&
            !std::equal(parts->kept.begin(), parts->kept.end(), saved->kept.begin(),
                        saved->kept.end(),
                        [](const auto& now, const auto& was) { return now.first == was.first; })) {
            return nullptr;
        }
        // The newest form that says the same content is used.
        for (auto version = saved->versions.rbegin(); version != saved->versions.rend();
             ++version) {
            if (version->content == content) {
                return &*version;
            }
        }
        return nullptr;
    }

    Lines linesOf(std::string_view bytes) const {
        Lines lines;
        SplitIniLines(bytes, codec_.unitWidth(), [&](std::string_view raw, std::string_view end) {
            IniLineEnd kind = IniLineEnd::None;
            // An end that matches none of the three, as on the last line of a section without a
            // line end, gets IniLineEnd::None.
            if (end == lineEnds_[0]) {
                kind = IniLineEnd::CrLf;
            } else if (end == lineEnds_[1]) {
                kind = IniLineEnd::Lf;
            } else if (end == lineEnds_[2]) {
                kind = IniLineEnd::Cr;
            }
            lines.emplace_back(std::string(raw), kind);
        });
        return lines;
    }

    bool write(const MenuNode& node, std::optional<std::size_t> claimed, IniSectionText& out,
               bool& formatted, std::string* error) {
        const CommandContent content = ContentOf(node, context_.document);
        const SavedCommandSection* saved = savedOf(node);
        // Reset for each command, so after rewrite's loop the flag describes only the last one.
        formatted = false;
        // Unchanged content: the section is kept by position wherever it now lands. When it only
        // gained a line end from what followed it, the remembered form is written instead.
        if (claimed && contentOf(*claimed) == content) {
            if (const CommandSectionVersion* form = formBehind(saved, *claimed)) {
                out.lines = linesOf(form->bytes);
            } else {
                out.kept = claimed;
            }
            return true;
        }
        std::optional<CommandSectionParts> parts;
        if (claimed) {
            parts = PartsOf(file_.sectionLines(*claimed));
        }
        if (const CommandSectionVersion* form =
                formSaying(saved, content, parts ? &*parts : nullptr)) {
            out.lines = linesOf(form->bytes);
            return true;
        }
        formatted = true;
        return format(content, claimed, parts ? &*parts : nullptr, saved, out.lines, error);
    }

    // The header line of `name` as the file or the memory spelled it.
    std::optional<std::string_view> headerSpelling(std::optional<std::size_t> claimed,
                                                   const CommandSectionParts* parts,
                                                   const SavedCommandSection* saved,
                                                   const std::string& name) const {
        // parts is non-null only when a section was claimed, so *claimed is valid here. The name
        // comparison is case-sensitive: a rename that changes only case uses the memory's header
        // for the new spelling, or a new header.
        if (parts != nullptr && names_[*claimed] == name) {
            return parts->header;
        }
        if (saved != nullptr) {
            if (const auto found = saved->headers.find(name); found != saved->headers.end()) {
                return found->second;
            }
        }
        return std::nullopt;
    }

    // The bytes of a value as the file or the memory spelled it, when they read as `quoted`.
    std::optional<std::string_view> spelling(const CommandSectionParts* parts,
                                             const SavedCommandSection* saved, std::size_t key,
                                             const std::string& quoted) const {
        // Compares decoded values, so a raw spelling is reused only when it reads back as exactly
        // the text to be written; the file's current section comes before older spellings.
        if (parts != nullptr && parts->values[key] &&
            codec_.decodeValue(*parts->values[key]) == quoted) {
            return parts->values[key];
        }
        if (saved != nullptr) {
            // Spellings are tried in the order they were first remembered.
            for (const std::string& raw : saved->values[key]) {
                if (codec_.decodeValue(raw) == quoted) {
                    return raw;
                }
            }
        }
        return std::nullopt;
    }

    // The command in the format, with the other lines of its section (from the file, else as
    // it last had them) and unchanged spellings.
    bool format(const CommandContent& content, std::optional<std::size_t> claimed,
                const CommandSectionParts* parts, const SavedCommandSection* saved, Lines& lines,
                std::string* error) const {
        const std::string& name = content.name;
        // A line break or NUL in a name would split the header line; the whole rewrite then fails.
        if (HasLineBreakOrNul(name)) {
            return Fail(error, "the command name \"" + name + "\" holds a line break");
        }
        std::string header;
        if (const auto spelled = headerSpelling(claimed, parts, saved, name)) {
            header = *spelled;
        } else {
            std::string encoded;
            if (!codec_.encodeText(name, encoded)) {
                return Fail(error, "the command name \"" + name + "\" cannot be written in " +
                                       codec_.ansi().name());
            }
            // E.g. the name Go becomes [Go], with the brackets encoded at the file's width.
            header = codec_.encodeAscii("[") + encoded + codec_.encodeAscii("]");
        }
        lines.emplace_back(std::move(header), newline_);
        for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
            const std::string& value = content.values[i];
            // Empty values are left out, so an absent key and an empty one both write no line.
            if (value.empty()) {
                continue;
            }
            if (HasLineBreakOrNul(value)) {
                return Fail(error, "the " + std::string(kCommandKeys[i].name) + " of \"" + name +
                                       "\" holds a line break");
            }
            // Quoting comes before the spelling lookup because stored spellings are compared in
            // their quoted form.
            const std::string quoted = QuoteCommandValue(value);
            std::string line = codec_.encodeAscii(kCommandKeys[i].name) + codec_.encodeAscii("=");
            if (const auto raw = spelling(parts, saved, i, quoted)) {
                line += *raw;  // keeps its bytes, also bytes its encoding does not know
            } else {
                codec_.appendValue(quoted, line);
            }
            lines.emplace_back(std::move(line), newline_);
        }
        // The claimed section's other lines keep their own ends. Without a claimed section the
        // memory's lines are carried, so a deleted and restored command gets its comments back.
        if (parts != nullptr) {
            for (const auto& [raw, end] : parts->kept) {
                lines.emplace_back(std::string(raw), end);
            }
        } else if (saved != nullptr) {
            lines.insert(lines.end(), saved->kept.begin(), saved->kept.end());
        }
        lines.emplace_back(std::string(), newline_);
        return true;
    }

    DocumentContext& context_;
    const IniTextCodec& codec_;
    const CommandSectionMemory* memory_;
    IniFile& file_;
    IniLineEnd newline_ = IniLineEnd::CrLf;
    std::vector<std::string> lineEnds_;  // CR LF, LF and CR in the file's encoding
    std::vector<std::string> names_;
    std::vector<std::string> bytes_;
    std::vector<bool> taken_;
    std::unordered_map<std::string, std::vector<std::size_t>> byName_;
    std::unordered_map<std::string_view, std::vector<std::size_t>> byBytes_;
};

}  // namespace

// E.g. " x" becomes "\" x\"" and "\"a\"" becomes "\"\"a\"\"", while "a b" stays as it is because
// its blank is inside. A lone double quote counts as enclosed and becomes three.
std::string QuoteCommandValue(const std::string& value) {
    if (value.empty()) {
        return value;
    }
    const bool enclosed = value.front() == '"' && value.back() == '"';
    if (enclosed || IsBlank(value.front()) || IsBlank(value.back())) {
        return "\"" + value + "\"";
    }
    return value;
}

// Builds a fresh writer for each call, its indexes taken from the file as it is at the call.
bool RewriteCommandFile(DocumentContext& context, const MenuNode& fileNode,
                        const IniTextCodec& codec, const CommandSectionMemory* memory,
                        IniFile& file, std::string* error) {
    return CommandFileWriter(context, codec, memory, file).rewrite(fileNode, error);
}

}  // namespace vexlo
