/*
 * Wraps the tree's structural edits as undo-stack steps: adding, deleting, moving, renaming,
 * sorting, changing an item and moving into another menu. Each command runs the real edit only on
 * its first redo, through a supplied function or a core routine, and keeps what it returns. A
 * refused or empty edit marks the command obsolete so the stack drops it. Later redos and undos
 * replay from the stored result instead of editing again, and put back the same node objects, so
 * the MenuNode pointers kept in results stay valid through the history. After each step the select
 * callback chooses the node the window shows.
 */
#include "gui/editor/StructureCommands.h"

namespace vexlo::gui {

namespace {

// A refusal the user hears.
void Beep(DocumentContext& context) {
    // Sounded only on a first redo, when the result asks for it; replays from the undo stack stay
    // silent.
    context.session.platform().prompts().beep();
}

}  // namespace

AddEntry::AddEntry(const QString& name, DocumentContext& context, Adder add, SelectNode select)
    : QUndoCommand(name), context_(context), add_(std::move(add)), select_(std::move(select)) {}

void AddEntry::redo() {
    MenuDocument& document = context_.document;
    // node_ is null only before the first redo: the adder runs once, and its node, slot, key and
    // position are kept so every later redo restores that same node.
    if (node_ == nullptr) {
        const AddResult result = add_();
        if (result.node == nullptr) {
            setObsolete(true);  // refused: nothing to undo
            return;
        }
        node_ = result.node;
        slot_ = result.slot;
        key_ = node_->key;
        // The position is read after the add, so a redo puts the node back at the index it was
        // created at.
        at_ = {node_->parent, node_->index()};
    } else {
        // taken_ holds the node the last undo removed. Putting it back and giving its slot the old
        // key again reverses both halves of undo.
        document.putNode(*at_.parent, at_.index, std::move(taken_));
        document.table().setNodeKey(slot_, key_);
        document.SetDocumentChanged(true);
    }
    select_(node_);
}

void AddEntry::undo() {
    MenuDocument& document = context_.document;
    // The parent is read before the node leaves the tree so that the selection can move to it.
    MenuNode* parent = node_->parent;
    taken_ = document.takeNode(*node_);
    document.table().setNodeKey(slot_, "");
    select_(parent);
}

DeleteEntry::DeleteEntry(const QString& name, DocumentContext& context, MenuNode& node,
                         SelectNode select)
    : QUndoCommand(name), context_(context), target_(&node), select_(std::move(select)) {}

void DeleteEntry::redo() {
    MenuDocument& document = context_.document;
    if (!done_) {
        done_ = true;
        // DeleteNode runs once; result_ keeps each removed subtree with the place it came from,
        // and the record keys it emptied.
        result_ = DeleteNode(context_, *target_);
        if (result_.beep) {
            Beep(context_);
        }
        if (!result_.changed()) {
            setObsolete(true);  // the user kept it
            select_(result_.select);
            return;
        }
        for (const auto& removed : result_.removed) {
            // Raw pointers are kept because ownership of each removed node passes between the tree
            // and result_.removed on every undo and redo.
            nodes_.push_back(removed.node.get());
        }
    } else {
        // Takes the nodes out again in the order the first delete removed them, returning
        // ownership to their result_ entries.
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            result_.removed[i].node = document.takeNode(*nodes_[i]);
        }
        for (const auto& [slot, key] : result_.emptiedKeys) {
            document.table().setNodeKey(slot, "");
        }
        document.SetDocumentChanged(true);
    }
    select_(result_.select);
}

void DeleteEntry::undo() {
    MenuDocument& document = context_.document;
    MenuNode* first = nullptr;
    // Reinserted last-removed first, so each recorded index matches the siblings as they were at
    // its removal: with A removed at index 1 and then B at index 1, B goes back to 1 and then A to
    // 1, giving A, B again.
    for (auto it = result_.removed.rbegin(); it != result_.removed.rend(); ++it) {
        // After the loop first is the node removed first, which the selection shows.
        first = &document.putNode(*it->from.parent, it->from.index, std::move(it->node));
    }
    for (const auto& [slot, key] : result_.emptiedKeys) {
        document.table().setNodeKey(slot, key);
    }
    select_(first);
}

MoveEntry::MoveEntry(const QString& name, DocumentContext& context, Mover move, SelectNode select)
    : QUndoCommand(name), context_(context), move_(std::move(move)), select_(std::move(select)) {}

void MoveEntry::redo() {
    if (!done_) {
        done_ = true;
        // A null node in the result means the move was refused or had nowhere to go.
        result_ = move_();
        if (result_.beep) {
            Beep(context_);
        }
        if (result_.node == nullptr) {
            setObsolete(true);
            return;
        }
    } else {
        // Replays the move to the recorded target instead of running the mover again.
        MoveNode(context_, *result_.node, *result_.to.parent, result_.to.index);
    }
    select_(result_.node);
}

void MoveEntry::undo() {
    MoveNode(context_, *result_.node, *result_.from.parent, result_.from.index);
    select_(result_.node);
}

