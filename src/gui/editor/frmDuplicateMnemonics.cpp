/*
 * Shows the results of the mnemonic check in a dialog that does not block the rest of the window.
 * The caller empties it, adds entry rows and separator rows, then calls showResult. Every change
 * of the current row goes through followCurrentRow. That method steps over separator rows and
 * emits rowSelected with the entry's key. The window's position is kept in the settings in layout
 * units: present restores it only when the window is hidden, and done stores it before the window
 * closes.
 */
#include "gui/editor/frmDuplicateMnemonics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/config/SettingsRoutines.h"
#include "core/i18n/StringIds.h"
#include "core/menu/MenuNode.h"
#include "core/text/Parse.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

// Entry rows carry their key under kKeyRole. Only separator rows carry a tag under kTagRole.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
// This is the floor for the dialog's minimum size and for the restored height and width, and it is
// converted to pixels with the screen's DPI.
constexpr long kSmallestSize = 2400;  // layout units, both ways

// Uses the window's own screen, then falls back to the primary screen, and then to 96 when there
// is no screen at all.
double DotsPerInch(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

frmDuplicateMnemonics::frmDuplicateMnemonics(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), listView1_(new QListWidget(this)) {
    const auto text = [this](int number) {
        return QString::fromStdString(session_.getString(number));
    };
    setObjectName(QStringLiteral("frmDuplicateMnemonics"));
    // The caption comes from the menu command's text with its '&' markers and a trailing "..."
    // removed, so "&Check..." becomes "Check".
    QString caption = text(str::kCheckMnemonics).remove('&');
    if (caption.endsWith(QStringLiteral("..."))) {
        caption.chop(3);
    }
    setWindowTitle(caption);
    setModal(false);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(text(str::kEntriesFound));
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(listView1_, &QListWidget::currentRowChanged, this,
            &frmDuplicateMnemonics::followCurrentRow);

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    SetStringNumber(ok, str::kOK);
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    SetStringNumber(cancel, str::kCancel);
    ApplyLanguage(*this, session_.getString);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listView1_, 1);
    layout->addLayout(buttons);
    const int smallest = static_cast<int>(PixelsFromLayoutUnits(kSmallestSize, DotsPerInch(this)));
    setMinimumSize(smallest, smallest);
}

void frmDuplicateMnemonics::clear() {
    // Signals are blocked so that clearing the list does not run followCurrentRow. Resetting
    // currentRow_ to -1 makes the next separator count as reached from above.
    const QSignalBlocker quiet(listView1_);
    listView1_->clear();
    currentRow_ = -1;
}

void frmDuplicateMnemonics::addRow(const std::string& key, const std::string& text) {
    auto* row = new QListWidgetItem(QString::fromStdString(text), listView1_);
    row->setData(kKeyRole, QString::fromStdString(key));
}

void frmDuplicateMnemonics::addSeparatorRow() {
    auto* row = new QListWidgetItem(
        QString::fromStdString(session_.settings().text(Setting::SeparatorCaption)), listView1_);
    // A separator row shows the configured separator caption and has no key, so keyOf returns an
    // empty string for it.
    row->setData(kTagRole, QString::fromLatin1(kImageSeparator));
}

std::string frmDuplicateMnemonics::keyOf(int row) const {
    const QListWidgetItem* item = listView1_->item(row);
    return item == nullptr || isSeparator(row) ? std::string()
                                               : item->data(kKeyRole).toString().toStdString();
}

bool frmDuplicateMnemonics::isSeparator(int row) const {
    const QListWidgetItem* item = listView1_->item(row);
    return item != nullptr && item->data(kTagRole).toString() == QLatin1String(kImageSeparator);
}

void frmDuplicateMnemonics::showResult(bool removeLastRow) {
    // The row is removed with signals blocked, so its removal causes no rowSelected.
    if (removeLastRow && listView1_->count() > 0) {
        const QSignalBlocker quiet(listView1_);
        delete listView1_->takeItem(listView1_->count() - 1);
    }
    // Making each row current in turn emits rowSelected once for every entry row; separators hand
    // the turn to the next row. Row 0 is then made current again and scrolled into view.
    for (int row = 0; row < listView1_->count(); ++row) {
        listView1_->setCurrentRow(row);
    }
    listView1_->setCurrentRow(0);
    listView1_->scrollToItem(listView1_->item(0));
}

void frmDuplicateMnemonics::followCurrentRow(int row) {
    if (row < 0) {
        return;
    }
    if (isSeparator(row)) {
        // Passed on downwards when coming from above, else upwards.
        const int next = currentRow_ < row ? row + 1 : row - 1;
        if (next >= 0 && next < listView1_->count()) {
            listView1_->setCurrentRow(next);
        }
        return;
    }
    currentRow_ = row;
    emit rowSelected(keyOf(row));
}

void frmDuplicateMnemonics::present() {
    // The position is restored only when the window is hidden, so presenting an open window does
    // not move it.
    if (!isVisible()) {
        restorePosition();
    }
    show();
    raise();
    activateWindow();
    listView1_->setFocus();
}

void frmDuplicateMnemonics::done(int result) {
    // The position is saved before QDialog::done hides the window, because savePosition does
    // nothing while the window is not visible.
    savePosition();
    QDialog::done(result);
    if (result == QDialog::Rejected) {
        emit cancelled();
    }
}

void frmDuplicateMnemonics::restorePosition() {
    // "top,left,height,width" in layout units; a bad number keeps the default's.
    const auto numbers = [](const std::string& text) {
        std::vector<long> parsed;
        for (const std::string_view part : SplitAt(text, ',')) {
            parsed.push_back(ParseWholeNumber(part).value_or(-1));
        }
        return parsed;
    };
    std::vector<long> bounds = numbers(Settings::DefaultOf(Setting::CheckMnemonicsWindowPosition));
    const std::vector<long> stored =
        numbers(session_.settings().text(Setting::CheckMnemonicsWindowPosition));
    for (std::size_t i = 0; i < bounds.size() && i < stored.size(); ++i) {
        if (stored[i] >= 0) {
            bounds[i] = stored[i];
        }
    }
    const double dpi = DotsPerInch(this);
    const auto pixels = [dpi](long units) {
        return static_cast<int>(PixelsFromLayoutUnits(units, dpi));
    };
    // The indexes are 0 top, 1 left, 2 height and 3 width, so the default must have four parts.
    // Height and width are raised to at least kSmallestSize.
    resize(pixels(std::max(bounds[3], kSmallestSize)), pixels(std::max(bounds[2], kSmallestSize)));
    move(pixels(bounds[1]), pixels(bounds[0]));
}

void frmDuplicateMnemonics::savePosition() {
    if (!isVisible()) {
        return;
    }
    const double dpi = DotsPerInch(this);
    const auto units = [dpi](int pixels) { return LayoutUnitsFromPixels(pixels, dpi); };
    // Top and left come from the frame, matching move, which places the frame. Height and width
    // come from the widget itself, matching resize.
    const QRect frame = frameGeometry();
    std::string stored;
    for (const long number :
         {units(frame.top()), units(frame.left()), units(height()), units(width())}) {
        stored += (stored.empty() ? "" : ",") + std::to_string(number);
    }
    session_.settings().set(Setting::CheckMnemonicsWindowPosition, stored);
    session_.save(Setting::CheckMnemonicsWindowPosition);
}

}  // namespace vexlo::gui
