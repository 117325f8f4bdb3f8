/*
 * Turns a FontChoice from the settings into a QFont and back, and sets that font on controls.
 * FontOf starts from the application font and overrides only what the choice names; ChoiceOf reads
 * a font chosen in a dialog back into the four fields.
 */
#include "gui/ui/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace vexlo::gui {

QFont FontOf(const FontChoice& choice, bool configuredSizeAndStyle, int size) {
    const QString family = QString::fromStdString(choice.name);
    QFont font = QApplication::font();
    // The list of families is long: asked only for a family other than the default.
    if (!family.isEmpty() && family.compare(font.family(), Qt::CaseInsensitive) != 0 &&
        QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        font.setFamily(family);
    }
    // Zero or negative points keep the application font's size. When the configured style is not
    // used, every style bit is cleared, so the text is plain.
    const long points = configuredSizeAndStyle ? choice.size : size;
    if (points > 0) {
        font.setPointSize(static_cast<int>(points));
    }
    const long style = configuredSizeAndStyle ? choice.style : 0;
    font.setBold((style & kFontBold) != 0);
    font.setItalic((style & kFontItalic) != 0);
    font.setStrikeOut((style & kFontStrikeout) != 0);
    font.setUnderline((style & kFontUnderline) != 0);
    return font;
}

void ApplyFont(QWidget* control, const FontChoice& choice, bool configuredSizeAndStyle, int size) {
    if (control == nullptr) {
        return;
    }
    // Setting the font a control already shows would lay it and its children out anew.
    const QFont font = FontOf(choice, configuredSizeAndStyle, size);
    if (control->font() != font) {
        control->setFont(font);
    }
}

FontChoice ChoiceOf(const QFont& font, long script) {
    FontChoice choice;
    choice.name = font.family().toStdString();
    choice.script = script;
    // pointSize is -1 for a font sized in pixels, so such a font is stored as 10 points.
    choice.size = font.pointSize() > 0 ? font.pointSize() : 10;
    choice.style = (font.bold() ? kFontBold : 0) | (font.italic() ? kFontItalic : 0) |
                   (font.strikeOut() ? kFontStrikeout : 0) |
                   (font.underline() ? kFontUnderline : 0);
    return choice;
}

}  // namespace vexlo::gui
