// The date column of the result list.
#pragma once

#include <windows.h>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

// What a date that cannot be read shows: the earliest date there is.
inline constexpr char kEarliestDateText[] = "100年1月1日";

// The local date of a file time, as 2013年2月20日 (no leading zeros).
AnsiText DateText(const FILETIME& lastWrite);

}  // namespace skelvane
