#include "ui/ui_image.h"

#include "ui/byte_stream.h"
#include "ui/owners.h"
#include "ui/picture_header.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ui {
namespace {

constexpr const char* kFrameDimensionTimeText = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";

#ifdef _WIN64
static_assert(offsetof(Gdiplus::PropertyItem, value) == 16, "Win64 property item layout");
#endif

GUID FrameDimensionTime() {
    const ByteSet bytes = GuidFromText(kFrameDimensionTimeText);
    GUID guid{};
    std::memcpy(&guid, bytes.data(), sizeof guid);
    return guid;
}

GpBitmap* BitmapFromHicon(HICON icon) {
    GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromHICON(icon, &bitmap) != kGpOk) return nullptr;
    return bitmap;
}

// The mask and colour bitmaps that GetIconInfo hands out; both are ours to delete.
class IconParts {
public:
    explicit IconParts(HICON icon) {
        ICONINFO info{};
        if (!GetIconInfo(icon, &info)) return;
        mask_.reset(info.hbmMask);
        color_.reset(info.hbmColor);
    }

    // Null for a monochrome icon, whose image lives in the mask alone.
    HBITMAP Color() const { return color_.get(); }

private:
    BitmapHandlePtr mask_;
    BitmapHandlePtr color_;
};

// A copy of the colour bitmap of a 32-bit icon, with its size; null otherwise.
struct ColorCopy {
    BitmapHandlePtr bitmap;
    int width = 0;
    int height = 0;
};

ColorCopy CopyColorBitmap(HICON icon) {
    ColorCopy copy;
    const IconParts parts(icon);
    BITMAP record{};
    if (!parts.Color() || GetObject(parts.Color(), sizeof record, &record) != sizeof record) return copy;
    if (record.bmBitsPixel < 32 || record.bmWidth <= 0 || record.bmHeight <= 0) return copy;
    copy.bitmap.reset(static_cast<HBITMAP>(CopyImage(parts.Color(), IMAGE_BITMAP, 0, 0, 0)));
    copy.width = record.bmWidth;
    copy.height = record.bmHeight;
    return copy;
}

bool HasSoftAlpha(const Gdiplus::BitmapData& pixels) {
    const auto* top = static_cast<const unsigned char*>(pixels.Scan0);
    for (UINT y = 0; y < pixels.Height; ++y) {
        const unsigned char* row = top + static_cast<std::ptrdiff_t>(y) * pixels.Stride;
        for (UINT x = 0; x < pixels.Width; ++x) {
            const unsigned char alpha = row[x * 4 + 3];
            if (alpha > 0 && alpha < 255) return true;
        }
    }
    return false;
}

// A new ARGB bitmap that owns a copy of `pixels`, read as ARGB.
BitmapPtr ArgbCopyOf(const Gdiplus::BitmapData& pixels) {
    const INT width = static_cast<INT>(pixels.Width);
    const INT height = static_cast<INT>(pixels.Height);
    GpBitmap* created = nullptr;
    if (gp::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &created) != kGpOk)
        return nullptr;
    BitmapPtr result(created);
    const Gdiplus::GpRect whole(0, 0, width, height);
    Gdiplus::BitmapData target{};
    if (gp::GdipBitmapLockBits(result.get(), &whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &target) !=
        kGpOk)
        return nullptr;
    const auto* from = static_cast<const unsigned char*>(pixels.Scan0);
    auto* to = static_cast<unsigned char*>(target.Scan0);
    for (INT y = 0; y < height; ++y) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * target.Stride,
                    from + static_cast<std::ptrdiff_t>(y) * pixels.Stride, static_cast<std::size_t>(width) * 4);
    }
    gp::GdipBitmapUnlockBits(result.get(), &target);
    return result;
}

// An ARGB bitmap of the 32-bit colour bitmap when some pixel is partly
// transparent; null when the alpha is only 0 and 255 (or anything fails).
BitmapPtr SoftAlphaBitmap(const ColorCopy& color) {
    GpBitmap* created = nullptr;
    if (gp::GdipCreateBitmapFromHBITMAP(color.bitmap.get(), nullptr, &created) != kGpOk) return nullptr;
    const BitmapPtr source(created);
    BitmapPtr result;
    Gdiplus::PixelFormat format = 0;
    const Gdiplus::GpRect whole(0, 0, color.width, color.height);
    Gdiplus::BitmapData pixels{};
    // Locked in its own format the source gives its raw bytes, alpha included.
    if (gp::GdipGetImagePixelFormat(source.get(), &format) == kGpOk && Gdiplus::GetPixelFormatSize(format) == 32 &&
        gp::GdipBitmapLockBits(source.get(), &whole, Gdiplus::ImageLockModeRead, format, &pixels) == kGpOk) {
        if (HasSoftAlpha(pixels)) result = ArgbCopyOf(pixels);
        gp::GdipBitmapUnlockBits(source.get(), &pixels);
    }
    return result;
}

// GDI+'s own icon conversion drops per-pixel alpha; 32-bit icons with partly
// transparent pixels take their colour bitmap's alpha as it is.
GpBitmap* IconToBitmap(HICON icon) {
    const ColorCopy color = CopyColorBitmap(icon);
    if (!color.bitmap) return BitmapFromHicon(icon);
    BitmapPtr soft = SoftAlphaBitmap(color);
    return soft ? soft.release() : BitmapFromHicon(icon);
}

struct FileCloser {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using FilePtr = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileCloser>;

// The bytes of a whole file; empty when it cannot be read or is bigger than
// any picture that could be accepted (then it is not read at all).
std::vector<unsigned char> WholeFile(const std::wstring& path) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return {};
    const FilePtr file(opened);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > kMaxPictureFileBytes)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size())
        return {};
    return bytes;
}

}  // namespace

