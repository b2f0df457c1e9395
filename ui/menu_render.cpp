/*
 * Draws a skinned popup menu onto its record's surfaces and updates what the layered window shows.
 * RenderMenu clears the double-width sheet and draws the panel and icon strip in each half.
 * RenderItem then draws every item twice: plain at its box's x, and highlighted at x plus the
 * record width. The plain half is copied into the frame. ShowMenuHighlight later rebuilds the
 * frame from the plain half, pastes the hot item's box from the highlighted half and presents it,
 * without redrawing anything. Item boxes come from MenuItemBox, which reads the record's widened
 * value, so the record must be listed with width, height and widened set before rendering.
 */
#include "ui/menu_render.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ui/buffer_surface.h"
#include "ui/draw.h"
#include "ui/menu_records.h"
#include "ui/owners.h"
#include "ui/paint.h"
#include "ui/skin_text.h"
#include "ui/toolkit_start.h"
#include "ui/ui_icon_button.h"
#include "ui/ui_image.h"

namespace ui {
namespace {

// Windows 5 and older report item and window rectangles 15 pixels narrower
// than the menu draws.
int WidthAllowance() { return OsMajorVersion <= 5 ? 15 : 0; }

float F(int value) { return static_cast<float>(value); }

struct ItemText {
    AnsiText label;
    AnsiText shortcut;  // after the first TAB, up to a second one
};

// A failed or empty read gives empty text, which RenderItem and MenuLabelShortfall treat as a
// separator.
AnsiText MenuItemText(HMENU menu, int position) {
    char buffer[260] = {};
    const int length = GetMenuStringA(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
    return AnsiText(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Example: "Open\tCtrl+O\tx" gives label "Open" and shortcut "Ctrl+O"; text without a TAB is all
// label with an empty shortcut.
ItemText SplitAtTab(const AnsiText& text) {
    const std::size_t tab = text.find('\t');
    if (tab == AnsiText::npos) return {text, {}};
    AnsiText rest = text.substr(tab + 1);
    const std::size_t second = rest.find('\t');
    if (second != AnsiText::npos) rest.resize(second);
    return {text.substr(0, tab), rest};
}

// The item's state flags. For an item that opens a submenu GetMenuState puts
// the submenu's item count into the high byte, where MF_DEFAULT would be read
// from; the item's own state comes from GetMenuItemInfo.
UINT ItemState(HMENU menu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_SUBMENU;
    // Only when GetMenuItemInfoA fails is GetMenuState read; its -1 for a missing item becomes 0,
    // so no flag is set.
    if (GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return info.fState;
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return state == static_cast<UINT>(-1) ? 0 : state;
}

// The font an item is drawn in: a bold one of its own for the default item
// unless it is grayed, else the toolkit's default font.
class ItemFont {
public:
    explicit ItemFont(UINT state) {
        if ((state & MF_DEFAULT) && !(state & MF_GRAYED))
            bold_.reset(MakeFont(FontFaceName(DefaultFont), 12.0f, Gdiplus::FontStyleBold));
    }
    GpFont* Get() const { return bold_ ? bold_.get() : DefaultFont; }

private:
    GpOwner<GpFont> bold_;
};

// Width of `text` laid out as DrawItemTexts draws it, in whole pixels.
int ItemTextWidth(GpGraphics* g, const AnsiText& text, GpFont* font) {
    // Measured in a zero-size layout box with wrapping off. An empty label or a failed measure
    // counts as width 0; 52.3 pixels rounds up to 53.
    if (text.empty()) return 0;
    UiTextFormat format;
    format.CreateTypographic();
    format.SetFlags(kFormatMeasureTrailingSpaces | kFormatNoWrap);
    format.SetHotkeyPrefix(kHotkeyShow);
    RectF box{};
    if (!MeasureText(g, text, font, format.Handle(), RectF{0, 0, 0, 0}, box)) return 0;
    return static_cast<int>(std::ceil(box.width));
}

void DrawItemTexts(GpGraphics* g, const RectF& text, const ItemText& parts, GpFont* font, ArgbColor colour) {
    // The label and shortcut share one rectangle, the label pinned left and the shortcut right,
    // both centred vertically.
    DrawSkinText(text, g, parts.label, font, colour, kTextMiddleLeft, kTrimmingNone, kHotkeyShow,
                 kFormatMeasureTrailingSpaces | kFormatNoWrap, kEffectNone);
    if (!parts.shortcut.empty())
        DrawSkinText(text, g, parts.shortcut, font, colour, kTextMiddleRight, kTrimmingNone, kHotkeyShow,
                     kFormatMeasureTrailingSpaces | kFormatNoWrap, kEffectNone);
}

void DrawSubmenuArrow(GpGraphics* g, float shift, int itemWidth, int y, int itemHeight, ArgbColor colour) {
    // m is the tip's y. For y 20 and itemHeight 22, m is 30, and the arrow runs from (right-7, 26)
    // to (right-3, 30) to (right-7, 34).
    const int m = y + itemHeight / 2 - 1;
    const float right = shift + F(itemWidth);
    DrawPolygon(g, {{right - kMenuArrowInset, F(m - 4)}, {right - 3, F(m)}, {right - kMenuArrowInset, F(m + 4)}},
                colour, colour);
}

// The checked or unchecked bitmap, drawn at its own size centred in the box,
// in both halves. The image made from it lives only for this call.
void DrawItemBitmap(GpGraphics* g, HBITMAP bitmap, int w, int x, int y, int itemHeight) {
    UiImage image;
    if (!image.FromBitmap(bitmap)) return;
    // For itemHeight 21 the 16-pixel image starts 2 pixels below the item's top.
    const float top = F(y + (itemHeight - 17) / 2);
    DrawImageInRect(g, image.Handle(), F(x + 2), top, 16.0f, 16.0f, true);
    DrawImageInRect(g, image.Handle(), F(x + 2 + w), top, 16.0f, 16.0f, true);
}

void RenderItem(MenuRecord& record, int position, const RECT& windowRect) {
    GpGraphics* g = record.sheet.Graphics();
    const int w = record.width;
    const AnsiText text = MenuItemText(record.menu, position);
    RECT box{};
    if (!MenuItemBox(record.window, record.menu, position, windowRect, box)) return;
    // box holds width and height in right and bottom, so itemWidth and itemHeight are sizes, not
    // edges.
    const int x = box.left, y = box.top, itemWidth = box.right, itemHeight = box.bottom;

    if (text.empty()) {  // a separator
        const ArgbColor line = Argb(kMenuSeparator);
        // The separator line sits 3 pixels below the item top, drawn once in each half.
        DrawLine(g, line, F(kMenuTextLeft), F(y + 3), F(itemWidth), F(y + 3));
        DrawLine(g, line, F(w + kMenuTextLeft), F(y + 3), F(w + itemWidth), F(y + 3));
        return;
    }
    const ItemText parts = SplitAtTab(text);
    const UINT state = ItemState(record.menu, position);
    const bool grayed = (state & MF_GRAYED) != 0;
    const ItemFont itemFont(state);
    GpFont* font = itemFont.Get();
    // GetMenuItemID answers -1 for an item that opens a submenu.
    const bool opensSubmenu = GetMenuItemID(record.menu, position) == static_cast<UINT>(-1);

    // For itemWidth 150 the text box starts 28 pixels into the item and is 115 wide, leaving room
    // for the arrow.
    const RectF textRect{F(x + kMenuTextLeft), F(y), F(itemWidth - kMenuTextBoxInset), F(itemHeight)};
    DrawItemTexts(g, textRect, parts, font, Argb(grayed ? kMenuGrayed : kMenuText));
    if (opensSubmenu) DrawSubmenuArrow(g, 0, itemWidth, y, itemHeight, Argb(grayed ? kMenuGrayed : kMenuArrow));

    // The highlighted copy; a grayed item gets no bar.
    const RectF bar{F(x + w), F(y), F(itemWidth), F(itemHeight)};
    // A grayed item keeps grayed text in the highlighted half, so hovering shows no change.
    if (!grayed) {
        FillRectSolid(g, bar, Argb(kMenuHighlightFill));
        DrawRectBorder(g, bar, Argb(kMenuHighlightOutline));
    }
    const ArgbColor hot = Argb(grayed ? kMenuGrayed : kMenuHighlightText);
    DrawItemTexts(g, RectF{textRect.x + F(w), textRect.y, textRect.width, textRect.height}, parts, font, hot);
    if (opensSubmenu) DrawSubmenuArrow(g, F(w), itemWidth, y, itemHeight, hot);

    MENUITEMINFOA marks{};
    marks.cbSize = sizeof marks;
    marks.fMask = MIIM_CHECKMARKS;
    // When the check-mark bitmaps can't be read, the item gets no tick and no bitmap.
    if (!GetMenuItemInfoA(record.menu, static_cast<UINT>(position), TRUE, &marks)) return;
    const bool checked = (state & MF_CHECKED) != 0;
    // Checked with no bitmap of its own: a drawn 9x9 tick in each half. Checked with a bitmap, or
    // unchecked with one: that bitmap. Unchecked with none: nothing.
    if (checked && !marks.hbmpChecked) {
        const RectF tick{F(x + 5), F(y + (itemHeight - 10) / 2), 9, 9};
        DrawCheckMark(g, tick, Argb(kMenuCheck));
        DrawCheckMark(g, RectF{tick.x + F(w), tick.y, tick.width, tick.height}, Argb(kMenuCheckHighlighted));
    } else if (checked || marks.hbmpUnchecked) {
        DrawItemBitmap(g, checked ? marks.hbmpChecked : marks.hbmpUnchecked, w, x, y, itemHeight);
    }
}

}  // namespace

void DrawCheckMark(GpGraphics* graphics, const RectF& r, ArgbColor colour) {
    DrawPolygon(graphics,
                {{r.x, r.y + r.height / 2 - 2},
                 {r.x + r.width / 2 - 1, r.y + r.height / 2 + 0.3f},
                 {r.x + r.width + 1, r.y - 1},
                 {r.x + r.width / 2 - 1, r.y + r.height - 2}},
                colour, colour);
}

// GetMenuItemRect answers in screen coordinates. Example: item (503,210)-(653,232) in a window at
// (500,200) gives {3, 10, 150 plus allowance plus widened, 22}.
bool MenuItemBox(HWND window, HMENU menu, int position, const RECT& windowRect, RECT& box) {
    RECT item{};
    if (!GetMenuItemRect(window, menu, static_cast<UINT>(position), &item)) return false;
    item.right += WidthAllowance();
    int index = -1;
    // With no record, index stays -1, MenuRecordAt gives null, and no widening is added.
    FindMenuRecord(window, index);
    if (const MenuRecord* record = MenuRecordAt(index)) item.right += record->widened;
    box = RECT{item.left - windowRect.left, item.top - windowRect.top, item.right - item.left, item.bottom - item.top};
    return true;
}

int MenuLabelShortfall(HWND window, HMENU menu, const RECT& windowRect) {
    // The system sized the items for its own menu font; the toolkit draws
    // them in its own, which may need more room (under Wine it does).
    BufferSurface scratch(1, 1);
    GpGraphics* g = scratch.Graphics();
    if (!g) return 0;
    int shortfall = 0;
    const int count = GetMenuItemCount(menu);
    for (int k = 0; k < count; ++k) {
        const AnsiText text = MenuItemText(menu, k);
        RECT box{};
        // Separators and items the system gives no rectangle are skipped; only the label is
        // measured, not the shortcut.
        if (text.empty() || !MenuItemBox(window, menu, k, windowRect, box)) continue;
        if (box.right <= 0 || box.bottom <= 0) continue;  // not laid out by the system
        const ItemFont font(ItemState(menu, k));
        const int need = ItemTextWidth(g, SplitAtTab(text).label, font.Get());
        int room = box.right - kMenuTextBoxInset;
        if (GetMenuItemID(menu, k) == static_cast<UINT>(-1))  // one pixel clear of the arrow's soft edge
            room = std::min(room, static_cast<int>(box.right - kMenuArrowInset - 2 - (box.left + kMenuTextLeft)));
        // Starting from 0 means labels that fit never give a negative result.
        shortfall = std::max(shortfall, need - room);
    }
    return shortfall;
}

void RenderMenu(int index, const RECT& windowRect) {
    MenuRecord* record = MenuRecordAt(index);
    if (!record) return;
    GpGraphics* g = record->sheet.Graphics();
    if (!g) return;
    // w is one half's width; the sheet's right half begins at x = w.
    const float w = F(record->width), h = F(record->height);
    gp::GdipGraphicsClear(g, Argb(kMenuSheetClear));
    FillRectSolid(g, RectF{0, 0, w, h}, Argb(kMenuPanelFill));
    DrawRectBorder(g, RectF{0, 0, w, h}, Argb(kMenuPanelOutline));
    // The icon strip is 25 pixels wide, inside the one-pixel border.
    FillGradientRect(g, RectF{1, 1, 25, h - 2}, Argb(kMenuIconStrip), Argb(kMenuIconStrip));
    // The highlighted half gets a rounded panel with the same fill and outline.
    DrawRoundRect(g, RectF{w, 0, w, h}, 3, Argb(kMenuPanelFill), Argb(kMenuPanelOutline));
    FillGradientRect(g, RectF{w + 1, 1, 25, h - 2}, Argb(kMenuIconStrip), Argb(kMenuIconStrip));

    const int count = GetMenuItemCount(record->menu);
    for (int k = 0; k < count; ++k) RenderItem(*record, k, windowRect);
    // Only the left width pixels are copied, so the frame shows the plain look.
    BitBlt(record->frame.Dc(), 0, 0, record->width, record->height, record->sheet.Dc(), 0, 0, SRCCOPY);
}

void ShowMenuHighlight(int index, int item) {
    MenuRecord* record = MenuRecordAt(index);
    // Asking for the item already hot does nothing, so repeated highlight messages cost no
    // copying.
    if (!record || record->hotItem == item) return;
    BitBlt(record->frame.Dc(), 0, 0, record->width, record->height, record->sheet.Dc(), 0, 0, SRCCOPY);
    RECT windowRect{}, box{};
    // When GetWindowRect or the item box fails, the frame is presented plain but hotItem still
    // takes the new item.
    if (item != -1 && GetWindowRect(record->window, &windowRect) &&
        MenuItemBox(record->window, record->menu, item, windowRect, box)) {
        // The source is shifted right by the record width into the highlighted half; box.right and
        // box.bottom are the copy's width and height.
        BitBlt(record->frame.Dc(), box.left, box.top, box.right, box.bottom, record->sheet.Dc(),
               box.left + record->width, box.top, SRCCOPY);
    }
    PresentLayered(record->window, record->frame.Dc(), record->width, record->height);
    record->hotItem = item;
}

int HighlightedItemOf(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int k = 0; k < count; ++k) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION);
        // The first item with MF_HILITE wins; -1 entries for unreadable items are skipped.
        if (state != static_cast<UINT>(-1) && (state & MF_HILITE)) return k;
    }
    return -1;
}

}  // namespace ui
