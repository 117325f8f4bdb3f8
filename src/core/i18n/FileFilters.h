#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace vexlo {

// A file dialog's filter in the prompts' form ("INI Files (*.ini)|*.ini|All Files (*.*)|*.*"):
// each kind is a string number for its description and its patterns ("*.ini;*.mnu").
std::string FileFilter(const std::function<std::string(int)>& text,
                       std::initializer_list<std::pair<int, const char*>> kinds);

}  // namespace vexlo
