// Splits a web address into the parts WinInet takes, and judges whether an
// address is a plain web address. One reader of the authority serves both,
// so that the check and the request see the same host.
#pragma once

#include <string_view>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

// The authority as written: from after "https://" at the start, else after
// the first "http://", else from the start (an address without a scheme
// counts as http), up to the next "/", "?" or "#".
AnsiText UrlAuthority(std::string_view url);
// Host of the address in lower case: the authority without a user part (up
// to its last "@"). `mainDomainOnly` keeps the last two labels; `keepPort`
// keeps a ":port" after the host.
AnsiText UrlHost(std::string_view url, bool mainDomainOnly = false, bool keepPort = false);
// The port written in the address, else 443 for https and 80 otherwise.
int UrlPort(std::string_view url);
// From the "/" after the host to the end; "/" when there is none.
AnsiText UrlPath(std::string_view url);

// An address that may be fetched or go to the shell: "http://" or "https://"
// (any case), then a host, no user part ("@") in the authority, and no blank
// or control character anywhere.
bool IsOpenableWebAddress(std::string_view address);

}  // namespace skelvane
