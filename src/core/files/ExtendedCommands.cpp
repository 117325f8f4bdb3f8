#include "core/files/ExtendedCommands.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/files/CommandFileWriter.h"
#include "core/files/CommandKeys.h"
#include "core/files/FailureReason.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/IniEncoding.h"
#include "core/ini/IniFile.h"
#include "core/paths/PathText.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

const char* const kUsercmdName = "Usercmd.ini";
const char* const kUsercmdKey = kUsercmdNodeKey;
const char* const kCompanionKey = "Wcmd_Eng.ini";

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

// The code page of 8-bit files of commands; the store's outlives what it is given to.
std::shared_ptr<const CodePage> AnsiOf(Session& session) {
    return std::shared_ptr<const CodePage>(std::shared_ptr<const CodePage>(),
                                           &session.store().ansiCodePage());
}

// Whether a file differs from what the document last read or wrote there. A file that cannot
// be read counts as unchanged: writing it reports the failure.
bool ChangedOnDisk(DocumentContext& context, const std::string& file) {
    const std::string hostPath = HostPathOf(context.session, file);
    const auto baseline = context.files.baselines.find(hostPath);
    if (hostPath.empty() || baseline == context.files.baselines.end()) {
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
    document.clear(session.getString(str::kRootExtendedCommands));
    context.files.baselines.clear();
    context.files.commandSections.clear();

    MenuNode& usercmd = AddFileNode(document, kUsercmdKey, kUsercmdName);
    context.progress.start(session.getString(str::kReading), 100);
    std::vector<std::string> errors;
    auto readFile = [&](const std::string& file, MenuNode& node) {
        std::string error;
        if (!ReadCommandFile(context, file, node, &error)) {
            errors.push_back(FillText(session.getString(str::kCannotRead),
                                      {file, ReasonWithoutPath(error, HostPathOf(session, file))}));
        }
    };
    readFile(UsercmdFile(session), usercmd);

    const std::string companionPath = FindMainMenuFile(session, true);
    // Without Total Commander's folder the companion cannot be known: its node stays empty and
    // saving leaves it alone instead of failing every time.
    context.files.companionFile =
        companionPath.find(AbsentMarker()) == std::string::npos ? companionPath : std::string();
    MenuNode& companion = AddFileNode(document, kCompanionKey, FileNameOf(companionPath));
    readFile(context.files.companionFile, companion);

    document.root().expanded = true;
    usercmd.expanded = true;
    ReadResult result;
    result.selected = usercmd.children.empty() ? &usercmd : usercmd.firstChild();
    context.progress.finish();
    document.endReset();
    for (const std::string& error : errors) {
        session.platform().prompts().showMessage(kProgramName, error, PromptIcon::Error);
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
    context.files.baselines[hostPath] = *current;
    CommandSectionMemory& memory = context.files.commandSections[hostPath];
    memory = {};

    // Everything is taken from the file before nodes are added: classifying an item reads
    // other files through the store, which may drop the parsed file.
    struct Section {
        std::string name;
        std::array<std::string, kCommandKeyCount> values;
        SavedCommandSection saved;  // the section's own bytes
    };
    std::vector<Section> sections;
    // Straight from the file, as the writer writes it: no redirection.
    if (const IniFile* ini = session.store().read(hostPath)) {
        memory.encoding = ini->encoding();
        memory.leading = ini->leadingBytes();
        const std::vector<std::string> names = ini->sectionNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty()) {
                continue;
            }
            Section& section = sections.emplace_back();
            section.name = names[i];
            section.values = ReadCommandValues(ini->sectionEntries(names[i]), session.profile());
            RememberSection(*ini, i, names[i], ContentOf(names[i], section.values), section.saved);
        }
    }

    MenuItemTable& table = document.table();
    for (Section& section : sections) {
        context.progress.step();
        const std::string key = "k" + std::to_string(document.nextNodeNumber());
        memory.byNodeKey[key] = std::move(section.saved);
        const std::size_t slot = table.NextItemSlot();
        table.setNodeKey(slot, key);
        MenuItemRecord& record = table.record(slot);
        record.Title = section.name;
        for (std::size_t i = 0; i < kCommandKeys.size(); ++i) {
            record.*kCommandKeys[i].field = section.values[i];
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
            *error = session.getString(str::kNoDriveHoldsPath);
        }
        return false;
    }
    std::string old;
    FileStatus version;
    if (auto bytes = CurrentBytes(files, hostPath, error, &version)) {
        old = std::move(*bytes);
    } else {
        return false;
    }
    // IniFile reads and writes UTF-16 BE itself; inside, its lines are UTF-16 LE.
    IniFile ini = IniFile::Parse(old, AnsiOf(session));
    const IniEncoding encoding = ini.encoding();
    const IniTextCodec codec(encoding, AnsiOf(session));
    const bool hadSections = !ini.sectionNames().empty();

    // What the memory holds is only of use in the encoding it was taken in.
    CommandSectionMemory& memory = context.files.commandSections[hostPath];
    if (!hadSections && !fileNode.children.empty() && !ini.sectionHasLines("") &&
        !ini.bigEndian() && memory.encoding == encoding) {
        // A file a save left without commands gets back the lines that stood before them.
        ini = IniFile::Parse(old.substr(0, BomLength(encoding)) + memory.leading, AnsiOf(session));
    }
    if (!RewriteCommandFile(context, fileNode, codec,
                            memory.encoding == encoding ? &memory : nullptr, ini, error)) {
        return false;
    }
    std::string text = ini.serialize();
    if (fileNode.children.empty() && text.size() == BomLength(encoding) &&
        (hadSections || !files.status(hostPath).exists)) {
        // A file of no commands holds a line break.
        const IniLineEnd end = ini.newline();
        std::string lineBreak = codec.encodeAscii(end == IniLineEnd::Lf   ? "\n"
                                                  : end == IniLineEnd::Cr ? "\r"
                                                                          : "\r\n");
        if (ini.bigEndian()) {
            SwapUtf16ByteOrder(lineBreak);
        }
        text += lineBreak;
    }
    if (!ReplaceCommandFile(files, hostPath, text, text == old, version, error, changedMeanwhile)) {
        return false;
    }
    // The file now holds one section a command, in tree order.
    if (memory.encoding != encoding) {
        memory = CommandSectionMemory{};
        memory.encoding = encoding;
    }
    const std::vector<std::string> names = ini.sectionNames();
    if (!names.empty()) {
        memory.leading = ini.leadingBytes();
    }
    for (std::size_t i = 0; i < fileNode.children.size() && i < names.size(); ++i) {
        const MenuNode& node = *fileNode.children[i];
        RememberSection(ini, i, names[i], ContentOf(node, context.document),
                        memory.byNodeKey[node.key]);
    }
    context.files.baselines[hostPath] = std::move(text);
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
        return prompts.ask(kProgramName,
                           InsertText(session.getString(str::kChangedByAnotherProgram), file),
                           PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes;
    };

    // The file is named once, in Total Commander's notation.
    auto ioError = [&](const std::string& file, const std::string& reason) {
        return session.getString(str::kIoError) + "\n" + file + "\n" +
               ReasonWithoutPath(reason, HostPathOf(session, file));
    };

    const std::array<std::pair<std::string, MenuNode*>, 2> targets{{
        {UsercmdFile(session), FileNode(document, kUsercmdKey)},
        {context.files.companionFile, FileNode(document, kCompanionKey)},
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
    context.progress.start(session.getString(str::kSaving), nodes + 2);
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
        prompts.showMessage(kProgramName, error, PromptIcon::Error);
        failed = true;
    }
    if (failed) {
        return SaveResult::Failed;
    }
    if (skipped) {
        return SaveResult::Cancelled;
    }
    document.announceSaved();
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