// ---- UiImage -----------------------------------------------------------------------

void UiImage::Destroy() {
    // The image may still read from the stream: dispose it first.
    if (image_) {
        gp::GdipDisposeImage(image_);
        image_ = nullptr;
    }
    if (stream_) {
        stream_->Close();
        stream_->Release();
        stream_ = nullptr;
    }
}

void UiImage::SetHandle(GpImage* handle) {
    if (handle == image_) return;
    Destroy();
    image_ = handle;
}

GpImage* UiImage::LoadFromBytes(const ByteSet& bytes) {
    return LoadFromBytes(ArrayData(bytes), bytes.size());
}

GpImage* UiImage::LoadFromBytes(const unsigned char* data, std::size_t size) {
    Destroy();
    if (!IsSafeToDecode(data, size)) return nullptr;
    return DecodeFrom(ByteStream::Create(data, size));
}

GpImage* UiImage::LoadFromFile(const AnsiText& path) {
    Destroy();
    // Decoded from the bytes read, as LoadFromBytes does: GDI+'s own file
    // loading would read the file again, unchecked, and Wine's keeps a handle
    // open for every damaged BMP it fails on.
    std::vector<unsigned char> bytes = WholeFile(WideText(path));
    if (!IsSafeToDecode(bytes.data(), bytes.size())) return nullptr;
    return DecodeFrom(ByteStream::Create(std::move(bytes)));
}

GpImage* UiImage::DecodeFrom(ByteStream* stream) {
    // Not a stream over global memory: Wine's reads past its end after a seek
    // beyond it, and these bytes may come from anywhere.
    stream_ = stream;
    if (gp::GdipLoadImageFromStream(stream_, &image_) != kGpOk) {
        image_ = nullptr;
        stream_->Close();
        stream_->Release();
        stream_ = nullptr;
    }
    return image_;
}

bool UiImage::CreateBlank(int width, int height, int stride, int pixelFormat, void* pixels) {
    Destroy();
    GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromScan0(width, height, stride, pixelFormat, static_cast<BYTE*>(pixels), &bitmap) !=
        kGpOk)
        return false;
    image_ = bitmap;
    return true;
}

GpImage* UiImage::FromIcon(HICON icon) {
    Destroy();
    image_ = IconToBitmap(icon);
    return image_;
}

GpImage* UiImage::FromBitmap(HBITMAP bitmap) {
    Destroy();
    GpBitmap* result = nullptr;
    if (gp::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &result) != kGpOk) result = nullptr;
    image_ = result;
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
    if (!image_) return 0;
    const GUID dimension = FrameDimensionTime();
    UINT count = 0;
    if (gp::GdipImageGetFrameCount(image_, &dimension, &count) != kGpOk) return 0;
    return static_cast<int>(count);
}

bool UiImage::FrameDelays(std::vector<int>& delays) const {
    if (!image_) return false;
    UINT size = 0;
    if (gp::GdipGetPropertyItemSize(image_, PropertyTagFrameDelay, &size) != kGpOk ||
        size < sizeof(Gdiplus::PropertyItem))
        return false;
    // Whole 8-byte units keep the record's value pointer aligned.
    std::vector<std::uint64_t> buffer((size + 7) / 8, 0);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (gp::GdipGetPropertyItem(image_, PropertyTagFrameDelay, size, item) != kGpOk) return false;
    const bool longs = item->type == PropertyTagTypeLong || item->type == PropertyTagTypeSLONG;
    if (!longs || item->length == 0 || !item->value) return false;
    const std::size_t count = item->length / sizeof(std::int32_t);
    if (count == 0) return false;
    delays.assign(count, 0);
    std::memcpy(delays.data(), item->value, count * sizeof(std::int32_t));
    return true;
}

bool UiImage::SelectFrame(int index) {
    if (!image_ || index < 0) return false;
    const GUID dimension = FrameDimensionTime();
    return gp::GdipImageSelectActiveFrame(image_, &dimension, static_cast<UINT>(index)) == kGpOk;
}

void UiImage::RotateFlip(int kind) {
    if (image_) gp::GdipImageRotateFlip(image_, static_cast<Gdiplus::RotateFlipType>(kind));
}

// ---- Small memory and colour routines ---------------------------------------------

int ByteSetLength(const ByteSet& bytes) { return static_cast<int>(bytes.size()); }

int ReadWord(const void* address) {
    std::uint16_t word = 0;
    std::memcpy(&word, address, sizeof word);
    return word;
}

ByteSet BytesFromMemory(const void* address, int n) {
    if (!address || n <= 0) return {};
    const auto* first = static_cast<const unsigned char*>(address);
    return ByteSet(first, first + n);
}

void SplitArgb(ArgbColor color, int* alpha, int* red, int* green, int* blue) {
    if (alpha) *alpha = static_cast<int>((color >> 24) & 0xFF);
    if (red) *red = static_cast<int>((color >> 16) & 0xFF);
    if (green) *green = static_cast<int>((color >> 8) & 0xFF);
    if (blue) *blue = static_cast<int>(color & 0xFF);
}

ByteSet GuidFromText(const AnsiText& text) {
    ByteSet bytes(sizeof(GUID), 0);
    const std::wstring wide = WideText(text);
    CLSID id{};
    if (SUCCEEDED(CLSIDFromString(wide.c_str(), &id))) std::memcpy(bytes.data(), &id, sizeof id);
    return bytes;
}

}  // namespace ui
