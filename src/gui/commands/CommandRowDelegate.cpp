/*
 * Paints command list cells, highlighting every character that falls inside a case-insensitive
 * occurrence of any filter word. setWords splits the filter into words. paint builds a
 * per-character mask and uses the standard painting when nothing matches. Otherwise it draws the
 * item without its text, then the text in alternating marked and unmarked runs. Grid lines on the
 * right and bottom edges are added afterwards, whether or not anything matched.
 */
#include "gui/commands/CommandRowDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <vector>

namespace vexlo::gui {

void CommandRowDelegate::setWords(const QString& filter) {
    // Runs of spaces and tabs separate the words, and empty parts are dropped: "foo  bar\t" gives
    // "foo" and "bar".
    words_ = filter.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
}

void CommandRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // Which characters match a word of the filter.
    std::vector<bool> marked(static_cast<std::size_t>(text.size()), false);
    bool any = false;
    for (const QString& word : words_) {
        // Each search restarts one character after the last hit, so overlapping hits count: the
        // word "aa" in "aaa" marks all three characters.
        for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
            for (qsizetype i = at; i < at + word.size(); ++i) {
                marked[static_cast<std::size_t>(i)] = true;
            }
            any = true;
        }
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    if (!any) {
        QStyledItemDelegate::paint(painter, option, index);
    } else {
        // The cell without its text, then the text in runs, the matching runs marked.
        cell.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        // A fresh option that still holds the text is needed to ask the style where the text area
        // lies.
        QStyleOptionViewItem withText = option;
        initStyleOption(&withText, index);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &withText, widget)
                               .adjusted(2, 0, -2, 0);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QColor ink = selected ? option.palette.color(QPalette::HighlightedText)
                                    : withText.palette.color(QPalette::Text);
        painter->save();
        painter->setClipRect(area);
        painter->setFont(withText.font);
        const QFontMetrics metrics(withText.font);
        int x = area.left();
        qsizetype start = 0;
        // Drawing stops once x reaches the area's right edge. The clip rectangle trims a run that
        // is only partly inside.
        while (start < text.size() && x < area.right()) {
            const bool mark = marked[static_cast<std::size_t>(start)];
            qsizetype end = start;
            while (end < text.size() && marked[static_cast<std::size_t>(end)] == mark) {
                ++end;
            }
            const QString run = text.mid(start, end - start);
            const int width = metrics.horizontalAdvance(run);
            const QRect box(x, area.top(), width, area.height());
            if (mark) {
                // A marked run gets a translucent white fill on a selected row, and a translucent
                // yellow fill otherwise.
                painter->fillRect(box,
                                  selected ? QColor(255, 255, 255, 70) : QColor(255, 221, 87, 160));
            }
            painter->setPen(ink);
            painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, run);
            x += width;
            start = end;
        }
        painter->restore();
    }
    // Grid lines are drawn along the cell's right and bottom edges, in the palette's Mid colour.
    if (gridLines_) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
}

}  // namespace vexlo::gui
