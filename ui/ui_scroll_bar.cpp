/*
 * Implements an owner-drawn scroll bar with two arrow buttons, a track and a draggable thumb, and
 * reports position changes through a plain or an owner-taking callback. Paint draws the bar,
 * recomputes track_ from the bounds, and decides on WM_LBUTTONDOWN which part is pressed.
 * OnMessage uses that pressed part to drive thumb dragging, release, and the shared control timer.
 * The same timer either fades a plain repaint in or repeats arrow steps while an arrow is held.
 * SetRangeFromContent reads track_, so it relies on a paint having set it first.
 */
#include "ui/ui_scroll_bar.h"

#include <optional>
#include <vector>

#include "ui/draw.h"
#include "ui/fields.h"
#include "ui/paint.h"
#include "ui/toolkit_start.h"

namespace ui {
namespace {

constexpr ArgbColor kLightGlyph = 0xECECEC;

struct CursorPoint {
    float x, y;
};

// The screen cursor in host-window pixels.
CursorPoint CursorIn(int windowIndex) {
    POINT p{};
    // Screen coordinates are shifted by the window's rect. If the window record is missing, they
    // stay in screen coordinates.
    GetCursorPos(&p);
    const WindowRecord* record = WindowRecordAt(windowIndex);
    if (record) {
        p.x -= record->rect.left;
        p.y -= record->rect.top;
    }
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Builds a six-point chevron inside an arrow box. Orientation 1 gives a horizontal bar, pointing
// left for the first arrow and right for the second. Any other orientation points up for the first
// arrow and down for the second. Each chevron is 4 px deep and 10 px across.
std::vector<PointF> Chevron(const RectF& arrow, int orientation, bool first) {
    if (orientation == 1) {
        const float y = arrow.y + arrow.height / 2 - 0.5f;
        if (first) {
            const PointF t{arrow.x + 2, y};
            return {t, {t.x + 4, t.y + 5}, {t.x + 4, t.y + 3}, {t.x + 2, t.y}, {t.x + 4, t.y - 3}, {t.x + 4, t.y - 5}};
        }
        const PointF t{arrow.x + arrow.width - 3, y};
        return {t, {t.x - 4, t.y + 5}, {t.x - 4, t.y + 3}, {t.x - 2, t.y}, {t.x - 4, t.y - 3}, {t.x - 4, t.y - 5}};
    }
    const float x = arrow.x + arrow.width / 2 - 0.5f;
    if (first) {
        const PointF t{x, arrow.y + 3};
        return {t, {t.x + 5, t.y + 4}, {t.x + 3, t.y + 4}, {t.x, t.y + 2}, {t.x - 3, t.y + 4}, {t.x - 5, t.y + 4}};
    }
    const PointF t{x, arrow.y + arrow.height - 4};
    return {t, {t.x + 5, t.y - 4}, {t.x + 3, t.y - 4}, {t.x, t.y - 2}, {t.x - 3, t.y - 4}, {t.x - 5, t.y - 4}};
}

}  // namespace

int UiScrollBar::Create(HWND host, int x, int y, int width, int height, std::optional<int> orientation,
                        std::optional<COLORREF> baseColor, std::optional<int> fillAndBorder, bool visible) {
    const RectF bounds{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
    UiControl::Create(host, bounds, kTypeScrollBar, visible ? kStyleVisible : 0, 1);
    orientation_ = orientation.value_or(0);
    baseColor_ = baseColor.value_or(0);
    fillAndBorder_ = fillAndBorder.value_or(0);
    // A new bar starts at position 1 in the range 1..100, steps by 1, notifies while tracking, and
    // has a 30 px thumb.
    position_ = 1;
    minimum_ = 1;
    maximum_ = 100;
    userValue_ = 1;
    lineStep_ = 1;
    trackNotify_ = true;
    positionOrigin_ = -1;
    thumbLength_ = 30;
    if (visible) Redraw();
    return Id();
}

int UiScrollBar::Position(std::optional<int> value) {
    if (value) {
        position_ = *value;
        // Only the position setter repaints. The other setters show at the next paint.
        Redraw();
    }
    return position_;
}

int UiScrollBar::Minimum(std::optional<int> value) {
    if (value) minimum_ = *value;
    return minimum_;
}

int UiScrollBar::Maximum(std::optional<int> value) {
    if (value) maximum_ = *value;
    return maximum_;
}

int UiScrollBar::UserValue(std::optional<int> value) {
    if (value) userValue_ = *value;
    return userValue_;
}

int UiScrollBar::LineStep(std::optional<int> value) {
    if (value) lineStep_ = *value;
    return lineStep_;
}

bool UiScrollBar::TrackNotify(std::optional<bool> value) {
    if (value) trackNotify_ = *value;
    return trackNotify_;
}

int UiScrollBar::Orientation(std::optional<int> value) {
    if (value) orientation_ = *value;
    return orientation_;
}

FieldValue UiScrollBar::ClassField(int k) const {
    switch (k) {
    case kSbLastMessage: return static_cast<FieldValue>(lastMessage_);
    case kSbPosition: return position_;
    case kSbOrientation: return orientation_;
    case kSbMinimum: return minimum_;
    case kSbMaximum: return maximum_;
    case kSbUserValue: return userValue_;
    case kSbLineStep: return lineStep_;
    case kSbTrackNotify: return trackNotify_ ? 1 : 0;
    case kSbFadeAlpha: return fadeAlpha_;
    case kSbFillAndBorder: return fillAndBorder_;
    case kSbBaseColor: return static_cast<FieldValue>(baseColor_);
    // The float thumb length is truncated to an int.
    case kSbThumbLength: return static_cast<FieldValue>(static_cast<int>(thumbLength_));
    case kSbPositionOrigin: return positionOrigin_;
    case kSbPressedPart: return pressed_;
    // Hands out a pointer to the held track rectangle, not a copy.
    case kSbTrack: return reinterpret_cast<FieldValue>(&track_);
    case kSbGrabOffset: return grabOffset_;
    case kSbChangeCallback: return changeCallback_;
    case kSbOwner: return reinterpret_cast<FieldValue>(changeOwner_);
    default: return 0;
    }
}

void UiScrollBar::SetClassField(int k, FieldValue value) {
    const auto number = static_cast<int>(value);
    switch (k) {
    // Only these fields are writable. Any other field number is ignored.
    case kSbPosition: position_ = number; break;
    case kSbOrientation: orientation_ = number; break;
    case kSbMinimum: minimum_ = number; break;
    case kSbMaximum: maximum_ = number; break;
    case kSbUserValue: userValue_ = number; break;
    case kSbLineStep: lineStep_ = number; break;
    case kSbTrackNotify: trackNotify_ = value != 0; break;
    case kSbFillAndBorder: fillAndBorder_ = number; break;
    case kSbBaseColor: baseColor_ = static_cast<COLORREF>(value); break;
    default: break;
    }
}

bool UiScrollBar::SetRangeFromContent(int windowIndex, int controlIndex, int contentSize, bool repaint) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    if (!IsValidIndex(windowIndex, controlIndex) || !record) return false;
    // Records the owner that owner-taking callbacks need.
    changeOwner_ = record->owner;
    minimum_ = 0;
    maximum_ = contentSize;
    const float length = orientation_ == 1 ? track_.width : track_.height;
    // When the content is shorter than the track, no scrolling is needed. For example, a 150 px
    // content in a 200 px track hides the bar and leaves the thumb length unchanged.
    if (static_cast<float>(contentSize) < length) {
        Visible(false);
        return true;
    }
    thumbLength_ = ThumbLengthFor(length, contentSize, thumbLength_);
    if (repaint) Redraw();
    return true;
}

void UiScrollBar::SetChangeCallback(ScrollChangeCallback callback) {
    changeCallback_ = callback ? AddressOf(callback) : 0;
    // Each overload sets the flag that FireChange uses to choose how to call the stored address.
    callbackTakesOwner_ = false;
}

void UiScrollBar::SetChangeCallback(ScrollOwnerCallback callback) {
    changeCallback_ = callback ? AddressOf(callback) : 0;
    callbackTakesOwner_ = true;
}

ScrollTrack UiScrollBar::TrackMaths() const {
    // Combines the track geometry with the thumb length, range and origin. Drawing (ThumbPos) and
    // dragging (PositionAt) use the same figures, so they map positions identically.
    ScrollTrack t = TrackAlong(track_, orientation_);
    t.thumbLength = thumbLength_;
    t.minimum = minimum_;
    t.maximum = maximum_;
    t.origin = positionOrigin_;
    return t;
}

int UiScrollBar::ThumbPos(int position) const { return ui::ThumbPos(TrackMaths(), position); }

int UiScrollBar::PositionAt(float coordinate) const { return ui::PositionAt(TrackMaths(), coordinate); }

void UiScrollBar::ClampPosition() {
    if (position_ < minimum_) position_ = minimum_;
    else if (position_ > maximum_) position_ = maximum_;
}

void UiScrollBar::FireChange() {
    if (callbackTakesOwner_) {
        // An owner's method needs its owner.
        if (changeOwner_) CallAddress<ScrollOwnerCallback>(changeCallback_, changeOwner_, position_);
    } else {
        CallAddress<ScrollChangeCallback>(changeCallback_, position_);
    }
}

void UiScrollBar::SelfRepaint(HWND host, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex) {
    // The repaint goes through OnMessage as a WM_PAINT with paintAlone 1, so lastMessage_ becomes
    // WM_PAINT.
    SendToControl(windowIndex, controlIndex, host, WM_PAINT, wParam, lParam, 1);
}

void UiScrollBar::RepeatStep(HWND host, WPARAM timerId, LPARAM lParam, int windowIndex, int controlIndex,
                             int direction) {
    // At the bound, the repeat timer stops and the position is pinned. Otherwise the position
    // steps and is clamped. For example, position 3 with step 5 and minimum 1 becomes 1, and the
    // following tick stops the timer. Every tick, including the stopping one, repaints and fires
    // the change callback.
    if (direction < 0) {
        if (position_ <= minimum_) {
            StopTimer(host, timerId);
            position_ = minimum_;
        } else {
            position_ -= lineStep_;
            ClampPosition();
        }
    } else {
        if (position_ >= maximum_) {
            StopTimer(host, timerId);
            position_ = maximum_;
        } else {
            position_ += lineStep_;
            ClampPosition();
        }
    }
    SelfRepaint(host, timerId, lParam, windowIndex, controlIndex);
    FireChange();
}

FieldValue UiScrollBar::OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex,
                                  int controlIndex, int paintAlone) {
    switch (message) {
    case WM_DESTROY:
        // The auto-repeat or fade must not tick on for a bar that is gone.
        StopTimer(host, ControlTimerId(windowIndex, controlIndex));
        pressed_ = kPartNone;
        fadeAlpha_ = 0;
        lastMessage_ = 0;
        return 0;
    case WM_MOUSEWHEEL: {
        // A positive wheel delta moves the position toward the minimum, and a negative one toward
        // the maximum.
        if (SignedHiWord(static_cast<FieldValue>(wParam)) > 0)
            position_ = position_ <= minimum_ ? minimum_ : position_ - lineStep_;
        else
            position_ = position_ >= maximum_ ? maximum_ : position_ + lineStep_;
        ClampPosition();
        SelfRepaint(host, wParam, lParam, windowIndex, controlIndex);
        FireChange();
        return 0;
    }
    case WM_TIMER:
        // While no arrow is held after a plain repaint, the timer drives the fade. The alpha
        // starts at 153 and rises by 51 per tick, 204 then 255, and the tick after reaching 255
        // stops the timer and resets the alpha.
        if (lastMessage_ == WM_PAINT && pressed_ != kPartFirstArrow && pressed_ != kPartSecondArrow) {
            if (fadeAlpha_ < 255) {
                fadeAlpha_ += 51;
                if (fadeAlpha_ > 255) fadeAlpha_ = 255;
                PresentRect(windowIndex, bounds_, fadeAlpha_);
            } else {
                StopTimer(host, static_cast<UINT_PTR>(wParam));
                fadeAlpha_ = 0;
            }
        } else if (pressed_ == kPartFirstArrow) {
            RepeatStep(host, wParam, lParam, windowIndex, controlIndex, -1);
        } else if (pressed_ == kPartSecondArrow) {
            RepeatStep(host, wParam, lParam, windowIndex, controlIndex, +1);
        } else {
            // A tick that matches neither fade nor repeat stops the timer.
            StopTimer(host, static_cast<UINT_PTR>(wParam));
        }
        return 0;
    case WM_PAINT:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        break;
    default:
        // Only paint and the mouse messages listed above go on to drawing.
        return 0;
    }

    // Thumb drag.
    if (message == WM_MOUSEMOVE && pressed_ == kPartThumb && WindowField(windowIndex, kWfPressed) == controlIndex) {
        const CursorPoint cursor = CursorIn(windowIndex);
        const float along = orientation_ == 1 ? cursor.x : cursor.y;
        // Subtracting the grab offset keeps the cursor at the same point of the thumb where it was
        // grabbed.
        const int p = PositionAt(along - static_cast<float>(grabOffset_));
        // A move that maps to the same position causes no repaint or notification.
        if (p == position_) return 0;
        position_ = p;
        SelfRepaint(host, wParam, lParam, windowIndex, controlIndex);
        if (trackNotify_) FireChange();
        return 0;
    }
    if (message != WM_PAINT) {
        // Repeats of the last mouse message are dropped, which avoids a redraw for every move
        // within the bar. A disabled bar also ignores mouse messages when painting alone.
        if ((disabled_ != 0 && paintAlone == 1) || message == lastMessage_) return 0;
    }
    if (message == WM_LBUTTONUP) {
        // Cleared before painting so that the released look is drawn.
        pressed_ = kPartNone;
        // When the bar does not notify during tracking, the single notification comes on release.
        if (!trackNotify_) {
            const ControlGuard self(windowIndex, controlIndex);
            FireChange();
            // The callback may have removed the bar or the controls before it.
            windowIndex = self.WindowIndex();
            controlIndex = self.Index();
            // A control index of 0 means the bar itself is gone.
            if (controlIndex == 0) return 0;
        }
    }
    Paint(message, windowIndex, controlIndex, paintAlone);
    lastMessage_ = message;
    return 0;
}

void UiScrollBar::Paint(UINT message, int windowIndex, int controlIndex, int paintAlone) {
    const WindowRecord* window = WindowRecordAt(windowIndex);
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    if (!window || !record) return;
    const RectF b = record->bounds;
    const HWND host = window->window;
    const CursorPoint cursor = CursorIn(windowIndex);

    // A plain repaint fades in; one with a part pressed is shown at once after
    // the bracket; mouse looks are shown at once.
    Presentation presentation = Presentation::kPresentNow;
    // The bracket is held in an optional so it can be closed early, before the direct present or
    // the repeat timer below.
    if (message == WM_PAINT) presentation = pressed_ == kPartNone ? Presentation::kFade : Presentation::kNone;
    std::optional<ControlPaint> bracket;
    bracket.emplace(windowIndex, controlIndex, b, paintAlone, presentation, fadeAlpha_ != 0);
    GpGraphics* g = bracket->Graphics();
    if (!g) return;
    if (fillAndBorder_ != 0) {
        FillRectSolid(g, b, static_cast<ArgbColor>(fillAndBorder_));
        DrawRectBorder(g, b, static_cast<ArgbColor>(fillAndBorder_));
    }
    const ScrollBarParts parts = ScrollBarPartsOf(b, orientation_);
    track_ = parts.track;
    const COLORREF base =
        baseColor_ != 0 ? baseColor_ : static_cast<COLORREF>(WindowField(windowIndex, kWfThemeColor));
    FillRectSolid(g, parts.inner, ColorRefToArgb(base, 90));
    // Arrow and thumb glyphs are light on a dark base and black otherwise.
    const COLORREF glyph = IsDarkColor(ColorRefToArgb(base)) ? kLightGlyph : 0;

    int a1 = 0, a2 = 0;
    // Arrow backgrounds use alpha 0 on a plain paint and 60 on mouse activity. The pressed arrow
    // uses 120, and the pressed part is chosen by a cursor hit on WM_LBUTTONDOWN.
    if (message != WM_PAINT || pressed_ != kPartNone) {
        FillRectSolid(g, parts.inner, ColorRefToArgb(base, 120));
        a1 = a2 = 60;
        if (message == WM_LBUTTONDOWN || pressed_ != kPartNone) {
            if (pressed_ == kPartNone) {
                if (PointInRect(parts.first, cursor.x, cursor.y)) {
                    pressed_ = kPartFirstArrow;
                    a1 = 120;
                } else if (PointInRect(parts.second, cursor.x, cursor.y)) {
                    pressed_ = kPartSecondArrow;
                    a2 = 120;
                }
            } else if (pressed_ == kPartFirstArrow) {
                a1 = 120;
            } else if (pressed_ == kPartSecondArrow) {
                a2 = 120;
            }
        }
    }
    FillRectSolid(g, parts.first, ColorRefToArgb(glyph, a1));
    FillRectSolid(g, parts.second, ColorRefToArgb(glyph, a2));
    const ArgbColor chevron = ColorRefToArgb(glyph, 90);
    DrawPolygon(g, Chevron(parts.first, orientation_, true), chevron, chevron);
    DrawPolygon(g, Chevron(parts.second, orientation_, false), chevron, chevron);

    // The space between the two arrows. The thumb is drawn only when it fits.
    const float room = orientation_ == 1 ? parts.second.x - (parts.first.x + parts.first.width)
                                         : parts.second.y - (parts.first.y + parts.first.height);
    if (room >= thumbLength_) {
        const float e = static_cast<float>(ThumbPos(position_));
        const RectF thumb = orientation_ == 1 ? RectF{e, track_.y, thumbLength_, track_.height}
                                              : RectF{track_.x, e, track_.width, thumbLength_};
        int fill = 70, outline = 60;
        // The thumb highlights when hovered or while it is dragged. Pressing on it records the
        // grab offset that the drag code subtracts.
        if (pressed_ == kPartNone && PointInRect(thumb, cursor.x, cursor.y)) {
            if (message == WM_LBUTTONDOWN) {
                pressed_ = kPartThumb;
                grabOffset_ = static_cast<int>(orientation_ == 1 ? cursor.x - thumb.x : cursor.y - thumb.y);
            }
            fill = 90;
            outline = 80;
        } else if (pressed_ == kPartThumb) {
            fill = 90;
            outline = 80;
        }
        DrawRoundRect(g, thumb, 11, ColorRefToArgb(glyph, fill), ColorRefToArgb(glyph, outline));
    }

    if (message == WM_PAINT && pressed_ == kPartNone) {
        // A plain repaint closes its bracket with the alpha at 153, and WM_TIMER raises it from
        // there.
        fadeAlpha_ = 153;
        bracket.reset();
    } else if (message == WM_PAINT) {
        bracket.reset();
        if (paintAlone == 1) PresentRect(windowIndex, b, 255);
    } else {
        bracket.reset();
        // Holding an arrow starts the repeat timer, using the default interval or 80 ms if that is
        // not positive.
        if (message == WM_LBUTTONDOWN && (pressed_ == kPartFirstArrow || pressed_ == kPartSecondArrow))
            StartTimer(host, ControlTimerId(windowIndex, controlIndex),
                       static_cast<UINT>(DefaultTimerInterval > 0 ? DefaultTimerInterval : 80));
    }
}

}  // namespace ui
