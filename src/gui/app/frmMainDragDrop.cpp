// The main window's drag and drop in the menu tree: a node dragged to another place, files and
// folders dropped from the desktop as new commands. Each drop is one undoable step.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QTimer>
#include <QTreeView>

#include "core/editor/TreeDrop.h"
#include "core/i18n/StringIds.h"
#include "gui/app/frmMain.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/editor/TreeDragData.h"
#include "gui/editor/commands/DropFiles.h"
#include "gui/editor/commands/MoveEntry.h"

namespace vexlo::gui {

void frmMain::setUpTreeDragDrop() {
    treeView_->setDragEnabled(true);
    treeView_->setAcceptDrops(true);
    treeView_->setDragDropMode(QAbstractItemView::DragDrop);
    // The mark is on the target itself: a drop goes before it or into an empty submenu.
    treeView_->setDragDropOverwriteMode(true);
    treeView_->setDropIndicatorShown(true);
    treeView_->setDefaultDropAction(Qt::MoveAction);
    model_->dropsAllowed = [this] { return treeView_->property("editingEnabled").toBool(); };
    auto* timer = findChild<QTimer*>(QStringLiteral("Timer1"));
    connect(timer, &QTimer::timeout, this, [this] {
        MenuNode* target = document_.findNode(dropTargetKey_);
        if (target != nullptr && target->isSubmenu()) {
            treeView_->expand(model_->indexOf(*target));
        }
    });
}

bool frmMain::handleTreeDrag(QEvent* event) {
    auto* timer = findChild<QTimer*>(QStringLiteral("Timer1"));
    switch (event->type()) {
        case QEvent::DragMove: {
            const auto* move = static_cast<QDragMoveEvent*>(event);
            const MenuNode* target = model_->nodeAt(treeView_->indexAt(move->position().toPoint()));
            if (target == nullptr) {
                timer->stop();
                dropTargetKey_.clear();
                return false;
            }
            dropTargetKey_ = target->key;
            // Resting on a collapsed submenu opens it; over other nodes a running timer goes on.
            if (target->isSubmenu() && !treeView_->isExpanded(model_->indexOf(*target)) &&
                !timer->isActive()) {
                timer->start();
            }
            return false;
        }
        case QEvent::DragLeave:
            timer->stop();
            dropTargetKey_.clear();
            return false;
        case QEvent::Drop: {
            timer->stop();
            dropTargetKey_.clear();
            auto* drop = static_cast<QDropEvent*>(event);
            const MenuNode* target = model_->nodeAt(treeView_->indexAt(drop->position().toPoint()));
            const MenuNode* source = DraggedNode(drop->mimeData(), document_);
            const QStringList files =
                source == nullptr ? DroppedLocalFiles(drop->mimeData()) : QStringList();
            if (target != nullptr && (source != nullptr || !files.isEmpty())) {
                // After the drag has ended: the drop may ask questions, and the source (a file
                // manager) must not wait for them.
                const std::string targetKey = target->key;
                const std::string sourceKey = source == nullptr ? std::string() : source->key;
                const bool control = drop->modifiers().testFlag(Qt::ControlModifier);
                QTimer::singleShot(0, this,
                                   [=, this] { dropOnTree(targetKey, sourceKey, files, control); });
            }
            // The view clears its drag state; the model refuses the drop, so the source is
            // told that nothing happened and removes nothing.
            return false;
        }
        default:
            return false;
    }
}

void frmMain::dropOnTree(const std::string& targetKey, const std::string& sourceKey,
                         const QStringList& files, bool control) {
    MenuNode* target = document_.findNode(targetKey);
    if (target == nullptr || !treeView_->property("editingEnabled").toBool()) {
        return;
    }
    if (!sourceKey.empty()) {
        MenuNode* source = document_.findNode(sourceKey);
        if (source == nullptr) {
            return;
        }
        MovePlan plan = PlanNodeDrop(context(), *target, *source);
        if (plan.beep) {
            beep();
        }
        if (plan.node != nullptr) {
            undoStack_.push(
                new MoveEntry(stepName(str::kDragAndDrop), context(), plan, *treeFocus_));
        }
        return;
    }
    std::vector<DroppedFile> dropped;
    for (const QString& file : files) {
        const std::string path = platform_.paths().toTcPath(file.toStdString());
        if (path.empty()) {
            beep();  // on no drive Total Commander knows
            continue;
        }
        dropped.push_back({path, QFileInfo(file).isDir()});
    }
    FileDropPlan plan = PlanFileDrop(context(), *target, dropped, control);
    if (!plan.empty()) {
        undoStack_.push(new DropFiles(stepName(str::kAddDroppedFiles), context(), std::move(plan),
                                      *treeFocus_));
    }
}

}  // namespace vexlo::gui
