// Drives the Windows process layer from the command line, for the tests under Wine:
//   list                  one line "pid name executable" per running Total Commander
//   close                 asks it to close and prints closed, not-running or timed-out
//   start EXE ARGS...     starts EXE with the arguments; prints started or the reason
#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/WindowsTcProcess.h"

int main(int argc, char** argv) {
    vexlo::WindowsTcProcess tc;
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "list") {
        for (const vexlo::RunningTc& running : tc.running()) {
            std::printf("%ld %s %s\n", running.pid, running.name.c_str(),
                        running.executable.c_str());
        }
        return 0;
    }
    if (verb == "close") {
        switch (tc.close(std::chrono::seconds(10), {})) {
            case vexlo::TcCloseResult::Closed:
                std::puts("closed");
                break;
            case vexlo::TcCloseResult::NotRunning:
                std::puts("not-running");
                break;
            case vexlo::TcCloseResult::TimedOut:
                std::puts("timed-out");
                break;
        }
        return 0;
    }
    if (verb == "start" && argc > 2) {
        std::string error;
        if (!tc.start(argv[2], std::vector<std::string>(argv + 3, argv + argc), error)) {
            std::printf("failed %s\n", error.c_str());
            return 1;
        }
        std::puts("started");
        return 0;
    }
    std::fputs("usage: list | close | start EXE ARGS...\n", stderr);
    return 2;
}
