#pragma once

#include <memory>
#include <string>

#include "core/text/CodePageCodec.h"

namespace vexlo {

// Code pages through glibc's iconv. A name may be an iconv name ("windows-1251", "cp866",
// "GBK", "koi8-r") or a Windows code page number ("1252", "936"). Unicode encodings (UTF-8,
// 65001, UTF-16, ...) are not code pages here and are refused, as is anything that does not
// keep ASCII letters, digits and the INI punctuation as they are.
class IconvCodePages : public CodePages {
public:
    std::unique_ptr<CodePageCodec> open(const std::string& name) override;
};

}  // namespace vexlo
