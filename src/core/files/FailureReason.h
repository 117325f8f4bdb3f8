#pragma once

#include <string>

namespace vexlo {

// The file layer's reasons start with the host path they failed on ("/x/wincmd.ini: the file is
// read-only"), one reason a line. A message that names the file already, in Total Commander's
// notation, shows them without that path.
std::string ReasonWithoutPath(const std::string& reason, const std::string& hostPath);

}  // namespace vexlo
