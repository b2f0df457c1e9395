// The model preview page: its three marked fields, its picture fetched with a
// plain GET, and the one kind of address the download action may open.
#pragma once

#include <cstddef>
#include <string_view>

#include "app/http_exchange.h"
#include "app/url_parts.h"
#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;
using rt::ByteSet;

struct PreviewPage {
    AnsiText pageText;
    AnsiText pictureAddress;
    AnsiText description;
    AnsiText downloadAddress;
};

inline constexpr char kPreviewUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
// The preview picture is a small image; a bigger answer is refused whole.
inline constexpr std::size_t kMaxPreviewPictureBytes = 4u * 1024u * 1024u;

// The page text up to its first zero byte, and the fields between "Mabel" and
// "Dorrin", "Selwick" and "Perrow", "Tansy" and "Lomrala" (letters without case).
PreviewPage ParsePreviewPage(const ByteSet& body);

// The picture at an IsOpenableWebAddress with a plain GET of its own internet
// handle (opened on first use, kept until ReleasePreviewInternet), following
// at most kMaxRedirects redirects to such addresses. Empty for any other
// address, a failed request, a status other than 200, more than
// kMaxPreviewPictureBytes, a fetch that outlasts WebCallDeadlineMs(), and at
// once while the previous fetch, given up at its deadline, still runs.
ByteSet FetchPreviewPicture(const AnsiText& address);
// The same, ending by `deadline`.
ByteSet FetchPreviewPictureBefore(TickTime deadline, const AnsiText& address);
void ReleasePreviewInternet();

}  // namespace skelvane
