// Toolkit start-up: GDI+, the Windows version, the default font, the timer
// interval, the caption-button sprite, the shared tooltip and the message-box
// window class. Also the font routines every control builds its fonts with.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/records.h"

namespace ui {

class UiImage;
class UiToolTip;

// Toolkit globals, written once at start-up.
extern ULONG_PTR GdiplusToken;
extern int OsMajorVersion;
extern GpFont* DefaultFont;
extern int DefaultTimerInterval;

// The sprite sheet of every caption button and the one tooltip of all hosts.
// Both exist between CreateToolkitObjects and ReleaseToolkitObjects.
UiImage& CaptionSprite();
UiToolTip& SharedToolTip();
void CreateCaptionSprite();
void CreateSharedToolTip();
void ReleaseCaptionSprite();
void ReleaseSharedToolTip();

// The built-in PNG of the caption-button sprite sheet.
const unsigned char* CaptionSpritePng();
std::size_t CaptionSpritePngSize();

int ToolkitStart();
// Starts GDI+ (a refusal is a fatal error naming its status) and the toolkit's globals.
void ToolkitInit(int gdiplusVersion = 1);
// The program's end, after every window and toolkit object is gone: the
// default font, then GDI+ itself.
void ToolkitShutdown();

GpFont* CreateDefaultFont();
// 1 the menu font, 2 the caption font, 3 the message-box font.
AnsiText SystemUiFontFace(int kind = 2);
GpFont* MakeFont(const AnsiText& face, float sizePixels, int style);
AnsiText FontFaceName(GpFont* font);

bool RegisterToolkitClass(WNDPROC procedure, const char* className = nullptr,
                          std::optional<HICON> icon = std::nullopt,
                          std::optional<HCURSOR> cursor = std::nullopt,
                          std::optional<UINT> style = std::nullopt);

// Class procedure of "Skv_Canvas_MsgBox".
LRESULT CALLBACK MessageBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui
