/*
 * A non-modal find window that edits the shared MenuSearch directly. Each edit of the text, each
 * column radio and each whole-word click writes into the search at once. Find Next only emits
 * findNextRequested, so the main window runs the search, and then the text is recorded in the
 * history. load() must run before the first use and after mode set-ups; it sets the captions, the
 * history and the options. fillHistory rebuilds the combo from search_.history() without touching
 * the text being typed. Session supplies the strings, the prompts and the place where the history
 * is saved.
 */
#include "gui/editor/frmSearchFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Version.h"
#include "core/i18n/StringIds.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

frmSearchFor::frmSearchFor(MenuSearch& search, Session& session, QWidget* parent)
    : QDialog(parent), search_(search), session_(session) {
    setObjectName(QStringLiteral("frmSearchFor"));
    // The window is not modal, so the main window stays usable while it is open.
    setModal(false);
    lblFindWhat_ = new QLabel(this);
    lblFindWhat_->setObjectName(QStringLiteral("lblFindWhat"));
    cboFindWhat_ = new QComboBox(this);
    cboFindWhat_->setObjectName(QStringLiteral("cboFindWhat"));
    cboFindWhat_->setEditable(true);
    // The list is the history, kept by the search; Enter only presses Find Next (an inline
    // completion would take it when the selected text is a history entry).
    cboFindWhat_->setInsertPolicy(QComboBox::NoInsert);
    // Duplicates are allowed so the combo mirrors the search history item for item and never drops
    // an entry.
    cboFindWhat_->setDuplicatesEnabled(true);
    cboFindWhat_->setCompleter(nullptr);
    // The visible item count equals the history size, so the whole history shows without
    // scrolling.
    cboFindWhat_->setMaxVisibleItems(static_cast<int>(kSearchHistorySize));
    cboFindWhat_->setMinimumContentsLength(24);
    cboFindWhat_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* columns = new QHBoxLayout(frame_);
    for (int i = 0; i < 2; ++i) {
        optColumn_[i] = new QRadioButton(frame_);
        optColumn_[i]->setObjectName(QStringLiteral("optColumn_%1").arg(i));
        columns->addWidget(optColumn_[i]);
        // Button i maps to the SearchColumn with value i. Only the checked button writes, because
        // toggling also fires for the button that becomes unchecked.
        connect(optColumn_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked) {
                search_.setColumn(static_cast<SearchColumn>(i));
            }
        });
    }
    columns->addStretch(1);
    chkWholeWord_ = new QCheckBox(this);
    chkWholeWord_->setObjectName(QStringLiteral("chkWholeWord"));
    // This listens to clicked rather than toggled, so the setChecked call in load() does not write
    // back into the search.
    connect(chkWholeWord_, &QCheckBox::clicked, this,
            [this](bool checked) { search_.setWholeWord(checked); });
    const auto button = [this](const char* name) {
        auto* made = new QPushButton(this);
        made->setObjectName(QString::fromLatin1(name));
        // Auto-default is off, so focus on Cancel or Clear List does not take Enter away from Find
        // Next, the one default button.
        made->setAutoDefault(false);
        return made;
    };
    cmdFindNext_ = button("cmdFindNext");
    cmdFindNext_->setDefault(true);
    cmdCancel_ = button("cmdCancel");
    cmdClearList_ = button("cmdClearList");

    auto* fields = new QVBoxLayout;
    auto* findWhat = new QHBoxLayout;
    findWhat->addWidget(lblFindWhat_);
    findWhat->addWidget(cboFindWhat_, 1);
    fields->addLayout(findWhat);
    fields->addWidget(frame_);
    fields->addWidget(chkWholeWord_);
    fields->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFindNext_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdClearList_);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(buttons, 0, 1);
    setTabOrder(cboFindWhat_, optColumn_[0]);
    setTabOrder(optColumn_[0], optColumn_[1]);
    setTabOrder(optColumn_[1], chkWholeWord_);
    setTabOrder(chkWholeWord_, cmdFindNext_);
    setTabOrder(cmdFindNext_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdClearList_);

    // The numbers of the captions.
    SetStringNumber(this, str::kFindCaption);
    SetStringNumber(lblFindWhat_, str::kFindWhat);
    SetNamedBy(cboFindWhat_, lblFindWhat_);
    SetStringNumber(frame_, str::kSearchIn);
    SetStringNumber(optColumn_[0], str::kTitleColumn);
    SetStringNumber(optColumn_[1], str::kPathColumn);
    SetStringNumber(chkWholeWord_, str::kWholeWord);
    SetStringNumber(cmdFindNext_, str::kFindNext);
    SetStringNumber(cmdCancel_, str::kCancel);
    SetStringNumber(cmdClearList_, str::kClearList);

    connect(cboFindWhat_, &QComboBox::editTextChanged, this, &frmSearchFor::textChanged);
    connect(cmdFindNext_, &QPushButton::clicked, this, &frmSearchFor::findNextClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClearList_, &QPushButton::clicked, this, &frmSearchFor::clearList);
}

