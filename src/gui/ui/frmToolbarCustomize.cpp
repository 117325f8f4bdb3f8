/*
 * Builds a row of checkable tool buttons, one per ToolbarToggle. buttons_ holds each button at the
 * same index as its toggle in toggles_, and hiddenList and toggle both rely on that pairing. Each
 * click emits hiddenListChanged with the list as it stands after the click. OK accepts and Cancel
 * rejects, with no other action. The dialog filters key presses on its toggles so that Left and
 * Right move focus between neighbours, mirrored in a right-to-left layout.
 */
#include "gui/ui/frmToolbarCustomize.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"

namespace vexlo::gui {

frmToolbarCustomize::frmToolbarCustomize(std::vector<ToolbarToggle> toggles, QSize pictureSize,
                                         const TextSource& text, QWidget* parent)
    : QDialog(parent), toggles_(std::move(toggles)) {
    setObjectName(QStringLiteral("frmToolbarCustomize"));
    setModal(true);
    SetStringNumber(this, str::kCustomizeToolbar);

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("tlbToggles"));
    row->setAccessibleName(QStringLiteral("Toolbar buttons"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    for (const ToolbarToggle& toggle : toggles_) {
        const ToolbarButton& shape = toggle.button;
        auto* button = new QToolButton(row);
        button->setObjectName(
            QStringLiteral("tglToolbar_%1").arg(QString::fromStdString(shape.key)));
        button->setCheckable(true);
        button->setChecked(toggle.shown);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(pictureSize);
        QString caption;
        // A separator's caption inserts the key, minus its first character, into the separator
        // text.
        if (shape.style == ToolbarButtonStyle::Separator) {
            caption = QString::fromStdString(
                InsertText(text(str::kToolbarSeparator), shape.key.substr(1)));
        } else {
            // A hidden button's picture is greyed, so that the raised toggles stand out.
            QIcon picture;
            // For each size the picture offers, the checked (On) state uses the normal pixmap and
            // the unchecked (Off) state the disabled, greyed one. A picture with no sizes yields a
            // null icon, so the original picture is used as it is.
            for (const QSize size : toggle.picture.availableSizes()) {
                picture.addPixmap(toggle.picture.pixmap(size), QIcon::Normal, QIcon::On);
                picture.addPixmap(toggle.picture.pixmap(size, QIcon::Disabled), QIcon::Normal,
                                  QIcon::Off);
            }
            button->setIcon(picture.isNull() ? toggle.picture : picture);
            caption = WithoutMnemonic(QString::fromStdString(text(shape.caption)));
        }
        button->setToolTip(caption);
        button->setAccessibleName(caption);
        // The dialog watches each toggle's key presses; see eventFilter.
        button->installEventFilter(this);
        // clicked is emitted after the checked state changes, so hiddenList already reads the new
        // state.
        connect(button, &QToolButton::clicked, this,
                [this] { emit hiddenListChanged(QString::fromStdString(hiddenList())); });
        rowLayout->addWidget(button);
        buttons_.push_back(button);
    }
    rowLayout->addStretch();

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    SetStringNumber(ok, str::kOK);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    SetStringNumber(cancel, str::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Language is applied once every widget and string number is in place.
    ApplyLanguage(*this, text);
    if (!buttons_.empty()) {
        buttons_.front()->setFocus();
    }
}

// Pairs each button's shape with its hidden flag, where an unchecked toggle means hidden, index by
// index. HiddenButtonList then turns the pairs into the text.
std::string frmToolbarCustomize::hiddenList() const {
    std::vector<ToolbarButton> shapes;
    std::vector<bool> hidden;
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        shapes.push_back(toggles_[i].button);
        hidden.push_back(!buttons_[i]->isChecked());
    }
    return HiddenButtonList(shapes, hidden);
}

// A linear search by key that returns the first matching toggle.
QToolButton* frmToolbarCustomize::toggle(const std::string& key) const {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        if (toggles_[i].button.key == key) {
            return buttons_[i];
        }
    }
    return nullptr;
}

bool frmToolbarCustomize::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys go from toggle to toggle, as in a toolbar.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only key presses on the dialog's own toggles are handled here; other objects pass
        // through.
        const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
        if (at != buttons_.end() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            // Forward is Right in a left-to-right layout and Left in a right-to-left one. For
            // example, Left with RightToLeft gives false != true, which is true.
            const bool forward = (key == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
            if (forward && at + 1 != buttons_.end()) {
                (*(at + 1))->setFocus(Qt::TabFocusReason);
            } else if (!forward && at != buttons_.begin()) {
                (*(at - 1))->setFocus(Qt::BacktabFocusReason);
            }
            // The key is consumed even at either end of the row, where focus stays put, so the
            // button's default arrow handling never runs.
            return true;
        }
    }
    // Every other event goes to QDialog's handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace vexlo::gui
