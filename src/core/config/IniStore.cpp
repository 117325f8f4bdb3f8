/*
 * Caches parsed INI files by host path and applies edits to them, writing each edit at once or,
 * inside a batch, collecting them and writing every touched file when the outermost batch ends.
 * Each Entry holds the parsed file, the file status it was loaded from, any read error, and a
 * packed log of the edits a running batch applied. refreshed reloads an entry when the file on
 * disk changed, but never while it has pending edits; applyTo changes the copy in memory and write
 * replaces the file. Failures go through fail, which keeps lastError_ and, inside a batch, adds to
 * batchError_ so endBatch can report them all.
 */
#include "core/config/IniStore.h"

#include <cstdint>
#include <cstring>

namespace vexlo {

namespace {

// The length goes first as a raw 4-byte native-order integer, so UnpackText can find the end
// without a separator: "ab" adds four length bytes, then 'a' and 'b', six bytes in all.
void PackText(std::string& log, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    log.append(reinterpret_cast<const char*>(&size), sizeof size);
    log.append(text);
}

// Reads the length PackText wrote at pos, then that many bytes, and moves pos past both, so the
// next call starts at the next field.
std::string_view UnpackText(std::string_view log, std::size_t& pos) {
    std::uint32_t size = 0;
    std::memcpy(&size, log.data() + pos, sizeof size);
    pos += sizeof size;
    const std::string_view text = log.substr(pos, size);
    pos += size;
    return text;
}

// Appends an edit to a batch's log: far smaller than a list of IniEdit for thousands of keys.
void PackEdit(std::string& log, const IniEdit& edit) {
    // The kind is one byte, followed by section, key and value; UnpackEdits must read them back in
    // this same order.
    log.push_back(static_cast<char>(edit.kind));
    PackText(log, edit.section);
    PackText(log, edit.key);
    PackText(log, edit.value);
}

// Gives the edits in the order they were applied, so endBatch replays them as the batch made them.
std::vector<IniEdit> UnpackEdits(std::string_view log) {
    std::vector<IniEdit> edits;
    std::size_t pos = 0;
    while (pos < log.size()) {
        IniEdit edit;
        edit.kind = static_cast<IniEditKind>(log[pos++]);
        edit.section = UnpackText(log, pos);
        edit.key = UnpackText(log, pos);
        edit.value = UnpackText(log, pos);
        edits.push_back(std::move(edit));
    }
    return edits;
}

}  // namespace

IniStore::IniStore(FileSystem& files, std::shared_ptr<const CodePage> ansiCodePage)
    : files_(files), ansi_(std::move(ansiCodePage)) {}

void IniStore::setAnsiCodePage(std::shared_ptr<const CodePage> ansiCodePage) {
    // The new ANSI code page applies only to files that have no code page of their own.
    ansi_ = std::move(ansiCodePage);
    // Files parsed with the old code page are read again.
    for (auto& [path, entry] : entries_) {
        // An entry with pending edits is not marked for rereading, so the batch's edited copy
        // stays in place until endBatch.
        if (entry.pending.empty()) {
            entry.loaded = false;
        }
    }
}

void IniStore::setFileCodePage(const std::string& hostPath,
                               std::shared_ptr<const CodePage> codePage) {
    // Creates the entry when the path is new, so a code page can be set before the file is first
    // read.
    Entry& entry = entries_[hostPath];
    if (entry.codePage != codePage && entry.pending.empty()) {
        entry.loaded = false;  // read again in the new code page
    }
    entry.codePage = std::move(codePage);
}

// Resets the entry to what the file holds now. A missing file gives neither file nor error, and a
// SetValue later starts an empty one. A folder or an unreadable file sets readError, which makes
// every edit fail until the file is read again.
void IniStore::load(Entry& entry, const std::string& hostPath, const FileStatus& status) {
    entry.loaded = true;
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
        // The file's own code page wins; the ANSI one is the fallback.
        entry.file = IniFile::Parse(std::move(bytes), entry.codePage ? entry.codePage : ansi_);
    }
}

