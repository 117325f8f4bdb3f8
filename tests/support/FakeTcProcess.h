#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/TcProcess.h"

namespace vexlo::test {

// Total Commander as tests want it: running or not, closing within the limit or not. Every
// call is written into `calls` ("close", "start EXE|ARG|ARG", "pause 1000").
class FakeTcProcess : public TcProcess {
public:
    std::vector<RunningTc> instances;
    bool closes = true;             // false: it is still there when the limit is over
    std::function<void()> onClose;  // what it does as it closes (write its settings)
    std::function<void()> onStart;
    bool startFails = false;
    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> started;  // executable, then the arguments

    void run(std::string executable = "/wine/drive_c/totalcmd/TOTALCMD64.EXE",
             std::string name = "TOTALCMD64.EXE") {
        instances.push_back({4242, std::move(name), std::move(executable)});
    }

    std::vector<RunningTc> running() override { return instances; }
    TcCloseResult close(std::chrono::milliseconds, const std::function<void()>& waiting) override {
        calls.push_back("close");
        if (instances.empty()) {
            return TcCloseResult::NotRunning;
        }
        if (waiting) {
            waiting();
        }
        if (!closes) {
            return TcCloseResult::TimedOut;
        }
        if (onClose) {
            onClose();
        }
        instances.clear();
        return TcCloseResult::Closed;
    }
    bool start(const std::string& executable, const std::vector<std::string>& arguments,
               std::string& error) override {
        std::string call = "start " + executable;
        for (const std::string& argument : arguments) {
            call += "|" + argument;
        }
        calls.push_back(call);
        std::vector<std::string> line{executable};
        line.insert(line.end(), arguments.begin(), arguments.end());
        started.push_back(line);
        if (onStart) {
            onStart();
        }
        if (startFails) {
            error = "cannot start";
            return false;
        }
        return true;
    }
    void pause(std::chrono::milliseconds delay, const std::function<void()>&) override {
        calls.push_back("pause " + std::to_string(delay.count()));
    }
};

}  // namespace vexlo::test
