#include "core/menu/ItemClassifier.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/config/cRegistry.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathText.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

constexpr const char* kNoExtension = "this file has no extension";
constexpr const char* kPluginPrefix = "\\\\\\";
constexpr std::array<const char*, 5> kProgramExtensions = {".exe", ".com", ".bat", ".pif", ".cmd"};

int ParamStart(std::string_view command, const std::vector<std::string>& commands) {
    const std::string_view word = command.substr(
        0, static_cast<std::size_t>(std::find_if(command.begin(), command.end(), IsBlank) -
                                    command.begin()));
    for (const std::string& candidate : commands) {
        if (EqualsIgnoreCase(word, candidate)) {
            return static_cast<int>(word.size()) + 2;
        }
    }
    return 0;
}

// The host path without the "/" a folder path may end in, so a folder's status can be asked.
std::string HostPathOf(Platform& platform, const std::string& path) {
    return WithoutTrailingSlashes(platform.paths().toHostPath(path));
}

// A key's default value; empty when it cannot be read.
std::string ReadDefaultValue(cRegistry& registry, const std::string& keyPath) {
    return PresentOrEmpty(registry.ReadValue(keyPath, ""));
}

// What the registry calls files of an extension (".exe"): the description of the class that
// the extension's key names.
std::string TypeNameOfExtension(Registry& registry, const std::string& extension) {
    cRegistry access(registry);
    const std::string typeClass = ReadDefaultValue(access, "HKEY_CLASSES_ROOT\\" + extension);
    if (typeClass.empty()) {
        return {};
    }
    return ReadDefaultValue(access, "HKEY_CLASSES_ROOT\\" + typeClass);
}

// An unknown type (empty name) matches nothing, not even an unknown program type.
bool SameTypeName(const std::string& a, const std::string& b) {
    return !a.empty() && EqualsIgnoreCase(a, b);
}

std::uint32_t ReadLittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

constexpr std::size_t kHeaderOffsetAt = 0x3C;
constexpr std::size_t kSubsystemAt = 0x5C;  // from the PE signature

// How many bytes from the start of an executable hold its header up to the PE subsystem
// field; 0 when `start`, the file's first bytes, shows no DOS header.
std::size_t WindowsHeaderEnd(const std::string& start) {
    if (start.size() < kHeaderOffsetAt + 4 || !start.starts_with("MZ")) {
        return 0;
    }
    return std::size_t{ReadLittleEndian(start, kHeaderOffsetAt, 4)} + kSubsystemAt + 2;
}

// Whether an executable's header marks a Windows program with a window: a PE image of the GUI
// subsystem, or a 16-bit Windows (NE) image. DOS images, console programs and anything
// unreadable are not.
bool IsWindowsProgramImage(const std::string& bytes) {
    constexpr std::uint32_t kGuiSubsystem = 2;
    if (WindowsHeaderEnd(bytes) == 0) {
        return false;
    }
    const std::size_t header = ReadLittleEndian(bytes, kHeaderOffsetAt, 4);
    if (header + 2 <= bytes.size() && bytes.compare(header, 2, "NE") == 0) {
        return true;
    }
    if (header + kSubsystemAt + 2 > bytes.size() ||
        bytes.compare(header, 4, std::string_view("PE\0\0", 4)) != 0) {
        return false;
    }
    return ReadLittleEndian(bytes, header + kSubsystemAt, 2) == kGuiSubsystem;
}

}  // namespace

std::string GetExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string(kNoExtension) : name.substr(dot + 1);
}

std::string StripQuotes(const std::string& text) {
    std::string_view inner = text;
    if (inner.starts_with('"')) {
        inner.remove_prefix(1);
    }
    if (inner.ends_with('"')) {
        inner.remove_suffix(1);
    }
    return std::string(inner);
}

std::string CommandForClassification(const std::string& command) {
    return std::string(TrimBlanks(std::string_view(command).substr(0, command.find('/'))));
}

ItemClassifier::ItemClassifier(Session& session, const ModeState& mode, FileIconState& state,
                               FileIconProvider* icons)
    : session_(session), mode_(mode), state_(state), icons_(icons) {}

MenuNode& ItemClassifier::AddClassifiedItem(MenuDocument& document, MenuNode& parent,
                                            const std::string& command, const std::string& key,
                                            const std::string& title) {
    bool guessed = false;
    std::string image = ClassifyWithDeferredLooks(command, guessed);
    if (guessed) {
        deferred_->addWaiting({key, command});
    }
    return document.appendNode(parent, NodeShape{key, title, kTagItem, std::move(image), {}});
}

std::string ItemClassifier::ClassifyWithDeferredLooks(const std::string& command, bool& guessed) {
    deferring_ = deferred_ != nullptr;
    guessed_ = false;
    std::string image = ClassifyCommand(command);
    deferring_ = false;
    guessed = guessed_;
    return image;
}

