/*
 * Checks how toolbar buttons are built from a layout text, a caption list and picture counts, and
 * how the set of hidden buttons is derived, listed and stored. ParseToolbarLayout turns
 * comma-separated tokens into ToolbarButton values. HiddenButtonsInMode and HiddenButtons go from
 * a stored list to one flag per button, and HiddenButtonList goes back. StoreHiddenButtons and
 * StoredHiddenButtons keep that list per program mode in the settings file.
 */
#include <gtest/gtest.h>

#include "core/config/ToolbarLayout.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

using Style = ToolbarButtonStyle;

// Joins the keys with single spaces, writing - for an empty key, so a whole toolbar compares as
// one string.
std::string Keys(const std::vector<ToolbarButton>& buttons) {
    std::string keys;
    for (const ToolbarButton& button : buttons) {
        keys += (keys.empty() ? "" : " ") + (button.key.empty() ? "-" : button.key);
    }
    return keys;
}

// Builds the toolbar from the program's own layout constants, which several tests below use as a
// fixed reference.
std::vector<ToolbarButton> MainToolbar() {
    return ParseToolbarLayout(kMainToolbarLayout, kMainToolbarCaptions, kMainToolbarPictures,
                              kMainToolbarSparePictures);
}

// Picture numbers count up from 1 over the buttons that are not separators, while each separator
// gets 0 and a key of s plus its number.
TEST(ToolbarLayoutTest, TheMainToolbar) {
    const std::vector<ToolbarButton> expected = {
        {Style::DropDown, "a", 1, 103, 0}, {Style::DropDown, "b", 2, 104, 0},
        {Style::Separator, "s1", 0, 0, 0}, {Style::Normal, "c", 3, 122, 0},
        {Style::Normal, "d", 4, 123, 0},   {Style::Normal, "e", 5, 124, 0},
        {Style::Normal, "f", 6, 135, 0},   {Style::Separator, "s2", 0, 0, 0},
        {Style::Normal, "g", 7, 132, 0},   {Style::Normal, "h", 8, 133, 0},
        {Style::Separator, "s3", 0, 0, 0}, {Style::Normal, "i", 9, 150, 0},
    };
    EXPECT_EQ(MainToolbar(), expected);
}

// One case: the inputs to ParseToolbarLayout, the keys expected as Keys writes them, and the
// caption numbers of the buttons that have a picture.
struct LayoutCase {
    const char* layout;
    const char* captions;
    int pictures;
    int spare;
    const char* keys;
    std::vector<int> captionNumbers;  // of the picture buttons, in order
};

TEST(ToolbarLayoutTest, LayoutTexts) {
    const LayoutCase cases[] = {
        // Four-digit numbers take their place in the list.
        {"0a,0b,0c", "103,4061,150", 3, 0, "a b c", {103, 4061, 150}},
        // Blanks around tokens and numbers.
        {" 0a , 31, 0b", "103 , 104", 2, 0, "a s1 b", {103, 104}},
        // A token without a name or with an unknown style is passed over.
        {"0a,,0,7x,xy,0b", "103,104", 2, 0, "a b", {103, 104}},
        // Building ends with the last picture that is not spare.
        {"0a,0b,31,0c,0d", "1,2,3,4", 4, 2, "a b", {1, 2}},
        // No picture to end at: every token.
        {"0a,31,0b", "1,2", 0, 0, "a s1 b", {1, 2}},
        // Too few captions, or one that is no number.
        {"0a,0b,0c", "103,x1", 3, 0, "a b c", {103, 0, 0}},
        {"", "103", 5, 2, "", {}},
    };
    // Each token is a style digit followed by a name, as the rows show: 0 gives a normal button
    // and 3 a separator, so 31 becomes s1.
    for (const LayoutCase& c : cases) {
        const std::vector<ToolbarButton> buttons =
            ParseToolbarLayout(c.layout, c.captions, c.pictures, c.spare);
        EXPECT_EQ(Keys(buttons), c.keys) << c.layout;
        std::vector<int> captions;
        for (const ToolbarButton& button : buttons) {
            // Only picture buttons take captions, so separators and placeholders are skipped to
            // line up with captionNumbers.
            if (button.picture != 0) {
                captions.push_back(button.caption);
            }
        }
        EXPECT_EQ(captions, c.captionNumbers) << c.layout;
    }
}

