#pragma once

#include <QUndoCommand>
#include <functional>
#include <string>

#include "core/menu/MenuDocument.h"
#include "gui/editor/PropertyPane.h"

namespace vexlo::gui {

// A change of one field of one record. Typing into a field makes one step: changes of the same
// field of the same record merge while the record stays selected.
class SetItemField : public QUndoCommand {
public:
    // `show` selects the record's node and shows the record again after each change;
    // `selection` numbers the selection the edit was made in.
    SetItemField(MenuDocument& document, std::size_t slot, ItemField field, std::string value,
                 const QString& name, std::function<void(std::size_t slot)> show, long selection);

    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

    // The record field a pane field edits.
    static std::string& FieldOf(MenuItemRecord& record, ItemField field);

private:
    void apply(const std::string& value);

    MenuDocument& document_;
    std::size_t slot_;
    ItemField field_;
    std::string before_;
    std::string after_;
    std::function<void(std::size_t)> show_;
    long selection_;
    bool first_ = true;
};

}  // namespace vexlo::gui
