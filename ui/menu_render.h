// The look of a skinned popup menu: the sheet with both looks of every item,
// and the frame shown, which is the plain look with the hot item copied over
// from the highlighted look.
#pragma once

#include <windows.h>

#include "ui/records.h"

namespace ui {

// A colour of the menu look: a Windows colour value and an alpha.
struct MenuColour {
    COLORREF color;
    int alpha;
};
inline ArgbColor Argb(MenuColour colour) { return ColorRefToArgb(colour.color, colour.alpha); }

constexpr MenuColour kMenuSheetClear{0xFFFFFF, 0};
constexpr MenuColour kMenuPanelFill{0xFFFFFF, 240};
constexpr MenuColour kMenuPanelOutline{0x000000, 125};
constexpr MenuColour kMenuIconStrip{0x606060, 70};
constexpr MenuColour kMenuSeparator{0xC0C0C0, 150};
constexpr MenuColour kMenuText{0x000000, 190};
constexpr MenuColour kMenuGrayed{0x000000, 90};  // grayed text and arrow
constexpr MenuColour kMenuArrow{0x000000, 140};
constexpr MenuColour kMenuHighlightFill{0xC06000, 210};
constexpr MenuColour kMenuHighlightOutline{0xC06000, 170};
constexpr MenuColour kMenuHighlightText{0xFFFFFF, 250};  // highlighted text and arrow
constexpr MenuColour kMenuCheck{0x000000, 110};
constexpr MenuColour kMenuCheckHighlighted{0xFFFFFF, 230};

// Width of the icon strip and left edge of the item text.
constexpr int kMenuTextLeft = 28;
// An item's text box is this much narrower than the item: the icon strip on
// the left, room for the submenu arrow on the right.
constexpr int kMenuTextBoxInset = 35;
// A submenu's arrow starts this far left of the item's width, counted from
// the window's left edge (so it reaches into the text box by the item's x).
constexpr int kMenuArrowInset = 7;

// The message a menu window gets when its highlighted item changes (wParam:
// 0-based position or -1). Not every system sends it.
constexpr UINT kMenuHighlightChanged = 0x1E5;

// The tick of a checked item, filled and outlined in `colour`.
void DrawCheckMark(GpGraphics* graphics, const RectF& rect, ArgbColor colour);

// An item's rectangle relative to the window rectangle (x, y, width, height),
// 15 pixels wider on Windows 5 and older and as much wider as the toolkit
// widened the menu window; false when the system has none.
bool MenuItemBox(HWND window, HMENU menu, int position, const RECT& windowRect, RECT& box);

// How many pixels the items of `menu` in `window` fall short of what their
// labels need in the fonts the toolkit draws them in; 0 when every label fits
// its text box, and ends before the arrow of a submenu item. (The system keeps
// a wide column for shortcut texts.)
int MenuLabelShortfall(HWND window, HMENU menu, const RECT& windowRect);

// Draws the sheet of record `index` and copies its plain half into the frame.
void RenderMenu(int index, const RECT& windowRect);

// Shows `item` (0-based, -1 none) as the hot item of record `index`: the plain
// half into the frame, the item's rectangle from the highlighted half over it,
// and the frame onto the window. Nothing happens when it is hot already.
void ShowMenuHighlight(int index, int item);

// The position of the item the system shows highlighted in `menu`, or -1.
int HighlightedItemOf(HMENU menu);

}  // namespace ui
