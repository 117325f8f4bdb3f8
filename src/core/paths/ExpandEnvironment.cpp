/*
 * Expands %NAME% references in one left-to-right pass, copying the text between them and leaving
 * unpaired or unknown references untouched.
 */
#include "core/paths/ExpandEnvironment.h"

namespace vexlo {

std::string ExpandEnvironmentVariables(const std::string& text, Environment& environment) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('%', pos);
        if (open == std::string::npos) {
            break;
        }
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string::npos) {
            break;
        }
        out.append(text, pos, open - pos);
        const std::string name = text.substr(open + 1, close - open - 1);
        // An empty name ("%%") is never looked up. Example: "%A%B%" with only B set gives "%A"
        // followed by B's value, because the scan resumes at the second "%".
        const auto value = name.empty() ? std::nullopt : environment.variable(name);
        if (value) {
            out += *value;
            pos = close + 1;
        } else {
            // Not a variable: keep the first "%" and look again from the second one.
            out += '%';
            out += name;
            pos = close;
        }
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace vexlo
