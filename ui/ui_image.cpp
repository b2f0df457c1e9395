#include "ui/ui_image.h"

#include <cstring>

namespace ui {
namespace {
// FrameDimensionTime.
constexpr GUID kFrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
}  // namespace

void UiImage::Destroy() {
    // The image may still read from the block: dispose it first.
    if (image_) { gp::GdipDisposeImage(image_); image_ = nullptr; }
    if (iconSource_) { gp::GdipDisposeImage(iconSource_); iconSource_ = nullptr; }
    if (block_) { GlobalFree(block_); block_ = nullptr; }
}

GpImage* UiImage::LoadFromBytes(const ByteSet& bytes) { return LoadFromBytes(bytes.data(), bytes.size()); }

GpImage* UiImage::LoadFromBytes(const unsigned char* data, std::size_t size) {
    Destroy();
    if (!data || size == 0) return nullptr;
    block_ = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block_) return nullptr;
    bool loaded = false;
    if (void* target = GlobalLock(block_)) {
        std::memcpy(target, data, size);
        GlobalUnlock(block_);
        IStream* stream = nullptr;
        if (SUCCEEDED(CreateStreamOnHGlobal(block_, FALSE, &stream)) && stream) {
            loaded = gp::GdipLoadImageFromStream(stream, &image_) == kGpOk;
            stream->Release();  // GDI+ keeps its own reference
        }
    }
    if (!loaded) {
        image_ = nullptr;
        GlobalFree(block_);
        block_ = nullptr;
    }
    return image_;
}

GpImage* UiImage::LoadFromFile(const AnsiText& path) {
    Destroy();
    const std::wstring wide = WideText(path);
    if (gp::GdipLoadImageFromFile(wide.c_str(), &image_) != kGpOk) image_ = nullptr;
    return image_;
}

int UiImage::Width() const {
    UINT width = 0;
    if (!image_ || gp::GdipGetImageWidth(image_, &width) != kGpOk) return 0;
    return static_cast<int>(width);
}

int UiImage::Height() const {
    UINT height = 0;
    if (!image_ || gp::GdipGetImageHeight(image_, &height) != kGpOk) return 0;
    return static_cast<int>(height);
}

ArgbColor UiImage::Pixel(int x, int y) const {
    Gdiplus::ARGB color = 0;
    if (!image_ || gp::GdipBitmapGetPixel(static_cast<GpBitmap*>(image_), x, y, &color) != kGpOk) return 0;
    return color;
}

int UiImage::FrameCount() const {
    UINT count = 0;
    if (!image_ || gp::GdipImageGetFrameCount(image_, &kFrameDimensionTime, &count) != kGpOk) return 0;
    return static_cast<int>(count);
}

}  // namespace ui
