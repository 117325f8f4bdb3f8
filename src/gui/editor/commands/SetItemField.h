#pragma once

#include <QUndoCommand>
#include <string>

#include "core/menu/MenuDocument.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// A change of one field of one record. Typing into a field makes one step: changes of the same
// field of the same record merge while the record stays selected, and a step that ends where
// it started is dropped.
class SetItemField : public QUndoCommand {
public:
    // `selection` numbers the selection the edit was made in.
    SetItemField(MenuDocument& document, std::size_t slot, ItemField field, std::string value,
                 const QString& name, EditView& view, long selection);

    void redo() override { apply(after_); }
    void undo() override { apply(before_); }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

    // The record field a pane field edits.
    static std::string MenuItemRecord::*FieldOf(ItemField field);

private:
    void apply(const std::string& value);

    MenuDocument& document_;
    std::size_t slot_;
    ItemField field_;
    std::string before_;
    std::string after_;
    EditView& view_;
    long selection_;
};

}  // namespace vexlo::gui
