#pragma once

#include <string>

namespace vexlo {

// Long reads and writes report their progress: a caption, a maximum and one step per entry.
// The GUI shows the progress window; tests count the steps.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(const std::string& caption, long maximum) = 0;
    virtual void step() = 0;
    virtual void finish() = 0;
    // Lets the window go on (paint, take commands) while the program waits outside a
    // progress window.
    virtual void keepResponsive() {}
};

class NoProgress : public Progress {
public:
    void start(const std::string&, long) override {}
    void step() override {}
    void finish() override {}
};

}  // namespace vexlo
