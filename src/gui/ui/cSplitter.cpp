/*
 * Lays out two panels and a bar by hand inside a container, side by side or stacked, as sideBySide
 * decides. CreateSplitter stores the widgets and margins, moves them into the container and
 * installs this object as event filter on the container and the bar. The container's resize events
 * run fullLayout and emit Resized, and the bar's mouse events drive dragging. fullLayout sizes
 * everything from the container and the bar's current position, while barMovedLayout only resizes
 * the panels along the split axis after the bar moves. With exactly one panel visible, that panel
 * fills the inner area and the bar is hidden.
 */
#include "gui/ui/cSplitter.h"

#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPalette>
#include <utility>

namespace vexlo::gui {

namespace {

// Pixel forms of the layout-unit constants at 15 units per pixel.
constexpr int kDragLead = 2;           // the bar's left must stay beyond min width + 2
constexpr int kDragOffset = 1;         // a dragged bar lands at candidate - bar size + 1
constexpr int kPullBackMinimum = 120;  // Resize pulls the bar back only above this size
constexpr int kPullBackDistance = 6;   // ... to this distance from the far edge

// A size that the widget cannot take (negative) leaves its old size; the position still moves.
void Place(QWidget* widget, int x, int y, int width, int height) {
    // Example: a width of -3 and a height of 40 keep the widget's width and set its height to 40.
    if (width < 0) {
        width = widget->width();
    }
    if (height < 0) {
        height = widget->height();
    }
    widget->setGeometry(x, y, width, height);
}

void NoFrame(QWidget* widget) {
    if (auto* frame = qobject_cast<QFrame*>(widget)) {
        frame->setFrameShape(QFrame::NoFrame);
    }
}

}  // namespace

cSplitter::cSplitter(QObject* parent) : QObject(parent) {}

void cSplitter::CreateSplitter(QWidget* container, QWidget* bar, QWidget* first, QWidget* second,
                               int direction, int start, int barSize, int leftMargin, int topMargin,
                               int rightMargin, int bottomMargin) {
    // The previous container and bar lose the filter, so widgets from an earlier call stop driving
    // this splitter.
    if (container_) {
        container_->removeEventFilter(this);
    }
    if (bar_) {
        bar_->removeEventFilter(this);
    }
    container_ = container;
    bar_ = bar;
    first_ = first;
    second_ = second;
    direction_ = direction;
    barSize_ = barSize;
    leftMargin_ = leftMargin;
    topMargin_ = topMargin;
    rightMargin_ = rightMargin;
    bottomMargin_ = bottomMargin;
    dragging_ = false;
    // When ready() fails, the new widgets and margins stay stored but nothing is laid out or
    // filtered.
    if (!ready()) {
        return;
    }

    // Inside the container, the bar's position and the panels' geometry are in container
    // coordinates.
    for (QWidget* widget : {bar, first, second}) {
        if (widget->parentWidget() != container) {
            widget->setParent(container);
        }
    }
    NoFrame(bar);
    // The bar starts in the container's background colour; pressing repaints it with Mid,
    // releasing with Button.
    paintBar(container->palette().color(container->backgroundRole()));
    bar->setCursor(sideBySide() ? Qt::SplitHCursor : Qt::SplitVCursor);
    bar->raise();
    NoFrame(container);
    bar->show();
    first->show();
    second->show();
    leftVisible_ = true;
    rightVisible_ = true;

    // The start is used as given, except on the very first call, where a start at or beyond the
    // extent becomes half of it: width 800 and start 900 give 400.
    splitPosition_ = start;
    if (!createdOnce_) {
        const int extent = sideBySide() ? container->width() : container->height();
        if (start >= extent) {
            splitPosition_ = extent / 2;
        }
    }
    createdOnce_ = true;

    // The bar moves first because fullLayout places the panels from the bar's position.
    moveBar(splitPosition_);
    fullLayout();
    container->installEventFilter(this);
    bar->installEventFilter(this);
}

void cSplitter::SetLeftPanelVisible(bool visible) {
    leftVisible_ = visible;
    if (!ready()) {
        return;
    }
    // The bar shows only with both panels; the container is shown when at least one panel is, and
    // with both hidden fullLayout moves nothing.
    bar_->setVisible(leftVisible_ && rightVisible_);
    first_->setVisible(visible);
    if (leftVisible_ || rightVisible_) {
        SetVisible(true);
    }
    fullLayout();
}

void cSplitter::SetRightPanelVisible(bool visible) {
    rightVisible_ = visible;
    if (!ready()) {
        return;
    }
    bar_->setVisible(leftVisible_ && rightVisible_);
    second_->setVisible(visible);
    if (leftVisible_ || rightVisible_) {
        SetVisible(true);
    }
    fullLayout();
}

void cSplitter::SetSplitPosition(int position) {
    // The position is stored even when not ready.
    splitPosition_ = position;
    if (!ready()) {
        return;
    }
    moveBar(position);
    // With one panel hidden that panel keeps the whole container; the bar takes its place
    // when both are shown again.
    if (leftVisible_ && rightVisible_) {
        barMovedLayout();
    }
}

void cSplitter::SetVisible(bool visible) {
    visible_ = visible;
    if (container_) {
        container_->setVisible(visible);
    }
}

void cSplitter::Resize(int height, int width) {
    if (!ready()) {
        return;
    }
    if (sideBySide()) {
        // The bar is pulled back only when it lies past the new extent and that extent exceeds
        // kPullBackMinimum: shrinking to width 300 with the bar at 350 moves it to 294, while
        // width 100 leaves it. The arguments come height first.
        if (bar_->x() > width && width > kPullBackMinimum) {
            moveBar(width - kPullBackDistance);
        }
    } else if (bar_->y() > height && height > kPullBackMinimum) {
        moveBar(height - kPullBackDistance);
    }
    const QSize before = container_->size();
    container_->resize(width, height);
    // A container that is not on screen gets its resize event only when shown; lay it out now.
    if (!container_->isVisible() && container_->size() != before) {
        fullLayout();
        emit Resized();
    }
}

void cSplitter::SwapPanels() {
    // Swapping the pointers and visibility flags puts each panel in the other's place; swapped_
    // flips on each call.
    std::swap(first_, second_);
    std::swap(leftVisible_, rightVisible_);
    fullLayout();
    swapped_ = !swapped_;
}

void cSplitter::Move(int x, int y) {
    if (container_) {
        container_->move(x, y);
    }
}

// A container resize is laid out and then passed on (false); bar mouse events are consumed (true),
// so the bar widget never sees them.
bool cSplitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && event->type() == QEvent::Resize) {
        fullLayout();
        emit Resized();
        return false;
    }
    if (watched != bar_ || !bar_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            dragging_ = true;
            // The press point inside the bar, which drag keeps under the cursor.
            grab_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            paintBar(bar_->palette().color(QPalette::Mid));
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Moves count only while a press is active and the left button is held.
            if (dragging_ && (mouse->buttons() & Qt::LeftButton)) {
                drag(mouse->position().toPoint());
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            dragging_ = false;
            // The split position follows the bar to where the drag ended.
            splitPosition_ = barPosition();
            paintBar(bar_->palette().color(QPalette::Button));
            return true;
        }
        default:
            return false;
    }
}

