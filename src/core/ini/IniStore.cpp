#include "core/ini/IniStore.h"

#include <cstdint>
#include <cstring>
#include <set>

#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

void PackText(std::string& log, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    log.append(reinterpret_cast<const char*>(&size), sizeof size);
    log.append(text);
}

std::string_view UnpackText(std::string_view log, std::size_t& pos) {
    std::uint32_t size = 0;
    std::memcpy(&size, log.data() + pos, sizeof size);
    pos += sizeof size;
    const std::string_view text = log.substr(pos, size);
    pos += size;
    return text;
}

// How often a save takes in another program's writes before it gives up.
constexpr int kMergeAttempts = 50;

}  // namespace

void IniStore::PackEdit(EditLog& log, const IniEdit& edit) {
    log.packed.push_back(static_cast<char>(edit.kind));
    PackText(log.packed, edit.section);
    if (edit.kind == IniEditKind::ReplaceKeys) {
        PackText(log.packed, std::to_string(log.replacements.size()));
        log.replacements.push_back(edit.replacement);
    } else {
        PackText(log.packed, edit.key);
    }
    PackText(log.packed, edit.value);
}

std::vector<IniEdit> IniStore::UnpackEdits(const EditLog& log) {
    std::vector<IniEdit> edits;
    const std::string_view packed = log.packed;
    std::size_t pos = 0;
    while (pos < packed.size()) {
        IniEdit edit;
        edit.kind = static_cast<IniEditKind>(packed[pos++]);
        edit.section = UnpackText(packed, pos);
        edit.key = UnpackText(packed, pos);
        edit.value = UnpackText(packed, pos);
        if (edit.kind == IniEditKind::ReplaceKeys) {
            edit.replacement = log.replacements.at(std::stoul(edit.key));
            edit.key.clear();
        }
        edits.push_back(std::move(edit));
    }
    return edits;
}

IniStore::IniStore(FileSystem& files, std::shared_ptr<const CodePage> ansiCodePage)
    : files_(files), ansi_(std::move(ansiCodePage)) {}

void IniStore::setAnsiCodePage(std::shared_ptr<const CodePage> ansiCodePage) {
    ansi_ = std::move(ansiCodePage);
    // Files parsed with the old code page are read again.
    for (auto& [path, entry] : entries_) {
        if (entry.pending.empty()) {
            entry.loaded = false;
        }
    }
}

void IniStore::setFileCodePage(const std::string& hostPath,
                               std::shared_ptr<const CodePage> codePage) {
    Entry& entry = entries_[hostPath];
    if (entry.codePage != codePage && entry.pending.empty()) {
        entry.loaded = false;  // read again in the new code page
    }
    entry.codePage = std::move(codePage);
}

void IniStore::load(Entry& entry, const std::string& hostPath, const FileStatus& status) {
    entry.loaded = true;
    entry.parsedFromDisk = true;
    entry.status = status;
    entry.readError.clear();
    entry.file.reset();
    if (!status.exists) {
        return;
    }
    std::string bytes;
    std::string error;
    if (status.isDirectory) {
        entry.readError = hostPath + ": is a folder";
    } else if (!files_.readFile(hostPath, bytes, &error)) {
        entry.readError = error.empty() ? hostPath + ": cannot be read" : error;
    } else {
        entry.file = IniFile::Parse(std::move(bytes), codePageOf(entry));
    }
}

IniStore::Entry& IniStore::refreshed(const std::string& hostPath, bool forEdit) {
    Entry& entry = entries_[hostPath];
    if (!entry.pending.empty()) {
        return entry;  // a running batch works on its own copy until it ends
    }
    const unsigned long open = snapshot();
    if (!forEdit && open != 0 && entry.loaded && entry.lookedAtIn == open) {
        return entry;
    }
    // An edit always starts from the disk; written or not, the next read looks again.
    entry.lookedAtIn = forEdit ? 0 : open;
    const FileStatus status = files_.status(hostPath);
    if (!entry.loaded || !status.sameVersionAs(entry.status)) {
        load(entry, hostPath, status);
    }
    return entry;
}

const IniFile* IniStore::read(const std::string& hostPath) {
    Entry& entry = refreshed(hostPath);
    return entry.file ? &*entry.file : nullptr;
}

const std::string& IniStore::readError(const std::string& hostPath) {
    return refreshed(hostPath).readError;
}

void IniStore::fail(const std::string& error) {
    lastError_ = error;
    if (inBatch()) {
        batchError_ += batchError_.empty() ? error : "\n" + error;
    }
}

