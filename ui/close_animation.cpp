/*
 * Animates a host window away by presenting frames built from its layered surface.
 * PlayCloseAnimation first gives a window that is not yet layered (alpha -1) a layered copy of its
 * work surface. Then, for each frame, it clears a scratch surface, and DrawCloseFrame fades,
 * swells and shrinks, or wipes the layered picture onto it. The frame is presented and the thread
 * sleeps, so the calling thread is blocked throughout. RestoreAfterCloseAnimation undoes a
 * layering the animation made, or else presents the layered picture again.
 */
#include "ui/close_animation.h"

#include <algorithm>

#include "ui/paint.h"
#include "ui/ui_window.h"

namespace ui {
namespace {

// Alpha 0, so each frame starts from a fully clear surface and earlier frames never show through.
constexpr ArgbColor kTransparentWhite = 0x00FFFFFFu;

void Blend(HDC target, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh, int alpha) {
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    // The alpha is clamped to 0 to 255 and applied as one constant; AlphaFormat 0 leaves the
    // source's per-pixel alpha unused.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha), 0};
    AlphaBlend(target, x, y, w, h, source, sx, sy, sw, sh, blend);
}


}  // namespace

namespace {

// The strips of one wipe frame, blended from the layered surface onto `target`.
void DrawWipeStrips(const WindowRecord& record, HDC target, int w, int h, int alpha, int offset, int style) {
    const bool columns = style == 3 || style == 4;
    const int extent = columns ? w : h;
    const int n = extent - offset;
    const int m = n - 100;
    for (int j = 1; j <= n; ++j) {
        // Strips before m keep the frame's alpha, and the last 100 ramp down to 0: with n at 300,
        // strip 250 gets half. When n is 100 or less, every strip ramps.
        const int stripAlpha = j < m ? alpha : static_cast<int>(alpha / 100.0 * (n - j));
        switch (style) {
        case 3: Blend(target, w - j, 0, 1, h, record.layered.Dc(), w - j, 0, 1, h, stripAlpha); break;
        case 4: Blend(target, j - 1, 0, 1, h, record.layered.Dc(), j - 1, 0, 1, h, stripAlpha); break;
        case 5: Blend(target, 0, h - j, w, 1, record.layered.Dc(), 0, h - j, w, 1, stripAlpha); break;
        default: Blend(target, 0, j - 1, w, 1, record.layered.Dc(), 0, j - 1, w, 1, stripAlpha); break;
        }
    }
}

// Styles 3 and 4 count columns from the right and the left edge, style 5 counts rows from the
// bottom, and any other style falls back to 6, rows from the top.
int WipeStyle(int style) { return style >= 3 && style <= 6 ? style : 6; }

}  // namespace

void WipeStep(int windowIndex, HDC temporaryDc, int w, int h, int alpha, int offset, int style) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return;
    DrawWipeStrips(*record, temporaryDc, w, h, alpha, offset, style);
    PresentLayered(record->window, temporaryDc, w, h);
}

int CloseAnimationFrameCount(int style) { return style == 2 ? 20 : 25; }

void DrawCloseFrame(int windowIndex, HDC target, int w, int h, int a, int style, int frame) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return;
    const int i = frame;
    if (style == 1) {
        // With a at 255 the step is 10, so frame 25 draws at 15.
        Blend(target, 0, 0, w, h, record->layered.Dc(), 0, 0, w, h, a - (i - 1) * (a / 25));
    } else if (style == 2) {
        // Twenty frames step by a / 20, which is 12 for an a of 255, reaching 27 at frame 20.
        const int alpha = a - (i - 1) * (a / 20);
        const double grow = i * 1.5;
        if (grow - 5 <= 0.0000001) {
            // Steps 1 to 3: the picture swells by 1.5 pixels a step.
            Blend(target, static_cast<int>(-grow / 2), static_cast<int>(-grow / 2), static_cast<int>(w + grow),
                  static_cast<int>(h + grow), record->layered.Dc(), 0, 0, w, h, alpha);
        } else {
            // Then it shrinks by 2 pixels a step, from 10 pixels larger than the window.
            const int inset = 2 * (i - 3);
            // Frame 4 has inset 2 and is drawn 4 pixels out at w + 8; frame 20 has inset 34, drawn
            // 12 pixels in at w - 24.
            Blend(target, inset / 2 - 5, inset / 2 - 5, w + 10 - inset, h + 10 - inset, record->layered.Dc(), 0, 0, w,
                  h, alpha);
        }
    } else {
        const int wipe = WipeStyle(style);
        const int extent = (wipe == 3 || wipe == 4) ? w : h;
        // The part left undrawn grows by extent / 25 each frame: for a height of 300, that is 12
        // rows.
        DrawWipeStrips(*record, target, w, h, a - (i - 1) * (a / 25), (i - 1) * (extent / 25), wipe);
    }
}

void PlayCloseAnimation(int windowIndex, int style) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    UiWindow* host = HostAt(windowIndex);
    if (!record || !host) return;
    const int w = record->rect.right - record->rect.left, h = record->rect.bottom - record->rect.top;
    if (record->alpha == -1) {
        // The surface lives in the record, so teardown releases it like any other.
        record->layered.Make(w, h);
        SetWindowLongA(record->window, GWL_EXSTYLE, GetWindowLongA(record->window, GWL_EXSTYLE) | WS_EX_LAYERED);
        // Only the part inside a 5-pixel border is copied, at full alpha.
        Blend(record->layered.Dc(), 5, 5, w - 10, h - 10, record->work.Dc(), 5, 5, w - 10, h - 10, 255);
        record->alpha = 255;
        record->layeredForClose = true;
    }
    BufferSurface temporary(w, h);  // a scratch surface of the window's size
    const int a = record->alpha;
    const int frames = CloseAnimationFrameCount(style);
    for (int i = 1; i <= frames; ++i) {
        temporary.Clear(kTransparentWhite);
        DrawCloseFrame(windowIndex, temporary.Dc(), w, h, a, style, i);
        PresentLayered(record->window, temporary.Dc(), w, h);
        // The shrink speeds up: 14 ms, 13 ms, ... down to none.
        const int pause = style == 2 ? std::max(15 - i, 0) : 8;
        Sleep(static_cast<DWORD>(pause));
    }
    // A final clear frame leaves the window fully transparent once the loop ends.
    temporary.Clear(kTransparentWhite);
    PresentLayered(record->window, temporary.Dc(), w, h);
    record->closeAnimationShown = true;
}

void RestoreAfterCloseAnimation(int windowIndex) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    UiWindow* host = HostAt(windowIndex);
    // Runs only after a close animation has played, and only once per animation.
    if (!record || !record->closeAnimationShown || !host) return;
    record->closeAnimationShown = false;
    if (record->layeredForClose) {
        // Back to a plain window: drop the layered surface the animation made.
        record->layeredForClose = false;
        record->layered.Release();
        record->alpha = -1;
        SetWindowLongA(record->window, GWL_EXSTYLE, GetWindowLongA(record->window, GWL_EXSTYLE) & ~WS_EX_LAYERED);
        InvalidateRect(record->window, nullptr, FALSE);
    } else {
        // The layered surface still holds the last full picture.
        PresentLayered(record->window, record->layered.Dc(), host->WindowWidth(), host->WindowHeight());
    }
}

}  // namespace ui
