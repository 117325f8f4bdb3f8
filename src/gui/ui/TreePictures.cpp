/*
 * Supplies the tree's icons: eight node pictures keyed "i1".."i8", built in or loaded from the
 * settings, and per-file icons asked for through FileIconProvider. addFileIcon only records a
 * case-folded key and queues the request. locateAsked runs later from the event loop, is paused by
 * holdReading, and resolves requests to a host file and icon number in slices. Sources not yet
 * cached go to a one-thread pool, which reads the images and posts each result back, where loaded
 * caches it and emits fileIconLoaded. picture looks up node keys, then the file cache, then the
 * kind's picture.
 */
#include "gui/ui/TreePictures.h"

#include <QMetaObject>
#include <QTimer>

#include "core/icons/FileIconSource.h"
#include "core/icons/IconReference.h"
#include "core/text/CaseFold.h"
#include "gui/ui/IconDecoder.h"
#include "gui/ui/Pictures.h"
#include "platform/Platform.h"

namespace vexlo::gui {

namespace {

constexpr const char* kKindPicture = "i6";

// The cache key joins host path and icon number with a newline, so two icons of one file are kept
// apart: "/x/a.exe" and 2 give "/x/a.exe\n2".
QString SourceKey(const std::string& hostPath, long number) {
    return QString::fromStdString(hostPath) + QLatin1Char('\n') + QString::number(number);
}

}  // namespace

TreePictures::TreePictures(Session& session, QObject* parent) : QObject(parent), session_(session) {
    // One thread: the tasks queued by successive passes run one after another, in the order they
    // were started.
    worker_.setMaxThreadCount(1);
    // Node pictures exist from construction, before any setting is read.
    SetProgramDefaultIcons();
}

TreePictures::~TreePictures() {
    // Queued tasks are dropped and the running one is awaited, so no task uses this object after
    // it is gone.
    worker_.clear();
    worker_.waitForDone();
}

// File keys, queued requests and the DOS source are forgotten, but cache_ and pending_ stay, so a
// key added again resolves at once if its source was read. UseDefaultIcons exactly 1 picks the
// built-in pictures; any other value loads the user's.
void TreePictures::ClearfrmMainIcons() {
    nodes_.clear();
    fileKeys_.clear();
    asked_.clear();
    dosProgramSource_.reset();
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
        // The built-in picture is set first, so an absent setting, an empty reference or an
        // unreadable file leaves it in place.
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

// Node keys match exactly; file keys match case-folded and give their icon only once it is cached
// and not null. Otherwise the kKindPicture node is used, or NodePicture of the key when that node
// is missing.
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
    // A file key counts as soon as addFileIcon recorded it, before its icon is read.
    return nodes_.count(key) != 0 || fileKeys_.count(FoldCase(key)) != 0;
}

bool TreePictures::addFileIcon(const std::string& key, const std::string& path, int,
                               FileIconKind kind) {
    // Where the icon comes from is found once the tree is shown: asking the registry and the
    // drives for every entry would slow the opening of a long menu.
    const std::string folded = FoldCase(key);
    // The empty source makes the key known while picture still shows the kind's picture.
    fileKeys_[folded] = QString();
    // A pass is scheduled only when the queue was empty and no hold is on; later requests join
    // that pass, and holdReading(false) schedules one when the hold ends.
    if (asked_.empty() && !held_) {
        QTimer::singleShot(0, this, &TreePictures::locateAsked);
    }
    asked_.push_back({folded, path, kind});
    return true;
}

void TreePictures::holdReading(bool hold) {
    held_ = hold;
    if (!held_ && !asked_.empty()) {
        QTimer::singleShot(0, this, &TreePictures::locateAsked);
    }
}

void TreePictures::locateAsked() {
    if (held_) {
        return;  // again when the hold ends
    }
    // A slice at a time, so that the window goes on answering.
    constexpr std::size_t kSlice = 200;
    Platform& platform = session_.platform();
    std::vector<Request> requests;
    bool known = false;
    std::size_t done = 0;
    // At most kSlice requests per pass: 450 queued requests take three passes of 200, 200 and 50,
    // each in its own event-loop turn.
    for (; done < asked_.size() && done < kSlice; ++done) {
        const auto& [key, path, kind] = asked_[done];
        const bool dosProgram =
            kind == FileIconKind::Program &&
            !IsWindowsProgramFile(platform.files(), platform.paths().toHostPath(path));
        // After the first DOS or console program, the rest reuse its source without a lookup, even
        // when that source is empty and so gives the kind's picture.
        if (dosProgram && dosProgramSource_) {
            fileKeys_[key] = *dosProgramSource_;  // shared by every DOS and console program
            // A source already in the cache needs no read, only a repaint at the end of the pass.
            known = known || cache_.contains(*dosProgramSource_);
            continue;
        }
        const auto location = FileIconLocation(path, platform.registry(), platform.environment());
        const std::string host =
            location ? platform.paths().toHostPath(session_.paths().ExpandPath(location->file))
                     : std::string();
        // An empty host covers a missing location, so location is dereferenced only when it
        // exists.
        const QString source = host.empty() ? QString() : SourceKey(host, location->number);
        if (dosProgram) {
            dosProgramSource_ = source;
        }
        if (host.empty()) {
            continue;  // the kind's picture stays
        }
        fileKeys_[key] = source;
        // A source already pending is not requested twice; its single arrival repaints every key
        // sharing it.
        if (cache_.contains(source)) {
            known = true;
        } else if (!pending_.contains(source)) {
            pending_.insert(source);
            requests.push_back({source, host, location->number});
        }
    }
    // Handled entries are removed from the front; any remainder gets another pass.
    asked_.erase(asked_.begin(), asked_.begin() + static_cast<std::ptrdiff_t>(done));
    if (!asked_.empty()) {
        QTimer::singleShot(0, this, &TreePictures::locateAsked);
    }
    if (known) {
        emit fileIconLoaded();
    }
    if (requests.empty()) {
        return;
    }
    // One task per pass takes the request list by move.
    worker_.start([this, requests = std::move(requests)] {
        // The worker's own file access: nothing is shared with the window's platform.
        const std::unique_ptr<FileSystem> files = CreateHostFileSystem();
        for (const Request& request : requests) {
            std::vector<QImage> images = LoadIconImages(*files, request.hostPath, request.number);
            // Each result is queued to this object's thread; the worker itself never touches
            // cache_ or pending_.
            QMetaObject::invokeMethod(
                this,
                [this, source = request.source, images = std::move(images)] {
                    loaded(source, images);
                },
                Qt::QueuedConnection);
        }
    });
}

void TreePictures::loaded(const QString& source, const std::vector<QImage>& images) {
    pending_.remove(source);
    // The source is cached even when no image was read, so locateAsked never requests it again
    // during the run.
    cache_.insert(source, IconOfImages(images));
    emit fileIconLoaded();
}

}  // namespace vexlo::gui
