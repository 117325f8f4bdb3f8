#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace vexlo {

// Bytes read by offset, from a file or from memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The number of bytes there are.
    virtual std::uint64_t size() const = 0;
    // Exactly `length` bytes from `offset`; false when they are not all there or cannot be read.
    virtual bool read(std::uint64_t offset, std::size_t length, std::string& bytes) = 0;
    // Why the last failed read failed, when it was not simply past the end.
    virtual std::string error() const { return {}; }
};

// Bytes held by the caller, who keeps them alive.
class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, std::size_t length, std::string& bytes) override;

private:
    std::string_view bytes_;
};

// A host file read in ranges. Small reads fetch a block around them and keep it, since the
// tables of a program's resources lie close together; large ones read just what they ask.
class FileByteSource : public ByteSource {
public:
    static constexpr std::size_t kBlock = 4096;

    FileByteSource(FileSystem& files, std::string hostPath);
    // Whether the file was there to look at; size() is 0 when it was not.
    bool opened() const { return opened_; }
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, std::size_t length, std::string& bytes) override;
    std::string error() const override { return error_; }

private:
    FileSystem& files_;
    std::string path_;
    bool opened_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t blockStart_ = 0;
    std::string block_;
    std::string error_;
};

}  // namespace vexlo