// Style digits 1, 2, 4 and 5 give toggle, group, placeholder and drop-down buttons; the digits
// after a placeholder's 4 are its width, and it takes no picture or caption, so c is the third
// picture and gets the third caption, 30.
TEST(ToolbarLayoutTest, PlaceholdersAndStyles) {
    const std::vector<ToolbarButton> buttons =
        ParseToolbarLayout("1a,2b,4120,4ab,5c,38", "10,20,30", 0, 0);
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(buttons[0].style, Style::Toggle);
    EXPECT_EQ(buttons[1].style, Style::Group);
    EXPECT_EQ(buttons[2].style, Style::Placeholder);
    EXPECT_EQ(buttons[2].width, 120);
    EXPECT_EQ(buttons[2].picture, 0) << "a placeholder is no picture button";
    EXPECT_EQ(buttons[3].width, 0) << "a width that is no number";
    EXPECT_EQ(buttons[4].style, Style::DropDown);
    EXPECT_EQ(buttons[4].picture, 3);
    EXPECT_EQ(buttons[4].caption, 30);
    EXPECT_EQ(buttons[5].key, "s8");
    // With three pictures and none spare, building stops at c, the third picture button, so the
    // separator 38 after it is left out.
    EXPECT_EQ(ParseToolbarLayout("1a,2b,4120,4ab,5c,38", "10,20,30", 3, 0).size(), 5u)
        << "nothing after the last picture";
}

// One case: the stored list, the mode it is read in, and the keys expected back from
// HiddenButtonList.
struct HiddenCase {
    const char* list;
    ProgramMode mode;
    const char* hidden;  // the keys hidden, in toolbar order
};

TEST(ToolbarLayoutTest, HiddenButtonsByModeAndList) {
    const std::vector<ToolbarButton> buttons = MainToolbar();
    const HiddenCase cases[] = {
        {"", ProgramMode::StartMenu, ""},
        {"c,s1", ProgramMode::StartMenu, "s1,c"},
        {"I,S3, h ", ProgramMode::DirectoryMenu, "h,s3,i"},
        {"x,c,,zz", ProgramMode::StartMenu, "c"},
        {"", ProgramMode::ExtendedCommands, "c,d,e"},
        {"s1,e,i", ProgramMode::ExtendedCommands, "s1,c,d,e,i"},
    };
    // Keys match without regard to case or surrounding blanks, unknown and empty keys are dropped,
    // and the result follows toolbar order rather than list order; in ExtendedCommands mode c, d
    // and e are hidden even when the list does not name them.
    for (const HiddenCase& c : cases) {
        const std::vector<bool> hidden =
            HiddenButtons(buttons, HiddenButtonsInMode(c.list, c.mode));
        EXPECT_EQ(HiddenButtonList(buttons, hidden), c.hidden)
            << c.list << " in mode " << static_cast<int>(c.mode);
    }
}

// The list is built by walking the buttons, so the order in which flags were set makes no
// difference.
TEST(ToolbarLayoutTest, TheListFollowsTheToolbarsOrder) {
    const std::vector<ToolbarButton> buttons = MainToolbar();
    std::vector<bool> hidden(buttons.size(), false);
    hidden[3] = true;  // "c" raised first
    hidden[2] = true;  // then "s1"
    EXPECT_EQ(HiddenButtonList(buttons, hidden), "s1,c");
    EXPECT_EQ(HiddenButtonList(buttons, std::vector<bool>(buttons.size(), false)), "");
}

// Each mode has its own section in the settings file; storing a list adds ToolbarHiddenButtons
// after the keys already in the current mode's section, storing an empty list removes the key
// instead of writing it blank, and other sections stay untouched.
TEST(ToolbarLayoutTest, StoredPerModeAndDeletedWhenEmpty) {
    test::TestPlatform platform;
    const char* const settingsFile = "/prog/vexlo tc editors.ini";
    platform.disk.put(settingsFile,
                      "[StartMenuEditor]\r\nFontSize=12\r\n"
                      "[DirectoryMenuEditor]\r\nToolbarHiddenButtons=g,h\r\n");
    Session session(platform);
    // The StartMenuEditor section has no list yet, so an empty one is read.
    SetUpMode(session, ProgramMode::StartMenu, true);
    EXPECT_EQ(StoredHiddenButtons(session.settings()), "");

    StoreHiddenButtons(session, "s1,c");
    EXPECT_EQ(platform.disk.get(settingsFile),
              "[StartMenuEditor]\r\nFontSize=12\r\nToolbarHiddenButtons=s1,c\r\n"
              "[DirectoryMenuEditor]\r\nToolbarHiddenButtons=g,h\r\n");
    // Switching mode rereads the list from that mode's section.
    SetUpMode(session, ProgramMode::DirectoryMenu, true);
    EXPECT_EQ(StoredHiddenButtons(session.settings()), "g,h");
    SetUpMode(session, ProgramMode::StartMenu, true);
    EXPECT_EQ(StoredHiddenButtons(session.settings()), "s1,c");

    StoreHiddenButtons(session, "");
    EXPECT_EQ(platform.disk.get(settingsFile),
              "[StartMenuEditor]\r\nFontSize=12\r\n"
              "[DirectoryMenuEditor]\r\nToolbarHiddenButtons=g,h\r\n");
    SetUpMode(session, ProgramMode::StartMenu, true);
    EXPECT_EQ(StoredHiddenButtons(session.settings()), "");
}

}  // namespace
}  // namespace vexlo
