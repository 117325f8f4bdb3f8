#pragma once

#include <string>
#include <vector>

#include "platform/TcProcess.h"

namespace vexlo {

// The command line CreateProcess gets: the executable in quotes, then the arguments, a value
// after "=" in quotes ("/L=C:\x y" becomes /L="C:\x y").
std::wstring WindowsCommandLine(const std::wstring& executable,
                                const std::vector<std::wstring>& arguments);

// Total Commander on Windows: a top-level window of class TTOTAL_CMD whose process is
// Totalcmd.exe or Totalcmd64.exe (other programs make windows of that class too). It is closed
// with WM_CLOSE, as a user would, and started with CreateProcess.
class WindowsTcProcess : public TcProcess {
public:
    std::vector<RunningTc> running() override;
    TcCloseResult close(std::chrono::milliseconds limit,
                        const std::function<void()>& waiting) override;
    bool start(const std::string& executable, const std::vector<std::string>& arguments,
               std::string& error) override;
    void pause(std::chrono::milliseconds delay, const std::function<void()>& waiting) override;
};

}  // namespace vexlo
