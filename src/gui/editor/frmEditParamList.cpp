/*
 * Edits a list of parameter placeholders. With chkDefault_ ticked, the default list is shown
 * read-only; otherwise the user's own list can be edited. shown_ holds the entry behind each row
 * of List1_, index for index. Text1_ edits the current row as one line, which is parsed back into
 * an entry on every edit. OK stays disabled until something changes. result returns the box's
 * state with either own_ unchanged or the edited shown_.
 */
#include "gui/editor/frmEditParamList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/i18n/StringIds.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

// A separator row shows "-". Any other row shows the placeholder, a tab and the description.
QString Shown(const ParameterEntry& entry) {
    return entry.separator ? QStringLiteral("-")
                           : QString::fromStdString(entry.placeholder) + QLatin1Char('\t') +
                                 QString::fromStdString(entry.description);
}

}  // namespace

frmEditParamList::frmEditParamList(std::vector<ParameterEntry> defaults,
                                   const ParameterList& stored,
                                   std::function<std::string(int)> texts, QWidget* parent)
    : QDialog(parent), defaults_(std::move(defaults)), own_(stored.own) {
    setObjectName(QStringLiteral("frmEditParamList"));
    const auto text = [&texts](int number) { return QString::fromStdString(texts(number)); };
    SetStringNumber(this, 1280);
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setAccessibleName(text(str::kPlaceholderText));
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setAccessibleName(text(str::kPlaceholderList));
    const auto button = [&](const char* name, int number) {
        auto* made = new QPushButton(this);
        made->setObjectName(QString::fromLatin1(name));
        SetStringNumber(made, number);
        return made;
    };
    cmdAdd_ = button("cmdAdd", 1281);
    cmdDelete_ = button("cmdDelete", 132);
    cmdUp_ = button("cmdUp", 1282);
    cmdDown_ = button("cmdDown", 1283);
    cmdOK_ = button("cmdOK", 1008);
    QPushButton* cmdCancel = button("cmdCancel", 1009);
    chkDefault_ = new QCheckBox(this);
    chkDefault_->setObjectName(QStringLiteral("chkDefault"));
    SetStringNumber(chkDefault_, 1284);
    ApplyLanguage(*this, texts);

    auto* fields = new QVBoxLayout;
    fields->addWidget(Text1_);
    fields->addWidget(List1_, 1);
    auto* buttons = new QVBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(cmdAdd_), static_cast<QWidget*>(cmdDelete_),
                            static_cast<QWidget*>(cmdUp_), static_cast<QWidget*>(cmdDown_),
                            static_cast<QWidget*>(chkDefault_)}) {
        buttons->addWidget(widget);
    }
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    auto* layout = new QGridLayout(this);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(buttons, 0, 1);
    cmdOK_->setDefault(true);

    // The clicked signal fires only on user clicks, not on setChecked, so the check set in the
    // constructor does not count as a change.
    connect(chkDefault_, &QCheckBox::clicked, this, [this] {
        defaultToggled();
        changed();
    });
    connect(List1_, &QListWidget::currentRowChanged, this, &frmEditParamList::rowChanged);
    // The textEdited signal ignores setText, so rowChanged filling Text1_ neither reparses the
    // entry nor enables OK.
    connect(Text1_, &QLineEdit::textEdited, this, &frmEditParamList::textEdited);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmEditParamList::addEntry);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmEditParamList::deleteEntry);
    connect(cmdUp_, &QPushButton::clicked, this, [this] { moveEntry(-1); });
    connect(cmdDown_, &QPushButton::clicked, this, [this] { moveEntry(1); });
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    Text1_->installEventFilter(this);

    chkDefault_->setChecked(stored.useDefault);
    // This call is made directly because setChecked does not emit clicked.
    defaultToggled();
    cmdOK_->setEnabled(false);  // until something changes
}

ParameterList frmEditParamList::result() const {
    ParameterList list;
    list.useDefault = chkDefault_->isChecked();
    // With the default list chosen, own_ is returned untouched. Edits made before ticking the box
    // are dropped, since defaultToggled refills shown_.
    list.own = list.useDefault ? own_ : shown_;
    return list;
}

void frmEditParamList::fill(const std::vector<ParameterEntry>& entries) {
    shown_ = entries;
    // Signals stay blocked while the rows are rebuilt; defaultToggled then selects row 0 itself.
    const QSignalBlocker blocker(List1_);
    List1_->clear();
    for (const ParameterEntry& entry : shown_) {
        List1_->addItem(Shown(entry));
    }
}

