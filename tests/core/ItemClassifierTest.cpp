/*
 * Tests ItemClassifier against a test platform with a fake C: drive, registry, search folders and
 * icon provider. The classifier turns a menu command into the image key of its node, finds the
 * file or folder an entry points at, and checks paths for existence. Keys starting with i are
 * fixed pictures, as the cases show for commands, found files, folders and targets not found. Keys
 * starting with k name file pictures that are added to the provider when file icons are on.
 * Programs are told apart by their executable header, and the last test runs the classifier on a
 * host platform built over a prefix folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/config/Locations.h"
#include "core/menu/ItemClassifier.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"
#include "support/FakeWinePrefix.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// An executable image: "MZ", the header offset at 0x3C, and `signature` at that offset with
// the PE subsystem field after it.
std::string Executable(std::string_view signature, std::uint16_t subsystem = 0,
                       std::size_t header = 0x80) {
    // The buffer runs 0x60 bytes past the header, so the subsystem field at header + 0x5C fits;
    // every other byte is zero.
    std::string bytes(header + 0x60, '\0');
    bytes.replace(0, 2, "MZ");
    // The header offset is a little-endian field; only its low two bytes are set here.
    bytes[0x3C] = static_cast<char>(header & 0xFF);
    bytes[0x3D] = static_cast<char>(header >> 8);
    bytes.replace(header, signature.size(), signature);
    // In the PE format the subsystem sits 0x5C past the signature: 4 signature bytes plus a
    // 20-byte file header, then 68 bytes into the optional header. Value 2 marks a Windows GUI
    // program and 3 a console one.
    bytes[header + 0x5C] = static_cast<char>(subsystem & 0xFF);
    bytes[header + 0x5D] = static_cast<char>(subsystem >> 8);
    return bytes;
}

// The signature ends in two zero bytes, so the length is given to keep them in the view.
const std::string_view kPe("PE\0\0", 4);
const std::string kGuiProgram = Executable(kPe, 2);
const std::string kConsoleProgram = Executable(kPe, 3);

// Records the pictures the classifier adds.
class RecordingIcons : public FileIconProvider {
public:
    struct Added {
        std::string key;
        std::string path;
        int size = 0;
        FileIconKind kind = FileIconKind::File;
    };

    // Keys match without regard to case; PicturesFollowTheProvider relies on this.
    bool hasImage(const std::string& key) override {
        return std::any_of(added.begin(), added.end(),
                           [&](const Added& a) { return EqualsIgnoreCase(a.key, key); });
    }
    // With failDrawing set it adds nothing and returns false, and the classifier then falls back
    // to a fixed key.
    bool addFileIcon(const std::string& key, const std::string& path, int size,
                     FileIconKind kind) override {
        if (failDrawing) {
            return false;
        }
        added.push_back({key, path, size, kind});
        return true;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const Added& a : added) {
            out.push_back(a.key);
        }
        return out;
    }

    std::vector<Added> added;
    bool failDrawing = false;
};

class ItemClassifierTest : public testing::Test {
protected:
    // Maps drive C: to /c with the folders and files the cases look for. The ini file lists one
    // file-system plugin whose file exists and one whose file does not.
    ItemClassifierTest() {
        platform.drives.addDrive('C', "/c");
        for (const char* folder :
             {"/c", "/c/windows", "/c/windows/system32", "/c/docs", "/c/totalcmd", "/c/apps"}) {
            platform.disk.addFolder(folder);
        }
        platform.disk.put("/c/windows/notepad.exe", kGuiProgram);
        platform.disk.put("/c/windows/cdplayer.exe", kGuiProgram);
        platform.disk.put("/c/windows/script.bat", "");
        platform.disk.put("/c/windows/script.cmd", "");
        platform.disk.put("/c/docs/readme.txt", "");
        platform.disk.put("/c/totalcmd/totalcmd.exe", kGuiProgram);
        platform.disk.put("/c/totalcmd/plugins/sftp.wfx", "");
        platform.disk.put("/c/totalcmd/wincmd.ini",
                          "[FileSystemPlugins]\r\n"
                          "sftp=%COMMANDER_PATH%\\plugins\\sftp.wfx\r\n"
                          "gone=C:\\plugins\\gone.wfx\r\n");
        session.paths().setTcFolder("C:\\totalcmd\\");
        session.currentFile = "C:\\totalcmd\\wincmd.ini";
        // Search folders are tried in this order, so system32 comes before windows.
        session.searchFolders = {"C:\\windows\\system32\\", "C:\\windows\\"};
        // Commands whose parameter is a path or a setting name; MULTIRENAME in the cases below
        // shows they match without regard to case.
        mode.pathParameterCommands = SplitCommaList("cd,OpenTabs,AppendTabs,OpenBar,cm_List");
        mode.settingParameterCommands = SplitCommaList("ftpOpen,SyncOpen,LoadSearch,MultiRename");
    }

    // Registers an extension's class and the class's readable name, the two-step lookup that
    // ReadExecutableTypeNames follows.
    void setTypeName(const std::string& extension, const std::string& typeClass,
                     const std::string& typeName) {
        platform.reg.set("HKEY_CLASSES_ROOT\\" + extension, "", typeClass);
        platform.reg.set("HKEY_CLASSES_ROOT\\" + typeClass, "", typeName);
    }
    void showFileIcons() { session.settings().setFlag(Setting::ShowFileIcon, true); }

    test::TestPlatform platform;
    Session session{platform};
    ModeState mode;
    FileIconState state;
    RecordingIcons icons;
    // Declared last because it is built from the session, mode, state and icons above.
    ItemClassifier classifier{session, mode, state, &icons};
};

// Built-in, em_ and setting commands get i5 in any case. Found files and web schemes get i6,
// folders and folder links i7, and targets not found or an empty command i8. A path command with
// no path gives i8, but bare cd gives i7. A plugin path is shown by the plugin's file, and it
// gives i8 when that file or the plugin entry is missing.
TEST_F(ItemClassifierTest, ClassifiesCommandsByKind) {
    struct Case {
        const char* command;
        const char* image;
    };
    const Case cases[] = {
        {"cm_CopyNamesToClip", "i5"},
        {"EM_mytool", "i5"},
        {"ftpOpen MySite", "i5"},
        {"MULTIRENAME preset", "i5"},
        {"cm_List C:\\docs\\missing.txt", "i8"},
        {"cm_List C:\\docs\\readme.txt", "i6"},
        {"OpenTabs", "i8"},
        {"http:", "i6"},
        {"https:", "i6"},
        {"ftp:", "i6"},
        {"FTPS:", "i6"},
        {"www.example.com", "i6"},
        {"ftp.example.com", "i8"},  // a host name is looked up as a file
        {"", "i8"},
        {"notepad", "i6"},
        {"cdplayer", "i6"},  // begins with "cd" but is no folder link
        {"%Commander_Path%\\totalcmd.exe", "i6"},
        {"\"C:\\docs\\readme.txt\"", "i6"},
        {"C:\\docs", "i7"},
        {"C:\\docs\\missing.txt", "i8"},
        {"cd C:\\docs", "i7"},
        {"cd C:\\missing", "i7"},  // falls back to the program's folder
        {"cd", "i7"},
        {"CD C:\\docs\\readme.txt", "i6"},
        {"\\\\\\sftp\\", "i6"},
        {"\\\\\\SFTP\\some\\folder", "i6"},
        {"cd \\\\\\sftp\\folder", "i6"},  // the plugin's file, even for a folder link
        {"\\\\\\gone\\", "i8"},
        {"\\\\\\unknown\\", "i8"},
        {"\\\\\\", "i8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifier.ClassifyCommand(c.command), c.image) << c.command;
    }
    EXPECT_TRUE(icons.added.empty()) << "file icons are off";
}

// With ShowFileIcon on, a found file's key becomes its file picture key instead of i6. A cd to a
// file uses the file's extension. Folders, missing targets and web schemes keep their fixed keys.
TEST_F(ItemClassifierTest, FoundFilesShowTheirIconsWhenAsked) {
    showFileIcons();
    EXPECT_EQ(classifier.ClassifyCommand("cd C:\\docs\\readme.txt"), "ktxt");
    EXPECT_EQ(classifier.ClassifyCommand("notepad"), "k1notepad.exeexelnkfile");
    // Neither this folder link nor the missing file below adds a picture; only the txt file and
    // notepad.exe do.
    EXPECT_EQ(classifier.ClassifyCommand("cd C:\\missing"), "i7");
    EXPECT_EQ(classifier.ClassifyCommand("C:\\docs\\missing.txt"), "i8");
    EXPECT_EQ(classifier.ClassifyCommand("http:"), "i6");
    ASSERT_EQ(icons.added.size(), 2U);
    EXPECT_EQ(icons.added[1].path, "C:\\windows\\notepad.exe") << "the file found is drawn";

    // With no provider no picture can be drawn, so the fixed key comes back.
    ItemClassifier withoutPictures(session, mode, state, nullptr);
    EXPECT_EQ(withoutPictures.ClassifyCommand("notepad"), "i6");
}

// AddClassifiedItem classifies the command and appends a node under the given parent. Here the
// missing file gives the broken image, and the selected image stays empty.
TEST_F(ItemClassifierTest, AddClassifiedItemAppendsAnItemNode) {
    MenuDocument document;
    document.clear("Start menu");
    // A first child, so the test can check that the new node goes last.
    document.appendNode(document.root(), {"k1", "first", kTagItem, kImageCommand, ""});
    MenuNode& node = classifier.AddClassifiedItem(document, document.root(),
                                                  "cm_List C:\\docs\\missing.txt", "k2", "List");
    EXPECT_EQ(&node, document.root().children.back().get());
    EXPECT_EQ(node.key, "k2");
    EXPECT_EQ(node.text, "List");
    EXPECT_EQ(node.tag, kTagItem);
    EXPECT_EQ(node.image, kImageBroken);
    EXPECT_EQ(node.selectedImage, "");
    EXPECT_EQ(node.parent, &document.root());
}

// A bare name is searched for in the search folders with extensions added in turn. Quotes and the
// blanks around them are stripped and variables are expanded. A file search also finds folders,
// but a folder search does not find files, and an unknown plugin gives an empty target.
TEST_F(ItemClassifierTest, FindItemTargetSearchesExpandsAndAddsExtensions) {
    struct Case {
        const char* text;
        bool fileMode;
        const char* target;
    };
    const Case cases[] = {
        {"notepad", true, "C:\\windows\\notepad.exe"},
        {"script", true, "C:\\windows\\script.bat"},  // .bat comes before .cmd
        {"  \"C:\\docs\\readme.txt\"\t", true, "C:\\docs\\readme.txt"},
        {"%Commander_Path%\\totalcmd", true, "C:\\totalcmd\\totalcmd.exe"},
        {"%Commander_Path%", false, "C:\\totalcmd"},
        {"system32", false, "C:\\windows\\system32"},
        {"C:\\docs", true, "C:\\docs"},  // a file search finds folders too
        {"C:\\docs\\readme.txt", false, ""},
        {"\\\\\\sftp\\", false, "C:\\totalcmd\\plugins\\sftp.wfx"},
        {"\\\\\\unknown\\", true, ""},  // not the first search folder
        {"", true, ""},
        {"", false, "C:\\windows\\system32\\"},  // the first search folder itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifier.FindItemTarget(c.text, c.fileMode), c.target)
            << c.text << (c.fileMode ? " (file)" : " (folder)");
    }
}

// The file check accepts a folder named without a trailing backslash, and a wildcard when it
// matches a file. The folder check rejects files. Relative paths, unknown drives and empty text
// pass neither.
TEST_F(ItemClassifierTest, ExistenceChecksByPathKind) {
    struct Case {
        const char* path;
        bool file;
        bool folder;
    };
    const Case cases[] = {
        {"C:\\docs\\readme.txt", true, false},
        {"C:\\docs", true, true},
        {"C:\\docs\\", false, true},
        {"C:\\", false, true},
        {"C:\\docs\\*.txt", true, false},
        {"C:\\docs\\*.doc", false, false},
        {"C:\\docs\\missing.txt", false, false},
        {"readme.txt", false, false},  // relative: no current folder here
        {"docs", false, false},
        {"Q:\\x.exe", false, false},  // no such drive
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifier.FileExistsForCheck(c.path), c.file) << c.path;
        EXPECT_EQ(classifier.FolderExistsForCheck(c.path), c.folder) << c.path;
    }
}

// Each drive kind and the share is mapped to a folder. A network path is looked up only with
// SearchForNetworkPaths, CD-ROM and removable drives only with SearchForRemovablePaths, and a RAM
// disk always. The share's server name matches in any case, and F:\tool is found as tool.exe.
TEST_F(ItemClassifierTest, NetworkAndRemovablePathsFollowTheSearchOptions) {
    platform.drives.addDrive('D', "/cd");
    platform.drives.setDriveType('D', DriveType::CdRom);
    platform.drives.addDrive('F', "/usb");
    platform.drives.setDriveType('F', DriveType::Removable);
    platform.drives.addDrive('R', "/ram");
    platform.drives.setDriveType('R', DriveType::RamDisk);
    platform.drives.addShare("\\\\server\\share", "/net");
    platform.disk.put("/cd/setup.exe", "");
    platform.disk.put("/usb/tool.exe", "");
    platform.disk.put("/ram/fast.exe", "");
    platform.disk.put("/net/app.exe", "");
    platform.disk.addFolder("/net/docs");
    platform.disk.addFolder("/cd/docs");

    struct Case {
        const char* command;
        const char* bothOff;
        const char* network;
        const char* removable;
    };
    const Case cases[] = {
        {"D:\\setup.exe", "i8", "i8", "i6"},
        {"F:\\tool", "i8", "i8", "i6"},
        {"\\\\SERVER\\share\\app.exe", "i8", "i6", "i8"},
        {"R:\\fast.exe", "i6", "i6", "i6"},
        {"cm_List \\\\server\\share\\app.exe", "i8", "i6", "i8"},
        {"\\\\server\\share\\docs", "i8", "i7", "i8"},
        {"D:\\docs", "i8", "i8", "i7"},
    };
    // Each case sets both flags itself, so no flag state leaks from one case to the next.
    Settings& settings = session.settings();
    for (const Case& c : cases) {
        settings.setFlag(Setting::SearchForNetworkPaths, false);
        settings.setFlag(Setting::SearchForRemovablePaths, false);
        EXPECT_EQ(classifier.ClassifyCommand(c.command), c.bothOff) << c.command;
        settings.setFlag(Setting::SearchForNetworkPaths, true);
        EXPECT_EQ(classifier.ClassifyCommand(c.command), c.network) << c.command;
        settings.setFlag(Setting::SearchForNetworkPaths, false);
        settings.setFlag(Setting::SearchForRemovablePaths, true);
        EXPECT_EQ(classifier.ClassifyCommand(c.command), c.removable) << c.command;
    }

    // The same network flag governs the folder check and FindItemTarget.
    settings.setFlag(Setting::SearchForNetworkPaths, false);
    EXPECT_FALSE(classifier.FolderExistsForCheck("\\\\server\\share\\docs"));
    settings.setFlag(Setting::SearchForNetworkPaths, true);
    EXPECT_TRUE(classifier.FolderExistsForCheck("\\\\server\\share\\docs"));
    EXPECT_EQ(classifier.FindItemTarget("\\\\server\\share\\docs", false),
              "\\\\server\\share\\docs");
}

// Only an existing folder, with or without a trailing backslash, counts as a folder; a missing
// path or relative name counts as not one.
TEST_F(ItemClassifierTest, IsNotFolder) {
    EXPECT_FALSE(classifier.IsNotFolder("C:\\docs"));
    EXPECT_FALSE(classifier.IsNotFolder("C:\\docs\\"));
    EXPECT_FALSE(classifier.IsNotFolder(session.paths().programFolder()));
    EXPECT_TRUE(classifier.IsNotFolder("C:\\docs\\readme.txt"));
    EXPECT_TRUE(classifier.IsNotFolder("C:\\docs\\missing")) << "a missing path counts as a file";
    EXPECT_TRUE(classifier.IsNotFolder("relative"));
}

// A command from a list gives its length plus 2, the 1-based position just past one separator:
// "syncopen" gives 8 + 2 = 10 even with nothing after it. The second blank in "cm_list  two
// blanks" is not skipped (7 + 2 = 9). "cdx" and "loadsearchx" are not list commands, so they give
// 0.
TEST_F(ItemClassifierTest, ParameterStartsAndTextHelpers) {
    struct Start {
        const char* command;
        int path;
        int setting;
    };
    const Start starts[] = {
        {"cd C:\\x", 4, 0},
        {"CD", 4, 0},
        {"cm_list  two blanks", 9, 0},
        {"OpenBar\tbar.bar", 9, 0},
        {"cdx C:\\", 0, 0},
        {"ftpOpen MySite", 0, 9},
        {"syncopen", 0, 10},
        {"loadsearchx y", 0, 0},
        {"", 0, 0},
    };
    for (const Start& s : starts) {
        EXPECT_EQ(classifier.PathParamStart(s.command), s.path) << s.command;
        EXPECT_EQ(classifier.SettingParamStart(s.command), s.setting) << s.command;
    }

    struct Text {
        const char* in;
        const char* out;
    };
    // The extension is the text after the last dot, in its own case. A name with no dot gives a
    // fixed phrase, while a name ending in a dot gives an empty string.
    for (const Text& t : std::initializer_list<Text>{{"a.txt", "txt"},
                                                     {"archive.tar.GZ", "GZ"},
                                                     {".profile", "profile"},
                                                     {"name.", ""},
                                                     {"README", "this file has no extension"}}) {
        EXPECT_EQ(GetExtension(t.in), t.out) << t.in;
    }
    // One quote is dropped from each end on its own, and only there; inner quotes stay.
    for (const Text& t : std::initializer_list<Text>{{"\"a b\"", "a b"},
                                                     {"\"a", "a"},
                                                     {"a\"", "a"},
                                                     {"\"", ""},
                                                     {"\"\"x\"\"", "\"x\""},
                                                     {"a \"b\" c", "a \"b\" c"}}) {
        EXPECT_EQ(StripQuotes(t.in), t.out) << t.in;
    }
    // After blanks and tabs are trimmed, a path with a blank inside is kept whole but a /x switch
    // is dropped. A web address is cut after its scheme's colon, and text that is only a switch
    // gives empty.
    for (const Text& t : std::initializer_list<Text>{{"http://example.com", "http:"},
                                                     {"  cm_List /x ", "cm_List"},
                                                     {"\tC:\\a b.exe \t", "C:\\a b.exe"},
                                                     {"/x", ""},
                                                     {"notepad", "notepad"}}) {
        EXPECT_EQ(CommandForClassification(t.in), t.out) << t.in;
    }
}

TEST_F(ItemClassifierTest, FileIconKeysShareByExtensionExceptProgramsIconsAndShortcuts) {
    setTypeName(".exe", "exefile", "Application");
    setTypeName(".lnk", "lnkfile", "Shortcut");
    setTypeName(".txt", "txtfile", "Text Document");
    // .prg is registered to exefile, so its files are keyed like programs.
    platform.reg.set("HKEY_CLASSES_ROOT\\.prg", "", "exefile");
    classifier.ReadExecutableTypeNames();
    platform.disk.put("/c/apps/App.exe", kGuiProgram);
    // A file holding only "MZ" still gets a program key.
    platform.disk.put("/c/apps/Old.exe", "MZ");
    platform.disk.put("/c/apps/Con.exe", kConsoleProgram);
    platform.disk.put("/c/apps/tool.prg", kGuiProgram);

    struct Case {
        const char* path;
        const char* key;
    };
    const Case cases[] = {
        {"C:\\docs\\a.txt", "ktxt"},
        {"C:\\docs\\B.TXT", "ktxt"},
        {"C:\\docs\\README", "kthis file has no extension"},
        {"C:\\docs\\one.ico", "kico0"},
        {"C:\\docs\\two.ICO", "kico1"},
        {"C:\\docs\\arrow.cur", "kcur2"},
        {"C:\\apps\\App.exe", "k1app.exeexelnkfile"},
        {"C:\\apps\\Old.exe", "k2old.exeexelnkfile"},
        {"C:\\apps\\Con.exe", "k3con.exeexelnkfile"},
        {"C:\\apps\\Notes.lnk", "k4notes.lnkexelnkfile"},
        {"C:\\apps\\tool.prg", "k5tool.prgexelnkfile"},  // registered as a program
        {"C:\\apps\\App.exe", "k6app.exeexelnkfile"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifier.GetFileIconKey(c.path), c.key) << c.path;
    }
    EXPECT_EQ(icons.keys(),
              (std::vector<std::string>{"ktxt", "kthis file has no extension", "kico0", "kico1",
                                        "kcur2", "k1app.exeexelnkfile", "k2old.exeexelnkfile",
                                        "k3con.exeexelnkfile", "k4notes.lnkexelnkfile",
                                        "k5tool.prgexelnkfile", "k6app.exeexelnkfile"}));
    // Programs are told apart from DOS and console ones when their pictures are drawn.
    std::vector<FileIconKind> kinds;
    for (const auto& added : icons.added) {
        kinds.push_back(added.kind);
    }
    using enum FileIconKind;
    EXPECT_EQ(kinds, (std::vector<FileIconKind>{File, File, File, File, File, Program, Program,
                                                Program, File, Program, Program}));
    EXPECT_EQ(icons.added[0].path, "C:\\docs\\a.txt");
    EXPECT_TRUE(std::all_of(icons.added.begin(), icons.added.end(),
                            [](const auto& a) { return a.size == 16; }));
    // Three .ico and .cur pictures and six program keys were numbered.
    EXPECT_EQ(state.iconCounter, 3);
    EXPECT_EQ(state.programCounter, 6);

    icons.added.clear();  // the picture set was rebuilt
    // The key stays the same, and since the provider no longer has it, the picture is added again.
    EXPECT_EQ(classifier.GetFileIconKey("C:\\docs\\a.txt"), "ktxt");
    EXPECT_EQ(icons.keys(), (std::vector<std::string>{"ktxt"}));
}

// Making icon keys for programs, even repeatedly, leaves the disk's count of bytes read unchanged.
TEST_F(ItemClassifierTest, ReadingAMenuNeverReadsItsPrograms) {
    setTypeName(".exe", "exefile", "Application");
    classifier.ReadExecutableTypeNames();
    platform.disk.put("/c/apps/App.exe", kGuiProgram);
    platform.disk.put("/c/apps/Con.exe", kConsoleProgram);
    const std::size_t before = platform.disk.bytesRead();
    for (int i = 0; i < 3; ++i) {
        classifier.GetFileIconKey("C:\\apps\\App.exe");
        classifier.GetFileIconKey("C:\\apps\\Con.exe");
    }
    EXPECT_EQ(platform.disk.bytesRead(), before);
}

// True for a PE with the GUI subsystem and for an NE header, including headers at 0x3000. False
// for a console or other subsystem, a bare MZ, a header offset past the end, a cut PE, text and
// empty files.
TEST_F(ItemClassifierTest, ProgramKindComesFromTheHeader) {
    std::string farHeader = Executable(kPe, 2);
    // Puts a header offset far past the end of the file.
    farHeader.replace(0x3C, 4, "\xF0\xFF\xFF\xFF");
    std::string shortPe = kGuiProgram;
    // Cuts the file at 0x80 + 0x5C, right where the subsystem field would begin.
    shortPe.resize(0x80 + 0x5C);
    struct Case {
        const char* what;
        std::string bytes;
        bool windows;
    };
    const Case cases[] = {
        {"GUI program", kGuiProgram, true},
        {"16-bit Windows program", Executable("NE"), true},
        {"console program", kConsoleProgram, false},
        {"other subsystem", Executable(kPe, 1), false},
        {"bare MZ", "MZ" + std::string(0x3E, '\0'), false},
        {"two bytes", "MZ", false},
        {"header offset beyond the file", farHeader, false},
        {"PE cut before its subsystem", shortPe, false},
        {"header past the first pages", Executable(kPe, 2, 0x3000), true},
        {"console header past the first pages", Executable(kPe, 3, 0x3000), false},
        {"large program", kGuiProgram + std::string(8 << 20, 'x'), true},
        {"batch text", "@echo off\r\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        platform.disk.put("/c/apps/x.exe", c.bytes);
        const std::size_t before = platform.disk.bytesRead();
        EXPECT_EQ(IsWindowsProgramFile(platform.disk, "/c/apps/x.exe"), c.windows) << c.what;
        // The header is enough: a program's body is never read.
        EXPECT_LT(platform.disk.bytesRead() - before, 64 * 1024) << c.what;
    }
    // Unreadable, missing and empty paths give false.
    platform.disk.setUnreadable("/c/apps/x.exe");
    EXPECT_FALSE(IsWindowsProgramFile(platform.disk, "/c/apps/x.exe"));
    EXPECT_FALSE(IsWindowsProgramFile(platform.disk, "/c/apps/missing.exe"));
    EXPECT_FALSE(IsWindowsProgramFile(platform.disk, ""));
}

// With no registry entries the type names stay empty, yet .exe and .lnk files still get
// program-style keys while other extensions share one per extension.
TEST_F(ItemClassifierTest, UnknownTypesAreNotTakenForPrograms) {
    classifier.ReadExecutableTypeNames();  // an empty registry
    EXPECT_EQ(state.applicationTypeName, "");
    platform.disk.put("/c/apps/App.exe", kGuiProgram);
    EXPECT_EQ(classifier.GetFileIconKey("C:\\docs\\readme.txt"), "ktxt");
    EXPECT_EQ(classifier.GetFileIconKey("C:\\docs\\data.xyz"), "kxyz");
    EXPECT_EQ(classifier.GetFileIconKey("C:\\apps\\App.exe"), "k1app.exeexelnkfile");
    EXPECT_EQ(classifier.GetFileIconKey("C:\\apps\\Link.LNK"), "k2link.lnkexelnkfile");
}

// A picture already held under another case is reused, not added again.
TEST_F(ItemClassifierTest, PicturesFollowTheProvider) {
    icons.added.push_back({"KTXT", "C:\\elsewhere\\x.txt", 16});
    EXPECT_EQ(classifier.GetFileIconKey("C:\\docs\\readme.txt"), "ktxt");
    EXPECT_EQ(icons.added.size(), 1U) << "an existing picture is used, whatever its case";

    // An icon size of 17 is drawn at 32.
    session.settings().setInteger(Setting::IconsSize, 17);
    EXPECT_EQ(classifier.GetFileIconKey("C:\\docs\\a.doc"), "kdoc");
    EXPECT_EQ(icons.added.back().size, 32);

    // When drawing fails, the fixed found-file key comes back.
    icons.failDrawing = true;
    EXPECT_EQ(classifier.GetFileIconKey("C:\\docs\\a.pdf"), "i6");

    // With no provider the k keys are still built, and the .ico key is still numbered.
    ItemClassifier withoutPictures(session, mode, state, nullptr);
    EXPECT_EQ(withoutPictures.GetFileIconKey("C:\\docs\\a.pdf"), "kpdf");
    EXPECT_EQ(withoutPictures.GetFileIconKey("C:\\docs\\a.ico"), "kico0");
}

// A type name is read by following the extension's class to the class's default value. A class
// with no name leaves it empty.
TEST_F(ItemClassifierTest, ReadExecutableTypeNamesFollowsTheClass) {
    setTypeName(".exe", "exefile", "Application");
    platform.reg.set("HKEY_CLASSES_ROOT\\.lnk", "", "lnkfile");  // the class has no name
    classifier.ReadExecutableTypeNames();
    EXPECT_EQ(state.applicationTypeName, "Application");
    EXPECT_EQ(state.shortcutTypeName, "");

    platform.reg.set("HKEY_CLASSES_ROOT\\lnkfile", "", "Shortcut");
    // A DWORD under .exe is not taken as a class name, so the application name is cleared on the
    // next read.
    platform.reg.set("HKEY_CLASSES_ROOT\\.exe", "", "1", RegistryValueType::Dword);
    classifier.ReadExecutableTypeNames();
    EXPECT_EQ(state.applicationTypeName, "");
    EXPECT_EQ(state.shortcutTypeName, "Shortcut");
}

// Builds a host platform over a prefix folder with its own drive C: and registry. Paths match
// there without regard to case, the system Path value gives the search folders, and the registry's
// classes give the program type name.
TEST(ItemClassifierWineTest, FindsProgramsInsideThePrefix) {
    test::FakeWinePrefix prefix;
    test::TempFolder home;
    prefix.addFile("C:\\Program Files\\x\\app.exe", kGuiProgram);
    prefix.addFile("C:\\windows\\notepad.exe", kGuiProgram);
    prefix.addFolder("C:\\windows\\system32");
    prefix.setSystemValue("System\\CurrentControlSet\\Control\\Session Manager\\Environment",
                          "Path", "C:\\windows\\system32;C:\\windows");
    prefix.setSystemValue("Software\\Classes\\.exe", "", "exefile");
    prefix.setSystemValue("Software\\Classes\\exefile", "", "Application");
    prefix.writeRegistry();
    std::filesystem::create_directories(home.path() / "prog");
    HostPlatformOptions options;
    options.winePrefix = prefix.path();
    options.configHome = (home.path() / "config").string();
    options.programFolder = (home.path() / "prog").string();
    const auto platform = CreateHostPlatform(nullptr, options);
    Session session(*platform);
    // SetUpMode and BuildSearchFolders fill the mode lists and search folders that the fixture
    // above sets by hand.
    const ModeState mode = SetUpMode(session, ProgramMode::StartMenu, true);
    BuildSearchFolders(session);
    FileIconState state;
    RecordingIcons icons;
    ItemClassifier classifier(session, mode, state, &icons);

    EXPECT_EQ(classifier.ClassifyCommand("C:\\Program Files\\x\\app.exe"), "i6");
    EXPECT_EQ(classifier.ClassifyCommand("c:\\PROGRAM FILES\\X\\App.Exe"), "i6");
    EXPECT_EQ(classifier.ClassifyCommand("C:\\Program Files\\x\\missing.exe"), "i8");
    EXPECT_EQ(classifier.ClassifyCommand("cd C:\\Program Files"), "i7");
    EXPECT_EQ(classifier.FindItemTarget("notepad", true), "C:\\windows\\notepad.exe");

    classifier.ReadExecutableTypeNames();
    EXPECT_EQ(state.applicationTypeName, "Application");
    session.settings().setFlag(Setting::ShowFileIcon, true);
    EXPECT_EQ(classifier.ClassifyCommand("notepad"), "k1notepad.exeexelnkfile");
}

}  // namespace
}  // namespace vexlo
