/*
 * The tests cover parameter-list entries: parsing a line into a placeholder and a description and
 * writing it back, building each mode's default list from a comma-separated list of string
 * numbers, ticking the entries whose placeholders occur in a parameter string, and keeping own
 * lists in the settings file. Builtin supplies the built-in texts, so results do not depend on a
 * language file.
 */
#include "core/commands/ParameterList.h"

#include <gtest/gtest.h>

#include "core/i18n/cDefaultStrings.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

std::string Builtin(int number) {
    return cDefaultStrings::GetDefaultString(number);
}

// A line is trimmed and split at its first whitespace into placeholder and description. Only a
// lone "-" becomes a separator; "--" is an ordinary placeholder.
TEST(ParameterListTest, EntriesFromLines) {
    const std::pair<const char*, ParameterEntry> cases[] = {
        {"%P  inserts actual source path", {false, "%P", "inserts actual source path"}},
        {"%Q my value", {false, "%Q", "my value"}},
        {"  %X\t", {false, "%X", ""}},
        {" - ", {true, "", ""}},
        {"--", {false, "--", ""}},
        {"", {false, "", ""}},
    };
    for (const auto& [line, entry] : cases) {
        EXPECT_EQ(ParseParameterEntry(line), entry) << line;
    }
    EXPECT_EQ(ParameterLine({false, "%Q", "my value"}), "%Q my value");
    // A separator is written back as a single "-", and other entries as placeholder, one space,
    // description.
    EXPECT_EQ(ParameterLine({true, "", ""}), "-");
}

TEST(ParameterListTest, DefaultListsOfTheModes) {
    const std::vector<ParameterEntry> start =
        DefaultParameterEntries(DefaultParamIds(ProgramMode::StartMenu), Builtin);
    const std::vector<ParameterEntry> extended =
        DefaultParameterEntries(DefaultParamIds(ProgramMode::ExtendedCommands), Builtin);
    ASSERT_EQ(start.size(), 42U);
    EXPECT_EQ(start[0], (ParameterEntry{false, "?",
                                        "as the first parameter: invokes dialog to "
                                        "enter parameters"}));
    EXPECT_TRUE(start[2].separator);
    EXPECT_EQ(start.back().placeholder, "%d");
    // The extended list is the start list, then a separator, then three more entries ending in
    // %A1.
    ASSERT_EQ(extended.size(), start.size() + 4);
    EXPECT_TRUE(extended[start.size()].separator);
    EXPECT_EQ(extended.back().placeholder, "%A1");
    // A number without text and an element that is no number give empty entries.
    const std::vector<ParameterEntry> odd = DefaultParameterEntries("3602, - ,x,3999999", Builtin);
    ASSERT_EQ(odd.size(), 4U);
    EXPECT_EQ(odd[0].placeholder, "%P");
    EXPECT_TRUE(odd[1].separator);
    EXPECT_EQ(odd[2], ParameterEntry{});
    EXPECT_EQ(odd[3], ParameterEntry{});
}

TEST(ParameterListTest, TicksThePlaceholdersTheParametersHold) {
    const std::vector<ParameterEntry> entries =
        DefaultParameterEntries(DefaultParamIds(ProgramMode::StartMenu), Builtin);
    const auto ticked = [&](const char* parameters) {
        std::string names;
        const std::vector<bool> ticks = TickedEntries(entries, parameters);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (ticks[i]) {
                names += (names.empty() ? "" : " ") + entries[i].placeholder;
            }
        }
        return names;
    };
    // Matching is case-sensitive: %wf ticks nothing but %WF does. The longest placeholder wins, so
    // "%UL x" ticks %UL and not %U, "%S10" still ticks %S, a placeholder found twice is ticked
    // once, and a lone "%" ticks nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"%P %N", "%P %N"}, {"dir %P", "%P"}, {"%%", "%%"},       {"%UL x", "%UL"},
        {"%S10", "%S"},     {"%p", "%p"},     {"no percent", ""}, {"50%", ""},
        {"%wf", ""},        {"%WF", "%WF"},   {"%P%P", "%P"},     {"%", ""},
    };
    for (const auto& [parameters, names] : cases) {
        EXPECT_EQ(ticked(parameters), names) << parameters;
    }
    // Each candidate is a percent sign and at most two following characters: "%uLx" is cut to
    // "%uL", a space is kept as in "%w ", "%Q%" stops before the next percent sign, "%%" stays two
    // characters, and a trailing lone "%" gives none.
    const std::vector<std::string> candidates = PlaceholderCandidates("a %% %uLx %w %Q%");
    EXPECT_EQ(candidates, (std::vector<std::string>{"%%", "%uL", "%w ", "%Q"}));
}

