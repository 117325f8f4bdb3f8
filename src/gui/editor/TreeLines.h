#pragma once

#include <QProxyStyle>

namespace vexlo::gui {

// Draws the dotted lines that join a tree's nodes, which most styles leave out, under the
// style's own branch indicators. Follows the application's style.
class TreeLinesStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void setLines(bool lines) { lines_ = lines; }
    bool lines() const { return lines_; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool lines_ = true;
};

}  // namespace vexlo::gui
