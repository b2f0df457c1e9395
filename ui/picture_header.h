// A look at the header of encoded picture bytes before they go to the decoder.
// Pictures come from places the user or a web server controls (skin files, the
// preview download), and some damaged ones crash GDI+'s decoder or make it keep
// a gigabyte: those are refused here, unread by GDI+.
#pragma once

#include <cstddef>

namespace ui {

// The largest width or height a picture may declare.
inline constexpr unsigned kMaxPictureSide = 4096;

// True for a PNG, JPEG, GIF, BMP or ICO/CUR whose header declares no side above
// kMaxPictureSide and, for a GIF, whose every frame lies inside its logical
// screen and has a colour table (its own or the global one). Any other bytes,
// and headers cut short, are refused.
bool IsSafeToDecode(const unsigned char* data, std::size_t size);

}  // namespace ui
