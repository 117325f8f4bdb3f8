/*
 * A proxy style that draws dotted branch lines in tree views while lines_ is set. The base style
 * still draws the indicator afterwards, so its own branch marks, such as expand arrows, appear
 * over the lines.
 */
#include "gui/editor/TreeLines.h"

#include <QPainter>
#include <QStyleOption>

namespace vexlo::gui {

void TreeLinesStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    // Lines use the palette's Mid color and are drawn between save and restore, so the painter's
    // pen is unchanged afterwards.
    if (element == PE_IndicatorBranch && lines_) {
        const QRect& area = option->rect;
        const QPoint middle = area.center();
        painter->save();
        QPen pen(option->palette.color(QPalette::Mid));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        if (option->state & State_Item) {
            // Across to the node, on the side its text is.
            const int end = option->direction == Qt::RightToLeft ? area.left() : area.right();
            painter->drawLine(middle.x(), middle.y(), end, middle.y());
        }
        // A following sibling gets a full vertical line through the cell; the last child gets only
        // the top half, ending at its node as an L.
        if (option->state & State_Sibling) {
            painter->drawLine(middle.x(), area.top(), middle.x(), area.bottom());
        } else if (option->state & State_Item) {
            painter->drawLine(middle.x(), area.top(), middle.x(), middle.y());
        }
        painter->restore();
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace vexlo::gui
