/*
 * A widget that shows a category list (listView2_) beside the command list (listView1_) in a
 * splitter. It works over a CommandList and a Session held by reference. Each category item stores
 * its header record index. Choosing a category fills the model with CategoryRecords, while
 * setFilter switches to FilteredRecords. filtering_ tells which source is shown, so that
 * refreshView rebuilds the same kind of rows. listLoaded must be called after each load of the
 * list: it rebuilds the categories and the category menu, then shows category 0. Picking a command
 * emits itemAdding and turns an Unused record into Used. restoreSettings and saveSettings move the
 * layout between pixels and layout units.
 */
#include "gui/commands/TotalcmdInc.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/commands/CommandRows.h"
#include "core/config/Session.h"
#include "core/config/SettingsRoutines.h"
#include "core/text/Parse.h"
#include "gui/commands/CommandListModel.h"
#include "gui/commands/CommandRowDelegate.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/ui/cSplitter.h"

namespace vexlo::gui {

namespace {

// Width of the splitter bar in layout units. It is converted to pixels at the screen's dpi and
// kept at least 1.
constexpr int kBarTwips = 60;

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Three comma-separated whole numbers; empty when the text holds fewer or bad ones.
std::vector<long> ThreeNumbers(const std::string& text) {
    // Example: "120,200,80" gives {120, 200, 80}, while "1,2" or "1,x,3" gives an empty vector.
    std::vector<long> numbers;
    for (std::string_view part : SplitAt(text, ',')) {
        const auto number = ParseWholeNumber(part);
        if (!number) {
            return {};
        }
        numbers.push_back(*number);
    }
    if (numbers.size() != CommandListModel::ColumnCount) {
        return {};
    }
    return numbers;
}

}  // namespace

TotalcmdInc::TotalcmdInc(CommandList& list, Session& session, std::function<void()> beep,
                         QWidget* parent)
    : QWidget(parent), list_(list), session_(session), beep_(std::move(beep)) {
    setObjectName(QStringLiteral("TcInc"));
    container_ = new QWidget(this);
    container_->setObjectName(QStringLiteral("Picture1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container_);

    listView2_ = new QTreeWidget(container_);
    listView2_->setObjectName(QStringLiteral("ListView2"));
    listView2_->setColumnCount(1);
    listView2_->setRootIsDecorated(false);
    listView2_->setUniformRowHeights(true);
    listView2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView2_->header()->setStretchLastSection(true);
    listView2_->header()->setSectionsMovable(false);

    frame1_ = new QFrame(container_);
    frame1_->setObjectName(QStringLiteral("Frame1"));

    // Column titles are looked up through the session's getString, by text number.
    model_ = new CommandListModel(list_, session_.getString, this);
    listView1_ = new QTreeView(container_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setModel(model_);
    rows_ = new CommandRowDelegate(listView1_);
    listView1_->setItemDelegate(rows_);
    listView1_->setRootIsDecorated(false);
    listView1_->setUniformRowHeights(true);
    listView1_->setAllColumnsShowFocus(true);
    listView1_->setItemsExpandable(false);
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->header()->setSectionsMovable(true);
    listView1_->header()->setStretchLastSection(false);
    // The view itself receives the keys, and its viewport receives the mouse and context-menu
    // events, so both are filtered.
    listView1_->installEventFilter(this);
    listView1_->viewport()->installEventFilter(this);
    // The keyboard's context-menu key and the right button open the category menu.
    listView1_->setContextMenuPolicy(Qt::DefaultContextMenu);

    mnuCategory_ = new QMenu(this);
    mnuCategory_->setObjectName(QStringLiteral("mnuCategory"));

    connect(listView2_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr) {
            showCategory(listView2_->indexOfTopLevelItem(current));
        }
    });
    // Clicking the category that is already current does not change the current item. This handler
    // therefore covers that case while a filter is shown.
    connect(listView2_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (filtering_) {
            showCategory(listView2_->indexOfTopLevelItem(item));
        }
    });

    container_->resize(600, 300);
    splitter_ = new cSplitter(this);
    // The start position comes from SplitPosition2 in layout units and is at least 1 pixel.
    const int start =
        std::max<int>(1, static_cast<int>(PixelsFromLayoutUnits(
                             session_.settings().integer(Setting::SplitPosition2), dotsPerInch())));
    splitter_->CreateSplitter(
        container_, frame1_, listView2_, listView1_, cSplitter::kSideBySide, start,
        std::max<int>(1, static_cast<int>(PixelsFromLayoutUnits(kBarTwips, dotsPerInch()))));
    restoreSettings();
    applyColours();
    retranslate();
}

TotalcmdInc::~TotalcmdInc() = default;

double TotalcmdInc::dotsPerInch() const {
    // Before the widget is on a screen, the primary screen is used; with no screen at all, 96 dpi
    // is assumed.
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    return shownOn != nullptr ? shownOn->logicalDotsPerInch() : 96.0;
}

void TotalcmdInc::restoreSettings() {
    const Settings& settings = session_.settings();
    const double dpi = dotsPerInch();
    splitter_->SetSplitPosition(std::max<int>(
        1,
        static_cast<int>(PixelsFromLayoutUnits(settings.integer(Setting::SplitPosition2), dpi))));
    QHeaderView* header = listView1_->header();
    // Stored column widths that are not three valid numbers fall back to the setting's default.
    // Each width is at least 8 pixels.
    std::vector<long> sizes = ThreeNumbers(settings.text(Setting::ColumnHeadersSize));
    if (sizes.empty()) {
        sizes = ThreeNumbers(Settings::DefaultOf(Setting::ColumnHeadersSize));
    }
    for (int column = 0; column < CommandListModel::ColumnCount; ++column) {
        header->resizeSection(column,
                              std::max<int>(8, static_cast<int>(PixelsFromLayoutUnits(
                                                   sizes[static_cast<std::size_t>(column)], dpi))));
    }
    // Display positions 1..3 of the columns; anything but an order of the three is ignored.
    const std::vector<long> positions = ThreeNumbers(settings.text(Setting::ColumnHeadersPosition));
    std::vector<long> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    // Duplicates such as "1,1,3", or an unreadable value that yields an empty vector, leave the
    // header order as it is.
    if (sorted != std::vector<long>{1, 2, 3}) {
        return;
    }
    for (int visual = 0; visual < CommandListModel::ColumnCount; ++visual) {
        // Example: "2,3,1" places Code first (value 1), then Description, then Command. Each
        // logical column is found by its 1-based visual position.
        const auto logical = static_cast<int>(
            std::find(positions.begin(), positions.end(), visual + 1) - positions.begin());
        // The move starts from the column's current visual index, because earlier moves have
        // already shifted the sections.
        header->moveSection(header->visualIndex(logical), visual);
    }
}

void TotalcmdInc::saveSettings() {
    Settings& settings = session_.settings();
    const double dpi = dotsPerInch();
    const QHeaderView* header = listView1_->header();
    std::string positions;
    std::string sizes;
    for (int column = 0; column < CommandListModel::ColumnCount; ++column) {
        const char* separator = column == 0 ? "" : ",";
        // Written as the 1-based visual position of each logical column, the form restoreSettings
        // reads. Example: an order of Code, Description, Command is stored as "2,3,1".
        positions += separator + std::to_string(header->visualIndex(column) + 1);
        sizes +=
            separator + std::to_string(LayoutUnitsFromPixels(header->sectionSize(column), dpi));
    }
    settings.setInteger(Setting::SplitPosition2,
                        LayoutUnitsFromPixels(splitter_->SplitPosition(), dpi));
    settings.set(Setting::ColumnHeadersPosition, positions);
    settings.set(Setting::ColumnHeadersSize, sizes);
    // Each of the three settings is saved on its own through the session.
    for (Setting setting :
         {Setting::SplitPosition2, Setting::ColumnHeadersPosition, Setting::ColumnHeadersSize}) {
        session_.save(setting);
    }
}

void TotalcmdInc::applyColours() {
    const Settings& settings = session_.settings();
    // Header rows are drawn in the comment colour; text and background colours go to both lists.
    model_->setCommentColour(ColorFromSetting(settings.integer(Setting::CommentForeColor)));
    for (QAbstractItemView* view : std::array<QAbstractItemView*, 2>{listView1_, listView2_}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Text,
                         ColorFromSetting(settings.integer(Setting::ForegroundColor)));
        palette.setColor(QPalette::Base,
                         ColorFromSetting(settings.integer(Setting::BackgroundColor)));
        view->setPalette(palette);
    }
    rows_->setGridLines(settings.flag(Setting::CommandListShowLines));
    // A single fixed border or none; flat or three-dimensional.
    for (QFrame* list : std::array<QFrame*, 2>{listView1_, listView2_}) {
        list->setFrameShape(settings.flag(Setting::FixedBorders) ? QFrame::StyledPanel
                                                                 : QFrame::NoFrame);
        list->setFrameShadow(settings.flag(Setting::FlatUserInterface) ? QFrame::Plain
                                                                       : QFrame::Sunken);
    }
    // Repainting the viewport makes a change to the grid-line setting show at once.
    listView1_->viewport()->update();
}

