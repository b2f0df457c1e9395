// The owner-drawn scroll bar: two arrows with chevrons, a track and a rounded
// thumb, translucent in a base colour from the host's theme. The wheel, a held
// arrow (auto-repeat on the control timer) and a thumb drag move it; one
// change callback reports each change, as a method call on an owner control
// when it has one. A click on the track outside the thumb does nothing.
#pragma once

#include <optional>

#include "ui/list_geometry.h"
#include "ui/ui_control.h"

namespace ui {

enum ScrollPart : int {
    kPartNone = 0,
    kPartFirstArrow = 1,   // left or up
    kPartSecondArrow = 2,  // right or down
    kPartThumb = 3,
};

// Numbers of the scroll bar's own fields, behind the base class fields.
enum ScrollBarField : int {
    kSbLastMessage = 11,
    kSbPosition = 12,
    kSbOrientation = 13,
    kSbMinimum = 14,
    kSbMaximum = 15,
    kSbUserValue = 16,
    kSbLineStep = 17,
    kSbTrackNotify = 18,
    kSbFadeAlpha = 19,
    kSbFillAndBorder = 20,
    kSbBaseColor = 21,
    kSbThumbLength = 22,  // whole pixels
    kSbPositionOrigin = 23,
    kSbPressedPart = 24,
    kSbTrack = 25,
    kSbGrabOffset = 26,
    kSbChangeCallback = 27,
    kSbOwner = 28,
};

// The change callback of a bar without an owner, and of one with an owner.
using ScrollChangeCallback = void (*)(int position);
using ScrollOwnerCallback = void (*)(UiControl* owner, int position);

class UiScrollBar : public UiControl {
public:
    // Orientation 1 is horizontal, any other value vertical. A base colour of
    // 0 takes the host's theme colour; a fill-and-border value of 0 draws none.
    int Create(HWND host, int x, int y, int width, int height, std::optional<int> orientation = std::nullopt,
               std::optional<COLORREF> baseColor = std::nullopt, std::optional<int> fillAndBorder = std::nullopt,
               bool visible = true);
    // Setting stores the value as it is (no clamping, no callback) and repaints.
    int Position(std::optional<int> value = std::nullopt);
    int Minimum(std::optional<int> value = std::nullopt);
    int Maximum(std::optional<int> value = std::nullopt);
    int UserValue(std::optional<int> value = std::nullopt);
    int LineStep(std::optional<int> value = std::nullopt);
    bool TrackNotify(std::optional<bool> value = std::nullopt);
    int Orientation(std::optional<int> value = std::nullopt);
    // Ranges the bar 0..contentSize for the control at the indices, which
    // becomes its owner; hides the bar when the content fits the track.
    bool SetRangeFromContent(int windowIndex, int controlIndex, int contentSize, bool repaint = false);
    void SetChangeCallback(ScrollChangeCallback callback);
    void SetChangeCallback(ScrollOwnerCallback callback);
    int ThumbPos(int position) const;
    int PositionAt(float coordinate) const;
    void ClampPosition();
    void FireChange();

    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) override;
    // While the thumb is dragged the press outlives the pointer leaving the window.
    bool HoldsPointer() const override { return pressed_ == kPartThumb; }

    int PressedPart() const { return pressed_; }
    int FadeAlpha() const { return fadeAlpha_; }
    UINT LastMessage() const { return lastMessage_; }
    float ThumbLength() const { return thumbLength_; }
    RectF Track() const { return track_; }
    int GrabOffset() const { return grabOffset_; }
    UiControl* ChangeOwner() const { return changeOwner_; }

protected:
    // The track reads as a pointer to the held RectF. Position, orientation,
    // range, user value, line step, track notify, fill-and-border value and
    // base colour can be written (as the plain setters do, without a repaint).
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;

private:
    ScrollTrack TrackMaths() const;
    void SelfRepaint(HWND host, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex);
    void Paint(UINT message, int windowIndex, int controlIndex, int paintAlone);
    // Moves one line step towards the minimum (-1) or maximum (+1) from the timer.
    void RepeatStep(HWND host, WPARAM timerId, LPARAM lParam, int windowIndex, int controlIndex, int direction);

    UINT lastMessage_ = 0;
    int position_ = 0;
    int orientation_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    int userValue_ = 0;
    int lineStep_ = 0;
    bool trackNotify_ = false;
    int fadeAlpha_ = 0;
    int fillAndBorder_ = 0;
    COLORREF baseColor_ = 0;
    float thumbLength_ = 0;
    int positionOrigin_ = 0;
    int pressed_ = kPartNone;
    RectF track_;
    int grabOffset_ = 0;
    FieldValue changeCallback_ = 0;
    bool callbackTakesOwner_ = false;
    UiControl* changeOwner_ = nullptr;
};

}  // namespace ui
