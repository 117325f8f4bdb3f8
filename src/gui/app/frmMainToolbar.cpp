// The main toolbar: built from its layout text, buttons hidden by the user's list for the mode,
// and the Customize Toolbar dialog.
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/frmToolbarCustomize.h"

namespace vexlo::gui {

namespace {

// The menu entry each picture button of the main toolbar runs, by key.
const std::pair<const char*, const char*> kToolbarEntries[] = {
    {"a", "mnuFileOpen"},       {"b", "mnuFileSave"},         {"c", "mnuEditAddMenu"},
    {"d", "mnuEditAddSubMenu"}, {"e", "mnuEditAddseparator"}, {"f", "mnuEditAddCommand"},
    {"g", "mnuEditDelete"},     {"h", "mnuEditRename"},       {"i", "mnuViewOptions"},
};

const char* EntryOfButton(const std::string& key) {
    for (const auto& [button, entry] : kToolbarEntries) {
        if (key == button) {
            return entry;
        }
    }
    return nullptr;
}

// Runs `before` when a click on a toolbar button is about to run its command.
class BeforeClick : public QObject {
public:
    BeforeClick(std::function<void()> before, QObject* parent)
        : QObject(parent), before_(std::move(before)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QWidget*>(watched);
        if (button != nullptr && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && button->isEnabled() &&
                button->rect().contains(mouse->position().toPoint())) {
                before_();
            }
        }
        return false;
    }

private:
    std::function<void()> before_;
};

// The property of a toolbar action that names its menu entry.
constexpr const char* kMenuEntry = "menuEntry";

// The toolbar's own action for a menu entry: it runs the entry and follows its texts and
// state, but shows and hides on the toolbar alone (the entry's visibility is the menu's).
// Added to the toolbar here, so that its button's accessible name follows the entry too.
QAction* AddButtonFor(QAction& entry, QToolBar& toolbar) {
    auto* button = new QAction(&toolbar);
    button->setProperty(kMenuEntry, QVariant::fromValue(static_cast<QObject*>(&entry)));
    toolbar.addAction(button);
    const auto follow = [button, &entry, &toolbar] {
        button->setText(entry.text());
        button->setIconText(entry.iconText());
        button->setToolTip(entry.toolTip());
        button->setStatusTip(entry.statusTip());
        button->setEnabled(entry.isEnabled());
        button->setIcon(entry.icon());
        if (QWidget* widget = toolbar.widgetForAction(button)) {
            widget->setAccessibleName(button->iconText());
        }
    };
    follow();
    QObject::connect(&entry, &QAction::changed, button, follow);
    QObject::connect(button, &QAction::triggered, &entry, &QAction::trigger);
    return button;
}

}  // namespace

void frmMain::buildToolbar() {
    toolbarButtons_ = ParseToolbarLayout(kMainToolbarLayout, kMainToolbarCaptions,
                                         kMainToolbarPictures, kMainToolbarSparePictures);
    // The buttons take no focus: a key picked in the key box just before is taken first.
    auto* beforeClick = new BeforeClick([this] { takeShownShortcutKey(); }, toolbar_);
    for (const ToolbarButton& shape : toolbarButtons_) {
        const QString name = QStringLiteral("Toolbar1_%1").arg(QString::fromStdString(shape.key));
        QAction* action = nullptr;
        if (shape.style == ToolbarButtonStyle::Separator) {
            action = toolbar_->addSeparator();
            action->setObjectName(name);
        } else if (shape.style == ToolbarButtonStyle::Placeholder) {
            auto* space = new QWidget(toolbar_);
            space->setFixedWidth(shape.width);
            action = toolbar_->addWidget(space);
        } else if (const char* entry = EntryOfButton(shape.key)) {
            QAction* menuEntry = actions_->action(entry);
            menuEntry->setIcon(ToolbarPicture(shape.key));
            action = AddButtonFor(*menuEntry, *toolbar_);
            action->setObjectName(name + QStringLiteral("_action"));
            if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action))) {
                button->setObjectName(name);
                button->installEventFilter(beforeClick);
                if (shape.style == ToolbarButtonStyle::DropDown) {
                    button->setPopupMode(QToolButton::MenuButtonPopup);
                }
            }
        }
        toolbarActions_.push_back(action);
    }
    toolbarHidden_.assign(toolbarButtons_.size(), false);
}

void frmMain::ApplyToolbarCustomization(const std::string& list) {
    toolbarHidden_ = HiddenButtons(toolbarButtons_, HiddenButtonsInMode(list, mode_.mode));
    for (std::size_t i = 0; i < toolbarButtons_.size(); ++i) {
        QAction* action = toolbarActions_[i];
        if (action == nullptr) {
            continue;
        }
        action->setVisible(!toolbarHidden_[i]);
    }
}

QAction* frmMain::menuEntryOf(QAction& toolbarAction) {
    return qobject_cast<QAction*>(toolbarAction.property(kMenuEntry).value<QObject*>());
}

QToolButton* frmMain::toolbarButton(const std::string& key) const {
    for (std::size_t i = 0; i < toolbarButtons_.size(); ++i) {
        if (toolbarButtons_[i].key == key && toolbarActions_[i] != nullptr) {
            return qobject_cast<QToolButton*>(toolbar_->widgetForAction(toolbarActions_[i]));
        }
    }
    return nullptr;
}

std::unique_ptr<frmToolbarCustomize> frmMain::makeToolbarDialog() {
    std::vector<ToolbarToggle> toggles;
    for (std::size_t i = 0; i < toolbarButtons_.size(); ++i) {
        if (toolbarButtons_[i].key.empty()) {
            continue;  // a placeholder
        }
        const QAction* action = toolbarActions_[i];
        const bool picture = toolbarButtons_[i].style != ToolbarButtonStyle::Separator;
        toggles.push_back({toolbarButtons_[i],
                           picture && action != nullptr ? action->icon() : QIcon(),
                           !toolbarHidden_[i]});
    }
    auto dialog = std::make_unique<frmToolbarCustomize>(
        std::move(toggles), toolbar_->iconSize(), [this](int number) { return text(number); },
        this);
    connect(dialog.get(), &frmToolbarCustomize::hiddenListChanged, this,
            [this](const QString& list) { ApplyToolbarCustomization(list.toStdString()); });
    frmToolbarCustomize* shown = dialog.get();
    connect(shown, &QDialog::finished, this, [this, shown](int result) {
        if (result == QDialog::Accepted) {
            StoreHiddenButtons(session_, shown->hiddenList());
        }
        // Cancel takes back what the toggles showed.
        ApplyToolbarCustomization(StoredHiddenButtons(session_.settings()));
    });
    return dialog;
}

void frmMain::customizeToolbar() {
    // The dialog comes in front of an always-on-top window while it is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    {
        const std::unique_ptr<frmToolbarCustomize> dialog = makeToolbarDialog();
        dialog->exec();
    }
    applyAlwaysOnTop();
}

}  // namespace vexlo::gui