void TotalcmdInc::retranslate() {
    const auto text = [this](int number) { return Qs(session_.getString(number)); };
    listView2_->setHeaderLabels({text(3220)});
    listView2_->setAccessibleName(text(3220));
    listView1_->setAccessibleName(text(3942));
    mnuCategory_->setTitle(text(3220));
    model_->retranslate();
}

void TotalcmdInc::listLoaded() {
    // Signals are blocked, so clearing and refilling the list does not call showCategory on a
    // half-built category list.
    const QSignalBlocker blocker(listView2_);
    listView2_->clear();
    for (const CategoryEntry& entry : list_.categories()) {
        auto* item = new QTreeWidgetItem(listView2_, {Qs(entry.Caption)});
        // The header record index stored on each item is what showCategory and refreshView read
        // back.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(entry.RecordIndex));
    }
    mnuCategory_->clear();
    // Category 0 gets no menu entry; with one category or none the menu stays empty, and
    // openCategoryMenu then shows nothing.
    for (std::size_t i = 1; i < list_.categories().size(); ++i) {
        const CategoryEntry& entry = list_.categories()[i];
        // Doubling "&" shows it literally instead of turning it into a mnemonic.
        QAction* action = mnuCategory_->addAction(Qs(entry.Caption).replace('&', "&&"));
        action->setObjectName(QStringLiteral("mnuCategoryItems_%1").arg(i));
        connect(action, &QAction::triggered, this,
                [this, header = entry.RecordIndex] { jumpToHeader(header); });
    }
    // A filter in use is dropped with the old list.
    selectAllCategory();
}