RenameEntry::RenameEntry(const QString& name, DocumentContext& context, MenuNode& node,
                         std::string text, SelectNode select)
    : QUndoCommand(name),
      context_(context),
      node_(&node),
      text_(std::move(text)),
      select_(std::move(select)) {}

// Sets the node's text and, when the node has a record, its Title and Menu; then marks the
// document changed and selects the node.
void RenameEntry::show(const std::string& text, const std::string& title, const std::string& menu) {
    MenuDocument& document = context_.document;
    node_->text = text;
    if (document.hasRecord(*node_)) {
        document.recordOf(*node_).Title = title;
        document.recordOf(*node_).Menu = menu;
    }
    document.nodeChanged(*node_);
    document.SetDocumentChanged(true);
    select_(node_);
}

void RenameEntry::redo() {
    if (!done_) {
        done_ = true;
        result_ = RenameNode(context_, *node_, text_);
        if (result_.beep) {
            Beep(context_);
        }
        if (!result_.renamed) {
            setObsolete(true);
            return;
        }
        // The values are read back from the node and record after RenameNode, not taken from
        // text_, so redo repeats exactly what was stored.
        newText_ = node_->text;
        if (context_.document.hasRecord(*node_)) {
            newTitle_ = context_.document.recordOf(*node_).Title;
            newMenu_ = context_.document.recordOf(*node_).Menu;
        }
        context_.document.nodeChanged(*node_);
        select_(node_);
        return;
    }
    show(newText_, newTitle_, newMenu_);
}

void RenameEntry::undo() {
    show(result_.oldText, result_.oldTitle, result_.oldMenu);
}

SortEntries::SortEntries(const QString& name, DocumentContext& context, Sorter sort,
                         SelectNode select, MenuNode* selected)
    : QUndoCommand(name),
      context_(context),
      sort_(std::move(sort)),
      select_(std::move(select)),
      selected_(selected) {}

void SortEntries::redo() {
    if (!done_) {
        done_ = true;
        // sort_ returns the earlier child order of every menu it reordered; an empty list means
        // nothing moved.
        before_ = sort_().previousOrders;
        if (before_.empty()) {
            setObsolete(true);
            select_(selected_);
            return;
        }
        // after_ records each sorted menu's new order now, so redo can reorder without sorting
        // again.
        for (const auto& [parent, order] : before_) {
            std::vector<MenuNode*> now;
            for (const auto& child : parent->children) {
                now.push_back(child.get());
            }
            after_.emplace_back(parent, std::move(now));
        }
    } else {
        for (const auto& [parent, order] : after_) {
            ReorderChildren(context_.document, *parent, order);
        }
        context_.document.SetDocumentChanged(true);
    }
    select_(selected_);
}

void SortEntries::undo() {
    // Orders are put back in reverse so the menu reordered first ends in its original order.
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) {
        ReorderChildren(context_.document, *it->first, it->second);
    }
    select_(selected_);
}

ChangeItem::ChangeItem(const QString& name, MenuDocument& document, MenuNode& item, Change change,
                       SelectNode select)
    : QUndoCommand(name),
      document_(document),
      item_(&item),
      change_(std::move(change)),
      select_(std::move(select)) {}

// Copies the node's text and image and the whole record.
ChangeItem::State ChangeItem::take() const {
    return {item_->text, item_->image, document_.recordOf(*item_)};
}

void ChangeItem::put(const State& state) {
    item_->text = state.text;
    item_->image = state.image;
    document_.recordOf(*item_) = state.record;
    document_.nodeChanged(*item_);
    document_.SetDocumentChanged(true);
    select_(item_);
}

void ChangeItem::redo() {
    if (!done_) {
        done_ = true;
        // The snapshots bracket change_, so whatever it does to the node's text, image or record
        // is replayed by put; other effects of change_ are not.
        before_ = take();
        change_();
        after_ = take();
        select_(item_);
        return;
    }
    put(after_);
}

void ChangeItem::undo() {
    put(before_);
}

MoveIntoMenu::MoveIntoMenu(const QString& name, DocumentContext& context, MenuNode& selected,
                           MenuNode& destination, bool contentsOnly, SelectNode select)
    : QUndoCommand(name),
      context_(context),
      selected_(&selected),
      destination_(&destination),
      contentsOnly_(contentsOnly),
      select_(std::move(select)) {}

void MoveIntoMenu::redo() {
    if (!done_) {
        done_ = true;
        // A move of a submenu's contents can give several moves, one result per node.
        result_ = MoveTo(context_, *selected_, *destination_, contentsOnly_);
        if (result_.refused || result_.moves.empty()) {
            setObsolete(true);
            select_(selected_);
            return;
        }
    } else {
        for (const MoveResult& move : result_.moves) {
            MoveNode(context_, *move.node, *move.to.parent, move.to.index);
        }
    }
    select_(result_.select);
}

void MoveIntoMenu::undo() {
    // Undone in reverse, as for deletion, so each from index refers to the siblings as they stood
    // when that node moved.
    for (auto it = result_.moves.rbegin(); it != result_.moves.rend(); ++it) {
        MoveNode(context_, *it->node, *it->from.parent, it->from.index);
    }
    select_(selected_);
}

}  // namespace vexlo::gui
