// Splits a web address into the parts WinInet takes.
#pragma once

#include <string_view>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

// Host of the address in lower case. `mainDomainOnly` keeps the last two
// labels; `keepPort` keeps a ":port" after the host.
AnsiText UrlHost(std::string_view url, bool mainDomainOnly = false, bool keepPort = false);
// The port written in the address, else 443 for https and 80 otherwise.
int UrlPort(std::string_view url);
// From the "/" after the host to the end; "/" when there is none.
AnsiText UrlPath(std::string_view url);

}  // namespace skelvane