int TotalcmdInc::currentCategoryRow() const {
    QTreeWidgetItem* item = listView2_->currentItem();
    return item != nullptr ? listView2_->indexOfTopLevelItem(item) : 0;
}

void TotalcmdInc::showCategory(int categoryRow) {
    // Showing a category always ends filtering, and filterDropped is emitted only if a filter was
    // in use.
    const bool wasFiltering = filtering_;
    filtering_ = false;
    std::size_t header = 0;
    if (QTreeWidgetItem* item = listView2_->topLevelItem(categoryRow)) {
        header = item->data(0, Qt::UserRole).toULongLong();
        if (listView2_->currentItem() != item) {
            // The blocker prevents currentItemChanged from calling showCategory again.
            const QSignalBlocker blocker(listView2_);
            listView2_->setCurrentItem(item);
        }
    }
    // A row with no item leaves header at 0, which goes to CategoryRecords as is.
    model_->setRows(CategoryRecords(list_, header));
    selectRow(0, QAbstractItemView::PositionAtTop);
    if (wasFiltering) {
        emit filterDropped();
    }
}

void TotalcmdInc::selectAllCategory() {
    showCategory(0);
    if (QTreeWidgetItem* all = listView2_->topLevelItem(0)) {
        listView2_->scrollToItem(all);
    }
}

void TotalcmdInc::setFilter(const QString& text, bool unusedOnly) {
    filterText_ = text;
    unusedOnly_ = unusedOnly;
    // The words are set even when the filter is empty, which clears the marks.
    rows_->setWords(text);  // the matching parts are marked
    listView1_->viewport()->update();
    // Whitespace-only text without unusedOnly counts as no filter. The view returns to the current
    // category only if filtering was on.
    if (text.trimmed().isEmpty() && !unusedOnly) {
        if (filtering_) {
            filtering_ = false;
            showCategory(currentCategoryRow());
        }
        return;
    }
    filtering_ = true;
    model_->setRows(FilteredRecords(list_, text.toStdString(), unusedOnly));
    selectRow(0, QAbstractItemView::PositionAtTop);
}

