#include "gui/editor/frmMnemonicsOption.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/i18n/StringIds.h"

namespace vexlo::gui {

frmMnemonicsOption::frmMnemonicsOption(const QString& caption,
                                       const std::function<std::string(int)>& texts,
                                       QWidget* parent)
    : QDialog(parent) {
    const auto text = [&texts](int number) { return QString::fromStdString(texts(number)); };
    setObjectName(QStringLiteral("frmMnemonicsOption"));
    setWindowTitle(caption);
    optDuplicate_ = new QRadioButton(text(str::kHighlightDuplicates), this);
    optDuplicate_->setObjectName(QStringLiteral("optDuplicate"));
    optDoesNotContain_ = new QRadioButton(text(str::kHighlightWithoutMnemonic), this);
    optDoesNotContain_->setObjectName(QStringLiteral("optDoesNotContain"));
    for (QRadioButton* option : {optDuplicate_, optDoesNotContain_}) {
        option->setAccessibleName(option->text().remove('&'));
    }
    optDuplicate_->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Ok)->setText(text(str::kOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(1009));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optDuplicate_);
    layout->addWidget(optDoesNotContain_);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    optDuplicate_->setFocus();
}

}  // namespace vexlo::gui
