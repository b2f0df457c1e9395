/*
 * Loads an image into a picture control and draws it scaled to the control's bounds, with an
 * optional border. An animated image plays one frame per paint. After each frame, Paint re-arms
 * the control timer with that frame's delay, and the WM_TIMER that follows paints the next frame.
 * ReadFrames must run after each load, because it sets the frame count and the cleaned delays that
 * both the timer and the frame wrap use. A frame count of 0 marks a still picture throughout.
 */
#include "ui/ui_picture.h"

#include <algorithm>

#include "ui/draw.h"
#include "ui/paint.h"

namespace ui {

bool DrawImagePart(GpGraphics* graphics, GpImage* image, const RectF& destination, std::optional<RectF> source) {
    // A null graphics or image draws nothing and returns false.
    if (!graphics || !image) return false;
    RectF from{};
    if (source) {
        from = *source;
    } else {
        // With no source given, the source rectangle is the whole image at its own pixel size,
        // starting at 0,0.
        UINT width = 0, height = 0;
        gp::GdipGetImageWidth(image, &width);
        gp::GdipGetImageHeight(image, &height);
        from.width = static_cast<float>(width);
        from.height = static_cast<float>(height);
    }
    // True only when GDI+ reports success.
    return gp::GdipDrawImageRectRect(graphics, image, destination.x, destination.y, destination.width,
                                     destination.height, from.x, from.y, from.width, from.height,
                                     Gdiplus::UnitPixel, nullptr, nullptr, nullptr) == kGpOk;
}

// A GIF stores a delay as 16 unsigned bits of hundredths; Wine hands 65535 back
// as -1. Anything outside that range would arm a timer of days.
int SaneFrameDelay(int hundredths) {
    // The negative value is read back as its low 16 bits, so -1 becomes 65535; larger positive
    // values are capped at kMaxFrameDelay.
    if (hundredths < 0) return hundredths & 0xFFFF;
    return std::min(hundredths, kMaxFrameDelay);
}

void UiPicture::ReadFrames() {
    frameCount_ = image_.FrameCount();
    std::vector<int> delays;
    // If the delays cannot be read, the list is emptied, and the picture then counts as still.
    if (image_.FrameDelays(delays)) delays_ = delays;
    else delays_.clear();
    for (int& delay : delays_) delay = SaneFrameDelay(delay);
    // One frame, or no delays to play them by, is a still picture: no timer.
    if (frameCount_ <= 1 || delays_.empty()) frameCount_ = 0;
}

int UiPicture::Create(HWND host, int x, int y, int width, int height, const ByteSet& imageBytes, bool animate,
                      bool zeroDelaysTo100ms, int border, bool visible) {
    image_.LoadFromBytes(imageBytes);
    // A re-created picture starts over: frame 0, not running.
    currentFrame_ = 0;
    running_ = false;
    animate_ = animate;
    border_ = border;
    RectF bounds;
    MakeRectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
              bounds);
    UiControl::Create(host, bounds, kTypePicture, visible ? kStyleVisible : 0, 1);
    // Frames are read after the control exists. Zero delays are replaced only afterwards, because
    // ReadFrames overwrites delays_.
    ReadFrames();
    if (zeroDelaysTo100ms)
        for (int& delay : delays_)
            if (delay == 0) delay = 10;
    if (visible) Redraw();
    return Id();
}

int UiPicture::CreateFromImage(HWND host, int x, int y, int width, int height, HICON icon, int border,
                               bool visible) {
    image_.FromIcon(icon);
    currentFrame_ = 0;
    running_ = false;
    animate_ = false;
    border_ = border;
    RectF bounds;
    MakeRectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
              bounds);
    UiControl::Create(host, bounds, kTypePicture, visible ? kStyleVisible : 0, 1);
    frameCount_ = 0;
    delays_.clear();
    if (visible) Redraw();
    return Id();
}

bool UiPicture::Animate(std::optional<bool> flag) {
    if (flag) {
        currentFrame_ = 0;
        animate_ = *flag;
        // Turning animation off also clears running_, so a later WM_PAINT draws frame 0 again.
        if (!*flag) running_ = false;
        Redraw();
    }
    return animate_;
}

void UiPicture::SetImage(const ByteSet& imageBytes, bool repaint) {
    image_.LoadFromBytes(imageBytes);
    ReadFrames();
    if (repaint) Redraw();
}

void UiPicture::Paint(int windowIndex, int controlIndex, const RectF& bounds, int paintAlone) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    WindowRecord* window = WindowRecordAt(windowIndex);
    if (record && window && record->styleFlags != 0) {
        // Wraps the frame index. A still picture (count 0) is always drawn at frame 0.
        if (currentFrame_ >= frameCount_) currentFrame_ = 0;
        {
            // An animated picture presents below, after its next frame is timed.
            ControlPaint paint(windowIndex, controlIndex, bounds, paintAlone,
                               frameCount_ == 0 ? Presentation::kPresentNow : Presentation::kNone);
            if (frameCount_ > 0) image_.SelectFrame(currentFrame_);
            DrawImagePart(paint.Graphics(), image_.Handle(), bounds);
            if (border_ != 0) DrawRectBorder(paint.Graphics(), bounds, static_cast<ArgbColor>(border_));
        }
        // The window record is fetched again once the paint bracket has closed, rather than
        // reusing the earlier pointer.
        window = WindowRecordAt(windowIndex);
        if (frameCount_ > 0 && window) {
            const UINT_PTR id = ControlTimerId(windowIndex, controlIndex);
            const size_t slot = static_cast<size_t>(currentFrame_);
            // Delays are stored in hundredths, so a delay of 7 arms a 70 ms timer. A frame with no
            // stored delay gets 100 ms.
            const UINT delay = slot < delays_.size() ? static_cast<UINT>(delays_[slot]) * 10 : 100;
            StopTimer(window->window, id);
            StartTimer(window->window, id, delay);
            if (paintAlone == 1) PresentRect(windowIndex, bounds, 255);
        }
    }
    // Advances on every call, so the next timer tick draws the following frame.
    ++currentFrame_;
}

FieldValue UiPicture::OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM, int windowIndex, int controlIndex,
                                int paintAlone) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    const RectF bounds = record ? record->bounds : bounds_;
    switch (message) {
    case WM_DESTROY:
        StopTimer(host, ControlTimerId(windowIndex, controlIndex));
        currentFrame_ = 0;
        frameCount_ = 0;
        image_.Destroy();
        break;
    case WM_TIMER:
        // Each tick paints the next frame, and that paint arms the next tick. Once animation is
        // off or there are no frames, the tick stops its own timer, using the timer id in wParam.
        if (animate_ && frameCount_ > 0) Paint(windowIndex, controlIndex, bounds, paintAlone);
        else StopTimer(host, wParam);
        break;
    case WM_PAINT:
        if (animate_) {
            // Only the first paint of an animating picture starts the timer chain. Later paints
            // leave drawing to the timer.
            if (!running_) {
                Paint(windowIndex, controlIndex, bounds, paintAlone);
                running_ = true;
            }
        } else {
            // A still-mode paint always restarts from the first frame.
            currentFrame_ = 0;
            Paint(windowIndex, controlIndex, bounds, paintAlone);
        }
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace ui
