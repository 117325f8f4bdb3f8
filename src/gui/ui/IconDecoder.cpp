/*
 * Reads icons out of programs, libraries, icon files or plain picture files into QImages.
 * LoadIconImages asks IconResources for the group holding an icon number and extracts it as the
 * bytes of an icon file. ImagesOfIco then walks that file's directory and decodes each picture on
 * its own. IconOfImages joins the resulting images into a single QIcon.
 */
#include "gui/ui/IconDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include "core/icons/IconResources.h"

namespace vexlo::gui {

namespace {

// Reads four bytes at `at` as a little-endian number, starting from the highest byte: 0x10 0x00
// 0x00 0x00 gives 16. The caller must keep at + 4 within `bytes`.
std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A PNG's picture as is; a bitmap's as an icon file of its own, for Qt's icon reader.
QImage DecodePicture(const std::string& entry, const std::string& data) {
    if (data.starts_with("\x89PNG")) {
        return QImage::fromData(reinterpret_cast<const uchar*>(data.data()),
                                static_cast<int>(data.size()), "PNG");
    }
    // A bitmap picture is wrapped as an icon file holding only itself. That file is the header,
    // the first eight bytes of the picture's directory entry, then its size and an offset of 22 (6
    // header bytes plus one 16-byte entry), both little-endian, and finally the data.
    std::string single("\0\0\1\0\1\0", 6);
    single += entry.substr(0, 8);
    const auto size = static_cast<std::uint32_t>(data.size());
    const std::uint32_t offset = 6 + 16;
    for (std::uint32_t value : {size, offset}) {
        for (int i = 0; i < 4; ++i) {
            single.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
        }
    }
    single += data;
    return QImage::fromData(reinterpret_cast<const uchar*>(single.data()),
                            static_cast<int>(single.size()), "ICO");
}

}  // namespace

std::vector<QImage> ImagesOfIco(const std::string& ico) {
    std::vector<QImage> images;
    if (ico.size() < 6) {
        return images;
    }
    // The picture count is the little-endian number in bytes 4 and 5.
    const std::size_t count = static_cast<unsigned char>(ico[4]) |
                              static_cast<std::size_t>(static_cast<unsigned char>(ico[5])) << 8;
    // The loop also stops when the next 16-byte entry would run past the end, so a count larger
    // than the directory is cut short.
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= ico.size(); ++i) {
        const std::string entry = ico.substr(6 + 16 * i, 16);
        const std::uint32_t size = U32(entry, 8);
        const std::uint32_t offset = U32(entry, 12);
        // The check is written so that nothing overflows. For a 100-byte file with offset 90 and
        // size 20, 20 is greater than the 10 bytes left, so that picture is skipped and the rest
        // are still decoded.
        if (offset > ico.size() || size > ico.size() - offset) {
            continue;
        }
        QImage image = DecodePicture(entry, ico.substr(offset, size));
        if (!image.isNull()) {
            images.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
    return images;
}

std::vector<QImage> LoadIconImages(FileSystem& files, const std::string& hostPath, long number,
                                   std::string* error) {
    FileByteSource source(files, hostPath);
    IconResources icons;
    std::string reason;
    if (icons.open(source, &reason)) {
        const auto group = icons.groupOfIconNumber(number);
        std::string ico;
        if (!group) {
            reason = "there is no icon " + std::to_string(number);
        } else if (icons.extract(*group, ico, &reason)) {
            std::vector<QImage> images = ImagesOfIco(ico);
            if (!images.empty()) {
                return images;
            }
            reason = "no picture of the icon can be decoded";
        }
    } else if (source.opened() && number == 0 && icons.kind() == IconFileKind::None &&
               source.size() <= FileSystem::kMaxFileSize) {
        // A picture file: bitmaps, PNG, SVG.
        std::string bytes;
        // This branch is reached only when the file opened but held no icon resources, only for
        // icon 0, and only within FileSystem's size limit. Qt then guesses the picture's format
        // from its bytes.
        if (files.readFile(hostPath, bytes, &reason)) {
            QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
            if (!image.isNull()) {
                return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied)};
            }
        }
    }
    // error is written only when nothing was returned. It gets the last reason set along the way,
    // which may be empty.
    if (error != nullptr) {
        *error = reason;
    }
    return {};
}

QIcon IconOfImages(const std::vector<QImage>& images) {
    QIcon icon;
    for (const QImage& image : images) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace vexlo::gui
