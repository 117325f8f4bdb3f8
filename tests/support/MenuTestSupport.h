#pragma once

#include <string>

#include "core/menu/MenuDocument.h"
#include "core/menu/MenuNode.h"
#include "core/menu/Progress.h"

namespace vexlo::test {

// Counts what a read or write reports.
class CountingProgress : public Progress {
public:
    std::string caption;
    long maximum = 0;
    long steps = 0;
    bool running = false;
    void start(const std::string& text, long most) override {
        caption = text;
        maximum = most;
        steps = 0;
        running = true;
    }
    void step() override { ++steps; }
    void finish() override { running = false; }
};

// Clears the changed flag when a save announces itself, as the window does through its history.
class SaveClearsFlag : public MenuDocumentObserver {
public:
    explicit SaveClearsFlag(MenuDocument& document) : document_(document) {
        document_.addObserver(this);
    }
    ~SaveClearsFlag() override { document_.removeObserver(this); }
    SaveClearsFlag(const SaveClearsFlag&) = delete;
    SaveClearsFlag& operator=(const SaveClearsFlag&) = delete;
    void saved() override { document_.SetDocumentChanged(false); }

private:
    MenuDocument& document_;
};

// The tree as text: one line per node, two blanks per level, submenus and file nodes with "/".
inline void Outline(const MenuNode& node, int depth, std::string& out) {
    for (const auto& child : node.children) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        out += child->isSeparator() ? "-" : child->text + (child->isSubmenu() ? "/" : "");
        out += "\n";
        Outline(*child, depth + 1, out);
    }
}

}  // namespace vexlo::test
