#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <optional>
#include <string>

#include "core/config/Session.h"
#include "core/icons/IconReference.h"

namespace vexlo::gui {

// The icon chooser: every icon of a program, library or icon file at 32 pixels, for the icon
// field. An icon that cannot be decoded shows a placeholder and keeps its number. Messages go
// through the platform's prompts.
class frmChooseIcon : public QDialog {
    Q_OBJECT

public:
    // `fieldText` is the icon field's text; its file's icons are listed at once.
    frmChooseIcon(Session& session, const std::string& fieldText, QWidget* parent = nullptr);

    // The icon field's new text after OK; nothing when the dialog was cancelled.
    const std::optional<std::string>& fieldText() const { return result_; }
    // The file listed (expanded, Total Commander's notation) and the icons it holds.
    const std::string& file() const { return file_; }
    int iconCount() const { return list_->count(); }

private:
    // Lists the icons of `file_`, the current one selected; returns how many there are.
    int fill();
    void change();
    void choose();
    QString text(int number) const;

    Session& session_;
    IconReference reference_;
    std::string file_;
    long current_ = 0;  // the position of the field's icon
    std::optional<std::string> result_;
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* change_;
};

}  // namespace vexlo::gui
