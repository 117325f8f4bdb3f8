#include "platform/posix/HostPlatform.h"

#include <gtest/gtest.h>

#include "support/ScriptedPrompts.h"

namespace vexlo {
namespace {

TEST(HostPlatform, WithoutPromptsEveryQuestionIsCancelled) {
    const auto platform = CreateHostPlatform();
    UserPrompts& prompts = platform->prompts();
    for (const PromptButtons buttons : {PromptButtons::Ok, PromptButtons::OkCancel,
                                        PromptButtons::YesNo, PromptButtons::YesNoCancel}) {
        EXPECT_EQ(prompts.ask("title", "text", buttons, PromptIcon::Question),
                  PromptAnswer::Cancel);
    }
    prompts.showMessage("title", "text", PromptIcon::Information);
    EXPECT_EQ(prompts.chooseFile(FileDialogRequest{}), std::nullopt);
    EXPECT_EQ(prompts.chooseFolder("title", "Z:\\"), std::nullopt);
}

TEST(HostPlatform, PassesQuestionsToTheGivenPrompts) {
    test::ScriptedPrompts scripted;
    scripted.queueAnswer(PromptAnswer::Yes);
    const auto platform = CreateHostPlatform(&scripted);
    EXPECT_EQ(&platform->prompts(), &scripted);
    EXPECT_EQ(platform->prompts().ask("t", "q", PromptButtons::YesNo, PromptIcon::Question),
              PromptAnswer::Yes);
    EXPECT_TRUE(scripted.allAnswersUsed());

    // The parts work together: a host file reached through the drive map.
    EXPECT_EQ(platform->paths().toHostPath("Z:\\"), "/");
    EXPECT_TRUE(platform->files().status(platform->paths().toHostPath("Z:\\tmp")).isDirectory);
    EXPECT_NE(platform->codePages().open("1252"), nullptr);
}

}  // namespace
}  // namespace vexlo
