/*
 * Builds image files in memory for tests: animated GIFs from palette indices, GIFs of headers
 * only, damaged GIFs from fixed bytes, ICO files that wrap PNG or 32-bit bitmap images, files from
 * GDI+ encoders, and HICONs. MakeGif writes the header, the kGifPalette table and a loop
 * extension, then for each frame a control block and a descriptor, with LiteralLzw and
 * PutSubBlocks producing its data. EncodeImage and EncodeBlank make a GDI+ bitmap and pass it to
 * EncodeBitmap, which finds the encoder by MIME type through EncoderFor, saves into a memory
 * stream and reads it back with StreamBytes.
 */
#include "tests/support/test_images.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace testing_support {

// Four colours as 0xAARRGGBB that MakeGif writes in order as its global table, so a frame index k
// in 0..3 draws entry k.
const std::uint32_t kGifPalette[4] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};

namespace {

// gif-without-colour-table.gif (126 bytes)
const unsigned char kGifWithoutColourTable[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x21, 0xFF, 0x0B,
    0x4E, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00,
    0x21, 0xF9, 0x04, 0x04, 0x05, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04,
    0x00, 0x00, 0x02, 0x0A, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x05, 0x00, 0x21,
    0xF9, 0x04, 0x04, 0x07, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00,
    0x00, 0x02, 0x0A, 0x4C, 0x98, 0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x05, 0x00, 0x21, 0xF9,
    0x04, 0x04, 0x09, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00,
    0x02, 0x0A, 0x94, 0x28, 0x51, 0xA2, 0x44, 0x89, 0x12, 0x25, 0x4A, 0x05, 0x00, 0x3B,
};

// gif-memory-hog-1.gif (153 bytes)
const unsigned char kGifMemoryHog1[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0x81, 0xFF, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x30,
    0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x04, 0x05, 0x00, 0x00, 0x00, 0x2C, 0x53, 0x43,
    0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x04, 0x05,
    0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A, 0x04,
    0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x05, 0x00, 0xFF, 0xFF, 0x04, 0x04, 0x07, 0x00,
    0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A, 0x4C, 0x98,
    0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x05, 0x00, 0x21, 0xFF, 0xFF, 0x04, 0x09, 0x00, 0x00,
    0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A, 0x94, 0x28, 0x51,
    0xA2, 0x44, 0x89, 0x12, 0xFB, 0x4A, 0x05, 0x00, 0x3B,
};

// gif-memory-hog-2.gif (147 bytes)
const unsigned char kGifMemoryHog2[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53,
    0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x04,
    0x05, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A,
    0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x05, 0x00, 0x21, 0xF9, 0x04, 0x04, 0x07,
    0x00, 0x00, 0x00, 0x2C, 0x00, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58,
    0x58, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A, 0x4C, 0x98, 0x30, 0x61, 0xC2,
    0x84, 0x09, 0x13, 0x21, 0xF9, 0x04, 0x04, 0x09, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A, 0x94, 0x28, 0x51, 0xA2, 0x44, 0x89, 0x12, 0x25, 0x4A,
    0x05, 0x00, 0x3B,
};

// gif-memory-hog-3.gif (151 bytes)
const unsigned char kGifMemoryHog3[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xEF, 0x00, 0xFF, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53,
    0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x04,
    0x05, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A,
    0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x05, 0x00, 0x21, 0xF9, 0x04, 0x04, 0x07,
    0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A, 0x4C,
    0x98, 0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x05, 0x00, 0x21, 0xF9, 0x04, 0x04, 0x09, 0x00,
    0x00, 0x00, 0x2C, 0x00, 0x00, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D,
    0x7D, 0x7D, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A, 0x94, 0x28, 0x51, 0xA2, 0x44,
    0x89, 0x12, 0x25, 0x4A, 0x05, 0x00, 0x3B,
};

// N is deduced from the array's type, so the copy always holds exactly the array's bytes.
template <std::size_t N>
Bytes BytesOf(const unsigned char (&data)[N]) {
    return Bytes(data, data + N);
}

// Low byte first, as GIF and ICO fields are stored; only the low 16 bits are kept, so 300 gives
// 0x2C, 0x01.
void PutWord(Bytes& out, int value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// LZW data with a minimum code size of 2 and only literal codes. A clear code
// after every two literals keeps the decoder's table below 8 entries, so every
// code stays 3 bits wide.
Bytes LiteralLzw(const std::vector<unsigned char>& indices) {
    // With a minimum code size of 2 the literals are 0..3, clear is 4, end is 5, and the decoder's
    // first free code is 6.
    constexpr int kClear = 4, kEnd = 5, kWidth = 3;
    std::vector<int> codes{kClear};
    int sinceClear = 0;
    for (unsigned char index : indices) {
        // After a clear the first literal adds no entry and the second adds entry 6, so the next
        // free code is 7; a third literal would make it 8 and widen codes to 4 bits.
        if (sinceClear == 2) {
            codes.push_back(kClear);
            sinceClear = 0;
        }
        // Only the low two bits are kept, so an index of 5 is written as 1 rather than as a
        // control code.
        codes.push_back(index & 3);
        ++sinceClear;
    }
    codes.push_back(kEnd);

    Bytes packed;
    unsigned bits = 0;
    int count = 0;
    for (int code : codes) {
        // Codes are packed from the low bit up. For indices {1, 2} the codes 4, 1, 2, 5 fill 12
        // bits: 4 | 1<<3 | 2<<6 gives the byte 0x8C, and the end code left in the next byte gives
        // 0x0A.
        bits |= static_cast<unsigned>(code) << count;
        count += kWidth;
        while (count >= 8) {
            packed.push_back(static_cast<unsigned char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // The last partial byte is padded with zero bits.
    if (count > 0) packed.push_back(static_cast<unsigned char>(bits & 0xFF));
    return packed;
}

// Each sub-block carries a length byte of at most 255: 300 bytes go out as 255, then 45, then the
// zero terminator. Empty data yields the terminator alone.
void PutSubBlocks(Bytes& out, const Bytes& data) {
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
}

bool EncoderFor(const wchar_t* mimeType, CLSID& encoder) {
    UINT count = 0, size = 0;
    // The first call gives the number of encoders and the total bytes of their records together
    // with the strings they point to.
    if (Gdiplus::DllExports::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    // The buffer is made of 8-byte words so that the ImageCodecInfo records, which hold pointers,
    // are aligned; the size is rounded up to whole words.
    std::vector<std::uint64_t> buffer((size + 7) / 8);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::DllExports::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        // Returns the first encoder whose MIME type matches exactly, and false when none does.
        if (codecs[i].MimeType && std::wcscmp(codecs[i].MimeType, mimeType) == 0) {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

Bytes StreamBytes(IStream* stream) {
    STATSTG stat{};
    // Any failure yields empty bytes.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return {};
    Bytes bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER start{};
    ULONG read = 0;
    // Saving leaves the stream's position at its end, so it is moved back to the start before
    // reading.
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)))
        return {};
    // Keeps only the bytes that were actually read.
    bytes.resize(read);
    return bytes;
}

// A 1-bpp mask, rows padded to 16 bits as CreateBitmap wants: set bits are transparent.
Bytes MaskBits(int width, int height, const std::vector<std::uint32_t>& argb) {
    const int rowBytes = (width + 15) / 16 * 2;
    Bytes bits(static_cast<std::size_t>(rowBytes * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((argb[static_cast<std::size_t>(y * width + x)] >> 24) == 0)
                bits[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    return bits;
}

}  // namespace

Bytes MakeGif(int width, int height, const std::vector<GifFrame>& frames) {
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, width);
    PutWord(out, height);
    // Top bit: a global table follows; low three bits 1: 2^(1+1) = 4 entries.
    out.push_back(0x81);  // global palette of 4 entries
    out.push_back(0);     // background index
    out.push_back(0);     // aspect
    // Red, green, blue from each 0xAARRGGBB value; alpha is not written.
    for (std::uint32_t color : kGifPalette) {
        out.push_back(static_cast<unsigned char>(color >> 16));
        out.push_back(static_cast<unsigned char>(color >> 8));
        out.push_back(static_cast<unsigned char>(color));
    }
    const char loop[] = "NETSCAPE2.0";
    out.insert(out.end(), {0x21, 0xFF, 0x0B});
    out.insert(out.end(), loop, loop + 11);
    // Sub-block of 3 bytes: id 1 and a loop count of 0, which makes viewers repeat forever.
    out.insert(out.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
    for (const GifFrame& frame : frames) {
        // 0x04 sets disposal method 1, so the frame is kept when the next one is drawn; there is
        // no transparent colour.
        out.insert(out.end(), {0x21, 0xF9, 0x04, 0x04});  // graphic control: keep the frame
        // Delay in hundredths of a second, followed by a transparent index of 0 and the block
        // terminator.
        PutWord(out, frame.delay);
        out.insert(out.end(), {0x00, 0x00});
        out.push_back(0x2C);  // image descriptor
        // Every frame covers the whole screen from its top left corner.
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, width);
        PutWord(out, height);
        // No local colour table and not interlaced, so the frame's indices use kGifPalette.
        out.push_back(0x00);
        // Must stay 2 to match the clear and end codes that LiteralLzw writes.
        out.push_back(0x02);  // minimum code size
        PutSubBlocks(out, LiteralLzw(frame.indices));
    }
    out.push_back(0x3B);
    return out;
}

Bytes MakeGifHeaders(int screenWidth, int screenHeight, int frames, int width, int height) {
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, screenWidth);
    PutWord(out, screenHeight);
    // 0x80 sets the global table flag with a size field of 0, which means 2 entries, and six
    // colour bytes follow.
    out.insert(out.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});  // global table of two colours
    // Each frame adds 15 bytes whatever width and height it claims, so a file with n frames is 20
    // + 15n bytes long.
    for (int i = 0; i < frames; ++i) {
        out.insert(out.end(), {0x2C, 0, 0, 0, 0});  // at the screen's top left
        PutWord(out, width);
        PutWord(out, height);
        out.insert(out.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00});  // no local table, code size, data
    }
    out.push_back(0x3B);
    return out;
}

// Each call copies the fixed arrays into new vectors.
std::vector<NamedPicture> DamagedGifs() {
    return {
        {"gif without colour table", BytesOf(kGifWithoutColourTable)},
        {"gif memory hog 1", BytesOf(kGifMemoryHog1)},
        {"gif memory hog 2", BytesOf(kGifMemoryHog2)},
        {"gif memory hog 3", BytesOf(kGifMemoryHog3)},
    };
}

Bytes MakeIconFile(const Bytes& png, int width, int height) {
    Bytes out{0, 0, 1, 0, 1, 0};  // reserved, type 1 (icon), one entry
    // An ICO size byte holds 0..255, and 0 stands for 256, so sizes of 256 or more are written as
    // 0.
    out.push_back(static_cast<unsigned char>(width >= 256 ? 0 : width));
    out.push_back(static_cast<unsigned char>(height >= 256 ? 0 : height));
    out.insert(out.end(), {0, 0, 1, 0, 32, 0});  // colours, reserved, planes, bits per pixel
    // The PNG follows the 6-byte header and the single 16-byte entry, at offset 22.
    const std::size_t size = png.size(), offset = 6 + 16;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(size >> shift));
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(offset >> shift));
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

Bytes MakeIconFile(const std::vector<Bytes>& images) {
    Bytes out{0, 0, 1, 0};  // reserved, type 1 (icon)
    PutWord(out, static_cast<int>(images.size()));
    // The first image starts after the header and all n entries; two images of 100 and 200 bytes
    // get offsets 38 and 138.
    std::size_t offset = 6 + 16 * images.size();
    for (const Bytes& image : images) {
        // Every entry claims 256 x 256, whatever the image holds.
        out.insert(out.end(), {0, 0, 0, 0, 1, 0, 32, 0});  // 256 x 256, colours, reserved, planes, bits
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(image.size() >> shift));
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(offset >> shift));
        offset += image.size();
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

// A 32-bit icon image as an ICO stores it: a BITMAPINFOHEADER and no file header, the rows
// bottom-up, then an AND mask with rows padded to 32 bits (a width of 20 gives 4 bytes per row). A
// 16 x 16 image gives pixelBytes of 1024 + 64 = 1088. argb.at throws if fewer than width * height
// values are passed.
Bytes MakeIconBitmap(int width, int height, const std::vector<std::uint32_t>& argb) {
    Bytes out;
    auto put32 = [&out](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
    };
    const std::size_t maskRowBytes = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * height * 4 + maskRowBytes * height;
    put32(40);  // BITMAPINFOHEADER
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height * 2));  // the picture's rows and the mask's
    PutWord(out, 1);                               // planes
    PutWord(out, 32);                              // bits per pixel
    put32(0);                                      // BI_RGB
    put32(static_cast<std::uint32_t>(pixelBytes));
    for (int i = 0; i < 4; ++i) put32(0);  // resolution, colours used and important
    for (int y = height - 1; y >= 0; --y) {  // bottom-up, BGRA
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = argb.at(static_cast<std::size_t>(y) * width + x);
            out.insert(out.end(), {static_cast<unsigned char>(colour), static_cast<unsigned char>(colour >> 8),
                                   static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 24)});
        }
    }
    out.insert(out.end(), maskRowBytes * height, 0);  // every pixel shown
    return out;
}

