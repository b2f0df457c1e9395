// How the labels of an open skinned popup menu fit the boxes the toolkit draws
// them in: each label measured with GDI+ in the toolkit's default font, the
// width of its text box, and how far its ink reaches in the plain look.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/host_window.h"
#include "ui/buffer_surface.h"
#include "ui/menu_records.h"
#include "ui/menu_render.h"
#include "ui/skin_text.h"
#include "ui/toolkit_start.h"

namespace testing_support {

struct LabelFit {
    std::string label;
    int measured = 0;  // whole pixels the label needs
    int box = 0;       // room it has: the text box, for a submenu item up to the arrow
    int inkEnd = 0;    // one past the rightmost dark pixel of its item, from the text box's left edge
};

inline std::ostream& operator<<(std::ostream& out, const LabelFit& fit) {
    return out << "\"" << fit.label << "\" measured " << fit.measured << " box " << fit.box << " ink to "
               << fit.inkEnd;
}

// Width of `label` in the default font, laid out without wrapping (the menus
// measured here have no bold default item).
inline int MeasuredLabelWidth(const std::string& label) {
    ui::BufferSurface scratch(1, 1);
    ui::UiTextFormat format;
    format.CreateTypographic();
    format.SetFlags(ui::kFormatMeasureTrailingSpaces | ui::kFormatNoWrap);
    format.SetHotkeyPrefix(ui::kHotkeyShow);
    ui::RectF box{};
    if (!scratch.Graphics() ||
        !ui::MeasureText(scratch.Graphics(), label, ui::DefaultFont, format.Handle(), ui::RectF{0, 0, 0, 0}, box))
        return -1;
    return static_cast<int>(std::ceil(box.width));
}

// Every item with a text (separators skipped), in order. A submenu item's
// room ends one pixel before its arrow's soft edge, and ink is looked for in
// the room only.
inline std::vector<LabelFit> LabelFits(const ui::MenuRecord& record) {
    std::vector<LabelFit> fits;
    RECT windowRect{};
    GetWindowRect(record.window, &windowRect);
    const int count = GetMenuItemCount(record.menu);
    for (int k = 0; k < count; ++k) {
        char text[260] = {};
        GetMenuStringA(record.menu, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
        RECT item{};
        if (!text[0] || !ui::MenuItemBox(record.window, record.menu, k, windowRect, item)) continue;
        LabelFit fit;
        fit.label = std::string(text).substr(0, std::string(text).find('\t'));
        fit.measured = MeasuredLabelWidth(fit.label);
        fit.box = item.right - ui::kMenuTextBoxInset;
        const int left = item.left + ui::kMenuTextLeft;
        if (GetSubMenu(record.menu, k))
            fit.box = std::min(fit.box, static_cast<int>(item.right) - ui::kMenuArrowInset - 2 - left);
        for (int y = item.top; y < item.top + item.bottom; ++y)
            for (int x = left; x < left + fit.box; ++x) {
                const ui::ArgbColor c = SurfacePixel(reinterpret_cast<ui::FieldValue>(record.sheet.Dib()), x, y);
                if (((c >> 16) & 0xFF) < 140 && (c >> 24) > 100 && x - left + 1 > fit.inkEnd) fit.inkEnd = x - left + 1;
            }
        fits.push_back(fit);
    }
    return fits;
}

// The label fits its box and is drawn whole: its ink reaches to within a
// glyph's side bearing of its measured end (a clipped label loses whole glyphs).
inline bool FitsAndDrawnWhole(const LabelFit& fit) {
    return fit.measured > 0 && fit.measured <= fit.box && fit.inkEnd >= fit.measured - 3;
}

}  // namespace testing_support
