#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <string>

namespace vexlo::test {

// A picture of one colour as PNG bytes, the way icons hold their large pictures.
inline std::string SolidPng(const QColor& color, int size = 16) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace vexlo::test
