#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ini/IniFile.h"
#include "platform/FileSystem.h"

namespace vexlo {

enum class IniEditKind { SetValue, DeleteKey, DeleteSection, ReplaceKeys };

// What a ReplaceKeys edit does to a section: the key lines whose names `removes` accepts go,
// then the entries are written in order (see IniFile::replaceKeys).
struct IniKeyReplacement {
    std::function<bool(std::string_view)> removes;
    IniEntryList entries;
};

struct IniEdit {
    IniEditKind kind = IniEditKind::SetValue;
    std::string section;
    std::string key;
    std::string value;                                               // written as it is
    std::shared_ptr<const IniKeyReplacement> replacement = nullptr;  // ReplaceKeys only
};

// The INI files the program works on, parsed once and kept while they are unchanged on disk.
// Outside a batch every edit reaches the disk at once; inside one (see IniBatch) edits are
// applied in memory and each changed file is written once, atomically, when the batch ends.
// A file that changed on disk since it was parsed is read again before an edit is applied, and
// again before a batch writes it (the batch's edits are then applied to what is on disk now).
// Another program's write while the file is being replaced is taken in the same way, and the
// file written again; when it changed a section the edits touch, nothing of the edits is
// written and the failure says so. A write that would give the bytes the file holds is not
// made. Paths are host paths.
class IniStore {
public:
    IniStore(FileSystem& files, std::shared_ptr<const CodePage> ansiCodePage);
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;

    // The code page of 8-bit files read or created from now on.
    void setAnsiCodePage(std::shared_ptr<const CodePage> ansiCodePage);
    const CodePage& ansiCodePage() const { return *ansi_; }
    const std::shared_ptr<const CodePage>& sharedAnsiCodePage() const { return ansi_; }
    // The code page of one 8-bit file (a language file in its own script); nullptr returns
    // the file to the store's code page.
    void setFileCodePage(const std::string& hostPath, std::shared_ptr<const CodePage> codePage);

    // The file as it is now, with the edits of a running batch; nullptr when the file does
    // not exist or cannot be read. The pointer is valid until the next call to the store.
    const IniFile* read(const std::string& hostPath);
    // Why the last read of an existing file failed (not a regular file, no permission);
    // empty when it did not.
    const std::string& readError(const std::string& hostPath);

    // Applies an edit. Deleting in a missing file creates nothing. Returns false, with the
    // reason in lastError(), when the edit is refused or (outside a batch) the write fails.
    bool apply(const std::string& hostPath, IniEdit edit);

    // Batches nest; the outermost end writes. end() returns false when a write failed.
    void beginBatch();
    bool endBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    // Snapshots nest. While one is open, a file already looked at in it is taken as unchanged
    // on disk, so that many reads in a row (a whole set of settings) look at the disk once per
    // file. An edit of a file makes the next read look again.
    void beginSnapshot();
    void endSnapshot();
    // A number of the open snapshot, new for each outermost one; 0 when none is open.
    unsigned long snapshot() const { return snapshotDepth_ > 0 ? snapshotNumber_ : 0; }

    // Whether the last edit, or the last batch to end, failed, and why.
    bool lastFailed() const { return !lastError_.empty(); }
    const std::string& lastError() const { return lastError_; }
    void clearError() { lastError_.clear(); }

private:
    // Edits in the order made, packed (see PackEdit): far smaller than a list of IniEdit for
    // thousands of keys. Key replacements are kept aside, the packed edit naming their place.
    struct EditLog {
        std::string packed;
        std::vector<std::shared_ptr<const IniKeyReplacement>> replacements;
        bool empty() const { return packed.empty(); }
        void clear() {
            packed.clear();
            replacements.clear();
        }
    };

    struct Entry {
        std::optional<IniFile> file;
        FileStatus status;
        bool loaded = false;
        // The disk holds the bytes the file was parsed from (not yet written since).
        bool parsedFromDisk = false;
        std::string readError;  // the file exists but could not be read
        // The running batch's edits, to apply again when the file changed on disk before the
        // batch ends.
        EditLog pending;
        // An edit of the running batch was refused: none of its edits of this file is written.
        bool refused = false;
        std::shared_ptr<const CodePage> codePage;  // the file's own, when set
        unsigned long lookedAtIn = 0;              // the snapshot that last looked at the disk
    };

    // The entry, read again when the file changed on disk. `forEdit`: looked at on disk even
    // inside a snapshot.
    Entry& refreshed(const std::string& hostPath, bool forEdit = false);
    void load(Entry& entry, const std::string& hostPath, const FileStatus& status);
    bool applyTo(Entry& entry, const std::string& hostPath, const IniEdit& edit);
    static void PackEdit(EditLog& log, const IniEdit& edit);
    static std::vector<IniEdit> UnpackEdits(const EditLog& log);
    bool merge(Entry& entry, const std::string& hostPath, const EditLog& log,
               std::optional<std::string> changedBytes, const FileStatus& changedStatus);
    bool write(Entry& entry, const std::string& hostPath, const EditLog& log);
    const std::shared_ptr<const CodePage>& codePageOf(const Entry& entry) const {
        return entry.codePage ? entry.codePage : ansi_;
    }
    void fail(const std::string& error);

    FileSystem& files_;
    std::shared_ptr<const CodePage> ansi_;
    std::unordered_map<std::string, Entry> entries_;
    int batchDepth_ = 0;
    int snapshotDepth_ = 0;
    unsigned long snapshotNumber_ = 0;
    std::string lastError_;
    std::string batchError_;
};

// A scoped snapshot (see IniStore::beginSnapshot).
class IniSnapshot {
public:
    explicit IniSnapshot(IniStore& store) : store_(store) { store_.beginSnapshot(); }
    ~IniSnapshot() { store_.endSnapshot(); }
    IniSnapshot(const IniSnapshot&) = delete;
    IniSnapshot& operator=(const IniSnapshot&) = delete;

private:
    IniStore& store_;
};

// A scoped batch: every edit of the store made while it lives is written when it ends.
class IniBatch {
public:
    explicit IniBatch(IniStore& store) : store_(store) { store_.beginBatch(); }
    ~IniBatch() {
        if (!ended_) {
            store_.endBatch();
        }
    }
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Ends the batch now; false (with the reason in *error) when a write failed.
    bool commit(std::string* error = nullptr) {
        ended_ = true;
        const bool ok = store_.endBatch();
        if (!ok && error != nullptr) {
            *error = store_.lastError();
        }
        return ok;
    }

private:
    IniStore& store_;
    bool ended_ = false;
};

}  // namespace vexlo
