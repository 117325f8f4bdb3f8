/*
 * Builds the Linux platform by wiring the host services together. Places resolved from the options
 * feed the path map, the registry, the host facts and the Total Commander process. The caller's
 * prompts and process object replace the built-in ones when given. A file system can also be
 * created alone.
 */
#include "platform/posix/HostPlatform.h"

#include "platform/posix/PosixFileSystem.h"

namespace vexlo {

namespace {

// Stands in when nobody can be asked.
class CancelPrompts : public UserPrompts {
public:
    using UserPrompts::ask;
    // The using declaration above keeps the four-argument ask visible; without it, this override
    // would hide it.
    PromptAnswer ask(const std::string&, const std::string&, PromptButtons, PromptIcon,
                     std::optional<PromptAnswer>) override {
        return PromptAnswer::Cancel;
    }
    void showMessage(const std::string&, const std::string&, PromptIcon) override {}
    std::optional<std::string> chooseFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

PosixTcProcessOptions TcOptions(std::optional<std::string> winePrefix) {
    PosixTcProcessOptions options;
    options.winePrefix = std::move(winePrefix);
    return options;
}

}  // namespace

// Members are built in declaration order, which this list follows. registry_ needs files_, host_
// needs registry_ and codePages_, and prompts_ and tcProcess_ read ownPrompts_ and ownTcProcess_.
// Reordering the declarations would hand them unbuilt objects.
HostPlatform::HostPlatform(UserPrompts* prompts, const HostPlatformOptions& options)
    : places_(ResolveHostPlaces(options)),
      paths_(places_.winePrefix),
      registry_(files_, places_.winePrefix, places_.configFolder + "/registry.ini"),
      host_(places_, files_, registry_, codePages_),
      environment_(paths_, &registry_),
      ownPrompts_(prompts == nullptr ? std::make_unique<CancelPrompts>() : nullptr),
      prompts_(prompts == nullptr ? ownPrompts_.get() : prompts),
      ownTcProcess_(TcOptions(places_.winePrefix)),
      tcProcess_(options.tcProcess != nullptr ? options.tcProcess : &ownTcProcess_) {}

HostPlatform::~HostPlatform() = default;

std::unique_ptr<Platform> CreateHostPlatform(UserPrompts* prompts,
                                             const HostPlatformOptions& options) {
    return std::make_unique<HostPlatform>(prompts, options);
}

std::unique_ptr<FileSystem> CreateHostFileSystem() {
    return std::make_unique<PosixFileSystem>();
}

}  // namespace vexlo
