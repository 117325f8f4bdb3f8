/*
 * Turns a dragged tree node into MIME data that carries its key, tagged with the process id and
 * the document's address, so a drop can be matched back only to the same document in the same
 * process. Also filters a drop's URLs down to local file paths.
 */
#include "gui/editor/TreeDragData.h"

#include <QCoreApplication>
#include <QUrl>

namespace vexlo::gui {

QString DocumentOrigin(const MenuDocument& document) {
    // Two windows in one process differ by document address, and two instances differ by process
    // id.
    return QStringLiteral("%1:%2")
        .arg(QCoreApplication::applicationPid())
        .arg(reinterpret_cast<quintptr>(&document));
}

QMimeData* NodeDragData(const MenuDocument& document, const MenuNode& node) {
    auto* data = new QMimeData;
    const QString payload =
        DocumentOrigin(document) + QLatin1Char('\n') + QString::fromStdString(node.key);
    data->setData(QLatin1String(kNodeDragFormat), payload.toUtf8());
    return data;
}

MenuNode* DraggedNode(const QMimeData* data, MenuDocument& document) {
    if (data == nullptr || !data->hasFormat(QLatin1String(kNodeDragFormat))) {
        return nullptr;
    }
    const QString payload = QString::fromUtf8(data->data(QLatin1String(kNodeDragFormat)));
    const qsizetype lineEnd = payload.indexOf(QLatin1Char('\n'));
    // The first line is the origin; anything else, or a payload with no line break, is not one of
    // this document's nodes.
    if (lineEnd < 0 || payload.left(lineEnd) != DocumentOrigin(document)) {
        return nullptr;
    }
    return document.findNode(payload.mid(lineEnd + 1).toStdString());
}

QStringList DroppedLocalFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            // A single non-local URL rejects the whole drop, not just that entry.
            return {};
        }
        files.append(url.toLocalFile());
    }
    return files;
}

}  // namespace vexlo::gui
