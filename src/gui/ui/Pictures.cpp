#include "gui/ui/Pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>
#include <string_view>

// The resources live in a static library, so nothing pulls them in unless they are registered by
// hand; Q_INIT_RESOURCE has to stand outside every namespace.
static void InitPictureResources() {
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(pictures);
        done = true;
    }
}

namespace vexlo::gui {

namespace {

struct PictureFile {
    std::string_view key;
    const char* file;  // name in :/pictures without ".svg"
};

constexpr PictureFile kNodePictures[] = {
    {"i1", "root-menu"}, {"i2", "submenu-closed"},   {"i3", "submenu-open"},
    {"i4", "separator"}, {"i5", "internal-command"}, {"i6", "program"},
    {"i7", "folder"},    {"i8", "broken-link"},
};

constexpr PictureFile kToolbarPictures[] = {
    {"a", "open"},
    {"b", "save"},
    {"c", "add-menu"},
    {"d", "add-submenu"},
    {"e", "add-separator"},
    {"f", "add-command"},
    {"g", "delete"},
    {"h", "rename"},
    {"i", "options"},
    {"sr", "save-restart"},
    {"mode1", "mode-start-menu"},
    {"mode2", "mode-directory-menu"},
    {"mode3", "mode-extended-commands"},
    {"help", "help"},
    {"about", "about"},
    {"browse-file", "browse-file"},
    {"browse-folder", "browse-folder"},
    {"browse-command", "browse-command"},
    {"browse-icon", "browse-icon"},
    {"placeholders", "placeholders"},
};

constexpr PictureFile kCommandListPictures[] = {
    {"checked", "command-checked"},
    {"unchecked", "command-unchecked"},
    {"comment", "command-comment"},
};

constexpr int kSizes[] = {16, 20, 24, 32, 48, 64};

// Keyed by file name, so a picture shared by both sets is rendered once. Held on the heap and
// dropped with the application: pixmaps must not outlive it.
std::map<std::string, QIcon>* gCache = nullptr;

void DropCache() {
    delete gCache;
    gCache = nullptr;
}

QIcon Render(const char* file) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(file)));
    if (!renderer.isValid()) {
        return {};
    }
    QIcon icon;
    for (int size : kSizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

template <std::size_t N>
QIcon Picture(const PictureFile (&table)[N], const std::string& key) {
    for (const PictureFile& entry : table) {
        if (entry.key != key) {
            continue;
        }
        if (gCache == nullptr) {
            InitPictureResources();
            gCache = new std::map<std::string, QIcon>;
            qAddPostRoutine(DropCache);
        }
        auto found = gCache->find(entry.file);
        if (found == gCache->end()) {
            found = gCache->emplace(entry.file, Render(entry.file)).first;
        }
        return found->second;
    }
    return {};
}

}  // namespace

QIcon NodePicture(const std::string& key) {
    QIcon picture = Picture(kNodePictures, key);
    // A file's own icon key ("k" and the file's kind) shows the picture of a program or file
    // until the window can show that file's icon.
    if (picture.isNull() && key.starts_with('k')) {
        picture = Picture(kNodePictures, "i6");
    }
    return picture;
}

QIcon ToolbarPicture(const std::string& key) {
    return Picture(kToolbarPictures, key);
}

QIcon CommandListPicture(const std::string& key) {
    return Picture(kCommandListPictures, key);
}

}  // namespace vexlo::gui
