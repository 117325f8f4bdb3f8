#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/TcProcess.h"

namespace vexlo {

// Where the Linux process layer looks; tests give a fake /proc tree, user and `wine`.
struct PosixTcProcessOptions {
    std::optional<std::string> winePrefix;  // the editor's prefix; none: nothing runs
    std::string procRoot = "/proc";
    std::string wine;              // empty: $WINE, else "wine" from PATH
    std::optional<unsigned> user;  // empty: the real user id
};

// Total Commander under Wine: a process of this user named Totalcmd.exe or Totalcmd64.exe
// (any case) that runs in the editor's prefix. It is closed through Wine's taskkill (the close
// message, which lets it save) and started through `wine`, never through a shell.
class PosixTcProcess : public TcProcess {
public:
    explicit PosixTcProcess(PosixTcProcessOptions options);

    std::vector<RunningTc> running() override;
    TcCloseResult close(std::chrono::milliseconds limit,
                        const std::function<void()>& waiting) override;
    bool start(const std::string& executable, const std::vector<std::string>& arguments,
               std::string& error) override;
    void pause(std::chrono::milliseconds delay, const std::function<void()>& waiting) override;

private:
    // The process when it is a live Total Commander of this user in the prefix.
    std::optional<RunningTc> inspect(const std::string& pid) const;
    // Runs `wine` with the arguments, detached; false with the reason when it cannot.
    bool runWine(const std::vector<std::string>& arguments, std::string& error) const;

    PosixTcProcessOptions options_;
    std::optional<std::string> prefix_;  // canonical
    unsigned user_;
};

}  // namespace vexlo
