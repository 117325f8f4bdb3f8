/*
 * Harness for the extended-commands files: an in-memory disk with wincmd.ini whose MainMenu names
 * an empty menu file, a session in the ExtendedCommands mode, and a MenuDocument. read() and
 * save() run ReadExtendedCommands and SaveExtendedCommands on that context, and the other helpers
 * read the outcome back from the document and the disk. The context is built on first use, so a
 * test can place files and set answers before it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/files/ExtendedCommands.h"
#include "support/MenuTestSupport.h"
#include "support/TestPlatform.h"

namespace vexlo::test {

inline constexpr const char* kWincmd = "/tc/wincmd.ini";
inline constexpr const char* kUsercmd = "/tc/Usercmd.ini";
// The same Usercmd.ini as the program names it, through drive Z.
inline constexpr const char* kUsercmdTc = "Z:\\tc\\Usercmd.ini";
inline constexpr const char* kCompanion = "/tc/Language/wcmd_my.ini";
inline constexpr const char* kCompanionTc = "Z:\\tc\\Language\\wcmd_my.ini";

// The two files of extended commands on a disk in memory, read into a document and saved as
// the editor does.
class CommandFiles {
public:
    CommandFiles() {
        platform.disk.addFolder("/tc");
        platform.disk.addFolder("/tc/Language");
        platform.disk.put(kWincmd, "[Configuration]\r\nMainMenu=Z:\\tc\\Language\\wcmd_my.mnu\r\n");
        platform.disk.put("/tc/Language/wcmd_my.mnu", "");
    }
    DocumentContext& context() {
        if (!context_) {
            session_ = std::make_unique<Session>(platform);
            // Number 3900 gets a format with a file name slot; every other number comes back as
            // itself in brackets, so a test can tell which message was shown.
            session_->getString = [](int number) {
                return number == 3900 ? std::string("%s was changed")
                                      : "[" + std::to_string(number) + "]";
            };
            mode_ = SetUpMode(*session_, ProgramMode::ExtendedCommands, true);
            session_->currentFile = "Z:\\tc\\wincmd.ini";
            classifier_ = std::make_unique<ItemClassifier>(*session_, mode_, icons_, nullptr);
            // The context holds references to the session, document, mode, classifier, progress
            // and file memory, all owned here, so it is valid only while this object lives.
            context_ = std::make_unique<DocumentContext>(
                DocumentContext{*session_, document, mode_, *classifier_, progress, fileMemory});
        }
        return *context_;
    }
    ReadResult read() { return ReadExtendedCommands(context()); }
    // Saves as after an edit.
    SaveResult save() {
        document.SetDocumentChanged(true);
        return SaveExtendedCommands(context());
    }
    std::string outline() {
        std::string out;
        Outline(document.root(), 0, out);
        return out;
    }
    std::string file(const std::string& path) { return platform.disk.get(path).value_or("<none>"); }
    // After read(), the root is expected to hold the Usercmd file node first and the companion
    // file second.
    MenuNode& usercmdNode() { return *document.root().children.at(0); }
    MenuNode& companionNode() { return *document.root().children.at(1); }
    MenuItemRecord& record(const MenuNode& node) { return document.recordOf(node); }
    MenuNode& command(std::size_t index) { return *usercmdNode().children.at(index); }
    // A command as the structure editor would add it, as child `index` of a file node.
    MenuNode& insertCommand(MenuNode& fileNode, std::size_t index, const std::string& name) {
        // The record is added to the table under a fresh key before the node that refers to it.
        const std::string key = "k" + std::to_string(document.nextNodeNumber());
        document.table().AddItemRecord(key, name);
        return document.insertNode(fileNode, index, {key, name, kTagItem, kImageCommand, ""});
    }
    MenuNode& addCommand(MenuNode& fileNode, const std::string& name) {
        return insertCommand(fileNode, fileNode.children.size(), name);
    }
    std::vector<ScriptedPrompts::Shown> shown() { return platform.answers.shown(); }

    TestPlatform platform;
    MenuDocument document;
    FileMemory fileMemory;
    // Built from document, which is declared above it and so constructed first.
    SaveClearsFlag saveClearsFlag{document};
    CountingProgress progress;
    FileIconState icons_;
    std::unique_ptr<Session> session_;
    ModeState mode_;
    std::unique_ptr<ItemClassifier> classifier_;
    std::unique_ptr<DocumentContext> context_;
};

}  // namespace vexlo::test
