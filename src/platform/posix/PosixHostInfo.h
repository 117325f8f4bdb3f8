#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/text/CodePageCodec.h"
#include "platform/HostInfo.h"
#include "platform/Platform.h"
#include "platform/Registry.h"
#include "platform/posix/PosixFileSystem.h"

namespace vexlo {

// The places the host platform uses, with what the options leave open filled in.
struct HostPlaces {
    std::optional<std::string> winePrefix;
    std::string configFolder;  // the program's own folder inside the user's configuration folder
    std::string programFolder;
    std::string tempFolder;  // empty: TMPDIR or /tmp when asked
    bool installedBuild = false;
};

// Fills in the places from the process environment: the Wine prefix is WINEPREFIX when it
// names an existing folder (one that names nothing means no prefix, not ~/.wine), else ~/.wine
// when it exists; the configuration folder lies in XDG_CONFIG_HOME, else ~/.config; the
// program folder is the running executable's.
HostPlaces ResolveHostPlaces(const HostPlatformOptions& options);

// The Windows name of an ANSI code page number ("1252" -> "windows-1252", "936" -> "GBK");
// nothing when the text is not a number.
std::optional<std::string> AnsiCodePageName(const std::string& number);

class PosixHostInfo : public HostInfo {
public:
    // The ANSI code page is read from `registry` and checked with `codePages` once first asked.
    PosixHostInfo(HostPlaces places, PosixFileSystem& files, Registry& registry,
                  CodePages& codePages);

    std::string programFolder() override { return places_.programFolder; }
    std::string tempFolder() override;
    std::string userConfigFolder() override;
    bool installedBuild() override { return places_.installedBuild; }
    bool programFolderWritable() override;
    std::optional<std::string> winePrefix() override { return places_.winePrefix; }
    std::string ansiCodePage() override;
    std::uint64_t randomSeed() override;

private:
    HostPlaces places_;
    PosixFileSystem& files_;
    Registry& registry_;
    CodePages& codePages_;
    std::optional<std::string> ansiCodePage_;
};

}  // namespace vexlo