bool IniStore::applyTo(Entry& entry, const std::string& hostPath, const IniEdit& edit) {
    if (!entry.readError.empty()) {
        fail(entry.readError + "; nothing was written");
        return false;
    }
    if (!entry.file) {
        const bool writes = edit.kind == IniEditKind::SetValue ||
                            (edit.kind == IniEditKind::ReplaceKeys && edit.replacement &&
                             !edit.replacement->entries.empty());
        if (!writes) {
            return true;
        }
        entry.file = IniFile::Empty(codePageOf(entry));
    }
    std::string error;
    switch (edit.kind) {
        case IniEditKind::SetValue:
            if (!entry.file->setValue(edit.section, edit.key, edit.value, &error)) {
                fail(hostPath + ": " + error);
                return false;
            }
            break;
        case IniEditKind::DeleteKey:
            entry.file->deleteKey(edit.section, edit.key);
            break;
        case IniEditKind::DeleteSection:
            entry.file->deleteSection(edit.section);
            break;
        case IniEditKind::ReplaceKeys:
            if (edit.replacement &&
                !entry.file->replaceKeys(edit.section, edit.replacement->removes,
                                         edit.replacement->entries, &error)) {
                fail(hostPath + ": " + error);
                return false;
            }
            break;
    }
    return true;
}

bool IniStore::merge(Entry& entry, const std::string& hostPath, const EditLog& log,
                     std::optional<std::string> changedBytes, const FileStatus& changedStatus) {
    const IniFile before =
        IniFile::Parse(entry.file ? entry.file->bytesAsRead() : std::string(), codePageOf(entry));
    if (changedBytes) {
        entry.loaded = true;
        entry.parsedFromDisk = false;  // the disk holds this save's bytes
        entry.status = changedStatus;
        entry.readError.clear();
        entry.file = IniFile::Parse(std::move(*changedBytes), codePageOf(entry));
    } else {
        load(entry, hostPath, files_.status(hostPath));
    }
    const std::vector<IniEdit> edits = UnpackEdits(log);
    std::set<std::string> sections;
    for (const IniEdit& edit : edits) {
        if (!sections.insert(FoldCase(edit.section)).second) {
            continue;
        }
        const std::vector<std::string> now =
            entry.file ? entry.file->sectionEntries(edit.section) : std::vector<std::string>();
        if (now != before.sectionEntries(edit.section)) {
            fail(hostPath + ": another program changed the section [" + edit.section +
                 "] while it was being saved; nothing was written");
            return false;
        }
    }
    bool replayed = true;
    for (const IniEdit& edit : edits) {
        replayed = applyTo(entry, hostPath, edit) && replayed;
    }
    return replayed;
}

