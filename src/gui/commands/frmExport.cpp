/*
 * An export dialog that edits working_, a copy of the caller's IncExportOptions, and rebuilds the
 * preview list from the menu document after each option change. Only confirm copies working_ back
 * into the caller's options and saves them; Cancel leaves the caller's options as they were. The
 * prefix and category boxes pass through eventFilter, which runs filterTyped to filter or rewrite
 * typed characters and, on focus, selects only the editable part of the text. prefixEdited filters
 * pasted text the same way, and prefixChanged refills an empty prefix box with the default.
 */
#include "gui/commands/frmExport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/config/Session.h"
#include "core/menu/MenuDocument.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

// When the prefix box gains focus, its first three characters stay out of the selection. A prefix
// of three characters or fewer is not selected at all.
constexpr int kPrefixKept = 3;  // "cm_" stays out of the selection on focus

// A caption as an accessible name: no mnemonic mark, no closing colon.
QString Plain(QString caption) {
    // "&Preview:" becomes "Preview".
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':'))) {
        caption.chop(1);
    }
    return caption.trimmed();
}

// The name inside a category header: after "[" and its underscores, before the underscores
// and "]" at the end. Start and length.
std::pair<int, int> CategoryNamePart(const QString& text) {
    // "[__Tools__]": start moves past "[" and the two underscores to 3. end drops "]" to 10 and
    // then the underscores to 8, giving {3, 5}, which is "Tools". Text made only of underscores
    // gives a length of 0.
    int start = text.startsWith(QLatin1Char('[')) ? 1 : 0;
    while (start < text.size() && text.at(start) == QLatin1Char('_')) {
        ++start;
    }
    int end = static_cast<int>(text.size());
    if (end > start && text.at(end - 1) == QLatin1Char(']')) {
        --end;
    }
    while (end > start && text.at(end - 1) == QLatin1Char('_')) {
        --end;
    }
    return {start, end - start};
}

}  // namespace

