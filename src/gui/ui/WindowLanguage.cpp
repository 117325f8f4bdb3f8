/*
 * Tags widgets and actions with string numbers held in dynamic properties, and later rewrites
 * their captions from a TextSource. ApplyLanguage sets the window's title and then handles every
 * descendant widget: labels, buttons, group boxes, menus, tab texts and the optional background
 * colour. Actions with a number follow, and a last pass copies each field's translated naming
 * caption into its accessible name. The order matters, because that last pass reads the captions
 * just set. RelabelAllWindows runs this on each parentless top-level window and then sends
 * language-change events.
 */
#include "gui/ui/WindowLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace vexlo::gui {

namespace {

// Dynamic property names under which each object keeps its numbers and its naming widget.
constexpr const char* kNumberProperty = "stringNumber";
constexpr const char* kTabNumbersProperty = "tabStringNumbers";
constexpr const char* kNamedByProperty = "namedBy";

// Shared by every ApplyLanguage call from the time it is set; empty leaves controls as they are.
std::optional<QColor> controlBackground;

// The controls that take the background: labels, check boxes, option buttons, text fields.
void ShowBackground(QWidget& widget) {
    // Both the Window and Base roles take the colour, covering label backgrounds and text-field
    // interiors; autofill makes the widget paint it.
    if (!controlBackground || !(qobject_cast<QLabel*>(&widget) != nullptr ||
                                qobject_cast<QCheckBox*>(&widget) != nullptr ||
                                qobject_cast<QRadioButton*>(&widget) != nullptr ||
                                qobject_cast<QLineEdit*>(&widget) != nullptr)) {
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, *controlBackground);
    palette.setColor(QPalette::Base, *controlBackground);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QString Caption(const TextSource& text, int number) {
    return QString::fromStdString(text(number));
}

void TranslateAction(QAction& action, const QString& caption) {
    // A menu entry's keys after a tab stay.
    const QString old = action.text();
    // "Open\tCtrl+O" translated to "&Öffnen" becomes "&Öffnen\tCtrl+O"; the icon text and tooltip
    // get the caption without mnemonic marks.
    const qsizetype tab = old.indexOf(QLatin1Char('\t'));
    action.setText(tab < 0 ? caption : caption + old.mid(tab));
    action.setIconText(WithoutMnemonic(caption));
    action.setToolTip(WithoutMnemonic(caption));
}

void TranslateWidget(QWidget& widget, const TextSource& text) {
    const int number = StringNumberOf(&widget);
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
        const QVariantList numbers = tabs->property(kTabNumbersProperty).toList();
        // Tabs beyond the list, and numbers beyond the tabs, are skipped; a number of 0 or less
        // leaves that tab's text.
        for (int i = 0; i < tabs->count() && i < numbers.size(); ++i) {
            if (numbers[i].toInt() > 0) {
                tabs->setTabText(i, Caption(text, numbers[i].toInt()));
            }
        }
        // The widget's own number only sets its accessible name, and the return keeps it out of
        // the caption cases below.
        if (number > 0) {
            tabs->setAccessibleName(WithoutMnemonic(Caption(text, number)));
        }
        return;
    }
    if (number <= 0) {
        return;
    }
    const QString caption = Caption(text, number);
    // A popped-up menu is a window too, so it is excluded here to get setTitle instead of a window
    // title.
    if (widget.isWindow() && qobject_cast<QMenu*>(&widget) == nullptr) {
        widget.setWindowTitle(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(&widget)) {
        menu->setTitle(caption);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        group->setTitle(caption);
    } else {
        return;  // text fields, combo boxes and the like keep what they hold
    }
    widget.setAccessibleName(WithoutMnemonic(caption));
}

}  // namespace

void SetStringNumber(QObject* control, int number) {
    control->setProperty(kNumberProperty, number);
}

int StringNumberOf(const QObject* control) {
    const QVariant number = control->property(kNumberProperty);
    // A missing property reads as 0, the same as no number.
    return number.isValid() ? number.toInt() : 0;
}

void SetTabStringNumbers(QTabWidget* tabs, const std::vector<int>& numbers) {
    QVariantList list;
    for (const int number : numbers) {
        list.push_back(number);
    }
    tabs->setProperty(kTabNumbersProperty, list);
}

void SetNamedBy(QWidget* field, QWidget* label) {
    // Stored as a QObject so that a button can name a field too; only a QLabel becomes the field's
    // buddy, which sends its mnemonic to the field.
    field->setProperty(kNamedByProperty, QVariant::fromValue(static_cast<QObject*>(label)));
    if (auto* buddy = qobject_cast<QLabel*>(label)) {
        buddy->setBuddy(field);
    }
}

QString WithoutMnemonic(QString caption) {
    // "&&" is parked as \x01 while lone marks are removed: "Save && &Exit" becomes "Save & Exit".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

void ApplyLanguage(QWidget& window, const TextSource& text) {
    // The window itself gets its title but not the background colour; only its descendants do.
    TranslateWidget(window, text);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        TranslateWidget(*widget, text);
        ShowBackground(*widget);
    }
    for (QAction* action : window.findChildren<QAction*>()) {
        // Separators and actions without a number keep their text.
        if (!action->isSeparator() && StringNumberOf(action) > 0) {
            TranslateAction(*action, Caption(text, StringNumberOf(action)));
        }
    }
    // Fields take their names from their labels, now translated.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QObject* namer = widget->property(kNamedByProperty).value<QObject*>();
        if (const auto* label = qobject_cast<const QLabel*>(namer)) {
            widget->setAccessibleName(WithoutMnemonic(label->text()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(namer)) {
            widget->setAccessibleName(WithoutMnemonic(button->text()));
        }
    }
}

void SetControlBackground(std::optional<QColor> colour) {
    controlBackground = std::move(colour);
}

void ApplyLanguageDirection(bool rightToLeft) {
    QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void RelabelAllWindows(const TextSource& text) {
    // Windows with an owner are translated with it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->parentWidget() == nullptr) {
            ApplyLanguage(*window, text);
        }
    }
    for (QWidget* window : windows) {
        // Every top-level window except menus gets the event, owned ones included; sendEvent
        // delivers it before returning.
        if (qobject_cast<QMenu*>(window) == nullptr) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(window, &change);
        }
    }
}

}  // namespace vexlo::gui
