#pragma once

#include <QFont>
#include <QWidget>

#include "core/config/Options.h"

namespace vexlo::gui {

// The size ApplyFont gives a control that does not take the configured size and style.
inline constexpr int kPlainFontSize = 8;

// The font the settings name. With `configuredSizeAndStyle` its size is FontSize and its style
// the bits of FontStyle; otherwise `size` points and no style. A family the system lacks ("MS
// Sans Serif") falls back to the default UI family at that size; the settings keep the name.
QFont FontOf(const FontChoice& choice, bool configuredSizeAndStyle, int size = kPlainFontSize);

// Gives a control that font.
void ApplyFont(QWidget* control, const FontChoice& choice, bool configuredSizeAndStyle,
               int size = kPlainFontSize);

// A font chosen in a dialog as the four settings; the character set stays `script`.
FontChoice ChoiceOf(const QFont& font, long script);

}  // namespace vexlo::gui
