#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace vexlo::gui {

// The modal About box: program name, version, what the program is for, and the Qt version in
// use. Its title and button caption come from the text source (string numbers), so they follow
// the language.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(std::function<std::string(int)> texts, QWidget* parent = nullptr);

private:
    QLabel* addLabel(const char* name, const char* accessibleName, const QString& text);
};

}  // namespace vexlo::gui
