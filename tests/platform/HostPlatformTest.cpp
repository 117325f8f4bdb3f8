/*
 * Tests CreateHostPlatform, which puts together the POSIX platform parts: prompts, mapping between
 * drive paths and host paths, file status, code pages, registry, environment and host facts.
 * Without prompts every question comes back Cancel and the choosers give nothing; prompts that are
 * passed in are handed through as the same object. A fake wine prefix with registry values, files
 * and an ANSI code page shows the parts reading that prefix together. Registry writes to the
 * program's own key land in an ini file under the configured config home.
 */
#include "platform/posix/HostPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FakeWinePrefix.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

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
    // showMessage has no result; the call only has to return.
    prompts.showMessage("title", "text", PromptIcon::Information);
    EXPECT_EQ(prompts.chooseFile(FileDialogRequest{}), std::nullopt);
    EXPECT_EQ(prompts.chooseFolder("title", "Z:\\"), std::nullopt);
}

TEST(HostPlatform, PassesQuestionsToTheGivenPrompts) {
    test::ScriptedPrompts scripted;
    scripted.queueAnswer(PromptAnswer::Yes);
    test::TempFolder config;
    HostPlatformOptions options;
    // An empty winePrefix gives the plain host view, which is why winePrefix() is nullopt and the
    // ANSI page is windows-1252 below; configHome points at a temporary folder.
    options.winePrefix = "";
    options.configHome = config.path().string();
    const auto platform = CreateHostPlatform(&scripted, options);
    // Same address, so the platform uses the given prompts object itself.
    EXPECT_EQ(&platform->prompts(), &scripted);
    EXPECT_EQ(platform->prompts().ask("t", "q", PromptButtons::YesNo, PromptIcon::Question),
              PromptAnswer::Yes);
    // The single queued Yes was consumed by the one ask above.
    EXPECT_TRUE(scripted.allAnswersUsed());

    // The parts work together: a host file reached through the drive map.
    EXPECT_EQ(platform->paths().toHostPath("Z:\\"), "/");
    EXPECT_TRUE(platform->files().status(platform->paths().toHostPath("Z:\\tmp")).isDirectory);
    // A bare number is accepted as a code page name.
    EXPECT_NE(platform->codePages().open("1252"), nullptr);
    EXPECT_EQ(platform->host().winePrefix(), std::nullopt);
    EXPECT_EQ(platform->host().ansiCodePage(), "windows-1252");
}

TEST(HostPlatform, WorksInsideAWinePrefix) {
    test::FakeWinePrefix prefix;
    // addFile returns the host path inside the prefix. The lookup below asks for "totalcmd.exe" in
    // lower case, so toHostPath must find the file whatever the case of its name.
    const std::string exe = prefix.addFile("C:\\Program Files\\totalcmd\\TOTALCMD.EXE", "MZ");
    prefix.addFile("C:\\users\\u\\AppData\\Roaming\\GHISLER\\wincmd.ini", "[Configuration]\r\n");
    prefix.setUserValue("Software\\Ghisler\\Total Commander", "InstallDir",
                        "C:\\Program Files\\totalcmd");
    prefix.setUserValue("Volatile Environment", "APPDATA", "C:\\users\\u\\AppData\\Roaming");
    // This is read back below as ansiCodePage() "windows-1251".
    prefix.setAcp("1251");
    prefix.writeRegistry();
    test::TempFolder config;

    HostPlatformOptions options;
    options.winePrefix = prefix.path();
    options.configHome = config.path().string();
    options.programFolder = "/opt/vexlo";
    const auto platform = CreateHostPlatform(nullptr, options);

    // Compared as canonical paths, since the platform reports the resolved prefix path.
    EXPECT_EQ(platform->host().winePrefix(), std::filesystem::canonical(prefix.path()).string());
    EXPECT_EQ(platform->host().programFolder(), "/opt/vexlo");
    EXPECT_EQ(platform->host().ansiCodePage(), "windows-1251");

    const auto installDir = platform->registry().readValue(
        "HKEY_CURRENT_USER\\Software\\Ghisler\\Total Commander", "InstallDir");
    ASSERT_TRUE(installDir.has_value());
    const std::string host = platform->paths().toHostPath(installDir->text + "\\totalcmd.exe");
    EXPECT_EQ(std::filesystem::canonical(host), std::filesystem::canonical(exe));
    // Mapping back gives the case stored on disk, not the case used in the lookup.
    EXPECT_EQ(platform->paths().toTcPath(host), "C:\\Program Files\\totalcmd\\TOTALCMD.EXE");

    // Variable names match regardless of case: "appdata" finds APPDATA, and the ini path uses yet
    // another case. windir has a value even though the prefix never set it.
    const auto appData = platform->environment().variable("appdata");
    ASSERT_TRUE(appData.has_value());
    const std::string ini = platform->paths().toHostPath(*appData + "\\ghisler\\WINCMD.INI");
    EXPECT_TRUE(platform->files().status(ini).exists) << ini;
    EXPECT_EQ(platform->environment().variable("windir"), "C:\\windows");

    // A value under the program's own key goes to registry.ini in userConfigFolder, not to the
    // prefix. The last key component becomes the section, and lines end in LF.
    const std::string own = "HKEY_CURRENT_USER\\Software\\Vexlo_TC_Editors\\Common";
    ASSERT_TRUE(platform->registry().writeValue(own, "IniFileName", ".\\Vexlo.ini",
                                                RegistryValueType::String));
    EXPECT_EQ(test::ReadBytes(platform->host().userConfigFolder() + "/registry.ini"),
              "[Common]\nIniFileName=.\\Vexlo.ini\n");
    EXPECT_EQ(platform->host().userConfigFolder(), config.path().string() + "/vexlo-tc-editors");
}

}  // namespace
}  // namespace vexlo
