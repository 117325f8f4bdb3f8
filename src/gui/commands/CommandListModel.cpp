/*
 * Serves the command list's records to Qt views through rows_, a vector of 1-based record numbers,
 * one per view row. Each query maps its row to a number with recordAt, treats 0 as nothing to
 * show, and reads the record from the list by reference for the asked role. Header records get a
 * bracketed caption, bold type and the comment colour. Column titles come from the texts callback
 * by number. setRows resets the model, while recordChanged, setCommentColour and retranslate only
 * announce changes so that views ask again.
 */
#include "gui/commands/CommandListModel.h"

#include <QFont>

#include "gui/ui/Pictures.h"

namespace vexlo::gui {

namespace {

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Used maps to "checked" and Category to "comment". Unchecked, Unused and any other value fall
// through to "unchecked".
const char* PictureKey(CommandStatus status) {
    switch (status) {
        case CommandStatus::Used:
            return "checked";
        case CommandStatus::Category:
            return "comment";
        case CommandStatus::Unchecked:
        case CommandStatus::Unused:
            break;
    }
    return "unchecked";
}

}  // namespace

CommandListModel::CommandListModel(const CommandList& list, std::function<std::string(int)> texts,
                                   QObject* parent)
    : QAbstractTableModel(parent), list_(list), texts_(std::move(texts)) {}

void CommandListModel::setRows(std::vector<std::size_t> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Gives 0 for a row outside rows_, which data treats as an empty cell.
std::size_t CommandListModel::recordAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
        return 0;
    }
    // A list loaded again under the rows shows nothing for numbers it no longer has.
    const std::size_t number = rows_[static_cast<std::size_t>(row)];
    // Example: with rows {5, 9} and a list reloaded with 7 records, row 1 holds 9, which is above
    // 7, so it gives 0.
    return number <= list_.count() ? number : 0;
}

// A linear search that gives the first row holding the number.
int CommandListModel::rowOf(std::size_t record) const {
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row] == record) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void CommandListModel::recordChanged(std::size_t record) {
    const int row = rowOf(record);
    if (row >= 0) {
        // All columns of the row are announced, since any of them may show the changed record.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

void CommandListModel::setCommentColour(const QColor& colour) {
    commentColour_ = colour;
    // An empty model is skipped, because rowCount() - 1 would give the invalid row -1.
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::ForegroundRole});
    }
}

void CommandListModel::retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int CommandListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CommandListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString CommandListModel::cellText(const CommandRecord& record, int column) const {
    switch (column) {
        case Description:
            // A header row shows its category name between "[____" and "____]".
            return record.isHeader() ? Qs("[____" + CategoryName(record.Description) + "____]")
                                     : Qs(record.Description);
        case Command:
            return Qs(record.Name);
        case Code:
            // A code whose LeadingNumber is not above zero shows as an empty cell.
            return LeadingNumber(record.Code) > 0 ? Qs(record.Code) : QString();
        default:
            return {};
    }
}

QVariant CommandListModel::data(const QModelIndex& index, int role) const {
    const std::size_t number = index.isValid() ? recordAt(index.row()) : 0;
    // An invalid index, a stale or out-of-range row, or a column outside the three gives an empty
    // variant for every role.
    if (number == 0 || index.column() < 0 || index.column() >= ColumnCount) {
        return {};
    }
    const CommandRecord& record = list_.record(number);
    switch (role) {
        case Qt::DisplayRole:
            return cellText(record, index.column());
        case Qt::DecorationRole:
            if (index.column() == Description) {
                // Only the description column carries the status picture.
                return CommandListPicture(PictureKey(record.Status));
            }
            break;
        case Qt::FontRole:
            if (record.isHeader()) {
                QFont font;
                font.setBold(true);
                return font;
            }
            break;
        case Qt::ForegroundRole:
            // Header rows get the comment colour only once a valid one has been set; until then
            // the view's own text colour is used.
            if (record.isHeader() && commentColour_.isValid()) {
                return commentColour_;
            }
            break;
        // Example tip for a non-header record named cm_X with code 120: "cm_X (120)", then the
        // description on a second line when it is not empty.
        case Qt::ToolTipRole:
            if (!record.isHeader()) {
                QString tip = Qs(record.Name);
                const QString code = cellText(record, Code);
                if (!code.isEmpty()) {
                    tip += QStringLiteral(" (%1)").arg(code);
                }
                if (!record.Description.empty()) {
                    tip += '\n' + Qs(record.Description);
                }
                return tip;
            }
            break;
        // Screen readers get the same text that is displayed.
        case Qt::AccessibleTextRole:
            return cellText(record, index.column());
        default:
            break;
    }
    return {};
}

QVariant CommandListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        return {};
    }
    // The section has already been checked to lie in 0..2, so it picks one of these three text
    // numbers.
    static const int kHeaders[] = {3003, 3004, 3005};
    return Qs(texts_(kHeaders[section]));
}

Qt::ItemFlags CommandListModel::flags(const QModelIndex& index) const {
    // Valid cells can be selected but not edited. This fits the views, which select whole rows.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace vexlo::gui