void frmSearchFor::retranslate() {
    ApplyLanguage(*this, session_.getString);
}

void frmSearchFor::load() {
    retranslate();
    // Clear List starts disabled here. Window activation and a Find Next that stores the text
    // enable it again.
    cmdClearList_->setEnabled(false);
    fillHistory();
    const FindOptions& options = search_.loadedOptions();
    const auto& history = search_.history();
    QString text;
    // options.selected indexes the history. A negative or out-of-range value leaves the text
    // empty; for example, selected 2 with two history entries gives an empty text and combo index
    // -1.
    if (options.selected >= 0 && static_cast<std::size_t>(options.selected) < history.size()) {
        text = QString::fromStdString(history[static_cast<std::size_t>(options.selected)]);
    }
    {
        // Signals are blocked so setting the index and the text does not call textChanged with
        // in-between values. The one call happens explicitly below, with the final text.
        const QSignalBlocker blocker(cboFindWhat_);
        cboFindWhat_->setCurrentIndex(text.isEmpty() ? -1 : static_cast<int>(options.selected));
        cboFindWhat_->setEditText(text);
    }
    // Checking the radio fires toggled, which writes the same column back into search_.
    optColumn_[static_cast<int>(search_.column())]->setChecked(true);
    chkWholeWord_->setChecked(search_.wholeWord());
    textChanged(text);
    search_.windowLoaded = true;
}

void frmSearchFor::fillHistory() {
    // The text stays as it is: a search under way goes on.
    const QSignalBlocker blocker(cboFindWhat_);
    // The text is saved first because clear() empties the edit field. It is put back after the
    // items are refilled.
    const QString text = cboFindWhat_->currentText();
    cboFindWhat_->clear();
    for (const std::string& entry : search_.history()) {
        cboFindWhat_->addItem(QString::fromStdString(entry));
    }
    // The index comes from historyIndexOf for the saved text. The edit text is set again
    // afterwards, so the typed text survives whatever index is chosen.
    cboFindWhat_->setCurrentIndex(static_cast<int>(search_.historyIndexOf(text.toStdString())));
    cboFindWhat_->setEditText(text);
}

void frmSearchFor::PreSelectText() {
    cboFindWhat_->lineEdit()->selectAll();
}

void frmSearchFor::textChanged(const QString& text) {
    search_.setText(text.toStdString());
    // Find Next is enabled only for a non-empty text. The signal tells the main window the same
    // thing.
    cmdFindNext_->setEnabled(!text.isEmpty());
    emit searchTextPresent(!text.isEmpty());
}

void frmSearchFor::findNextClicked() {
    emit findNextRequested();
    // The search runs first, through the signal. Only when remember reports true is the combo
    // refilled and Clear List enabled.
    if (search_.remember(session_, search_.text())) {
        fillHistory();
        cmdClearList_->setEnabled(true);
    }
    // The message box belongs to the main window, which it leaves active when it closes.
    activateWindow();
    PreSelectText();
}

void frmSearchFor::clearList() {
    const PromptAnswer answer =
        session_.platform().prompts().ask(kProgramName, session_.getString(str::kAreYouSure),
                                          PromptButtons::YesNo, PromptIcon::Question);
    // Any answer other than Yes leaves the history untouched.
    if (answer != PromptAnswer::Yes) {
        return;
    }
    search_.clearHistory(session_);
    cboFindWhat_->clear();
    cboFindWhat_->setEditText(QString());
    // This is called directly so the search text, Find Next and searchTextPresent all reflect the
    // empty text, whether or not the combo sent a signal.
    textChanged(QString());
    cmdClearList_->setEnabled(false);
    cboFindWhat_->setFocus();
}

bool frmSearchFor::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        cboFindWhat_->setFocus();
        // On every activation the focus returns to the text, and Clear List is enabled only if the
        // history has entries.
        cmdClearList_->setEnabled(!search_.history().empty());
    } else if (event->type() == QEvent::LanguageChange) {
        // A language change reapplies every caption from the session's strings.
        retranslate();
    }
    return QDialog::event(event);
}

}  // namespace vexlo::gui
