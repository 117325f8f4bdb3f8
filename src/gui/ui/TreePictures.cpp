#include "gui/ui/TreePictures.h"

#include <QMetaObject>

#include "core/icons/FileIconSource.h"
#include "core/icons/IconReference.h"
#include "core/text/CaseFold.h"
#include "gui/ui/IconDecoder.h"
#include "gui/ui/Pictures.h"
#include "platform/Platform.h"

namespace vexlo::gui {

namespace {

constexpr const char* kKindPicture = "i6";

QString SourceKey(const std::string& hostPath, long number) {
    return QString::fromStdString(hostPath) + QLatin1Char('\n') + QString::number(number);
}

}  // namespace

TreePictures::TreePictures(Session& session, QObject* parent) : QObject(parent), session_(session) {
    worker_.setMaxThreadCount(1);
    SetProgramDefaultIcons();
}

TreePictures::~TreePictures() {
    worker_.clear();
    worker_.waitForDone();
}

void TreePictures::ClearfrmMainIcons() {
    nodes_.clear();
    fileKeys_.clear();
    size_ = static_cast<int>(session_.settings().integer(Setting::IconsSize));
    if (session_.settings().integer(Setting::UseDefaultIcons) == 1) {
        SetProgramDefaultIcons();
    } else {
        SetProgramUserIcons();
    }
}

void TreePictures::SetProgramDefaultIcons() {
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "i" + std::to_string(n);
        nodes_[key] = NodePicture(key);
    }
}

void TreePictures::SetProgramUserIcons() {
    static constexpr Setting kIcons[] = {Setting::Icon1, Setting::Icon2, Setting::Icon3,
                                         Setting::Icon4, Setting::Icon5, Setting::Icon6,
                                         Setting::Icon7, Setting::Icon8};
    Platform& platform = session_.platform();
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "i" + std::to_string(n);
        nodes_[key] = NodePicture(key);
        const Setting setting = kIcons[n - 1];
        if (session_.settings().isAbsent(setting)) {
            continue;
        }
        // A picture file, or an icon of a program or library ("file,number").
        const IconReference reference =
            ParseIconReference(session_.settings().text(setting), session_.paths(), platform);
        if (reference.file.empty()) {
            continue;
        }
        const std::vector<QImage> images = LoadIconImages(
            platform.files(), platform.paths().toHostPath(reference.file), reference.number);
        // A file that cannot be read as a picture keeps the built-in one.
        if (!images.empty()) {
            nodes_[key] = IconOfImages(images);
        }
    }
}

QIcon TreePictures::picture(const std::string& key) const {
    if (const auto node = nodes_.find(key); node != nodes_.end()) {
        return node->second;
    }
    if (const auto file = fileKeys_.find(FoldCase(key)); file != fileKeys_.end()) {
        const QIcon icon = cache_.value(file->second);
        if (!icon.isNull()) {
            return icon;
        }
    }
    const auto kind = nodes_.find(kKindPicture);
    return kind != nodes_.end() ? kind->second : NodePicture(key);
}

bool TreePictures::hasImage(const std::string& key) {
    return nodes_.count(key) != 0 || fileKeys_.count(FoldCase(key)) != 0;
}

bool TreePictures::addFileIcon(const std::string& key, const std::string& path, int) {
    Platform& platform = session_.platform();
    const auto location = FileIconLocation(path, platform.registry(), platform.environment());
    if (!location) {
        return false;
    }
    const std::string host =
        platform.paths().toHostPath(session_.paths().ExpandPath(location->file));
    if (host.empty()) {
        return false;
    }
    const QString source = SourceKey(host, location->number);
    fileKeys_[FoldCase(key)] = source;
    if (cache_.contains(source) || pending_.contains(source)) {
        return true;
    }
    pending_.insert(source);
    const long number = location->number;
    worker_.start([this, host, number, source] {
        // The worker's own file access: nothing is shared with the window's platform.
        const std::unique_ptr<FileSystem> files = CreateHostFileSystem();
        std::vector<QImage> images = LoadIconImages(*files, host, number);
        QMetaObject::invokeMethod(
            this, [this, source, images = std::move(images)] { loaded(source, images); },
            Qt::QueuedConnection);
    });
    return true;
}

void TreePictures::loaded(const QString& source, const std::vector<QImage>& images) {
    pending_.remove(source);
    cache_.insert(source, IconOfImages(images));
    emit fileIconLoaded();
}

}  // namespace vexlo::gui
