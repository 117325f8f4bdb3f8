/*
 * Serves byte ranges from a string in memory or from a file, refusing any range past the end. The
 * file source takes the file's size once, at construction. It keeps one cached block of up to
 * kBlock bytes, starting where the last uncached small read began, so short forward reads mostly
 * hit memory. Reads of kBlock or more go straight to the file.
 */
#include "core/icons/ByteSource.h"

#include <algorithm>
#include <utility>

namespace vexlo {

namespace {

bool Inside(std::uint64_t offset, std::size_t length, std::uint64_t size) {
    // The subtraction keeps offset plus length from overflowing. With size 100, offset 90 and
    // length 10 fit, but length 11 does not.
    return offset <= size && length <= size - offset;
}

}  // namespace

bool MemoryByteSource::read(std::uint64_t offset, std::size_t length, std::string& bytes) {
    if (!Inside(offset, length, bytes_.size())) {
        return false;
    }
    bytes.assign(bytes_.substr(static_cast<std::size_t>(offset), length));
    return true;
}

FileByteSource::FileByteSource(FileSystem& files, std::string hostPath)
    : files_(files), path_(std::move(hostPath)) {
    const FileStatus status = files_.status(path_);
    opened_ = status.exists && !status.isDirectory;
    size_ = opened_ ? status.size : 0;
    if (!opened_) {
        error_ = path_ + ": " + (status.problem.empty() ? "No such file" : status.problem);
    }
}

bool FileByteSource::read(std::uint64_t offset, std::size_t length, std::string& bytes) {
    if (!opened_ || !Inside(offset, length, size_)) {
        return false;
    }
    const auto cached = [&] {
        return offset >= blockStart_ && Inside(offset - blockStart_, length, block_.size());
    };
    if (!cached()) {
        if (length >= kBlock) {
            std::string got;
            // Large reads leave the cached block untouched, and a short result counts as failure.
            if (!files_.readRange(path_, offset, length, got, &error_) || got.size() != length) {
                return false;
            }
            bytes = std::move(got);
            return true;
        }
        // The block starts at the asked offset: tables are read front to back.
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size_ - offset));
        std::string got;
        if (!files_.readRange(path_, offset, want, got, &error_)) {
            block_.clear();
            return false;
        }
        blockStart_ = offset;
        block_ = std::move(got);
        if (!cached()) {
            return false;  // the file shrank since its size was taken
        }
    }
    bytes.assign(block_, static_cast<std::size_t>(offset - blockStart_), length);
    return true;
}

}  // namespace vexlo
