// The GDI+ flat API, as the toolkit calls it.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace ui {

namespace gp = Gdiplus::DllExports;
using Gdiplus::GpStatus;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpBitmap;
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpStringFormat;
using Gdiplus::GpBrush;
using Gdiplus::GpSolidFill;
using Gdiplus::GpPen;
using Gdiplus::GpPath;
using Gdiplus::GpRegion;
using Gdiplus::GpImageAttributes;

constexpr GpStatus kGpOk = Gdiplus::Ok;

}  // namespace ui
