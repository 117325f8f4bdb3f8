/*
 * Finds and reads the files a command list is built from. LocateCommandListFiles fills the file
 * names, and the translation file's name is derived from the companion file's name.
 * LoadCommandList then feeds the files into a CommandList in a fixed order: commands, then the
 * optional extended blocks, then categories, then the translation. ReadText is the shared reader
 * for the command and translation files.
 */
#include "core/commands/CommandListFiles.h"

#include <optional>

#include "core/config/Locations.h"
#include "core/files/ExtendedCommands.h"
#include "core/ini/IniEncoding.h"
#include "core/ini/IniFile.h"
#include "core/paths/PathText.h"

namespace vexlo {

namespace {

// A text file's lines decoded as INI files are: byte-order marks, UTF-8, the 8-bit code page.
std::optional<std::string> ReadText(Session& session, const std::string& file) {
    // An empty name means no file was found, so nothing is read and the caller adds nothing.
    if (file.empty()) {
        return std::nullopt;
    }
    const std::string hostPath = session.platform().paths().toHostPath(file);
    std::string bytes;
    // A path the platform cannot map comes back empty. That case and a failed read both give no
    // text rather than an error.
    if (hostPath.empty() || !session.platform().files().readFile(hostPath, bytes, nullptr)) {
        return std::nullopt;
    }
    return DecodeFileText(std::move(bytes), session.store().ansiCodePage());
}

}  // namespace

CommandListFiles LocateCommandListFiles(Session& session, bool askForCommandFile) {
    CommandListFiles files;
    // Only this branch may prompt. Otherwise a command file that is not found leaves commandFile
    // empty.
    if (askForCommandFile) {
        files.commandFile = FindTotalcmdInc(session);
    } else if (auto found = FindExistingTotalcmdInc(session)) {
        files.commandFile = *found;
    }
    files.usercmdFile = UsercmdFile(session);
    files.companionFile = FindMainMenuFile(session, true);
    // The translation file takes the companion's stripped name with ".inc" appended.
    files.translationFile = StripExtension(files.companionFile) + ".inc";
    return files;
}

void LoadCommandList(Session& session, const CommandListFiles& files, bool withExtended,
                     CommandList& list) {
    // Clearing first lets the same list be reloaded without keeping earlier records.
    list.clear();
    if (const auto text = ReadText(session, files.commandFile)) {
        list.addCommandFile(*text);
    }
    if (withExtended) {
        const auto block = [&](const std::string& file, const std::string& header) {
            const std::string hostPath =
                file.empty() ? std::string() : session.platform().paths().toHostPath(file);
            const bool exists = !hostPath.empty() && session.FileExists(file);
            // The header is passed in either case; a missing or unmappable file gives nullptr
            // instead of the stored contents.
            list.addExtendedBlock(header, exists ? session.store().read(hostPath) : nullptr);
        };
        block(files.usercmdFile, "[____Usercmd.ini____]");
        // The companion's header wraps its file name in "[____" and "____]".
        block(files.companionFile, "[____" + FileNameOf(files.companionFile) + "____]");
    }
    list.buildCategories();
    if (const auto text = ReadText(session, files.translationFile)) {
        list.applyTranslation(*text);
    }
    // The list is marked loaded even when some or all of the files gave no text.
    list.loaded = true;
}

}  // namespace vexlo
