/*
 * Builds the box text from a fixed prefix and the message, shows it system-modal, then ends the
 * process directly without the exit routine.
 */
#include "runtime/fatal.h"

#include <windows.h>

#include <string>

namespace rt {

std::string FatalErrorText(std::string_view message) {
    std::string text = "运行时出错!\r\n\r\n错误信息：";
    text.append(message);
    return text;
}

void FatalError(std::string_view message) {
    const std::string text = FatalErrorText(message);
    MessageBoxA(nullptr, text.c_str(), "错误", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
    // The cast turns -1 into 0xFFFFFFFF, which reads back as -1 as a signed exit code.
    ExitProcess(static_cast<UINT>(-1));
}

}  // namespace rt
