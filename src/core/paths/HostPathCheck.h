#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// A host path that comes in from outside (command line, file dialogs) and has no form in Total
// Commander's notation: a backslash would be read back as a folder separator, naming another
// file.
bool HasNoTcForm(std::string_view hostPath);

// The message that refuses such a path.
std::string NoTcFormMessage(std::string_view hostPath);

}  // namespace vexlo