class ParameterListFileTest : public testing::Test {
protected:
    // The session is given the settings path explicitly, and its getString is replaced by Builtin
    // so default lists have their texts.
    ParameterListFileTest() {
        platform.disk.addFolder("/prog");
        platform.disk.put("/prog/settings.ini", "[StartMenuEditor]\r\nx=1\r\n");
        session = std::make_unique<Session>(platform, "Z:\\prog\\settings.ini");
        session->getString = Builtin;
    }
    test::TestPlatform platform;
    std::unique_ptr<Session> session;
};

TEST_F(ParameterListFileTest, OwnListsAreStoredPerModeGroup) {
    EXPECT_TRUE(ReadParameterList(*session, ProgramMode::StartMenu).useDefault);
    EXPECT_EQ(ShownParameterEntries(*session, ProgramMode::StartMenu).size(), 42U);

    ParameterList own;
    own.useDefault = false;
    own.own = {{false, "%Q", "my value"}, {true, "", ""}, {false, "%P", ""}};
    ASSERT_TRUE(WriteParameterList(*session, ProgramMode::StartMenu, own));
    EXPECT_EQ(platform.disk.get("/prog/settings.ini").value_or(""),
              "[StartMenuEditor]\r\nx=1\r\n[ParametersList]\r\nDefault=0\r\n1=%Q my value\r\n"
              "2=-\r\n3=%P\r\n");
    // StartMenu and DirectoryMenu share [ParametersList], while ExtendedCommands keeps its own
    // default list of 46 entries.
    EXPECT_EQ(ShownParameterEntries(*session, ProgramMode::DirectoryMenu), own.own);
    EXPECT_EQ(ShownParameterEntries(*session, ProgramMode::ExtendedCommands).size(), 46U)
        << "mode 3 has its own list";

    // Back to the default list: the own entries stay for a later switch back.
    ASSERT_TRUE(WriteParameterList(*session, ProgramMode::StartMenu, {true, {}}));
    const ParameterList read = ReadParameterList(*session, ProgramMode::StartMenu);
    EXPECT_TRUE(read.useDefault);
    EXPECT_EQ(read.own, own.own);

    // A shorter list replaces the whole section.
    ASSERT_TRUE(
        WriteParameterList(*session, ProgramMode::StartMenu, {false, {{false, "%N", "name"}}}));
    EXPECT_EQ(ReadParameterList(*session, ProgramMode::StartMenu).own.size(), 1U);
}

// The ExtendedCommands list lives in [ExParametersList]. Reading counts up from 1, so the gap at 2
// ends the list and "3=" is never read.
TEST_F(ParameterListFileTest, ReadingStopsAtTheFirstMissingNumber) {
    platform.disk.put("/prog/settings.ini",
                      "[ExParametersList]\r\nDefault=0\r\n1=%A x\r\n3=%B y\r\n");
    const ParameterList list = ReadParameterList(*session, ProgramMode::ExtendedCommands);
    EXPECT_FALSE(list.useDefault);
    ASSERT_EQ(list.own.size(), 1U);
    EXPECT_EQ(list.own[0].placeholder, "%A");
}

}  // namespace
}  // namespace vexlo