std::string ItemClassifier::ClassifyCommand(const std::string& command) {
    struct Classifying {
        ItemClassifier& self;
        explicit Classifying(ItemClassifier& classifier) : self(classifier) {
            self.classifying_ = true;
        }
        ~Classifying() {
            self.classifying_ = false;
            self.lastLook_.reset();
        }
    } classifying(*this);
    const int settingStart = SettingParamStart(command);
    const int pathStart = PathParamStart(command);
    std::string target;
    if (pathStart == 0) {
        if (StartsWithIgnoringCase(command, "cm_") || StartsWithIgnoringCase(command, "em_") ||
            settingStart > 0) {
            return kImageCommand;
        }
        if (command.empty()) {
            return kImageBroken;
        }
        for (const char* scheme : {"www.", "http", "ftps", "ftp:"}) {
            if (StartsWithIgnoringCase(command, scheme)) {
                return kImageProgram;
            }
        }
        target = FindItemTarget(command, true);
    } else {
        const auto from = static_cast<std::size_t>(pathStart - 1);
        const std::string argument = from < command.size() ? command.substr(from) : std::string();
        if (StartsWithIgnoringCase(command, "cd")) {
            // A folder link is never broken: at worst it leads to the program's own folder.
            target = FindItemTarget(argument, false);
            if (target.empty()) {
                target = FindItemTarget(argument, true);
            }
            if (target.empty()) {
                target = AddBackslash(session_.paths().programFolder());
            }
        } else {
            target = FindItemTarget(argument, true);
        }
    }
    if (target.empty()) {
        return kImageBroken;
    }
    if (!IsNotFolder(target)) {
        return kImageFolder;
    }
    if (icons_ != nullptr && session_.settings().flag(Setting::ShowFileIcon)) {
        return GetFileIconKey(target);
    }
    return kImageProgram;
}

std::string ItemClassifier::FindItemTarget(const std::string& text, bool fileMode) {
    std::string name = StripQuotes(std::string(TrimBlanks(text)));
    if (name.starts_with(kPluginPrefix)) {
        // A file-system plugin: its file, as Total Commander's settings name it, must exist.
        const std::size_t end = name.find('\\', 3);
        const std::string plugin = name.substr(3, end == std::string::npos ? end : end - 3);
        name = plugin.empty() ? std::string()
                              : session_.profile().ReadValue("FileSystemPlugins", plugin, "",
                                                             session_.currentFile);
        fileMode = true;
    }
    // The path itself, or in file mode the first program the name gives with an extension.
    const auto find = [&](const std::string& path) -> std::string {
        if (!fileMode) {
            return FolderExistsForCheck(path) ? path : std::string();
        }
        if (FileExistsForCheck(path)) {
            return path;
        }
        for (const char* extension : kProgramExtensions) {
            if (std::string program = path + extension; FileExistsForCheck(program)) {
                return program;
            }
        }
        return {};
    };

    if (fileMode ? FileExistsForCheck(name) : FolderExistsForCheck(name)) {
        return name;
    }
    if (std::string found = find(session_.paths().ExpandPath(name)); !found.empty()) {
        return found;
    }
    // A name with a drive, a leading "\" or an unexpanded variable cannot lie in a search
    // folder; looking would only cost time on long menus.
    if (name.find(':') != std::string::npos || name.starts_with('\\') || name.starts_with('%')) {
        return {};
    }
    for (const std::string& folder : session_.searchFolders) {
        if (std::string found = find(folder + name); !found.empty()) {
            return found;
        }
    }
    return {};
}

bool ItemClassifier::mayLookAt(const std::string& path, bool fileCheck) {
    Settings& settings = session_.settings();
    const DriveType type = session_.platform().paths().driveType(path.substr(0, 3));
    switch (type) {
        case DriveType::Fixed:
        case DriveType::RamDisk:
            return true;
        case DriveType::Removable:
        case DriveType::CdRom:
            return settings.flag(Setting::SearchForRemovablePaths);
        default:
            break;
    }
    if (type == DriveType::Remote || path.starts_with("\\\\")) {
        return settings.flag(Setting::SearchForNetworkPaths);
    }
    // Other paths, relative ones included, are looked up as the platform can (a file) or
    // not at all (a folder).
    return fileCheck;
}

bool ItemClassifier::FileExistsForCheck(const std::string& path) {
    // A name ending in "\" names no file, as a file search would tell.
    if (path.empty() || path.ends_with('\\') || !mayLookAt(path, true)) {
        return false;
    }
    // Wildcards match against the folder's listing.
    if (IsAbsent(path) || FileNameOf(path).find_first_of("*?") != std::string::npos) {
        return session_.FileExists(path);
    }
    return statusOf(path, false).exists;
}

bool ItemClassifier::FolderExistsForCheck(const std::string& path) {
    if (path.empty() || !mayLookAt(path, false)) {
        return false;
    }
    return statusOf(path, true).isDirectory;
}

bool ItemClassifier::IsNotFolder(const std::string& path) {
    return !statusOf(path, false).isDirectory;
}

