#include "ui/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ui {
namespace {

// Bounds-checked reads of little- and big-endian fields.
class Bytes {
public:
    Bytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Size() const { return size_; }
    bool Has(std::size_t at, std::size_t count) const { return at <= size_ && count <= size_ - at; }
    bool StartsWith(std::size_t at, const char* text) const {
        const std::size_t n = std::strlen(text);
        return Has(at, n) && std::memcmp(data_ + at, text, n) == 0;
    }
    unsigned U8(std::size_t at) const { return data_[at]; }
    unsigned Le16(std::size_t at) const { return data_[at] | data_[at + 1] << 8; }
    unsigned Be16(std::size_t at) const { return data_[at] << 8 | data_[at + 1]; }
    std::uint32_t Le32(std::size_t at) const { return Le16(at) | static_cast<std::uint32_t>(Le16(at + 2)) << 16; }
    std::uint32_t Be32(std::size_t at) const { return static_cast<std::uint32_t>(Be16(at)) << 16 | Be16(at + 2); }
    Bytes From(std::size_t at, std::size_t count) const {
        if (at > size_) return Bytes(data_, 0);
        return Bytes(data_ + at, count < size_ - at ? count : size_ - at);
    }

private:
    const unsigned char* data_;
    std::size_t size_;
};

// Adds up declared picture areas and says whether they still fit kMaxDecodedPixels.
class PixelBudget {
public:
    // False once everything added so far exceeds the budget. A zero side
    // counts as one: the other side alone may still be huge.
    bool Add(std::uint64_t width, std::uint64_t height) {
        if (spent_ > kMaxDecodedPixels) return false;
        // Sides are below 2^32, so neither the area nor the sum can overflow.
        spent_ += std::max<std::uint64_t>(width, 1) * std::max<std::uint64_t>(height, 1);
        return spent_ <= kMaxDecodedPixels;
    }

private:
    std::uint64_t spent_ = 0;
};

bool Fits(std::uint64_t width, std::uint64_t height) { return PixelBudget().Add(width, height); }

// A signed 32-bit height of a DIB: negative for top-down rows.
std::uint64_t Magnitude(std::uint32_t value) {
    const auto signedValue = static_cast<std::int64_t>(static_cast<std::int32_t>(value));
    return static_cast<std::uint64_t>(signedValue < 0 ? -signedValue : signedValue);
}

// A DIB's width is signed too, but only its height may be negative: a width
// of zero or below is no bitmap, and Wine's decoder reserves gigabytes for it.
bool IsDibWidth(std::uint32_t value) { return static_cast<std::int32_t>(value) > 0; }

bool IsPng(const Bytes& b) { return b.StartsWith(0, "\x89PNG\r\n\x1A\n"); }

// The first chunk of a PNG is its IHDR: width and height right behind its type.
bool PngAdds(const Bytes& b, PixelBudget& budget) {
    if (!b.Has(0, 24) || !b.StartsWith(12, "IHDR")) return false;
    return budget.Add(b.Be32(16), b.Be32(20));
}

bool IsStartOfFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first frame header (SOFn); tables and
// application data (DHT, DQT, APPn, ...) often come before it.
bool JpegFits(const Bytes& b) {
    std::size_t at = 2;
    for (;;) {
        if (!b.Has(at, 2) || b.U8(at) != 0xFF) return false;
        while (b.Has(at, 1) && b.U8(at) == 0xFF) ++at;  // fill bytes
        if (!b.Has(at, 1)) return false;
        const unsigned marker = b.U8(at++);
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan data before any frame header
        if (!b.Has(at, 2)) return false;
        const unsigned length = b.Be16(at);
        if (length < 2) return false;
        if (IsStartOfFrame(marker)) return b.Has(at, 7) && Fits(b.Be16(at + 5), b.Be16(at + 3));
        at += length;
    }
}

// A device-independent bitmap header at the start of `b`: the OS/2 core form
// with 16-bit sides, or any later one with signed 32-bit sides. Its width is
// never zero (nor negative); its height may be negative (rows top-down).
// `heightFactor` is 2 inside an icon, whose height counts the mask rows too.
bool DibAdds(const Bytes& b, unsigned heightFactor, PixelBudget& budget) {
    if (!b.Has(0, 4)) return false;
    const std::uint32_t headerSize = b.Le32(0);
    if (headerSize == 12) return b.Has(0, 8) && b.Le16(4) > 0 && budget.Add(b.Le16(4), b.Le16(6) / heightFactor);
    if (headerSize < 16 || !b.Has(0, 12)) return false;
    return IsDibWidth(b.Le32(4)) && budget.Add(b.Le32(4), Magnitude(b.Le32(8)) / heightFactor);
}

bool IsIcon(const Bytes& b) {
    return b.Has(0, 6) && b.Le16(0) == 0 && (b.Le16(2) == 1 || b.Le16(2) == 2) && b.Le16(4) > 0;
}

// Every entry of the directory points at a PNG or a DIB; each image is looked
// at, as an entry's own width and height bytes need not match it, and all of
// them count against one budget.
bool IconFits(const Bytes& b) {
    const unsigned count = b.Le16(4);
    PixelBudget budget;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        if (!b.Has(entry, 16)) return false;
        const std::uint32_t length = b.Le32(entry + 8), offset = b.Le32(entry + 12);
        if (!b.Has(offset, 1)) return false;
        const Bytes image = b.From(offset, length);
        if (!(IsPng(image) ? PngAdds(image, budget) : DibAdds(image, 2, budget))) return false;
    }
    return true;
}

