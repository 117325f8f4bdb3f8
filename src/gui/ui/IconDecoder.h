#pragma once

#include <QIcon>
#include <QImage>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace vexlo::gui {

// The pictures of an icon file's bytes, each decoded on its own (PNG or bitmap), so that one
// bad picture costs only itself. Any thread.
std::vector<QImage> ImagesOfIco(const std::string& ico);

// Icon `number` (Windows numbering) of a program, library or icon file, or a picture file of
// any format Qt reads (for icon 0), as its pictures; empty, with the reason, when there is
// none. Reads through `files` in ranges. Any thread.
std::vector<QImage> LoadIconImages(FileSystem& files, const std::string& hostPath, long number,
                                   std::string* error = nullptr);

// One icon of all the pictures. GUI thread.
QIcon IconOfImages(const std::vector<QImage>& images);

}  // namespace vexlo::gui
