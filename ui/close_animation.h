// Close animations of host windows: fade, shrink and four wipes, played inside
// WM_CLOSE and ending on a fully transparent frame.
#pragma once

#include <windows.h>

namespace ui {

void PlayCloseAnimation(int windowIndex, int style);
// Renders one wipe frame onto the temporary surface and presents it.
void WipeStep(int windowIndex, HDC temporaryDc, int width, int height, int alpha, int offset, int style);

// Frames a style plays: 20 for the shrink, 25 for the others.
int CloseAnimationFrameCount(int style);
// Draws frame `frame` (1-based) of a style onto `target`, a cleared surface of
// the window's size, from the window's layered surface, whose alpha is `alpha`.
// Nothing is presented.
void DrawCloseFrame(int windowIndex, HDC target, int width, int height, int alpha, int style, int frame);

// A window that was only hidden after its close animation comes back as it was:
// visible and taking the mouse again. Called when the window is shown.
void RestoreAfterCloseAnimation(int windowIndex);

}  // namespace ui
