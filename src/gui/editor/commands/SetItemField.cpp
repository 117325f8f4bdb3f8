#include "gui/editor/commands/SetItemField.h"

#include "core/ini/AbsentMarker.h"

namespace vexlo::gui {

std::string MenuItemRecord::*SetItemField::FieldOf(ItemField field) {
    switch (field) {
        case ItemField::Cmd:
            return &MenuItemRecord::Cmd;
        case ItemField::Param:
            return &MenuItemRecord::Param;
        case ItemField::Path:
            return &MenuItemRecord::Path;
        case ItemField::Iconic:
            return &MenuItemRecord::Iconic;
        case ItemField::Menu:
            return &MenuItemRecord::Menu;
        case ItemField::Button:
            return &MenuItemRecord::Button;
    }
    return &MenuItemRecord::Cmd;
}

SetItemField::SetItemField(MenuDocument& document, std::size_t slot, ItemField field,
                           std::string value, const QString& name, EditView& view, long selection)
    : QUndoCommand(name),
      document_(document),
      slot_(slot),
      field_(field),
      before_(document.table()[slot].*FieldOf(field)),
      after_(std::move(value)),
      view_(view),
      selection_(selection) {}

void SetItemField::apply(const std::string& value) {
    document_.setField(slot_, FieldOf(field_), value);
    // The pane leaves a field alone whose text already shows the value.
    view_.showSlot(slot_);
}

bool SetItemField::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const SetItemField*>(other);
    if (next == nullptr || next->slot_ != slot_ || next->field_ != field_ ||
        next->selection_ != selection_) {
        return false;
    }
    after_ = next->after_;
    setText(next->text());  // a window state's step is named after the last state chosen
    // Back at the value it started from (a letter typed and deleted): no step, nothing to save.
    if (PresentOrEmpty(after_) == PresentOrEmpty(before_)) {
        document_.setField(slot_, FieldOf(field_), before_);
        setObsolete(true);
    }
    return true;
}

}  // namespace vexlo::gui
