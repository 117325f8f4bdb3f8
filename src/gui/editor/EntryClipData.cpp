/*
 * Packs copied or cut entries into clipboard data and reads them back. The private format is four
 * header lines (document origin, mode number, cut token, cut key) followed by the INI text, which
 * is also set as plain text. Reading rebuilds those fields and compares the origin with the given
 * document.
 */
#include "gui/editor/EntryClipData.h"

#include <QStringList>

#include "gui/editor/TreeDragData.h"

namespace vexlo::gui {

QMimeData* EntriesClipData(const MenuDocument& document, ProgramMode mode, const std::string& text,
                           const QString& cutToken, const std::string& cutKey) {
    auto* data = new QMimeData;
    const QString plain = QString::fromStdString(text);
    data->setText(plain);
    const QString header =
        QStringList{DocumentOrigin(document), QString::number(static_cast<int>(mode)), cutToken,
                    QString::fromStdString(cutKey)}
            .join(QLatin1Char('\n'));
    // The text comes after the header, so it may span lines; reading joins everything from the
    // fifth line on.
    data->setData(QLatin1String(kEntriesClipFormat), (header + QLatin1Char('\n') + plain).toUtf8());
    return data;
}

std::optional<EntriesClip> ReadEntriesClip(const QMimeData* data, const MenuDocument& document) {
    if (data == nullptr || !data->hasFormat(QLatin1String(kEntriesClipFormat))) {
        return std::nullopt;
    }
    const QString payload = QString::fromUtf8(data->data(QLatin1String(kEntriesClipFormat)));
    const QStringList lines = payload.split(QLatin1Char('\n'));
    bool number = false;
    const int mode = lines.value(1).toInt(&number);
    // Five lines are the minimum: four header lines and the text, which may be empty because a
    // trailing "\n" splits into one empty line. A mode outside 1 to 3 rejects the data.
    if (lines.size() < 5 || !number || mode < 1 || mode > 3) {
        return std::nullopt;
    }
    EntriesClip clip;
    clip.sameDocument = lines[0] == DocumentOrigin(document);
    clip.mode = static_cast<ProgramMode>(mode);
    clip.cutToken = lines[2];
    clip.cutKey = lines[3].toStdString();
    clip.text = lines.mid(4).join(QLatin1Char('\n')).toStdString();
    return clip;
}

}  // namespace vexlo::gui
