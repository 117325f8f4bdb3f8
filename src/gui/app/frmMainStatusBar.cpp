// The main window's status bar: where the selected entry stands and what it is called in Total
// Commander, how full the menu is, its broken links (a click walks to the next one) and the
// file's encoding.
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "core/editor/EntryStatus.h"
#include "core/files/ExtendedCommands.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/MenuTreeModel.h"

namespace vexlo::gui {

namespace {

// updateStatusBar finds each label by its object name, so the names here must match the ones it
// looks up. Only the entry panel is added with stretch 1, so it takes the spare width.
QLabel* AddPanel(QStatusBar& bar, const char* name, const char* accessibleName, int stretch = 0) {
    auto* label = new QLabel(&bar);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(QLatin1String(accessibleName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    bar.addWidget(label, stretch);
    return label;
}

}  // namespace

void frmMain::setUpStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setAccessibleName(QStringLiteral("Status bar"));
    AddPanel(*bar, "lblStatusPosition", "Position");
    AddPanel(*bar, "lblStatusEntry", "Entry name", 1);
    AddPanel(*bar, "lblStatusEntries", "Entries");
    auto* broken = new QToolButton(bar);
    broken->setObjectName(QStringLiteral("cmdStatusBrokenLinks"));
    broken->setAccessibleName(QStringLiteral("Next broken link"));
    broken->setAutoRaise(true);
    bar->addWidget(broken);
    // Walks from the current node to the next broken link, and does nothing when there is none.
    connect(broken, &QToolButton::clicked, this, [this] {
        const MenuNode* next = NextBrokenLink(document_.root(), currentNode_);
        if (next != nullptr) {
            showAndFocus(const_cast<MenuNode*>(next));
        }
    });
    AddPanel(*bar, "lblStatusEncoding", "Encoding");
    AddPanel(*bar, "lblStatusLinkCheck", "Link check");

    // Links on network and removable drives are looked at in the background: their answers
    // are taken while the window goes on working.
    linkCheckTimer_ = new QTimer(this);
    // Polls every 100 ms once started by followLinkChecks. When applyLinkChecks returns false it
    // stops and refreshes the bar one last time.
    linkCheckTimer_->setInterval(100);
    connect(linkCheckTimer_, &QTimer::timeout, this, [this] {
        if (!workspace_.applyLinkChecks()) {
            linkCheckTimer_->stop();
            updateStatusBar();
        }
    });

    // Many changes come at once (a read, a sort): the texts follow once they are over.
    auto* pending = new QTimer(this);
    // A single-shot, zero-interval timer merges updates: each model or current-item signal
    // restarts it, so a sort that sends many dataChanged signals leads to one updateStatusBar once
    // control returns to the event loop.
    statusBarUpdate_ = pending;
    pending->setSingleShot(true);
    pending->setInterval(0);
    connect(pending, &QTimer::timeout, this, &frmMain::updateStatusBar);
    const auto schedule = [pending] { pending->start(); };
    connect(model_, &QAbstractItemModel::modelReset, pending, schedule);
    connect(model_, &QAbstractItemModel::rowsInserted, pending, schedule);
    connect(model_, &QAbstractItemModel::rowsRemoved, pending, schedule);
    connect(model_, &QAbstractItemModel::rowsMoved, pending, schedule);
    connect(model_, &QAbstractItemModel::dataChanged, pending, schedule);
    connect(treeView_->selectionModel(), &QItemSelectionModel::currentChanged, pending, schedule);

    QAction* toggle = actions_->action("mnuViewStatusBar");
    connect(toggle, &QAction::triggered, this, &frmMain::toggleStatusBar);
    // The bar's first visibility and the action's tick both come from StatusBarVisible.
    const bool visible = session_.settings().flag(Setting::StatusBarVisible);
    toggle->setChecked(visible);
    bar->setVisible(visible);
}

void frmMain::toggleStatusBar() {
    // Toggles on the bar's real visibility, keeps the menu tick in step and saves the setting at
    // once.
    const bool visible = !statusBar()->isVisible();
    statusBar()->setVisible(visible);
    actions_->action("mnuViewStatusBar")->setChecked(visible);
    session_.settings().setFlag(Setting::StatusBarVisible, visible);
    session_.save(Setting::StatusBarVisible);
}

// Every panel is recomputed from scratch on each call, and an empty string clears a panel.
void frmMain::updateStatusBar() {
    QStatusBar* bar = statusBar();
    const auto panel = [bar](const char* name) {
        return bar->findChild<QLabel*>(QLatin1String(name));
    };
    const auto fill = [this](int number, std::initializer_list<std::string_view> values) {
        return QString::fromStdString(FillText(text(number), values));
    };
    QString position;
    QString entry;
    if (currentNode_ != nullptr) {
        const EntryStatus status = StatusOfEntry(context(), *currentNode_);
        // The position shows only when it is above zero; position 3 of 7 siblings fills
        // kStatusPosition with "3" and "7".
        if (status.position > 0) {
            position = fill(str::kStatusPosition,
                            {std::to_string(status.position), std::to_string(status.siblings)});
        }
        // An extended name wins. Otherwise a saved entry number picks one of three texts, by
        // whether there is a command name and a code. Otherwise the panel stays empty.
        if (!status.extendedName.empty()) {
            entry = fill(str::kStatusCommandName, {status.extendedName});
        } else if (status.entryNumber) {
            const std::string number = std::to_string(*status.entryNumber);
            if (status.commandName.empty()) {
                entry = fill(str::kStatusSaved, {number});
            } else if (status.code) {
                entry = fill(str::kStatusSavedCode,
                             {number, status.commandName, std::to_string(*status.code)});
            } else {
                entry = fill(str::kStatusSavedNoCode, {number, status.commandName});
            }
        }
    }
    panel("lblStatusPosition")->setText(position);
    panel("lblStatusEntry")->setText(entry);
    const EntryCount count = CountEntries(context());
    // With a limit, used and limit both show (12 of 50, say); without one, only the command count.
    panel("lblStatusEntries")
        ->setText(count.limit ? fill(str::kStatusEntries,
                                     {std::to_string(count.used), std::to_string(*count.limit)})
                              : fill(str::kStatusCommands, {std::to_string(count.used)}));
    const std::size_t broken = CountBrokenLinks(document_.root());
    auto* button = bar->findChild<QToolButton*>(QStringLiteral("cmdStatusBrokenLinks"));
    button->setText(fill(str::kStatusBrokenLinks, {std::to_string(broken)}));
    // The broken-links button is disabled at zero, so the walk is offered only when there is a
    // link to reach.
    button->setEnabled(broken > 0);
    // ExtendedCommands mode shows the encoding of UsercmdFile, and other modes that of the current
    // file.
    const std::string encoding = FileEncodingName(
        session_,
        mode_.mode == ProgramMode::ExtendedCommands ? UsercmdFile(session_) : session_.currentFile);
    panel("lblStatusEncoding")
        ->setText(encoding.empty() ? QString() : fill(str::kStatusEncoding, {encoding}));
    panel("lblStatusLinkCheck")
        ->setText(workspace_.linkChecksPending()
                      ? QString::fromStdString(text(str::kStatusLinkCheck))
                      : QString());
}

// Starts polling only while link checks are pending, but always schedules a status refresh.
void frmMain::followLinkChecks() {
    if (workspace_.linkChecksPending()) {
        linkCheckTimer_->start();
    }
    statusBarUpdate_->start();
}

}  // namespace vexlo::gui
