// The main window's icons: the tree's picture set, the icon chooser of the icon field, and the
// toolbar's pictures from an icon library.
#include <QAction>
#include <QLineEdit>
#include <QTreeView>

#include "core/i18n/StringIds.h"
#include "core/icons/IconReference.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/PropertyPane.h"
#include "gui/ui/IconDecoder.h"
#include "gui/ui/TreePictures.h"
#include "gui/ui/frmChooseIcon.h"

namespace vexlo::gui {

namespace {

// The icon library's numbers of the main toolbar's pictures, by button position.
constexpr long kToolbarIconNumbers[] = {1, 2, 7, 8, 9, 34, 11, 13, 24, 35, 36};

}  // namespace

void frmMain::connectIconCommands() {
    connect(pane_, &PropertyPane::chooseIconClicked, this, &frmMain::chooseIcon);
    // Files' icons arrive after the tree is shown; the view asks for them again.
    connect(pictures_, &TreePictures::fileIconLoaded, treeView_->viewport(),
            qOverload<>(&QWidget::update));
    LoadToolbarIcons();
}

void frmMain::ClearfrmMainIcons() {
    pictures_->ClearfrmMainIcons();
    treeView_->setIconSize(QSize(pictures_->size(), pictures_->size()));
    treeView_->viewport()->update();
}

void frmMain::chooseIcon() {
    MenuNode* item = selectedItem();
    if (item == nullptr) {
        return;
    }
    QLineEdit* field = pane_->field(ItemField::Button);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    frmChooseIcon dialog(session_, field->text().toStdString(), this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    applyAlwaysOnTop();
    if (accepted && dialog.fieldText() && *dialog.fieldText() != field->text().toStdString()) {
        // A step of its own, never merged with typing in the field.
        undoStack_.beginMacro(stepName(str::kChangeIcon));
        editField(static_cast<int>(ItemField::Button), *dialog.fieldText());
        undoStack_.endMacro();
        showSlot(currentSlot_);
    }
    pane_->focusAtEnd(ItemField::Button);
}

void frmMain::LoadToolbarIcons() {
    if (session_.settings().isAbsent(Setting::ToolbarIcons)) {
        return;
    }
    const IconReference library = ParseIconReference(
        session_.settings().text(Setting::ToolbarIcons), session_.paths(), platform_);
    if (library.file.empty()) {
        return;  // the built-in pictures stay
    }
    const std::string host = platform_.paths().toHostPath(library.file);
    std::size_t position = 0;
    for (QAction* action : toolbar_->actions()) {
        if (action == modeBoxAction_ || action->isSeparator()) {
            continue;
        }
        if (position >= std::size(kToolbarIconNumbers)) {
            break;
        }
        const std::vector<QImage> images =
            LoadIconImages(platform_.files(), host, kToolbarIconNumbers[position++]);
        // The menu entry shows the picture too; its button follows it.
        QAction* entry = menuEntryOf(*action);
        if (!images.empty()) {
            (entry != nullptr ? entry : action)->setIcon(IconOfImages(images));
        }
    }
}

}  // namespace vexlo::gui