// Empty bytes when encoding fails.
Bytes MakePng(int width, int height, const std::vector<std::uint32_t>& argb) {
    return EncodeImage(L"image/png", width, height, argb);
}

namespace {

// The bytes of `bitmap` through the encoder for `mimeType`; the bitmap stays the caller's.
Bytes EncodeBitmap(const wchar_t* mimeType, Gdiplus::GpBitmap* bitmap) {
    // Empty bytes when no encoder matches or the save fails.
    CLSID encoder{};
    if (!EncoderFor(mimeType, encoder)) return {};
    Bytes bytes;
    IStream* stream = nullptr;
    // With TRUE the stream owns its memory and frees it on Release.
    if (SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
        if (Gdiplus::DllExports::GdipSaveImageToStream(bitmap, stream, &encoder, nullptr) == Gdiplus::Ok)
            bytes = StreamBytes(stream);
        stream->Release();
    }
    return bytes;
}

}  // namespace

Bytes EncodeImage(const wchar_t* mimeType, int width, int height, const std::vector<std::uint32_t>& argb) {
    using namespace Gdiplus::DllExports;
    // The bitmap reads its pixels from this buffer, which must stay alive until GdipDisposeImage;
    // the copy also gives GDI+ a buffer it may write to, since argb is const. The stride of width
    // * 4 assumes argb holds width * height values.
    std::vector<std::uint32_t> pixels = argb;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                  reinterpret_cast<BYTE*>(pixels.data()), &bitmap) != Gdiplus::Ok)
        return {};
    Bytes bytes = EncodeBitmap(mimeType, bitmap);
    GdipDisposeImage(bitmap);
    return bytes;
}