// Steps over a chain of GIF data sub-blocks, ending behind the terminator.
std::size_t SkipSubBlocks(const Bytes& b, std::size_t at) {
    while (b.Has(at, 1) && b.U8(at) != 0) at += 1 + b.U8(at);
    return at + 1;
}

std::size_t ColourTableBytes(unsigned packed) { return (packed & 0x80) ? std::size_t{3} << ((packed & 7) + 1) : 0; }

// The logical screen and every image descriptor. The decoder keeps each
// frame at the size the frame itself claims (clipped to the screen only when
// drawn), so the frames' own areas add up; the screen is the canvas they are
// drawn on and must fit on its own. A frame without any colour table makes
// the decoder read address 0.
bool GifFits(const Bytes& b) {
    if (!b.Has(0, 13)) return false;
    if (!Fits(b.Le16(6), b.Le16(8))) return false;
    const bool globalTable = (b.U8(10) & 0x80) != 0;
    std::size_t at = 13 + ColourTableBytes(b.U8(10));
    PixelBudget frames;
    int frameCount = 0;
    while (b.Has(at, 1) && b.U8(at) != 0x3B) {
        const unsigned kind = b.U8(at);
        if (kind == 0x21) {  // extension: label, then sub-blocks
            at = SkipSubBlocks(b, at + 2);
        } else if (kind == 0x2C) {
            if (!b.Has(at, 10)) return false;
            const unsigned width = b.Le16(at + 5), height = b.Le16(at + 7), packed = b.U8(at + 9);
            if (!frames.Add(width, height)) return false;
            if (!(packed & 0x80) && !globalTable) return false;
            at += 10 + ColourTableBytes(packed) + 1;  // descriptor, local table, LZW code size
            at = SkipSubBlocks(b, at);
            ++frameCount;
        } else {
            return false;  // no block of a GIF starts so: damaged
        }
    }
    return frameCount > 0;
}

}  // namespace

bool IsSafeToDecode(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return false;
    const Bytes b(data, size);
    PixelBudget budget;
    if (IsPng(b)) return PngAdds(b, budget);
    if (b.StartsWith(0, "\xFF\xD8")) return JpegFits(b);
    if (b.StartsWith(0, "GIF87a") || b.StartsWith(0, "GIF89a")) return GifFits(b);
    if (b.StartsWith(0, "BM")) return DibAdds(b.From(14, b.Size()), 1, budget);  // behind the file header
    if (IsIcon(b)) return IconFits(b);
    return false;
}

}  // namespace ui
