#pragma once

#include <QMimeData>
#include <QString>
#include <optional>
#include <string>

#include "core/config/ProgramMode.h"
#include "core/menu/MenuDocument.h"

namespace vexlo::gui {

// The private clipboard format of copied and cut entries.
inline constexpr char kEntriesClipFormat[] = "application/x-vexlo-menu-entries";

// What the private format says besides the entries' text.
struct EntriesClip {
    bool sameDocument = false;                  // this process and this document
    ProgramMode mode = ProgramMode::StartMenu;  // the mode the text is written in
    QString cutToken;  // a cut: names the cut, so that only its own paste moves the node
    std::string cutKey;
    std::string text;  // the entries as the mode's INI text
};

// Clipboard data of entries: the INI text as plain text, and the private format that also names
// the process, the document, the mode and, for a cut, the cut and its node's key.
QMimeData* EntriesClipData(const MenuDocument& document, ProgramMode mode, const std::string& text,
                           const QString& cutToken = {}, const std::string& cutKey = {});
// The private format of clipboard data; nothing when it has none or it cannot be read.
std::optional<EntriesClip> ReadEntriesClip(const QMimeData* data, const MenuDocument& document);

}  // namespace vexlo::gui
