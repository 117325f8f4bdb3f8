#include "core/menu/ExtendedCommands.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/config/AbsentMarker.h"
#include "core/config/IniEncoding.h"
#include "core/config/IniUnits.h"
#include "core/config/Locations.h"
#include "core/config/PathText.h"
#include "core/config/cIniSection.h"
#include "core/i18n/Placeholders.h"
#include "core/menu/FailureReason.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

const char* const kProgramTitle = "Vexlo TC Editors";
const char* const kUsercmdName = "Usercmd.ini";
const char* const kUsercmdKey = "Usercmd.ini";
const char* const kCompanionKey = "Wcmd_Eng.ini";

// The keys of a command, in the order they are written, and the record fields they fill.
struct CommandKey {
    const char* name;
    std::string MenuItemRecord::*field;
};
const std::array<CommandKey, 6> kCommandKeys{{
    {"cmd", &MenuItemRecord::Cmd},
    {"param", &MenuItemRecord::Param},
    {"path", &MenuItemRecord::Path},
    {"iconic", &MenuItemRecord::Iconic},
    {"menu", &MenuItemRecord::Menu},
    {"button", &MenuItemRecord::Button},
}};

std::optional<std::size_t> CommandKeyIndex(std::string_view name) {
    for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
        if (EqualsIgnoreCase(name, kCommandKeys[i].name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string HostPathOf(Session& session, const std::string& file) {
    return session.platform().paths().toHostPath(file);
}

// What a file holds now: empty for a missing file, nothing (and the reason) when it exists but
// cannot be read. *version gets the version that was read.
std::optional<std::string> CurrentBytes(FileSystem& files, const std::string& hostPath,
                                        std::string* error, FileStatus* version = nullptr) {
    const FileStatus status = files.status(hostPath);
    if (version != nullptr) {
        *version = status;
    }
    if (!status.exists) {
        return std::string();
    }
    if (status.isDirectory) {
        if (error != nullptr) {
            *error = hostPath + ": is a folder";
        }
        return std::nullopt;
    }
    std::string bytes;
    if (!files.readFile(hostPath, bytes, error)) {
        return std::nullopt;
    }
    return bytes;
}

MenuNode& AddFileNode(MenuDocument& document, const std::string& key, const std::string& text) {
    MenuNode& node = document.appendNode(
        document.root(), {key, text, kTagSubmenu, kImageSubmenu, kImageCurrentMenu});
    document.table().AddItemRecord(key, text);
    return node;
}

MenuNode* FileNode(MenuDocument& document, const char* key) {
    for (const auto& child : document.root().children) {
        if (EqualsIgnoreCase(child->key, key)) {
            return child.get();
        }
    }
    return nullptr;
}

using Units = IniUnits;

enum class LineEnd { None, CrLf, Lf, Cr };

struct RawLine {
    std::string_view raw;  // without the line end
    std::string_view end;  // the line end's bytes; empty for a last line without one
};

// One section of the old file, reduced to what a write carries over.
struct OldSection {
    std::string name;
    std::string_view header;
    // The value bytes (trimmed, quotes kept) of the first line of each command key.
    std::array<std::optional<std::string_view>, 6> values;
    // Every other line but blank ones: unknown keys, comments, other text.
    std::vector<RawLine> kept;
};

// The old file's bytes and what a write takes from them. Views point into `bytes`.
struct OldFile {
    std::string bytes;
    std::string_view bom;
    std::vector<RawLine> preamble;  // lines before the first section, blank ones left out
    std::vector<OldSection> sections;
    LineEnd newline = LineEnd::CrLf;  // the most common line end
};

// Splits the text after the byte-order mark into lines, telling each line's end.
template <typename AddLine>
void SplitLines(std::string_view body, std::size_t width, AddLine addLine) {
    SplitIniLines(body, width, [&](std::string_view raw, std::string_view end) {
        LineEnd kind = LineEnd::None;
        if (end.size() == 2 * width) {
            kind = LineEnd::CrLf;
        } else if (!end.empty()) {
            kind = end.front() == '\n' ? LineEnd::Lf : LineEnd::Cr;
        }
        addLine(RawLine{raw, end}, kind);
    });
}

// The value bytes of a "name=value" line, blanks around it removed.
std::string_view RawValue(std::string_view raw, std::size_t width) {
    const Units units(raw, width);
    std::size_t begin = 0;
    while (begin < units.size() && units.at(begin) != '=') {
        ++begin;
    }
    ++begin;
    while (begin < units.size() && units.isBlank(begin)) {
        ++begin;
    }
    std::size_t end = units.size();
    while (end > begin && units.isBlank(end - 1)) {
        --end;
    }
    return begin < end ? units.bytes(begin, end) : std::string_view();
}

void ScanOldFile(OldFile& old, const IniTextCodec& codec) {
    const std::size_t bomLength = BomLength(codec.encoding());
    old.bom = std::string_view(old.bytes).substr(0, bomLength);
    std::array<std::size_t, 4> counts{};
    OldSection* section = nullptr;
    SplitLines(std::string_view(old.bytes).substr(bomLength), codec.unitWidth(),
               [&](const RawLine& line, LineEnd kind) {
                   ++counts[static_cast<std::size_t>(kind)];
                   const std::string decoded = codec.decodeText(line.raw);
                   const std::string_view text = TrimBlanks(decoded);
                   if (text.empty()) {
                       return;
                   }
                   const std::size_t close = text.rfind(']');
                   if (text.front() == '[' && close != std::string_view::npos && close > 0) {
                       old.sections.emplace_back();
                       section = &old.sections.back();
                       section->name = std::string(TrimBlanks(text.substr(1, close - 1)));
                       section->header = line.raw;
                       return;
                   }
                   if (section == nullptr) {
                       old.preamble.push_back(line);
                       return;
                   }
                   const std::size_t equals = text.find('=');
                   if (text.front() != ';' && equals != std::string_view::npos) {
                       if (const auto key = CommandKeyIndex(TrimBlanks(text.substr(0, equals)))) {
                           if (!section->values[*key]) {
                               section->values[*key] = RawValue(line.raw, codec.unitWidth());
                           }
                           return;
                       }
                   }
                   section->kept.push_back(line);
               });
    const std::size_t crlf = counts[static_cast<std::size_t>(LineEnd::CrLf)];
    const std::size_t lf = counts[static_cast<std::size_t>(LineEnd::Lf)];
    const std::size_t cr = counts[static_cast<std::size_t>(LineEnd::Cr)];
    if (lf > crlf && lf >= cr) {
        old.newline = LineEnd::Lf;
    } else if (cr > crlf && cr > lf) {
        old.newline = LineEnd::Cr;
    }
}

// The codec of a file of commands in `encoding`; the store's code page outlives it.
IniTextCodec CodecFor(Session& session, IniEncoding encoding) {
    return IniTextCodec(encoding, std::shared_ptr<const CodePage>(std::shared_ptr<const CodePage>(),
                                                                  &session.store().ansiCodePage()));
}

// The encoding a file's bytes are written in: a new file takes the 8-bit code page, like every
// INI file the program creates.
IniEncoding EncodingOf(const std::string& bytes) {
    return bytes.empty() ? IniEncoding::Ansi : DetectIniEncoding(bytes);
}

// Adds what a file holds of a section to the command's memory; the kept lines are replaced.
void Remember(const OldSection& section, SavedCommandSection& saved) {
    saved.name = section.name;
    saved.kept.clear();
    for (const RawLine& line : section.kept) {
        saved.kept.emplace_back(line.raw, line.end);
    }
    saved.headers.emplace(section.name, section.header);
    for (std::size_t i = 0; i < section.values.size(); ++i) {
        auto& spellings = saved.values[i];
        if (section.values[i] &&
            std::find(spellings.begin(), spellings.end(), *section.values[i]) == spellings.end()) {
            spellings.emplace_back(*section.values[i]);
        }
    }
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A value that starts or ends with a blank, or is enclosed in double quotes, gets a pair of
// double quotes more, which reading removes again.
std::string QuoteCommandValue(const std::string& value) {
    const bool enclosed = value.front() == '"' && value.back() == '"';
    if (enclosed || IsBlank(value.front()) || IsBlank(value.back())) {
        return "\"" + value + "\"";
    }
    return value;
}

class CommandFileWriter {
public:
    // `memory` (may be null) holds the sections the commands were read from or last written to.
    CommandFileWriter(DocumentContext& context, OldFile& old, const IniTextCodec& codec,
                      const CommandSectionMemory* memory)
        : context_(context), old_(old), codec_(codec), memory_(memory) {
        switch (old.newline) {
            case LineEnd::Lf:
                newline_ = codec.encodeAscii("\n");
                break;
            case LineEnd::Cr:
                newline_ = codec.encodeAscii("\r");
                break;
            default:
                newline_ = codec.encodeAscii("\r\n");
                break;
        }
        loneCr_ = codec.encodeAscii("\r");
        for (OldSection& section : old.sections) {
            oldSections_[FoldCase(section.name)].push_back(&section);
        }
    }

    bool build(const MenuNode& fileNode, std::string& out, std::string* error) {
        out.assign(old_.bom);
        for (const RawLine& line : old_.preamble) {
            addKept(line, out);
        }
        for (const auto& child : fileNode.children) {
            if (!addCommand(*child, out, error)) {
                return false;
            }
            context_.progress.step();
        }
        out += newline_;
        return true;
    }

private:
    // What the document remembers of a command's sections; null for a new command.
    const SavedCommandSection* savedOf(const MenuNode& node) const {
        if (memory_ == nullptr) {
            return nullptr;
        }
        const auto found = memory_->byNodeKey.find(node.key);
        return found != memory_->byNodeKey.end() ? &found->second : nullptr;
    }

    // The header line of `name` as the file or the memory spelled it.
    static std::optional<std::string_view> headerSpelling(const OldSection* was,
                                                          const SavedCommandSection* saved,
                                                          const std::string& name) {
        if (was != nullptr && was->name == name) {
            return was->header;
        }
        if (saved != nullptr) {
            if (const auto found = saved->headers.find(name); found != saved->headers.end()) {
                return found->second;
            }
        }
        return std::nullopt;
    }

    // The bytes of a value as the file or the memory spelled it, when they read as `quoted`.
    std::optional<std::string_view> spelling(const OldSection* was,
                                             const SavedCommandSection* saved, std::size_t key,
                                             const std::string& quoted) const {
        if (was != nullptr && was->values[key] && codec_.decodeValue(*was->values[key]) == quoted) {
            return was->values[key];
        }
        if (saved != nullptr) {
            for (const std::string& raw : saved->values[key]) {
                if (codec_.decodeValue(raw) == quoted) {
                    return raw;
                }
            }
        }
        return std::nullopt;
    }

    // The old section of that name that no command took yet (equal names go in order).
    const OldSection* takeOldSection(const std::string& name) {
        const auto found = oldSections_.find(FoldCase(name));
        if (found == oldSections_.end() || found->second.empty()) {
            return nullptr;
        }
        const OldSection* section = found->second.front();
        found->second.pop_front();
        return section;
    }

    bool addCommand(const MenuNode& node, std::string& out, std::string* error) {
        const std::string& name = node.text;
        if (HasLineBreakOrNul(name)) {
            return fail(error, "the command name \"" + name + "\" holds a line break");
        }
        // The section the command was read from or last written to, as the file holds it now;
        // for a new command, the file's section of its name.
        const SavedCommandSection* saved = savedOf(node);
        const OldSection* was = takeOldSection(saved != nullptr ? saved->name : name);
        if (const auto header = headerSpelling(was, saved, name)) {
            out += *header;  // keeps its bytes
        } else {
            std::string encoded;
            if (!codec_.encodeText(name, encoded)) {
                return fail(error, "the command name \"" + name + "\" cannot be written in " +
                                       codec_.ansi().name());
            }
            out += codec_.encodeAscii("[");
            out += encoded;
            out += codec_.encodeAscii("]");
        }
        out += newline_;
        MenuDocument& document = context_.document;
        if (document.hasRecord(node)) {
            const MenuItemRecord& record = document.recordOf(node);
            for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
                const std::string& value = record.*kCommandKeys[i].field;
                if (value.empty() || IsAbsent(value)) {
                    continue;
                }
                if (HasLineBreakOrNul(value)) {
                    return fail(error, "the " + std::string(kCommandKeys[i].name) + " of \"" +
                                           name + "\" holds a line break");
                }
                const std::string quoted = QuoteCommandValue(value);
                out += codec_.encodeAscii(kCommandKeys[i].name);
                out += codec_.encodeAscii("=");
                // An unchanged value keeps its bytes, also bytes its encoding does not know.
                if (const auto raw = spelling(was, saved, i, quoted)) {
                    out += *raw;
                } else {
                    codec_.appendValue(quoted, out);
                }
                out += newline_;
            }
        }
        // The other lines of the section, from the file, else as the command last had them.
        if (was != nullptr) {
            for (const RawLine& line : was->kept) {
                addKept(line, out);
            }
        } else if (saved != nullptr) {
            for (const auto& [raw, end] : saved->kept) {
                addKept({raw, end}, out);
            }
        }
        out += newline_;
        return true;
    }

    // A line carried over keeps its own line end, or takes the file's when it had none. A lone
    // CR in a file of LF ends takes the LF too: the LF written after it would join it into one
    // CR LF end, and the file would read differently.
    void addKept(const RawLine& line, std::string& out) const {
        out += line.raw;
        const bool joins = old_.newline == LineEnd::Lf && line.end == loneCr_;
        out += line.end.empty() || joins ? std::string_view(newline_) : line.end;
    }

    static bool fail(std::string* error, const std::string& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    }

    DocumentContext& context_;
    OldFile& old_;
    const IniTextCodec& codec_;
    const CommandSectionMemory* memory_;
    std::string newline_;
    std::string loneCr_;
    std::map<std::string, std::deque<const OldSection*>> oldSections_;
};

// Whether a file differs from what the document last read or wrote there. A file that cannot
// be read counts as unchanged: writing it reports the failure.
bool ChangedOnDisk(DocumentContext& context, const std::string& file) {
    const std::string hostPath = HostPathOf(context.session, file);
    const auto baseline = context.document.baselines.find(hostPath);
    if (hostPath.empty() || baseline == context.document.baselines.end()) {
        return false;
    }
    const std::optional<std::string> now =
        CurrentBytes(context.session.platform().files(), hostPath, nullptr);
    return now && *now != baseline->second;
}

// Writes a file of commands that was read as `version`, unless it would get the bytes it holds
// (`sameBytes`; a read-only file is still refused). A file another program wrote meanwhile is
// left as that program wrote it: false, with *changedMeanwhile set.
bool ReplaceCommandFile(FileSystem& files, const std::string& hostPath, const std::string& bytes,
                        bool sameBytes, const FileStatus& version, std::string* error,
                        bool* changedMeanwhile) {
    if (sameBytes && version.writable && files.status(hostPath).sameVersionAs(version)) {
        return true;
    }
    const ReplaceResult result = files.replaceIfUnchanged(hostPath, bytes, &version);
    if (result.replaced()) {
        return true;
    }
    if (result.outcome == ReplaceOutcome::Failed) {
        if (error != nullptr) {
            *error = result.error;
        }
        return false;
    }
    if (result.outcome == ReplaceOutcome::ChangedAfter) {
        // What the other program wrote goes back in place of this write.
        files.replaceIfUnchanged(hostPath, result.changedBytes, &result.written);
    }
    if (error != nullptr) {
        *error = hostPath + ": another program changed the file while it was saved";
    }
    if (changedMeanwhile != nullptr) {
        *changedMeanwhile = true;
    }
    return false;
}

}  // namespace

ReadResult ReadExtendedCommands(DocumentContext& context) {
    Session& session = context.session;
    MenuDocument& document = context.document;
    document.beginReset();
    document.clear(session.getString(512));
    document.baselines.clear();
    document.commandSections.clear();

    MenuNode& usercmd = AddFileNode(document, kUsercmdKey, kUsercmdName);
    context.progress.start(session.getString(3250), 100);
    std::vector<std::string> errors;
    auto readFile = [&](const std::string& file, MenuNode& node) {
        std::string error;
        if (!ReadCommandFile(context, file, node, &error)) {
            errors.push_back(InsertText(InsertText(session.getString(3932), file), error));
        }
    };
    readFile(UsercmdFile(session), usercmd);

    const std::string companionPath = FindMainMenuFile(session, true);
    // Without Total Commander's folder the companion cannot be known: its node stays empty and
    // saving leaves it alone instead of failing every time.
    document.companionFile =
        companionPath.find(AbsentMarker()) == std::string::npos ? companionPath : std::string();
    MenuNode& companion = AddFileNode(document, kCompanionKey, FileNameOf(companionPath));
    readFile(document.companionFile, companion);

    document.root().expanded = true;
    usercmd.expanded = true;
    ReadResult result;
    result.selected = usercmd.children.empty() ? &usercmd : usercmd.firstChild();
    document.SetDocumentChanged(false);
    context.progress.finish();
    document.endReset();
    for (const std::string& error : errors) {
        session.platform().prompts().showMessage(kProgramTitle, error, PromptIcon::Error);
        result.failed = true;
    }
    return result;
}

bool ReadCommandFile(DocumentContext& context, const std::string& file, MenuNode& fileNode,
                     std::string* error) {
    Session& session = context.session;
    MenuDocument& document = context.document;
    const std::string hostPath = HostPathOf(session, file);
    if (hostPath.empty()) {
        return true;
    }
    // Taken before the store reads the file: a change in between is noticed when saving.
    const auto current = CurrentBytes(session.platform().files(), hostPath, error);
    if (!current) {
        return false;
    }
    document.baselines[hostPath] = *current;
    // The sections' own bytes, for the commands read from them; equal names go in order.
    OldFile scanned;
    scanned.bytes = document.baselines[hostPath];
    if (IsUtf16BigEndian(scanned.bytes)) {
        SwapUtf16ByteOrder(scanned.bytes);
    }
    const IniEncoding encoding = EncodingOf(scanned.bytes);
    ScanOldFile(scanned, CodecFor(session, encoding));
    std::map<std::string, std::deque<const OldSection*>> scannedByName;
    for (const OldSection& section : scanned.sections) {
        scannedByName[FoldCase(section.name)].push_back(&section);
    }
    CommandSectionMemory& memory = document.commandSections[hostPath];
    memory = {encoding, {}};

    // Everything is taken from the file before nodes are added: classifying an item reads
    // other files through the store, which may drop the parsed file.
    struct Section {
        std::string name;
        std::vector<std::string> entries;
    };
    std::vector<Section> sections;
    // Straight from the file, as the writer writes it: no redirection.
    if (const IniFile* ini = session.store().read(hostPath)) {
        for (std::string& name : ini->sectionNames()) {
            if (!name.empty()) {
                std::vector<std::string> entries = ini->sectionEntries(name);
                sections.push_back({std::move(name), std::move(entries)});
            }
        }
    }

    MenuItemTable& table = document.table();
    for (const Section& section : sections) {
        context.progress.step();
        cIniSection values(session.profile());
        for (const std::string& entry : section.entries) {
            values.AddKey(entry);
        }
        const std::string key = "k" + std::to_string(document.nextNodeNumber());
        if (auto& same = scannedByName[FoldCase(section.name)]; !same.empty()) {
            Remember(*same.front(), memory.byNodeKey[key]);
            same.pop_front();
        }
        const std::size_t slot = table.NextItemSlot();
        table.setNodeKey(slot, key);
        MenuItemRecord& record = table.record(slot);
        record.Title = section.name;
        for (const CommandKey& commandKey : kCommandKeys) {
            record.*commandKey.field = values.GetKeyValue(commandKey.name);
        }
        const std::string command = PresentOrEmpty(record.Cmd);
        context.classifier.AddClassifiedItem(document, fileNode, CommandForClassification(command),
                                             key, section.name);
    }
    return true;
}

bool WriteCommandFile(DocumentContext& context, const std::string& file, MenuNode& fileNode,
                      std::string* error, bool* changedMeanwhile) {
    Session& session = context.session;
    FileSystem& files = session.platform().files();
    const std::string hostPath = HostPathOf(session, file);
    if (hostPath.empty()) {
        if (error != nullptr) {
            *error = session.getString(3913);
        }
        return false;
    }
    OldFile old;
    FileStatus version;
    if (auto bytes = CurrentBytes(files, hostPath, error, &version)) {
        old.bytes = std::move(*bytes);
    } else {
        return false;
    }
    const bool bigEndian = IsUtf16BigEndian(old.bytes);
    if (bigEndian) {
        SwapUtf16ByteOrder(old.bytes);
    }
    const IniEncoding encoding = EncodingOf(old.bytes);
    const IniTextCodec codec = CodecFor(session, encoding);
    ScanOldFile(old, codec);

    // What the memory holds is only of use in the encoding it was taken in.
    CommandSectionMemory& memory = context.document.commandSections[hostPath];
    std::string text;
    CommandFileWriter writer(context, old, codec, memory.encoding == encoding ? &memory : nullptr);
    if (!writer.build(fileNode, text, error)) {
        return false;
    }
    std::string onDisk = text;
    if (bigEndian) {
        SwapUtf16ByteOrder(onDisk);
    }
    if (!ReplaceCommandFile(files, hostPath, onDisk, text == old.bytes, version, error,
                            changedMeanwhile)) {
        return false;
    }
    // The file now holds one section a command, in tree order.
    OldFile written;
    written.bytes = text;
    ScanOldFile(written, codec);
    if (memory.encoding != encoding) {
        memory = {encoding, {}};
    }
    for (std::size_t i = 0; i < fileNode.children.size() && i < written.sections.size(); ++i) {
        Remember(written.sections[i], memory.byNodeKey[fileNode.children[i]->key]);
    }
    context.document.baselines[hostPath] = std::move(onDisk);
    return true;
}

SaveResult SaveExtendedCommands(DocumentContext& context) {
    MenuDocument& document = context.document;
    if (!document.changed()) {
        return SaveResult::Unchanged;
    }
    Session& session = context.session;
    UserPrompts& prompts = session.platform().prompts();
    auto overwriteAgreed = [&](const std::string& file) {
        return prompts.ask(kProgramTitle, InsertText(session.getString(3900), file),
                           PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes;
    };

    // The file is named once, in Total Commander's notation.
    auto ioError = [&](const std::string& file, const std::string& reason) {
        return "I/O error!\n" + file + "\n" + ReasonWithoutPath(reason, HostPathOf(session, file));
    };

    const std::array<std::pair<std::string, MenuNode*>, 2> targets{{
        {UsercmdFile(session), FileNode(document, kUsercmdKey)},
        {document.companionFile, FileNode(document, kCompanionKey)},
    }};
    bool failed = false;
    bool skipped = false;
    // Questions come before the progress starts.
    std::vector<std::pair<std::string, MenuNode*>> toWrite;
    for (const auto& [file, node] : targets) {
        if (node == nullptr || file.empty()) {
            continue;
        }
        if (ChangedOnDisk(context, file) && !overwriteAgreed(file)) {
            skipped = true;
            continue;
        }
        toWrite.emplace_back(file, node);
    }

    long nodes = 1;  // the root
    document.forEachNode([&](MenuNode&) { ++nodes; });
    context.progress.start(session.getString(3251), nodes + 2);
    std::vector<std::pair<std::string, MenuNode*>> changedMeanwhile;
    std::vector<std::string> errors;
    for (const auto& [file, node] : toWrite) {
        std::string reason;
        bool changed = false;
        if (!WriteCommandFile(context, file, *node, &reason, &changed)) {
            if (changed) {
                changedMeanwhile.emplace_back(file, node);
            } else {
                errors.push_back(ioError(file, reason));
            }
        }
    }
    context.progress.finish();
    for (const auto& [file, node] : changedMeanwhile) {
        if (!overwriteAgreed(file)) {
            skipped = true;
            continue;
        }
        std::string reason;
        if (!WriteCommandFile(context, file, *node, &reason)) {
            errors.push_back(ioError(file, reason));
        }
    }
    for (const std::string& error : errors) {
        prompts.showMessage(kProgramTitle, error, PromptIcon::Error);
        failed = true;
    }
    if (failed) {
        return SaveResult::Failed;
    }
    if (skipped) {
        return SaveResult::Cancelled;
    }
    document.SetDocumentChanged(false);
    return SaveResult::Saved;
}

std::string MakeExtendedCommandName(const std::string& text) {
    std::string name =
        EqualsIgnoreCase(std::string_view(text).substr(0, 3), "em_") ? text : "em_" + text;
    for (char& c : name) {
        if (IsBlank(c)) {
            c = '_';
        }
    }
    return name;
}

std::string UsercmdFile(const Session& session) {
    const std::string& current = session.currentFile;
    const std::size_t slash = current.rfind('\\');
    return (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) +
           kUsercmdName;
}

}  // namespace vexlo
