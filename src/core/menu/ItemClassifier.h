#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/menu/DeferredLooks.h"
#include "core/menu/MenuDocument.h"

namespace vexlo {

// What a file's picture is.
enum class FileIconKind {
    File,     // the file's own icon, or its type's
    Program,  // the file's own icon when its header marks a Windows program with a window
              // (IsWindowsProgramFile); DOS and console programs share the picture of the first
};

// Draws files' own icons into the tree's picture set; the GUI implements it. Keys are decided
// by the core.
class FileIconProvider {
public:
    virtual ~FileIconProvider() = default;
    // Whether the picture set holds a picture under the key (keys compare without case).
    virtual bool hasImage(const std::string& key) = 0;
    // Adds the icon of a file (Total Commander's notation) under the key, drawn at `size`
    // pixels (16 or 32); false when it cannot be drawn.
    virtual bool addFileIcon(const std::string& key, const std::string& path, int size,
                             FileIconKind kind) = 0;
};

// Whether a file's header marks a Windows program with a window (not DOS, not console); only
// the header is read. False for anything that cannot be read.
bool IsWindowsProgramFile(FileSystem& files, const std::string& hostPath);

// The state of the per-file icons, kept for the whole run.
struct FileIconState {
    std::string applicationTypeName;               // the registry's description of ".exe"
    std::string shortcutTypeName;                  // of ".lnk"
    long iconCounter = 0;                          // numbers the keys of cursor and icon files
    long programCounter = 0;                       // numbers the keys of programs and shortcuts
    std::map<std::string, std::string> typeNames;  // by folded extension, as asked
};

// Classifies menu items by their command: internal command, address, program or document,
// folder, or broken link, and finds the file or folder an item names.
class ItemClassifier {
public:
    // `icons` may be null (no file icons: "i6" is used).
    ItemClassifier(Session& session, const ModeState& mode, FileIconState& state,
                   FileIconProvider* icons);

    // Adds an item node (tag "t2") as the last child of `parent`, with its image by kind.
    // `command` is the command cut before its first "/" and trimmed.
    MenuNode& AddClassifiedItem(MenuDocument& document, MenuNode& parent,
                                const std::string& command, const std::string& key,
                                const std::string& title);
    // The image key a command gives an item.
    std::string ClassifyCommand(const std::string& command);
    // Leaves looks at paths on network and removable drives to a background check while items
    // are read (null: every look is made at once). The items that wait for one are noted there.
    void setDeferredLooks(DeferredLooks* looks) { deferred_ = looks; }
    // ClassifyCommand, with looks at slow drives answered from what the background check has
    // learnt; `guessed` tells that a look is still to come (the image takes the path as there).
    std::string ClassifyWithDeferredLooks(const std::string& command, bool& guessed);

    // The full path of the file (fileMode) or folder the text names; empty when none.
    std::string FindItemTarget(const std::string& text, bool fileMode);
    bool FileExistsForCheck(const std::string& path);
    bool FolderExistsForCheck(const std::string& path);
    // True when the path is not a folder, also when it cannot be looked at.
    bool IsNotFolder(const std::string& path);
    // Where the argument of a path (or setting) command starts: the first word's length + 2
    // when the word is in the list, else 0.
    int PathParamStart(const std::string& command) const;
    int SettingParamStart(const std::string& command) const;
    // The key of the picture that shows a file's own icon, adding the picture when needed.
    std::string GetFileIconKey(const std::string& path);
    // Fills the type names of programs and shortcuts from the registry.
    void ReadExecutableTypeNames();

private:
    // Whether the drive type and the search options let a path be looked at.
    bool mayLookAt(const std::string& path, bool fileCheck);
    bool hasImage(const std::string& key);
    // Adds a file's picture under the key; the key to show ("i6" when it cannot be drawn).
    std::string addIcon(const std::string& key, const std::string& path,
                        FileIconKind kind = FileIconKind::File);
    // What the registry calls files of an extension, asked once per extension.
    const std::string& typeNameOf(const std::string& extension);
    // The status of the file or folder a path names. While one command is classified, the
    // last answer is reused: the target just found is looked at again. A look left to the
    // background check answers as if the path were there (a folder when one is expected).
    FileStatus statusOf(const std::string& path, bool folderExpected);
    // The path lies on a network or removable drive.
    bool onSlowDrive(const std::string& path);

    Session& session_;
    const ModeState& mode_;
    FileIconState& state_;
    FileIconProvider* icons_;
    bool classifying_ = false;
    DeferredLooks* deferred_ = nullptr;
    bool deferring_ = false;
    bool guessed_ = false;
    std::optional<std::pair<std::string, FileStatus>> lastLook_;
};

// The text after the last "." of a name, or "this file has no extension".
std::string GetExtension(const std::string& name);
// The text without one leading and one trailing double quote (each only when present).
std::string StripQuotes(const std::string& text);
// The command part a reader classifies: the text before the first "/", trimmed.
std::string CommandForClassification(const std::string& command);

}  // namespace vexlo