IniStore::Entry& IniStore::refreshed(const std::string& hostPath) {
    Entry& entry = entries_[hostPath];
    if (!entry.pending.empty()) {
        return entry;  // a running batch works on its own copy until it ends
    }
    // Compared with the status kept from the last load or write, so an unchanged file is not
    // parsed again.
    const FileStatus status = files_.status(hostPath);
    if (!entry.loaded || !status.sameVersionAs(entry.status)) {
        load(entry, hostPath, status);
    }
    return entry;
}

const IniFile* IniStore::read(const std::string& hostPath) {
    Entry& entry = refreshed(hostPath);
    // Null when the file is missing, is a folder or cannot be read.
    return entry.file ? &*entry.file : nullptr;
}

void IniStore::fail(const std::string& error) {
    lastError_ = error;
    if (inBatch()) {
        // Errors of one batch are joined by line breaks: failures "a" and "b" give "a\nb".
        batchError_ += batchError_.empty() ? error : "\n" + error;
    }
}

bool IniStore::applyTo(Entry& entry, const std::string& hostPath, const IniEdit& edit) {
    if (!entry.readError.empty()) {
        fail(entry.readError + "; nothing was written");
        return false;
    }
    // Deleting from a file that does not exist changes nothing and counts as success; only a
    // SetValue creates an empty file in the entry's code page.
    if (!entry.file) {
        if (edit.kind != IniEditKind::SetValue) {
            return true;
        }
        entry.file = IniFile::Empty(entry.codePage ? entry.codePage : ansi_);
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
    }
    return true;
}

bool IniStore::write(Entry& entry, const std::string& hostPath) {
    // No file or an unmodified one means nothing to write, and the file on disk is left alone.
    if (!entry.file || !entry.file->modified()) {
        return true;
    }
    std::string error;
    if (!files_.replaceFile(hostPath, entry.file->serialize(), &error)) {
        // Forget the edited copy: the next read shows what is on disk.
        entry.loaded = false;
        entry.file.reset();
        fail(error.empty() ? hostPath + ": cannot be written" : error);
        return false;
    }
    entry.file->markSaved();
    // Taking the status after the write keeps refreshed from parsing the file just written again.
    entry.status = files_.status(hostPath);
    return true;
}

bool IniStore::apply(const std::string& hostPath, IniEdit edit) {
    if (!inBatch()) {
        // Outside a batch each call starts with a clear lastError_, so it reports only this edit's
        // failure.
        lastError_.clear();
    }
    Entry& entry = refreshed(hostPath);
    if (!applyTo(entry, hostPath, edit)) {
        // Inside a batch, refused makes endBatch drop all of this file's edits; outside one it
        // stays false.
        entry.refused = inBatch();
        return false;
    }
    if (inBatch()) {
        // The copy is already edited; the log lets endBatch replay the edits if the file changes
        // on disk before the batch ends.
        PackEdit(entry.pending, edit);
        return true;
    }
    return write(entry, hostPath);
}

void IniStore::beginBatch() {
    // Batches nest: only the outermost begin clears the errors, and inner ones only raise the
    // depth.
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
        // An inner end only lowers the depth; nothing is written until the outermost end.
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
        const std::string log = std::move(entry.pending);
        // Clearing after the move leaves pending surely empty, so refreshed manages this entry
        // normally again.
        entry.pending.clear();
        const FileStatus status = files_.status(hostPath);
        if (!status.sameVersionAs(entry.status)) {
            // Changed behind our back: apply the batch to what is on disk now.
            load(entry, hostPath, status);
            bool replayed = true;
            for (const IniEdit& edit : UnpackEdits(log)) {
                // applyTo comes first in the expression so that every edit is tried even after one
                // has failed.
                replayed = applyTo(entry, hostPath, edit) && replayed;
            }
            if (!replayed) {
                // A failed replay writes nothing, and the next read shows the file as it is on
                // disk.
                entry.loaded = false;
                entry.file.reset();
                continue;
            }
        }
        write(entry, hostPath);
    }
    batchDepth_ = 0;
    // lastError_ carries every failure of the batch, not just the last one.
    lastError_ = batchError_;
    return batchError_.empty();
}

}  // namespace vexlo
