/*
 * Asks the user which mnemonic check to run, duplicate mnemonics or entries without one, as a
 * small OK/Cancel dialog. After exec the caller reads duplicates(). Every caption is a string
 * number attached to its widget, and ApplyLanguage fills them all in one pass from the texts
 * function.
 */
#include "gui/editor/frmMnemonicsOption.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/i18n/StringIds.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

frmMnemonicsOption::frmMnemonicsOption(const QString& caption,
                                       const std::function<std::string(int)>& texts,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmMnemonicsOption"));
    setWindowTitle(caption);
    optDuplicate_ = new QRadioButton(this);
    optDuplicate_->setObjectName(QStringLiteral("optDuplicate"));
    SetStringNumber(optDuplicate_, str::kHighlightDuplicates);
    optDoesNotContain_ = new QRadioButton(this);
    optDoesNotContain_->setObjectName(QStringLiteral("optDoesNotContain"));
    SetStringNumber(optDoesNotContain_, str::kHighlightWithoutMnemonic);
    // Starting with duplicates checked means a plain OK asks for the duplicate check. The two
    // radio buttons share a parent, so Qt keeps only one of them checked at a time.
    optDuplicate_->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    SetStringNumber(buttons->button(QDialogButtonBox::Ok), str::kOK);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    SetStringNumber(buttons->button(QDialogButtonBox::Cancel), str::kCancel);
    // This runs only after every captioned widget, the box's two buttons included, has its number,
    // so the single call sets all of them.
    ApplyLanguage(*this, texts);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optDuplicate_);
    layout->addWidget(optDoesNotContain_);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Focus starts on the preselected option, so the arrow keys move straight between the two
    // choices.
    optDuplicate_->setFocus();
}

}  // namespace vexlo::gui
