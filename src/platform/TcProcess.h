#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vexlo {

// A running Total Commander.
struct RunningTc {
    long pid = 0;
    std::string name;        // the executable's file name as the process gives it
    std::string executable;  // host path of the executable; empty when it cannot be told
};

enum class TcCloseResult { NotRunning, Closed, TimedOut };

// Total Commander's process: whether it runs, closing it as a user would, starting it. Without
// the place Total Commander runs in (a Wine prefix) it never runs and nothing is started.
class TcProcess {
public:
    virtual ~TcProcess() = default;

    // The running Total Commander processes of this user.
    virtual std::vector<RunningTc> running() = 0;
    // Asks every running Total Commander to close (never kills it: it saves its settings as
    // it closes), then waits until it has gone, at most `limit`. `waiting` runs every few
    // milliseconds meanwhile, so that the window stays responsive.
    virtual TcCloseResult close(std::chrono::milliseconds limit,
                                const std::function<void()>& waiting) = 0;
    // Starts `executable` (a host path) with `arguments`, each handed over unchanged, without
    // waiting for it and without becoming its parent. False, with the reason in `error`, when
    // it could not be started.
    virtual bool start(const std::string& executable, const std::vector<std::string>& arguments,
                       std::string& error) = 0;
    // Waits `delay`, running `waiting` every few milliseconds.
    virtual void pause(std::chrono::milliseconds delay, const std::function<void()>& waiting) = 0;
};

}  // namespace vexlo
