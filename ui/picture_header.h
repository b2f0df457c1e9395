// A look at the header of encoded picture bytes before they go to the decoder.
// Pictures come from places the user or a web server controls (skin files, the
// preview download), and some damaged ones crash GDI+'s decoder or make it keep
// a gigabyte: those are refused here, unread by GDI+.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ui {

// The most pixels a picture may declare, every frame (or icon entry) counted.
// A camera photo of up to 40 megapixels (6000 x 4000 is 24) shows; what a
// decoder makes of it stays within 160 MB at 32 bits a pixel. A 4096 x 4096
// GIF of 40 frames (671 megapixels) does not.
inline constexpr std::uint64_t kMaxDecodedPixels = 40'000'000;

// The biggest picture file read: the whole pixel budget stored uncompressed at
// 32 bits a pixel (a BMP), with 1 MB more for headers, colour tables and
// notes. A bigger file holds something besides a picture that could be
// accepted, and is not read at all.
inline constexpr std::uint64_t kMaxPictureFileBytes = kMaxDecodedPixels * 4 + (1u << 20);

// True for a PNG, JPEG, GIF, BMP or ICO/CUR whose header declares no more than
// kMaxDecodedPixels in all: the sum of its frames' own areas for a GIF (whose
// logical screen must fit the budget too) and of its entries' for an icon. A
// zero side counts as one, so that it cannot hide a huge other side; but a
// bitmap (BMP or icon entry) whose width is zero or negative is refused. A GIF
// frame without any colour table (its own or the global one) is refused too.
// Any other bytes, and headers cut short, are refused.
bool IsSafeToDecode(const unsigned char* data, std::size_t size);

}  // namespace ui
