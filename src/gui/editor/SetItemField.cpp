#include "gui/editor/SetItemField.h"

#include "core/ini/AbsentMarker.h"

namespace vexlo::gui {

std::string& SetItemField::FieldOf(MenuItemRecord& record, ItemField field) {
    switch (field) {
        case ItemField::Cmd:
            return record.Cmd;
        case ItemField::Param:
            return record.Param;
        case ItemField::Path:
            return record.Path;
        case ItemField::Iconic:
            return record.Iconic;
        case ItemField::Menu:
            return record.Menu;
        case ItemField::Button:
            return record.Button;
    }
    return record.Cmd;
}

SetItemField::SetItemField(MenuDocument& document, std::size_t slot, ItemField field,
                           std::string value, const QString& name,
                           std::function<void(std::size_t)> show, long selection)
    : QUndoCommand(name),
      document_(document),
      slot_(slot),
      field_(field),
      before_(FieldOf(document.table().record(slot), field)),
      after_(std::move(value)),
      show_(std::move(show)),
      selection_(selection) {}

void SetItemField::apply(const std::string& value) {
    FieldOf(document_.table().record(slot_), field_) = value;
    if (show_) {
        show_(slot_);
    }
}

void SetItemField::redo() {
    // The first redo comes from the edit itself: the field already shows the text.
    if (first_) {
        first_ = false;
        FieldOf(document_.table().record(slot_), field_) = after_;
        return;
    }
    apply(after_);
}

void SetItemField::undo() {
    apply(before_);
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
        FieldOf(document_.table().record(slot_), field_) = before_;
        setObsolete(true);
    }
    return true;
}

}  // namespace vexlo::gui