bool IniStore::write(Entry& entry, const std::string& hostPath, const EditLog& log) {
    // What another program wrote into the file that this save replaced, while it is not back.
    std::optional<ReplaceResult> overwritten;
    // The file as the other program has it, as far as this save knows: what was read, and
    // every stretch it appended since, also to a file this save had already replaced (a
    // program that keeps appending writes into whichever file it opened). `expected` is the
    // file each write means to replace.
    // Both are copies of the file as read, taken at the first conflict: most saves meet none.
    std::string otherVersion;
    std::string expected;
    bool versionsTaken = false;
    auto takeVersions = [&] {
        if (!versionsTaken) {
            versionsTaken = true;
            otherVersion = entry.file ? entry.file->bytesAsRead() : std::string();
            expected = otherVersion;
        }
    };
    std::string written;
    // Takes in what another program appended to `expected`; false when `now` is not that.
    auto takeInAppended = [&](const std::string& now, const FileStatus& status) {
        if (!overwritten || now.size() < expected.size() || !now.starts_with(expected)) {
            return false;
        }
        otherVersion += now.substr(expected.size());
        overwritten->changedBytes = otherVersion;
        overwritten->written = status;
        return true;
    };
    auto forget = [&] {
        // The next read shows what is on disk.
        entry.loaded = false;
        entry.file.reset();
        if (!overwritten) {
            return false;
        }
        // Gives the other program's bytes back rather than keep a save that lost them, with
        // whatever it appended meanwhile to the file this save wrote.
        std::string restored = overwritten->changedBytes;
        FileStatus version = overwritten->written;
        for (int attempt = 0; attempt < kMergeAttempts; ++attempt) {
            const ReplaceResult result = files_.replaceIfUnchanged(hostPath, restored, &version);
            if (result.outcome == ReplaceOutcome::Replaced ||
                result.outcome == ReplaceOutcome::Failed) {
                break;
            }
            std::string now;
            if (result.outcome == ReplaceOutcome::ChangedAfter) {
                // Appended to the file that was there while the restored one went in.
                if (!result.changedBytes.starts_with(expected)) {
                    break;
                }
                now = result.changedBytes;
                version = result.written;
                const std::string tail = now.substr(expected.size());
                expected = restored;
                restored += tail;
                continue;
            }
            version = files_.status(hostPath);
            if (!files_.readFile(hostPath, now, nullptr) || !now.starts_with(expected)) {
                break;  // rewritten by the other program: its version stands
            }
            restored += now.substr(expected.size());
            expected = now;
        }
        return false;
    };
    for (int attempt = 0;; ++attempt) {
        if (!entry.file || (!entry.file->modified() && !overwritten)) {
            return true;
        }
        const std::string bytes = entry.file->serialize();
        // The same bytes are not written again; a read-only file is still refused.
        if (entry.parsedFromDisk && entry.file->isAsRead(bytes)) {
            const FileStatus now = files_.status(hostPath);
            if (now.sameVersionAs(entry.status) && now.writable) {
                entry.file->markSaved();
                return true;
            }
        }
        if (attempt == kMergeAttempts) {
            fail(hostPath + ": another program keeps changing the file; nothing was written");
            return forget();
        }
        ReplaceResult result = files_.replaceIfUnchanged(hostPath, bytes, &entry.status);
        if (result.outcome == ReplaceOutcome::ChangedAfter) {
            written = bytes;
        }
        switch (result.outcome) {
            case ReplaceOutcome::Replaced:
                entry.file->markSaved();
                entry.parsedFromDisk = false;
                entry.status = result.written;
                return true;
            case ReplaceOutcome::Failed:
                fail(result.error.empty() ? hostPath + ": cannot be written" : result.error);
                return forget();
            case ReplaceOutcome::ChangedBefore: {
                takeVersions();
                if (overwritten) {
                    // The file this save wrote changed too: what was appended to it joins what
                    // the other program wrote into the file this save replaced.
                    const FileStatus status = files_.status(hostPath);
                    std::string now;
                    if (!files_.readFile(hostPath, now, nullptr) || !takeInAppended(now, status)) {
                        fail(hostPath +
                             ": another program keeps changing the file; nothing was "
                             "written");
                        return forget();
                    }
                    expected = now;
                    if (!merge(entry, hostPath, log, otherVersion, status)) {
                        return forget();
                    }
                    break;
                }
                if (!merge(entry, hostPath, log, std::nullopt, {})) {
                    return forget();
                }
                otherVersion = entry.file ? entry.file->bytesAsRead() : std::string();
                expected = otherVersion;
                break;
            }
            case ReplaceOutcome::ChangedAfter:
                takeVersions();
                if (!overwritten) {
                    overwritten = result;
                    overwritten->changedBytes.clear();
                }
                if (!takeInAppended(result.changedBytes, result.written)) {
                    // Not an append: what the other program wrote is the file now.
                    otherVersion = result.changedBytes;
                    overwritten->changedBytes = result.changedBytes;
                    overwritten->written = result.written;
                }
                expected = written;
                if (!merge(entry, hostPath, log, otherVersion, result.written)) {
                    return forget();
                }
                break;
        }
        if (!entry.file) {
            return true;  // the file is gone, and the edits delete from it: nothing to write
        }
    }
}

bool IniStore::apply(const std::string& hostPath, IniEdit edit) {
    if (!inBatch()) {
        lastError_.clear();
    }
    Entry& entry = refreshed(hostPath, true);
    if (!applyTo(entry, hostPath, edit)) {
        entry.refused = inBatch();
        return false;
    }
    if (inBatch()) {
        PackEdit(entry.pending, edit);
        return true;
    }
    EditLog log;
    PackEdit(log, edit);
    return write(entry, hostPath, log);
}

void IniStore::beginSnapshot() {
    if (snapshotDepth_++ == 0) {
        ++snapshotNumber_;
    }
}

void IniStore::endSnapshot() {
    if (snapshotDepth_ > 0) {
        --snapshotDepth_;
    }
}

void IniStore::beginBatch() {
    if (batchDepth_++ == 0) {
        batchError_.clear();
        lastError_.clear();
    }
}

bool IniStore::endBatch() {
    if (batchDepth_ == 0) {
        return true;
    }
    if (batchDepth_ > 1) {
        --batchDepth_;
        return true;
    }
    // Still inside the batch while writing, so that failures are collected.
    for (auto& [hostPath, entry] : entries_) {
        if (entry.refused) {
            // Half a batch could leave the file broken (keys deleted, their new values
            // missing): the file stays as it is, and the next read shows it so.
            entry.refused = false;
            entry.pending.clear();
            entry.loaded = false;
            entry.file.reset();
            batchError_ += "\n" + hostPath + ": nothing was written";
            continue;
        }
        if (entry.pending.empty()) {
            continue;
        }
        const EditLog log = std::move(entry.pending);
        entry.pending.clear();
        // Changed behind our back: apply the batch to what is on disk now.
        if (!files_.status(hostPath).sameVersionAs(entry.status) &&
            !merge(entry, hostPath, log, std::nullopt, {})) {
            entry.loaded = false;
            entry.file.reset();
            continue;
        }
        write(entry, hostPath, log);
    }
    batchDepth_ = 0;
    lastError_ = batchError_;
    return batchError_.empty();
}

}  // namespace vexlo
