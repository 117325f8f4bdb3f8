#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/CommandList.h"

namespace vexlo::gui {

// The command list's records as rows of three columns (description, command, code). It shows
// the records whose numbers it is given, in that order, and keeps no copy of them; the list
// must outlive it. A change of the list's records is announced with setRows or recordChanged.
class CommandListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Description, Command, Code, ColumnCount };

    CommandListModel(const CommandList& list, std::function<std::string(int)> texts,
                     QObject* parent = nullptr);

    // The record numbers to show (1..count()), in row order.
    void setRows(std::vector<std::size_t> rows);
    const std::vector<std::size_t>& rows() const { return rows_; }
    // The record of a row (0 for a row out of range) and the row of a record (-1 if not shown).
    std::size_t recordAt(int row) const;
    int rowOf(std::size_t record) const;
    // A record's status changed: its row is drawn again.
    void recordChanged(std::size_t record);
    // Header rows are drawn in this colour.
    void setCommentColour(const QColor& colour);
    // Column headers again in the current language.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString cellText(const CommandRecord& record, int column) const;

    const CommandList& list_;
    std::function<std::string(int)> texts_;
    std::vector<std::size_t> rows_;
    QColor commentColour_;
};

}  // namespace vexlo::gui
