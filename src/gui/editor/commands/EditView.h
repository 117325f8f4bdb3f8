#pragma once

#include <cstddef>

#include "core/menu/MenuNode.h"

namespace vexlo::gui {

// What the undo commands show after they ran: the window selects and shows what changed.
class EditView {
public:
    virtual ~EditView() = default;
    // Selects a node (null: leaves the selection).
    virtual void showNode(MenuNode* node) = 0;
    // Selects the node of a record and shows the record again.
    virtual void showSlot(std::size_t slot) = 0;
    // Shows a node collapsed.
    virtual void collapse(MenuNode& node) = 0;
    // Shows a document whose contents were replaced.
    virtual void showReplacedDocument() = 0;
};

}  // namespace vexlo::gui
