#pragma once

#include <QUndoCommand>
#include <functional>
#include <memory>

#include "core/editor/StructureEditing.h"

namespace vexlo::gui {

// Selects a node in the window after a command ran (null: leave the selection).
using SelectNode = std::function<void(MenuNode*)>;

// Adds a menu, submenu, separator or command. Undoing takes the node out and empties its
// record's key (slots are never reused); redoing puts the same node back.
class AddEntry : public QUndoCommand {
public:
    using Adder = std::function<AddResult()>;
    AddEntry(const QString& name, DocumentContext& context, Adder add, SelectNode select);

    void redo() override;
    void undo() override;
    MenuNode* node() const { return node_; }

private:
    DocumentContext& context_;
    Adder add_;
    SelectNode select_;
    MenuNode* node_ = nullptr;
    std::size_t slot_ = 0;
    std::string key_;
    NodePosition at_;
    std::unique_ptr<MenuNode> taken_;
};

// Deletes a node with everything below it (after the question for a non-empty submenu).
class DeleteEntry : public QUndoCommand {
public:
    DeleteEntry(const QString& name, DocumentContext& context, MenuNode& node, SelectNode select);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    MenuNode* target_;
    SelectNode select_;
    DeleteResult result_;
    std::vector<MenuNode*> nodes_;  // the removed nodes, owned by the tree or by result_
    bool done_ = false;
};

// Moves a node up or down among its siblings or across menus.
class MoveEntry : public QUndoCommand {
public:
    using Mover = std::function<MoveResult()>;
    MoveEntry(const QString& name, DocumentContext& context, Mover move, SelectNode select);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    Mover move_;
    SelectNode select_;
    MoveResult result_;
    bool done_ = false;
};

}  // namespace vexlo::gui
