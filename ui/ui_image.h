// Holder of one GDI+ image: loading from encoded bytes, files, icons and bitmaps,
// size, pixels and animation frames. Drawing code takes Handle() and calls GDI+.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/records.h"


namespace ui {

class ByteStream;

// 32-bit ARGB, the format of blank images and of icons with true alpha.
constexpr int kPixelFormat32bppArgb = PixelFormat32bppARGB;

class UiImage {
public:
    UiImage() = default;
    UiImage(const UiImage&) = delete;
    UiImage& operator=(const UiImage&) = delete;
    ~UiImage() { Destroy(); }

    // Releases the image, then the encoded bytes it may still read from.
    // Harmless on an empty object.
    void Destroy();

    // Every loading or creating method first releases what the object holds.
    // Returns the new GDI+ handle, 0 on failure. The bytes are copied into a
    // bounded stream the object holds as long as the image (GDI+ may read late).
    // Bytes (or a file) whose header IsSafeToDecode refuses never reach GDI+.
    GpImage* LoadFromBytes(const ByteSet& bytes);
    GpImage* LoadFromBytes(const unsigned char* data, std::size_t size);
    // Reads the whole file and decodes its bytes as LoadFromBytes does; a file
    // bigger than kMaxPictureFileBytes is not read.
    GpImage* LoadFromFile(const AnsiText& path);
    // Omitted pixel data lets GDI+ allocate the pixels; given data must outlive the image.
    bool CreateBlank(int width, int height, int stride = 0, int pixelFormat = kPixelFormat32bppArgb,
                     void* pixels = nullptr);
    // Keeps the per-pixel alpha of 32-bit icons. The icon stays the caller's.
    GpImage* FromIcon(HICON icon);
    // The bitmap stays the caller's.
    GpImage* FromBitmap(HBITMAP bitmap);

    GpImage* Handle() const { return image_; }
    // Takes ownership of `handle` and releases the image held before (and the
    // bytes it read from). Handing back the held image changes nothing.
    void SetHandle(GpImage* handle);

    // 0 when there is no image or GDI+ fails.
    int Width() const;
    int Height() const;
    ArgbColor Pixel(int x, int y) const;
    int FrameCount() const;

    // Frame delays in hundredths of a second. False, with `delays` untouched,
    // when the image has no usable delay property (every still image).
    bool FrameDelays(std::vector<int>& delays) const;
    // 0-based, as GDI+ counts frames.
    bool SelectFrame(int index);
    // A GDI+ RotateFlipType value, 0-7.
    void RotateFlip(int kind);

    // The stream over the encoded bytes that GDI+ may still read from; null when none.
    const ByteStream* EncodedStream() const { return stream_; }

private:
    // Decodes from `stream`, whose reference the object takes over.
    GpImage* DecodeFrom(ByteStream* stream);

    GpImage* image_ = nullptr;
    ByteStream* stream_ = nullptr;
};

// ---- Small memory and colour routines ---------------------------------------------

int ByteSetLength(const ByteSet& bytes);
// The 16-bit value at `address` (which need not be aligned), zero-extended.
int ReadWord(const void* address);
// A copy of `n` bytes from `address`; empty for n <= 0 or no address.
ByteSet BytesFromMemory(const void* address, int n);
// Writes bits 24-31, 16-23, 8-15 and 0-7 of `color` to the outputs given.
void SplitArgb(ArgbColor color, int* alpha = nullptr, int* red = nullptr, int* green = nullptr,
               int* blue = nullptr);
// The 16 bytes of the GUID written in `text` ("{xxxxxxxx-...}"); 16 zero bytes
// when the text is no GUID.
ByteSet GuidFromText(const AnsiText& text);

// The first element, or null for an empty array.
template <class T>
T* ArrayData(std::vector<T>& items) {
    return items.empty() ? nullptr : items.data();
}
template <class T>
const T* ArrayData(const std::vector<T>& items) {
    return items.empty() ? nullptr : items.data();
}

}  // namespace ui
