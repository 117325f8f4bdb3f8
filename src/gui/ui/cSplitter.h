#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QColor;

namespace vexlo::gui {

// A bar between two panels inside a container: side by side with a vertical bar, or one above
// the other with a horizontal bar. It lays the three out in pixels, follows the container's
// resizes and the bar's mouse, and reports every change through Resized. It owns none of the
// widgets; they belong to the window that passed them in, and one destroyed early is left alone.
class cSplitter : public QObject {
    Q_OBJECT

public:
    static constexpr int kSideBySide = 1;  // any other direction stacks the panels
    static constexpr int kStacked = 2;

    explicit cSplitter(QObject* parent = nullptr);

    // Makes bar and panels children of the container, shows them, and places the bar at start
    // (its left edge side by side, its top edge stacked). Only on the program's first call, a
    // start at or beyond the container's width (height when stacked) becomes the middle.
    void CreateSplitter(QWidget* container, QWidget* bar, QWidget* first, QWidget* second,
                        int direction, int start, int barSize, int leftMargin = 0,
                        int topMargin = 0, int rightMargin = 0, int bottomMargin = 0);

    // Panel flags: the bar shows only while both panels do; a lone panel fills the container
    // inside the margins.
    bool LeftPanelVisible() const { return leftVisible_; }
    void SetLeftPanelVisible(bool visible);
    bool RightPanelVisible() const { return rightVisible_; }
    void SetRightPanelVisible(bool visible);

    // The bar's left (or top) edge in the container. Writing moves the bar and the panels.
    int SplitPosition() const { return splitPosition_; }
    void SetSplitPosition(int position);

    // Whether the container is shown.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Room kept for each panel while the bar is dragged (heights when stacked).
    int MinLeftPanelWidth() const { return minLeftPanelWidth_; }
    void SetMinLeftPanelWidth(int width) { minLeftPanelWidth_ = width; }
    int MinRightPanelWidth() const { return minRightPanelWidth_; }
    void SetMinRightPanelWidth(int width) { minRightPanelWidth_ = width; }

    bool Swapped() const { return swapped_; }
    int Direction() const { return direction_; }

    // The owner's area changed: the container takes the new size. A bar left beyond the new
    // width (height) is pulled back inside when the container stays wider than 120 pixels.
    void Resize(int height, int width);
    // Exchanges the panels; each keeps its own visibility.
    void SwapPanels();
    // Moves the container's top-left corner.
    void Move(int x, int y);

    // The first-splitter rule of CreateSplitter applies again (tests only).
    static void resetFirstSplitter() { createdOnce_ = false; }

signals:
    // After every drag step of the bar, every SplitPosition write that moves the panels, and
    // every resize of the container.
    void Resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool sideBySide() const { return direction_ == kSideBySide; }
    bool ready() const { return container_ && bar_ && first_ && second_; }
    int barPosition() const;
    void moveBar(int position);
    void paintBar(const QColor& color);
    void fullLayout();
    void barMovedLayout();
    void drag(QPoint mouse);

    QPointer<QWidget> container_;
    QPointer<QWidget> bar_;
    QPointer<QWidget> first_;
    QPointer<QWidget> second_;
    int direction_ = kSideBySide;
    int barSize_ = 0;
    int leftMargin_ = 0;
    int topMargin_ = 0;
    int rightMargin_ = 0;
    int bottomMargin_ = 0;
    int splitPosition_ = 0;
    bool leftVisible_ = true;
    bool rightVisible_ = true;
    int minLeftPanelWidth_ = 0;
    int minRightPanelWidth_ = 0;
    bool visible_ = true;
    bool swapped_ = false;
    bool dragging_ = false;
    QPoint grab_;

    inline static bool createdOnce_ = false;  // shared by every splitter of the program
};

}  // namespace vexlo::gui