Bytes EncodeBlank(const wchar_t* mimeType, int width, int height) {
    using namespace Gdiplus::DllExports;
    Gdiplus::GpBitmap* bitmap = nullptr;
    // A stride of 0 and no buffer let GDI+ allocate the pixels itself; this code does not fill
    // them.
    if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat24bppRGB, nullptr, &bitmap) != Gdiplus::Ok) return {};
    Bytes bytes = EncodeBitmap(mimeType, bitmap);
    GdipDisposeImage(bitmap);
    return bytes;
}

HICON MakeArgbIcon(int width, int height, const std::vector<std::uint32_t>& argb) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A 0xAARRGGBB value lies in memory as B, G, R, A on little-endian Windows, the byte order of
    // a 32-bit DIB, so the rows are copied as they are.
    info.bmiHeader.biHeight = -height;  // top-down, like `argb`
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!color) return nullptr;
    // Copies argb.size() values, so argb should hold width * height of them.
    std::memcpy(bits, argb.data(), argb.size() * sizeof argb[0]);
    const Bytes maskBits = MaskBits(width, height, argb);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmMask = mask;
    icon.hbmColor = color;
    // No icon is made when the mask bitmap could not be created.
    HICON result = mask ? CreateIconIndirect(&icon) : nullptr;
    // CreateIconIndirect makes its own bitmaps for the icon, so both are deleted here; the caller
    // owns the HICON that is returned.
    if (mask) DeleteObject(mask);
    DeleteObject(color);
    return result;
}

// 16 x 16 at 1 bit per pixel, two bytes per row. In the top 8 rows the AND bits are 0, so the
// pixels are opaque, and the XOR bits make columns 0..7 black and columns 8..15 white. In the
// bottom 8 rows the AND bits are all set and the XOR bits are clear, so those pixels show the
// screen unchanged.
HICON MakeMonochromeIcon() {
    constexpr int kSize = 16, kRowBytes = 2;
    unsigned char andBits[kSize * kRowBytes];
    unsigned char xorBits[kSize * kRowBytes];
    for (int y = 0; y < kSize; ++y) {
        const bool opaque = y < 8;
        andBits[y * kRowBytes] = andBits[y * kRowBytes + 1] = opaque ? 0x00 : 0xFF;
        xorBits[y * kRowBytes] = 0x00;
        xorBits[y * kRowBytes + 1] = opaque ? 0xFF : 0x00;
    }
    return CreateIcon(GetModuleHandleA(nullptr), kSize, kSize, 1, 1, andBits, xorBits);
}

}  // namespace testing_support
