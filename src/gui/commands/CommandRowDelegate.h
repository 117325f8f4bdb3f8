#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace vexlo::gui {

// Draws the command list's cells: the parts that match the filter's words marked, and the
// grid lines when they are asked for.
class CommandRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setWords(const QString& filter);
    void setGridLines(bool on) { gridLines_ = on; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QStringList words_;
    bool gridLines_ = false;
};

}  // namespace vexlo::gui
