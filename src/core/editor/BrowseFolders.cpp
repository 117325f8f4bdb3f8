/*
 * Chooses the start folders of the property pane's browse dialogs and the target of Properties
 * from an item's stored command and start path. Each function reads the command through CommandOf,
 * which gives an empty text for a node without a record or with an absent command, then tries its
 * sources in a fixed order, the first hit winning.
 */
#include "core/editor/BrowseFolders.h"

#include <algorithm>

#include "core/ini/AbsentMarker.h"
#include "core/paths/PathText.h"
#include "core/text/Blanks.h"

namespace vexlo {

namespace {

std::string CommandOf(DocumentContext& context, const MenuNode& item) {
    if (!context.document.hasRecord(item)) {
        return {};
    }
    return PresentOrEmpty(context.document.recordOf(item).Cmd);
}

}  // namespace

std::string LastFolderOf(const std::string& command) {
    const std::string_view trimmed = TrimBlanks(command);
    // Only a folder link's text comes back trimmed; any other command is returned unchanged,
    // blanks included.
    return trimmed.starts_with("cd ") ? std::string(trimmed.substr(3)) : command;
}

std::string CommandFileStartFolder(DocumentContext& context, const MenuNode& item) {
    Session& session = context.session;
    const std::string command = CommandOf(context, item);
    // An internal command takes the folder of the windir variable before any lookup; a missing
    // variable gives FolderOf of an empty text.
    if (item.image == kImageCommand) {
        return FolderOf(session.paths().environment().variable("windir").value_or(""));
    }
    const std::string c = session.paths().ExpandPath(CommandForClassification(command));
    // Order: the expanded file if it exists, then FindItemTarget's search, then a folder link's
    // folder, then the folder of the raw command.
    if (!c.empty() && session.FileExists(c)) {
        return FolderOf(c);
    }
    if (!c.empty()) {
        const std::string found = context.classifier.FindItemTarget(c, true);
        if (!found.empty()) {
            return FolderOf(found);
        }
    }
    if (c.starts_with("cd ")) {
        return c.substr(3);
    }
    return FolderOf(LastFolderOf(command));
}

std::string CommandFolderStartFolder(DocumentContext& context, const MenuNode& item) {
    const std::string command = CommandOf(context, item);
    const std::string folder =
        command.starts_with("cd ") ? command.substr(3) : FolderOf(LastFolderOf(command));
    if (TrimBlanks(folder).empty()) {
        return {};
    }
    return context.classifier.FindItemTarget(folder, false);
}

std::string StartPathStartFolder(DocumentContext& context, const MenuNode& item) {
    if (context.document.hasRecord(item)) {
        const std::string path = PresentOrEmpty(context.document.recordOf(item).Path);
        if (!path.empty()) {
            return path;
        }
    }
    return FolderOf(LastFolderOf(CommandOf(context, item)));
}

PropertiesTarget FindPropertiesTarget(DocumentContext& context, const MenuNode& item) {
    ItemClassifier& classifier = context.classifier;
    std::string c = CommandForClassification(CommandOf(context, item));
    // When the path parameter starts later in the command (the start counts from 1), only that
    // parameter is kept; the start is clamped to the text's length, so a start past the end leaves
    // an empty text.
    if (const int start = classifier.PathParamStart(c); start > 0) {
        const auto from = std::min(static_cast<std::size_t>(start) - 1, c.size());
        c = std::string(TrimBlanks(c.substr(from)));
    }
    PropertiesTarget target;
    if (c.empty()) {
        return target;
    }
    // Anything IsNotFolder does not rule out counts as a folder, and the search is told to look
    // for a file exactly when it does not.
    target.folder = !classifier.IsNotFolder(c);
    target.path = classifier.FindItemTarget(c, !target.folder);
    return target;
}

}  // namespace vexlo