bool ItemClassifier::onSlowDrive(const std::string& path) {
    if (path.starts_with("\\\\")) {
        return true;
    }
    switch (session_.platform().paths().driveType(path.substr(0, 3))) {
        case DriveType::Removable:
        case DriveType::CdRom:
        case DriveType::Remote:
            return true;
        default:
            return false;
    }
}

FileStatus ItemClassifier::statusOf(const std::string& path, bool folderExpected) {
    if (lastLook_ && lastLook_->first == path) {
        return lastLook_->second;
    }
    if (deferring_ && onSlowDrive(path)) {
        if (const FileStatus* known = deferred_->known(path)) {
            return *known;
        }
        // Looked at in the background; meanwhile the item shows what it would be if it
        // were there.
        deferred_->request(path);
        guessed_ = true;
        FileStatus guess;
        guess.exists = true;
        guess.isDirectory = folderExpected;
        return guess;
    }
    // Most targets exist as written: one look. Otherwise the names are matched without
    // regard to case, as Windows would find them.
    Platform& platform = session_.platform();
    std::string host = WithoutTrailingSlashes(platform.paths().toHostPathAsWritten(path));
    FileStatus status = host.empty() ? FileStatus{} : platform.files().status(host);
    if (!status.exists) {
        if (std::string matched = HostPathOf(platform, path); matched != host) {
            status = matched.empty() ? FileStatus{} : platform.files().status(matched);
        }
    }
    if (classifying_) {
        lastLook_.emplace(path, status);
    }
    return status;
}

int ItemClassifier::PathParamStart(const std::string& command) const {
    return ParamStart(command, mode_.pathParameterCommands);
}

int ItemClassifier::SettingParamStart(const std::string& command) const {
    return ParamStart(command, mode_.settingParameterCommands);
}

std::string ItemClassifier::GetFileIconKey(const std::string& path) {
    const std::string name = FileNameOf(path);
    const std::string extension = GetExtension(name);
    std::string key = "k" + FoldCase(extension);
    if (hasImage(key)) {
        return key;
    }
    const std::string& typeName =
        name.find('.') == std::string::npos ? std::string() : typeNameOf(extension);
    if (key == "kcur" || key == "kico") {
        // Every cursor and icon shows its own picture.
        key += std::to_string(state_.iconCounter++);
    }
    const bool programType = SameTypeName(typeName, state_.applicationTypeName);
    const bool shortcutType = SameTypeName(typeName, state_.shortcutTypeName);
    if (!programType && !shortcutType && key != "kexe" && key != "klnk") {
        // One picture serves all files of the extension.
        return addIcon(key, path);
    }
    // Every program and shortcut has a picture of its own; whether a program is a Windows
    // program is read from its header when the picture is drawn, not while the menu is read.
    const bool shortcut = shortcutType || key == "klnk";
    ++state_.programCounter;
    return addIcon(FoldCase("k" + std::to_string(state_.programCounter) + name + "exelnkfile"),
                   path, shortcut ? FileIconKind::File : FileIconKind::Program);
}

const std::string& ItemClassifier::typeNameOf(const std::string& extension) {
    const std::string folded = FoldCase(extension);
    const auto known = state_.typeNames.find(folded);
    if (known != state_.typeNames.end()) {
        return known->second;
    }
    return state_.typeNames[folded] =
               TypeNameOfExtension(session_.platform().registry(), "." + extension);
}

void ItemClassifier::ReadExecutableTypeNames() {
    Registry& registry = session_.platform().registry();
    state_.applicationTypeName = TypeNameOfExtension(registry, ".exe");
    state_.shortcutTypeName = TypeNameOfExtension(registry, ".lnk");
}

bool ItemClassifier::hasImage(const std::string& key) {
    return icons_ != nullptr && icons_->hasImage(key);
}

std::string ItemClassifier::addIcon(const std::string& key, const std::string& path,
                                    FileIconKind kind) {
    if (icons_ == nullptr) {
        return key;
    }
    const int size = session_.settings().integer(Setting::IconsSize) < 17 ? 16 : 32;
    // A key without a picture would show nothing: the generic picture stands in.
    return icons_->addFileIcon(key, path, size, kind) ? key : std::string(kImageProgram);
}

bool IsWindowsProgramFile(FileSystem& files, const std::string& host) {
    if (host.empty()) {
        return false;
    }
    // Programs run to hundreds of megabytes: only their headers are read.
    constexpr std::size_t kFirstLook = 4096;
    std::string bytes;
    if (!files.readFileStart(host, kFirstLook, bytes, nullptr)) {
        return false;
    }
    const std::size_t headerEnd = WindowsHeaderEnd(bytes);
    if (headerEnd > bytes.size() && bytes.size() == kFirstLook &&
        !files.readFileStart(host, headerEnd, bytes, nullptr)) {
        return false;
    }
    return IsWindowsProgramImage(bytes);
}

}  // namespace vexlo