frmExport::frmExport(Session& session, const MenuDocument& document, bool hotkeysCallEntries,
                     IncExportOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      document_(document),
      options_(options),
      working_(options),
      loadedCategory_(options.category) {
    setObjectName(QStringLiteral("frmExport"));
    const auto text = [this](int number) {
        return QString::fromStdString(session_.getString(number));
    };
    SetStringNumber(this, 320);

    const auto label = [&](const char* name, int number) {
        auto* made = new QLabel(this);
        made->setObjectName(QString::fromLatin1(name));
        SetStringNumber(made, number);
        return made;
    };
    const auto checkBox = [&](const char* name, int number) {
        auto* made = new QCheckBox(this);
        made->setObjectName(QString::fromLatin1(name));
        SetStringNumber(made, number);
        return made;
    };
    const auto lineEdit = [&](const char* name, QLabel* caption) {
        auto* made = new QLineEdit(this);
        made->setObjectName(QString::fromLatin1(name));
        SetNamedBy(made, caption);
        // Each edit box passes through eventFilter for key filtering and focus selection.
        made->installEventFilter(this);
        return made;
    };
    const auto button = [&](const char* name, int number) {
        auto* made = new QPushButton(this);
        made->setObjectName(QString::fromLatin1(name));
        SetStringNumber(made, number);
        return made;
    };

    QLabel* lblAdded = label("lblAdded", 321);
    QLabel* lblUse = label("lblUse", 322);
    auto* fraPreview = new QGroupBox(this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    SetStringNumber(fraPreview, 408);
    lstPreview_ = new QListWidget(fraPreview);
    lstPreview_->setObjectName(QStringLiteral("lstPreview"));
    lstPreview_->setAccessibleName(Plain(text(408)));
    lstPreview_->setMinimumSize(lstPreview_->fontMetrics().averageCharWidth() * 64,
                                lstPreview_->fontMetrics().height() * 10);
    auto* fraOptions = new QGroupBox(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    SetStringNumber(fraOptions, 1000);
    chkExportCommandOnly_ = checkBox("chkExportCommandOnly", 323);
    chkAddCodeToDescription_ = checkBox("chkAddCodeToDescription", 1213);
    chkUpdateMainHotkeys_ = checkBox("chkUpdateMainHotkeys", 325);
    QLabel* lblCmdPrefix = label("lblCmdPrefix", 326);
    txtCmdPrefix_ = lineEdit("txtCmdPrefix", lblCmdPrefix);
    QLabel* lblCmdCategory = label("lblCmdCategory", 327);
    txtCmdCategory_ = lineEdit("txtCmdCategory", lblCmdCategory);
    QPushButton* cmdOK = button("cmdOK", 1008);
    QPushButton* cmdCancel = button("cmdCancel", 1009);
    cmdOK->setDefault(true);
    ApplyLanguage(*this, session_.getString);

    auto* previewLayout = new QVBoxLayout(fraPreview);
    previewLayout->addWidget(lstPreview_);
    auto* optionsLayout = new QGridLayout(fraOptions);
    optionsLayout->addWidget(chkExportCommandOnly_, 0, 0, 1, 2);
    optionsLayout->addWidget(chkAddCodeToDescription_, 1, 0, 1, 2);
    optionsLayout->addWidget(chkUpdateMainHotkeys_, 2, 0, 1, 2);
    optionsLayout->addWidget(lblCmdPrefix, 3, 0);
    optionsLayout->addWidget(txtCmdPrefix_, 3, 1);
    optionsLayout->addWidget(lblCmdCategory, 4, 0);
    optionsLayout->addWidget(txtCmdCategory_, 4, 1);
    optionsLayout->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAdded);
    layout->addWidget(lblUse);
    layout->addWidget(fraPreview, 1);
    layout->addWidget(fraOptions);
    layout->addLayout(buttons);

    // The boxes as the options hold them.
    chkExportCommandOnly_->setChecked(working_.commandsOnly);
    chkAddCodeToDescription_->setChecked(working_.codeInDescription);
    chkUpdateMainHotkeys_->setEnabled(hotkeysCallEntries);
    // When hotkeys do not call entries, the box stays disabled and unchecked, whatever the options
    // say.
    chkUpdateMainHotkeys_->setChecked(hotkeysCallEntries && working_.updateHotkeys);
    txtCmdPrefix_->setText(QString::fromStdString(working_.prefix));
    // setText above raised no prefixChanged, because nothing is connected yet, so working_.prefix
    // is brought into box form here by hand.
    working_.prefix = PrefixFromBox(working_.prefix);
    txtCmdCategory_->setText(QString::fromStdString(working_.category));
    rebuildPreview();

    connect(chkExportCommandOnly_, &QCheckBox::toggled, this, [this](bool checked) {
        working_.commandsOnly = checked;
        rebuildPreview();
    });
    connect(chkAddCodeToDescription_, &QCheckBox::toggled, this, [this](bool checked) {
        working_.codeInDescription = checked;
        rebuildPreview();
    });
    connect(chkUpdateMainHotkeys_, &QCheckBox::toggled, this, [this](bool checked) {
        working_.updateHotkeys = checked;
        rebuildPreview();
    });
    // textEdited comes only from user edits, not from setText. That keeps prefixEdited's own
    // setText from calling it again, while prefixChanged still sees that setText.
    connect(txtCmdPrefix_, &QLineEdit::textEdited, this, &frmExport::prefixEdited);
    connect(txtCmdPrefix_, &QLineEdit::textChanged, this, &frmExport::prefixChanged);
    connect(txtCmdCategory_, &QLineEdit::textChanged, this, &frmExport::categoryChanged);
    connect(cmdOK, &QPushButton::clicked, this, &frmExport::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    // Centred on the screen the dialog is on.
    move(screen()->availableGeometry().center() - rect().center());
}

void frmExport::rebuildPreview() {
    const IncExportPreview preview = BuildIncExportPreview(document_, working_);
    lstPreview_->clear();
    for (const std::string& line : preview.lines()) {
        lstPreview_->addItem(QString::fromStdString(line));
    }
    // An empty menu has no entry lines for these to shape.
    chkExportCommandOnly_->setEnabled(!preview.emptyMenu);
    chkAddCodeToDescription_->setEnabled(!preview.emptyMenu);
    txtCmdPrefix_->setEnabled(!preview.emptyMenu);
}

void frmExport::prefixEdited(const QString& text) {
    // Pasted or dropped text: only what a typed key could have added stays.
    const QString taken = QString::fromStdString(PrefixBoxInput(text.toStdString()));
    // Text a key could have typed passes unchanged and is handled by prefixChanged alone.
    if (taken == text) {
        return;
    }
    // The caret goes to the filtered length of the text before it, so it stays after the same kept
    // characters.
    const int caret = static_cast<int>(
        PrefixBoxInput(text.left(txtCmdPrefix_->cursorPosition()).toStdString()).size());
    txtCmdPrefix_->setText(taken);
    txtCmdPrefix_->setCursorPosition(caret);
}

void frmExport::prefixChanged() {
    // The box itself: a paste filtered in prefixEdited is reported again with its first text.
    const QString text = txtCmdPrefix_->text();
    if (text.isEmpty()) {
        // An empty prefix is never kept: the default goes back in and the caret goes to its end.
        txtCmdPrefix_->setText(
            QString::fromUtf8(kDefaultUserCommandPrefix.data(),
                              static_cast<qsizetype>(kDefaultUserCommandPrefix.size())));
        txtCmdPrefix_->end(false);
        return;  // the refill comes back here
    }
    working_.prefix = PrefixFromBox(text.toStdString());
    rebuildPreview();
}

void frmExport::categoryChanged(const QString& text) {
    working_.category = CategoryFromBox(text.toStdString(), loadedCategory_);
    if (lstPreview_->count() > 0) {
        // Only the first preview line gets the new category text; the rest of the preview is not
        // rebuilt.
        lstPreview_->item(0)->setText(QString::fromStdString(working_.category));
    }
}

void frmExport::confirm() {
    options_ = working_;
    // The last argument is whether the hotkeys box was enabled, that is, the constructor's
    // hotkeysCallEntries.
    SaveIncExportOptions(session_, options_, chkUpdateMainHotkeys_->isEnabled());
    accept();
}

bool frmExport::filterTyped(QLineEdit& box, const QKeyEvent& key) {
    const QString typed = key.text();
    // Returning false lets the box handle the key as usual.
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;  // editing keys, shortcuts and mnemonics
    }
    QString taken;
    if (&box == txtCmdPrefix_) {
        taken = QString::fromStdString(PrefixBoxInput(typed.toStdString()));
    } else {
        // In the category box "=" is dropped and a space becomes "_". Typing "a b" shows "a_b".
        taken = QString(typed).remove(QLatin1Char('=')).replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    // An unchanged character is left to the box to insert, so undo and the caret behave as usual.
    if (taken == typed) {
        return false;
    }
    if (taken.isEmpty()) {
        // A key whose every character is filtered out gives a beep and inserts nothing.
        session_.platform().prompts().beep();
    } else {
        box.insert(taken);
    }
    // The key was handled here, so the box never sees it.
    return true;
}

bool frmExport::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* box = watched == txtCmdPrefix_     ? txtCmdPrefix_
                     : watched == txtCmdCategory_ ? txtCmdCategory_
                                                  : nullptr;
    if (box == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    // A key that filterTyped handled is used up here.
    if (event->type() == QEvent::KeyPress && filterTyped(*box, *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, box, [this, box] {
            const QString shown = box->text();
            if (box == txtCmdPrefix_) {
                if (shown.size() > kPrefixKept) {
                    box->setSelection(kPrefixKept, static_cast<int>(shown.size()) - kPrefixKept);
                }
            } else {
                // The category box selects just the name inside a header, such as "Tools" in
                // "[__Tools__]", so typing replaces only that name.
                const auto [start, length] = CategoryNamePart(shown);
                box->setSelection(start, length);
            }
        });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vexlo::gui
