#pragma once

#include <QDialog>
#include <QRadioButton>
#include <functional>
#include <string>

namespace vexlo::gui {

// Asks which mnemonic check to run: the duplicate mnemonics (chosen when it opens) or the
// entries without one.
class frmMnemonicsOption : public QDialog {
    Q_OBJECT

public:
    frmMnemonicsOption(const QString& caption, const std::function<std::string(int)>& texts,
                       QWidget* parent = nullptr);

    // Whether the duplicate mnemonics are asked for.
    bool duplicates() const { return optDuplicate_->isChecked(); }

private:
    QRadioButton* optDuplicate_;
    QRadioButton* optDoesNotContain_;
};

}  // namespace vexlo::gui
