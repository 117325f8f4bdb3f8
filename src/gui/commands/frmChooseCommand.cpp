/*
 * A modal chooser that wraps the command browser with a filter row above and a search row below,
 * and turns a pick in the browser into its own itemAdding before accepting. Filter text and the
 * unused-only box both feed filterChanged, which hands them to the browser's setFilter. The search
 * keeps searchPosition_, the value quickSearch returned, so each Find Next starts after the last
 * hit; new search text, a new filter or a dropped filter reset it to the top. Esc clears an active
 * filter before it hides anything, and Tab only switches between the two lists.
 */
#include "gui/commands/frmChooseCommand.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdint>

#include "core/config/Session.h"
#include "core/config/SettingsRoutines.h"
#include "gui/commands/TotalcmdInc.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

frmChooseCommand::frmChooseCommand(CommandList& list, Session& session, std::function<void()> beep,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("frmChooseCommand"));
    setSizeGripEnabled(true);

    lblFilter_ = new QLabel(this);
    lblFilter_->setObjectName(QStringLiteral("lblFilter"));
    txtFilter_ = new QLineEdit(this);
    txtFilter_->setObjectName(QStringLiteral("txtFilter"));
    txtFilter_->setClearButtonEnabled(true);
    SetNamedBy(txtFilter_, lblFilter_);
    chkUnusedOnly_ = new QCheckBox(this);
    chkUnusedOnly_->setObjectName(QStringLiteral("chkUnusedOnly"));

    // The browser gets the beep callback; the dialog keeps no copy of it.
    tcInc_ = new TotalcmdInc(list, session, std::move(beep), this);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    SetNamedBy(text1_, label1_);
    cmdFindNext_ = new QPushButton(this);
    cmdFindNext_->setObjectName(QStringLiteral("cmdFindNext"));
    cmdFindNext_->setAutoDefault(false);
    // Stays disabled until the search box holds text. Not auto-default, so Enter in an edit box is
    // left to eventFilter.
    cmdFindNext_->setEnabled(false);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(lblFilter_);
    filterRow->addWidget(txtFilter_, 1);
    filterRow->addWidget(chkUnusedOnly_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(label1_);
    searchRow->addWidget(text1_, 1);
    searchRow->addWidget(cmdFindNext_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addLayout(filterRow);
    layout->addWidget(tcInc_, 1);
    layout->addLayout(searchRow);

    text1_->installEventFilter(this);
    txtFilter_->installEventFilter(this);
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdFindNext_->setEnabled(!text.isEmpty());
        // Changed search text starts the next search at the top.
        searchPosition_ = 0;
    });
    connect(cmdFindNext_, &QPushButton::clicked, this, &frmChooseCommand::findNext);
    connect(txtFilter_, &QLineEdit::textChanged, this, &frmChooseCommand::filterChanged);
    connect(chkUnusedOnly_, &QCheckBox::toggled, this, &frmChooseCommand::filterChanged);
    // The browser left the filter itself, so the boxes are only emptied to match. The blockers
    // stop filterChanged, which would call setFilter again and undo the category just chosen.
    connect(tcInc_, &TotalcmdInc::filterDropped, this, [this] {
        const QSignalBlocker filterBlocker(txtFilter_);
        const QSignalBlocker unusedBlocker(chkUnusedOnly_);
        txtFilter_->clear();
        chkUnusedOnly_->setChecked(false);
        searchPosition_ = 0;
    });
    connect(tcInc_, &TotalcmdInc::itemAdding, this,
            [this](const std::string& name, const std::string& description) {
                emit itemAdding(name, description);
                // Picking ends the dialog, so one pick adds one command.
                accept();
            });

    retranslate();
    restorePosition();
    // Focusing the dialog lands on the command list, not on the first edit box.
    setFocusProxy(tcInc_->commandView());
}

frmChooseCommand::~frmChooseCommand() = default;

void frmChooseCommand::retranslate() {
    SetStringNumber(this, 315);
    SetStringNumber(label1_, 254);
    SetStringNumber(cmdFindNext_, 252);
    SetStringNumber(lblFilter_, 3940);
    SetStringNumber(chkUnusedOnly_, 3941);
    ApplyLanguage(*this, session_.getString);
    // The search box takes the configured font.
    ApplyFont(text1_, ConfiguredFont(session_.settings()), true);
    tcInc_->retranslate();
}

void frmChooseCommand::filterChanged() {
    searchPosition_ = 0;
    tcInc_->setFilter(txtFilter_->text(), chkUnusedOnly_->isChecked());
}

void frmChooseCommand::findNext() {
    // quickSearch returns the hit's position + 1, which is where the next search starts, or 0
    // after a miss, which starts it at the top.
    searchPosition_ = tcInc_->quickSearch(text1_->text(), searchPosition_);
}

void frmChooseCommand::reject() {
    // A first Esc only drops an active filter or unused-only mark; the dialog stays open.
    if (!txtFilter_->text().isEmpty() || chkUnusedOnly_->isChecked()) {
        {
            // With signals blocked, clearing both boxes does not call filterChanged twice; it is
            // called once below.
            const QSignalBlocker filterBlocker(txtFilter_);
            const QSignalBlocker unusedBlocker(chkUnusedOnly_);
            txtFilter_->clear();
            chkUnusedOnly_->setChecked(false);
        }
        filterChanged();  // the category again
        return;
    }
    QDialog::reject();
}

bool frmChooseCommand::focusNextPrevChild(bool) {
    // Tab and Shift+Tab both switch between the two lists, so Tab never reaches the edit boxes.
    // Returning true tells Qt the move was handled.
    tcInc_->toggleFocus();
    return true;
}

bool frmChooseCommand::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // Deferred to the event loop so that the select-all comes after a click has placed the
        // caret.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (edit == text1_) {
                findNext();
            } else {
                tcInc_->commandView()->setFocus();  // from the filter on to the list
            }
            // Enter is used up here, so it goes no further than this handler.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmChooseCommand::restorePosition() {
    const WindowBounds defaults =
        ParseWindowPosition(Settings::DefaultOf(Setting::ChooseCmdWindowPosition), {});
    const WindowBounds bounds =
        ParseWindowPosition(session_.settings().text(Setting::ChooseCmdWindowPosition), defaults);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    const auto pixels = [dpi](long units) {
        return static_cast<int>(PixelsFromLayoutUnits(units, dpi));
    };
    // At least 200 by 150 pixels, so a tiny stored size still leaves a usable window.
    resize(std::max(pixels(bounds.width), 200), std::max(pixels(bounds.height), 150));
    move(pixels(bounds.left), pixels(bounds.top));
}

void frmChooseCommand::saveSettings() {
    const double dpi = screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0;
    const auto units = [dpi](int pixels) { return LayoutUnitsFromPixels(pixels, dpi); };
    const QRect frame = frameGeometry();
    // Each number carries one more digit, 0 to 8 at random, as the stored form has it.
    std::uint64_t random = session_.platform().host().randomSeed();
    std::string stored;
    for (const long number :
         {units(frame.top()), units(frame.left()), units(height()), units(width())}) {
        stored += (stored.empty() ? "" : ",") + std::to_string(number) + std::to_string(random % 9);
        random /= 9;
    }
    session_.settings().set(Setting::ChooseCmdWindowPosition, stored);
    session_.save(Setting::ChooseCmdWindowPosition);
    // The browser stores its splitter and columns along with the window.
    tcInc_->saveSettings();
}

}  // namespace vexlo::gui
