#pragma once

#include <string>

#include "core/paths/PathNotation.h"
#include "platform/Platform.h"

namespace vexlo {

// An icon field's text taken apart: "file" (its first icon) or "file,number".
struct IconReference {
    std::string written;  // the file part as the field has it
    std::string file;     // the file found (expanded, Total Commander's notation); empty if none
    long number = 0;      // Windows numbering: from 0 the position, -n the resource id n
    // 0, or the text that says why no file was found: 3021 (no such file) or 312 (a folder);
    // `subject` is the name it shows.
    int message = 0;
    std::string subject;
};

// Finds the file an icon field names. Its file part may use the path notation; a relative one
// is looked for in Total Commander's folder. Variables that cannot be expanded leave a name
// that is not found. An empty field names nothing and has no message.
IconReference ParseIconReference(const std::string& text, const PathNotation& notation,
                                 Platform& platform);

// The icon field's new text for icon `number` of `file`: the file part stays as written when
// it is the file the field already names; icon 0 is the file alone.
std::string IconFieldText(const IconReference& current, const std::string& file, long number);

}  // namespace vexlo
