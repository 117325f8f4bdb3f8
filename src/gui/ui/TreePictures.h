#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/config/Session.h"
#include "core/menu/ItemClassifier.h"

namespace vexlo::gui {

// The tree's pictures: the eight node pictures, built in or the user's, and the files' own
// icons. A file's icon is read in the background: until it arrives (or when it cannot be
// read) its key shows the kind's picture. Icons once read are kept for the whole run, by file
// and icon number.
class TreePictures : public QObject, public FileIconProvider {
    Q_OBJECT

public:
    explicit TreePictures(Session& session, QObject* parent = nullptr);
    ~TreePictures() override;

    // Builds the node pictures again from the settings (UseDefaultIcons, IconsSize, Icon1 to
    // Icon8) and forgets the file keys; the icons already read stay in the cache.
    void ClearfrmMainIcons();
    // The picture of a node image key ("i1".."i8", a file key).
    QIcon picture(const std::string& key) const;
    // The pictures' size in pixels (IconsSize).
    int size() const { return size_; }
    // While a document is read, icons asked for wait: the window reads the menu first.
    void holdReading(bool hold);
    // Whether icons are still being read.
    bool loading() const { return !asked_.empty() || !pending_.isEmpty(); }

    bool hasImage(const std::string& key) override;
    bool addFileIcon(const std::string& key, const std::string& path, int size,
                     FileIconKind kind) override;

signals:
    // A file's icon was read: the tree shows it from now on.
    void fileIconLoaded();

private:
    void SetProgramDefaultIcons();
    void SetProgramUserIcons();
    // Finds where the icons asked for come from and hands them to the worker, once the
    // window is back in its event loop.
    void locateAsked();
    void loaded(const QString& source, const std::vector<QImage>& images);

    struct Request {
        QString source;
        std::string hostPath;
        long number = 0;
    };

    Session& session_;
    int size_ = 16;
    std::map<std::string, QIcon> nodes_;       // "i1".."i8"
    std::map<std::string, QString> fileKeys_;  // folded image key -> cache key
    QHash<QString, QIcon> cache_;              // by host path and icon number; null: none
    QSet<QString> pending_;
    struct Asked {
        std::string key;  // folded
        std::string path;
        FileIconKind kind = FileIconKind::File;
    };
    std::vector<Asked> asked_;
    // Where the picture shared by DOS and console programs comes from, once the first of them
    // was met (empty: the kind's picture).
    std::optional<QString> dosProgramSource_;
    bool held_ = false;

    QThreadPool worker_;
};

}  // namespace vexlo::gui
