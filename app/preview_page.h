// The model preview page: its three marked fields, its picture fetched with a
// plain GET, and the one kind of address the download action may open.
#pragma once

#include <cstddef>
#include <string_view>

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

// An address that may go to the shell: "http://" or "https://" (any case),
// then a host, and no blank or control character anywhere.
bool IsOpenableWebAddress(std::string_view address);

// The picture at an http(s) address with a plain GET of its own internet
// handle (opened on first use, kept until ReleasePreviewInternet), following
// at most kMaxRedirects redirects to http(s) addresses. Empty for any other
// address, a failed request, a status other than 200, more than
// kMaxPreviewPictureBytes, and a fetch that outlasts WebCallDeadlineMs().
ByteSet FetchPreviewPicture(const AnsiText& address);
void ReleasePreviewInternet();

}  // namespace skelvane
