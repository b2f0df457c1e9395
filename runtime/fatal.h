// The one way the program dies on a runtime fault: a system box titled "错误"
// and exit code -1. The exit routine does not run on this path.
#pragma once

#include <string_view>

namespace rt {

// Text shown in the box: "运行时出错!", a blank line, "错误信息：" and the message.
std::string FatalErrorText(std::string_view message);

[[noreturn]] void FatalError(std::string_view message);

}  // namespace rt
