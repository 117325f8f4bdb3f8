#pragma once

#include <QMimeData>
#include <QStringList>

#include "core/menu/MenuDocument.h"

namespace vexlo::gui {

// The format of a node dragged in the menu tree.
inline constexpr char kNodeDragFormat[] = "application/x-vexlo-menu-node";

// The process and the document, as drag and clipboard data name where they come from.
QString DocumentOrigin(const MenuDocument& document);
// The drag data of a node: the process and the document it comes from, and its key.
QMimeData* NodeDragData(const MenuDocument& document, const MenuNode& node);
// The node a drag carries when it comes from this process and this document; null for any
// other drag (another program, another instance, a node that is gone).
MenuNode* DraggedNode(const QMimeData* data, MenuDocument& document);
// The local files of a drag; empty when it carries anything else.
QStringList DroppedLocalFiles(const QMimeData* data);

}  // namespace vexlo::gui
