#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;
class QTabWidget;
class QWidget;

namespace vexlo::gui {

// Texts by string number.
using TextSource = std::function<std::string(int)>;

// The string number a window, control, menu or action takes its caption from; 0 for none.
void SetStringNumber(QObject* control, int number);
int StringNumberOf(const QObject* control);
// The string numbers of a tab widget's tabs, in tab order (its own number names it).
void SetTabStringNumbers(QTabWidget* tabs, const std::vector<int>& numbers);
// The label whose caption names a text field or combo box for assistive technology.
void SetNamedBy(QWidget* field, QWidget* label);

// A caption without its mnemonic marks ("&&" stays one "&").
QString WithoutMnemonic(QString caption);

// Translates a window from the numbers its parts carry: its title, the captions of labels,
// buttons, group boxes, tabs, menus and actions (a toolbar button's tooltip follows its
// action). A number neither the language file nor the table holds gives an empty caption.
// Text fields and combo boxes are never touched, nor are parts without a number. The
// accessible names follow the captions. Any window calls it once it is built and again after
// a language change.
void ApplyLanguage(QWidget& window, const TextSource& text);

// The background that labels, check boxes, option buttons and text fields take when a window is
// translated (ShowBkColor with BackgroundColor), for every window from now on; nothing leaves
// them as the style draws them.
void SetControlBackground(std::optional<QColor> colour);

// Right to left for the whole application: every window, message box and file dialog.
void ApplyLanguageDirection(bool rightToLeft);

// Translates every open window and sends each one a language-change event, so that the texts
// a window sets in code (list entries, titles built from parts) are fetched again.
void RelabelAllWindows(const TextSource& text);

}  // namespace vexlo::gui