void TotalcmdInc::refreshView() {
    // The current row number is kept across the rebuild and reselected if it still exists.
    const int position =
        listView1_->currentIndex().isValid() ? listView1_->currentIndex().row() : 0;
    if (filtering_) {
        model_->setRows(FilteredRecords(list_, filterText_.toStdString(), unusedOnly_));
    } else {
        const QTreeWidgetItem* item = listView2_->currentItem();
        model_->setRows(CategoryRecords(
            list_, item != nullptr ? item->data(0, Qt::UserRole).toULongLong() : 0));
    }
    // With an empty model this gives -1, which selectRow ignores.
    selectRow(std::min(position, model_->rowCount() - 1), QAbstractItemView::EnsureVisible);
}

void TotalcmdInc::selectRow(int row, QAbstractItemView::ScrollHint hint) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    listView1_->setCurrentIndex(index);
    listView1_->scrollTo(index, hint);
}

std::size_t TotalcmdInc::currentRecord() const {
    const QModelIndex current = listView1_->currentIndex();
    return current.isValid() ? model_->recordAt(current.row()) : 0;
}

std::size_t TotalcmdInc::quickSearch(const QString& text, std::size_t position) {
    // The result is taken as a 1-based row among the shown rows, with 0 meaning no match.
    const std::size_t found = FindNextRow(list_, model_->rows(), text.toStdString(), position);
    if (found != 0) {
        selectRow(static_cast<int>(found - 1), QAbstractItemView::EnsureVisible);
    }
    return found;
}

void TotalcmdInc::toggleFocus() {
    // The window's focus child, so that this holds while another window is active too.
    if (window()->focusWidget() == listView1_) {
        listView2_->setFocus(Qt::TabFocusReason);
    } else {
        listView1_->setFocus(Qt::TabFocusReason);
    }
}

void TotalcmdInc::pick() {
    // An empty list beeps; a header row or no current row does nothing.
    if (model_->rowCount() == 0) {
        beep_();
        return;
    }
    const std::size_t number = currentRecord();
    if (number == 0 || list_.record(number).isHeader()) {
        return;
    }
    // Copies: the receiver may change the list.
    const std::string name = list_.record(number).Name;
    const std::string description = list_.record(number).Description;
    emit itemAdding(name, description);
    // Count and status are read again, because the receiver of itemAdding may have changed the
    // list. Only Unused becomes Used; Unchecked records keep their status.
    if (number <= list_.count() && list_.record(number).Status == CommandStatus::Unused) {
        list_.setStatus(number, CommandStatus::Used);
        model_->recordChanged(number);
    }
}

void TotalcmdInc::openCategoryMenu(const QPoint& globalPosition) {
    if (!mnuCategory_->isEmpty()) {
        mnuCategory_->popup(globalPosition);
    }
}

void TotalcmdInc::jumpToHeader(std::size_t header) {
    // The header must be among the shown rows, so category 0 is shown first unless it is already
    // shown without a filter.
    if (filtering_ || currentCategoryRow() != 0) {
        showCategory(0);
    }
    const int row = model_->rowOf(header);
    if (row < 0) {
        return;
    }
    // The view first scrolls to the bottom, then brings the header row to the top.
    listView1_->scrollToBottom();
    selectRow(row, QAbstractItemView::PositionAtTop);
    listView1_->setFocus();
}

bool TotalcmdInc::eventFilter(QObject* watched, QEvent* event) {
    const bool list = watched == listView1_;
    const bool viewport = watched == listView1_->viewport();
    if (!list && !viewport) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return, Enter and Space pick the current command; only key presses on the view
            // itself are handled.
            if (list && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
                pick();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A double click is consumed even on blank space. On an empty list it beeps instead of
            // picking.
            if (viewport && mouse->button() == Qt::LeftButton) {
                if (model_->rowCount() == 0) {
                    beep_();
                } else if (const QModelIndex at = listView1_->indexAt(mouse->position().toPoint());
                           at.isValid()) {
                    listView1_->setCurrentIndex(at);
                    pick();
                }
                return true;
            }
            break;
        }
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            // From the keyboard, the menu opens under the current row's bottom-left corner, or at
            // the viewport's top-left if there is no current row.
            if (menu->reason() == QContextMenuEvent::Keyboard) {
                const QRect current = listView1_->visualRect(listView1_->currentIndex());
                openCategoryMenu(listView1_->viewport()->mapToGlobal(
                    current.isValid() ? current.bottomLeft() : QPoint(0, 0)));
            } else if (!filtering_ && currentCategoryRow() == 0) {
                openCategoryMenu(menu->globalPos());
            }
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vexlo::gui
