// Holder of one GDI+ image: loading from encoded bytes or files, size and pixels.
#pragma once

#include "ui/records.h"

namespace ui {

class UiImage {
public:
    UiImage() = default;
    UiImage(const UiImage&) = delete;
    UiImage& operator=(const UiImage&) = delete;
    ~UiImage() { Destroy(); }

    // Releases the image, then the encoded bytes it may still read from.
    void Destroy();
    // Returns the new GDI+ handle, 0 on failure. The bytes are copied into a
    // block the object owns, which lives as long as the image.
    GpImage* LoadFromBytes(const ByteSet& bytes);
    GpImage* LoadFromBytes(const unsigned char* data, std::size_t size);
    GpImage* LoadFromFile(const AnsiText& path);

    GpImage* Handle() const { return image_; }
    // Takes ownership of `handle` without releasing the one held before.
    void SetHandle(GpImage* handle) { image_ = handle; }

    int Width() const;
    int Height() const;
    ArgbColor Pixel(int x, int y) const;
    int FrameCount() const;

    HGLOBAL EncodedBlock() const { return block_; }

private:
    GpImage* image_ = nullptr;
    HGLOBAL block_ = nullptr;
    GpBitmap* iconSource_ = nullptr;
};

}  // namespace ui
