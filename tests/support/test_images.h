// Small pictures made in memory for image tests: GIF89a bytes built by hand,
// PNG bytes from GDI+'s encoder, and icons with given pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace testing_support {

using Bytes = std::vector<unsigned char>;

// The palette of every GIF that MakeGif writes, as ARGB: black, red, green, blue.
extern const std::uint32_t kGifPalette[4];

struct GifFrame {
    int delay = 0;                       // hundredths of a second
    std::vector<unsigned char> indices;  // width x height palette indices, row by row
};

// An animated GIF (looping) whose frames all cover the whole picture.
Bytes MakeGif(int width, int height, const std::vector<GifFrame>& frames);

// A GIF of `frames` image descriptors of width x height on a screen of its
// own size, under a global table of two colours, each frame with only a token
// of image data: a header for the check before decoding, never for a decoder.
Bytes MakeGifHeaders(int screenWidth, int screenHeight, int frames, int width, int height);

// The damaged GIFs that once reached GDI+'s decoder, byte for byte: one
// without any colour table (the decoder reads address 0 and the process dies)
// and three whose frames claim far more than their 4 x 4 screen (the decoder
// keeps 150 MB to 1 GB). Never hand them to GDI+ directly.
struct NamedPicture {
    const char* name;
    Bytes bytes;
};
std::vector<NamedPicture> DamagedGifs();

// An icon file (ICO) with one entry that holds `png` as it is.
Bytes MakeIconFile(const Bytes& png, int width, int height);
// An icon file with one entry for each image (PNG or DIB bytes, held as they
// are); the directory gives every entry as 256 x 256.
Bytes MakeIconFile(const std::vector<Bytes>& images);

// The bitmap (DIB) of an icon entry: a 40-byte header whose height counts
// the mask too, `argb` (width x height, row by row from the top) as 32-bit
// rows from the bottom, and an all-opaque mask.
Bytes MakeIconBitmap(int width, int height, const std::vector<std::uint32_t>& argb);

// PNG bytes of `argb` (width x height straight-alpha ARGB values, row by row).
// GDI+ must be started. Empty on failure.
Bytes MakePng(int width, int height, const std::vector<std::uint32_t>& argb);
// The same through GDI+'s encoder for another type ("image/bmp", "image/jpeg").
Bytes EncodeImage(const wchar_t* mimeType, int width, int height, const std::vector<std::uint32_t>& argb);
// A black picture of any size through GDI+'s encoder, without an ARGB copy of
// its pixels: a large one costs 3 bytes a pixel while it is encoded.
Bytes EncodeBlank(const wchar_t* mimeType, int width, int height);

// An icon whose colour bitmap is a 32-bit DIB holding `argb` as given; the mask
// marks the pixels of alpha 0 as transparent. The caller destroys it.
HICON MakeArgbIcon(int width, int height, const std::vector<std::uint32_t>& argb);

// A 16x16 monochrome icon (no colour bitmap): rows 0-7 are opaque, black in
// columns 0-7 and white in columns 8-15; rows 8-15 are transparent.
HICON MakeMonochromeIcon();

}  // namespace testing_support