void frmEditParamList::defaultToggled() {
    const bool custom = !chkDefault_->isChecked();
    // A user without own entries starts from a copy of the default list.
    fill(custom && !own_.empty() ? own_ : defaults_);
    for (QWidget* widget : {static_cast<QWidget*>(cmdAdd_), static_cast<QWidget*>(cmdDelete_),
                            static_cast<QWidget*>(cmdUp_), static_cast<QWidget*>(cmdDown_),
                            static_cast<QWidget*>(Text1_)}) {
        widget->setEnabled(custom);
    }
    if (!shown_.empty()) {
        List1_->setCurrentRow(0);
    } else {
        // With no rows, rowChanged is never called, so the old text is cleared here.
        Text1_->clear();
    }
    updateButtons();
}

void frmEditParamList::rowChanged(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) {
        return;
    }
    Text1_->setText(QString::fromStdString(ParameterLine(shown_[static_cast<std::size_t>(row)])));
    // Puts the cursor at the end of the text without selecting it.
    Text1_->end(false);
    if (Text1_->isEnabled()) {
        Text1_->setFocus();
    }
    updateButtons();
}

void frmEditParamList::textEdited(const QString& text) {
    const int row = List1_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) {
        return;
    }
    ParameterEntry& entry = shown_[static_cast<std::size_t>(row)];
    // The whole line is reparsed into the entry on each keystroke, and the row's text follows it.
    entry = ParseParameterEntry(text.toStdString());
    List1_->item(row)->setText(Shown(entry));
    changed();
}

void frmEditParamList::addEntry() {
    // A new entry goes before the current row, or at the top when there is none. It starts as "%P"
    // with no description.
    const int row = std::max(List1_->currentRow(), 0);
    shown_.insert(shown_.begin() + row, ParameterEntry{false, "%P", ""});
    List1_->insertItem(row, Shown(shown_[static_cast<std::size_t>(row)]));
    List1_->setCurrentRow(row);
    // This is called directly because setCurrentRow emits nothing when the index stays the same,
    // for example when inserting at the current row 2.
    rowChanged(row);
    Text1_->selectAll();
    // Text1_ may have been disabled by deleting the last entry.
    Text1_->setEnabled(true);
    changed();
}

void frmEditParamList::deleteEntry() {
    const int row = List1_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) {
        return;
    }
    shown_.erase(shown_.begin() + row);
    delete List1_->takeItem(row);
    if (shown_.empty()) {
        Text1_->clear();
        Text1_->setEnabled(false);
    } else {
        // The row that took the deleted one's place is selected, or the new last row: deleting row
        // 4 of 5 selects row 3.
        List1_->setCurrentRow(std::min(row, static_cast<int>(shown_.size()) - 1));
    }
    changed();
}

void frmEditParamList::moveEntry(int by) {
    const int row = List1_->currentRow();
    const int other = row + by;
    // Moving stops at the ends: Up on row 0 gives other -1 and nothing happens.
    if (row < 0 || other < 0 || static_cast<std::size_t>(other) >= shown_.size()) {
        return;
    }
    std::swap(shown_[static_cast<std::size_t>(row)], shown_[static_cast<std::size_t>(other)]);
    List1_->item(row)->setText(Shown(shown_[static_cast<std::size_t>(row)]));
    List1_->item(other)->setText(Shown(shown_[static_cast<std::size_t>(other)]));
    // The selection follows the moved entry, and the row change reloads Text1_ with it.
    List1_->setCurrentRow(other);
    changed();
}

void frmEditParamList::updateButtons() {
    const bool custom = !chkDefault_->isChecked();
    const int row = List1_->currentRow();
    const int count = static_cast<int>(shown_.size());
    cmdDelete_->setEnabled(custom && count > 0);
    cmdUp_->setEnabled(custom && row > 0);
    // Up is off on the first row, Down on the last, and Delete on an empty list; all three are off
    // while the default list is used.
    cmdDown_->setEnabled(custom && row >= 0 && row < count - 1);
}

void frmEditParamList::changed() {
    // Once enabled, OK stays on even if the change is undone by hand.
    cmdOK_->setEnabled(true);
    updateButtons();
}

bool frmEditParamList::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the text box step through the list.
    if (watched == Text1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Steps one row up or down. The key is consumed even at either end of the list, so the
            // line edit never handles it.
            const int row = List1_->currentRow() + (key == Qt::Key_Up ? -1 : 1);
            if (row >= 0 && row < List1_->count()) {
                List1_->setCurrentRow(row);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vexlo::gui
