// The picture control: one image scaled to its bounds, optionally bordered, and
// the frames of an animated image played on the control timer.
#pragma once

#include <optional>
#include <vector>

#include "ui/ui_control.h"
#include "ui/ui_image.h"

namespace ui {

// The longest frame delay a GIF can hold, in hundredths of a second.
constexpr int kMaxFrameDelay = 65535;
// A delay as read from the image brought into 0..kMaxFrameDelay.
int SaneFrameDelay(int hundredths);

class UiPicture : public UiControl {
public:
    int Create(HWND host, int x, int y, int width, int height, const ByteSet& imageBytes, bool animate = false,
               bool zeroDelaysTo100ms = false, int border = 0, bool visible = true);
    int CreateFromImage(HWND host, int x, int y, int width, int height, HICON icon, int border = 0,
                        bool visible = true);
    bool Animate(std::optional<bool> flag = std::nullopt);
    void SetImage(const ByteSet& imageBytes, bool repaint = true);
    void Paint(int windowIndex, int controlIndex, const RectF& bounds, int paintAlone);

    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) override;

    UiImage& Image() { return image_; }
    int CurrentFrame() const { return currentFrame_; }
    int FrameCount() const { return frameCount_; }
    const std::vector<int>& FrameDelays() const { return delays_; }

private:
    void ReadFrames();

    UiImage image_;
    bool animate_ = false;
    int border_ = 0;
    int currentFrame_ = 0;
    int frameCount_ = 0;
    bool running_ = false;
    std::vector<int> delays_;
};

// Draws the whole image, or `source` of it, scaled into `destination`.
bool DrawImagePart(GpGraphics* graphics, GpImage* image, const RectF& destination,
                   std::optional<RectF> source = std::nullopt);

}  // namespace ui