int cSplitter::barPosition() const {
    return sideBySide() ? bar_->x() : bar_->y();
}

void cSplitter::moveBar(int position) {
    if (sideBySide()) {
        bar_->move(position, bar_->y());
    } else {
        bar_->move(bar_->x(), position);
    }
}

void cSplitter::paintBar(const QColor& color) {
    QPalette palette = bar_->palette();
    palette.setColor(bar_->backgroundRole(), color);
    bar_->setPalette(palette);
    bar_->setAutoFillBackground(true);
}

void cSplitter::fullLayout() {
    if (!ready()) {
        return;
    }
    const int width = container_->width();
    const int height = container_->height();
    // Example side by side: container 600 wide, margins 4, bar at x 200 with size 5. The first
    // panel gets x 4 and width 196, and the second gets x 205 and width 600 - (4 + 196 + 5 + 4) =
    // 391, ending at 596.
    const int innerWidth = width - leftMargin_ - rightMargin_;
    const int innerHeight = height - topMargin_ - bottomMargin_;
    if (leftVisible_ != rightVisible_) {
        // The hidden panel keeps its old geometry.
        Place(leftVisible_ ? first_ : second_, leftMargin_, topMargin_, innerWidth, innerHeight);
        return;
    }
    if (!leftVisible_) {
        return;
    }
    if (sideBySide()) {
        Place(bar_, bar_->x(), topMargin_, barSize_, innerHeight);
        Place(first_, leftMargin_, topMargin_, bar_->x() - leftMargin_, innerHeight);
        Place(second_, bar_->x() + bar_->width(), topMargin_,
              width - (leftMargin_ + first_->width() + bar_->width() + rightMargin_), innerHeight);
    } else {
        Place(bar_, leftMargin_, bar_->y(), innerWidth, barSize_);
        Place(first_, leftMargin_, topMargin_, innerWidth, bar_->y() - topMargin_);
        Place(second_, leftMargin_, bar_->y() + bar_->height(), innerWidth,
              height - (topMargin_ + first_->height() + bar_->height() + bottomMargin_));
    }
}

// Each panel keeps its position and size across the split axis; only its extent along it is
// recomputed from the bar. Unlike fullLayout this has no ready() check: SetSplitPosition and drag
// check it before calling.
void cSplitter::barMovedLayout() {
    if (sideBySide()) {
        Place(first_, first_->x(), first_->y(), bar_->x() - leftMargin_, first_->height());
        Place(second_, bar_->x() + bar_->width(), second_->y(),
              container_->width() - (leftMargin_ + first_->width() + bar_->width() + rightMargin_),
              second_->height());
    } else {
        Place(first_, first_->x(), first_->y(), first_->width(), bar_->y() - topMargin_);
        Place(second_, second_->x(), bar_->y() + bar_->height(), second_->width(),
              container_->height() -
                  (topMargin_ + first_->height() + bar_->height() + bottomMargin_));
    }
    emit Resized();
}

void cSplitter::drag(QPoint mouse) {
    if (!ready()) {
        return;
    }
    // The bar's position plus how far the mouse moved from the press point: bar at 200, press at
    // 2, mouse at 12 give 210.
    const int candidate =
        (sideBySide() ? mouse.x() - grab_.x() : mouse.y() - grab_.y()) + barPosition();
    const int extent = sideBySide() ? container_->width() : container_->height();
    // A candidate is accepted only strictly between the minimum left width plus kDragLead and the
    // extent less the minimum right width; otherwise the bar stays. An accepted 210 with a bar
    // size of 5 puts the bar at 206.
    if (candidate > minLeftPanelWidth_ + kDragLead && candidate < extent - minRightPanelWidth_) {
        moveBar(candidate - barSize_ + kDragOffset);
        barMovedLayout();
    }
}

}  // namespace vexlo::gui
