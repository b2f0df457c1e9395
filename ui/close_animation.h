// Close animations of host windows: fade, shrink and four wipes, played inside
// WM_CLOSE and ending on a fully transparent frame.
#pragma once

#include <windows.h>

namespace ui {

void PlayCloseAnimation(int windowIndex, int style);
void WipeStep(int windowIndex, HDC temporaryDc, int width, int height, int alpha, int offset, int style);

// A window that was only hidden after its close animation comes back as it was:
// visible and taking the mouse again. Called when the window is shown.
void RestoreAfterCloseAnimation(int windowIndex);

}  // namespace ui
