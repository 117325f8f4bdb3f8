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

// Gives a node a new text (renaming in place).
class RenameEntry : public QUndoCommand {
public:
    RenameEntry(const QString& name, DocumentContext& context, MenuNode& node, std::string text,
                SelectNode select);

    void redo() override;
    void undo() override;

private:
    void show(const std::string& text, const std::string& title, const std::string& menu);

    DocumentContext& context_;
    MenuNode* node_;
    std::string text_;
    SelectNode select_;
    RenameResult result_;
    std::string newText_;
    std::string newTitle_;
    std::string newMenu_;
    bool done_ = false;
};

// Sorts one menu or all of them.
class SortEntries : public QUndoCommand {
public:
    using Sorter = std::function<SortResult()>;
    SortEntries(const QString& name, DocumentContext& context, Sorter sort, SelectNode select,
                MenuNode* selected);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    Sorter sort_;
    SelectNode select_;
    MenuNode* selected_;
    std::vector<std::pair<MenuNode*, std::vector<MenuNode*>>> before_;
    std::vector<std::pair<MenuNode*, std::vector<MenuNode*>>> after_;
    bool done_ = false;
};

// A change of an item that touches its record and its node together (a command chosen from a
// file or folder, with its automatic title and image): undo puts both back as they were.
class ChangeItem : public QUndoCommand {
public:
    using Change = std::function<void()>;
    ChangeItem(const QString& name, MenuDocument& document, MenuNode& item, Change change,
               SelectNode select);

    void redo() override;
    void undo() override;

private:
    struct State {
        std::string text;
        std::string image;
        MenuItemRecord record;
    };
    State take() const;
    void put(const State& state);

    MenuDocument& document_;
    MenuNode* item_;
    Change change_;
    SelectNode select_;
    State before_;
    State after_;
    bool done_ = false;
};

// Moves an entry, or a submenu's contents, into another menu.
class MoveIntoMenu : public QUndoCommand {
public:
    MoveIntoMenu(const QString& name, DocumentContext& context, MenuNode& selected,
                 MenuNode& destination, bool contentsOnly, SelectNode select);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    MenuNode* selected_;
    MenuNode* destination_;
    bool contentsOnly_;
    SelectNode select_;
    MoveToResult result_;
    bool done_ = false;
};

}  // namespace vexlo::gui
