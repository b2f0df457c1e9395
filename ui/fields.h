// The numbers by which code reaches a host window's and a control's fields
// (WindowField, ControlField), and the bits of the caption-flags field. Kept
// apart from the classes so that low layers can name a field without
// depending on the window or control they belong to.
#pragma once

namespace ui {

enum WindowFieldNumber : int {
    kWfOldProcedure = 1,
    kWfIndex = 2,
    kWfFocused = 3,
    kWfHovered = 4,
    kWfPressed = 5,
    kWfPainting = 6,
    kWfThemeColor = 7,
    kWfCapture = 8,
    kWfFrameStyle = 9,
    kWfFocusRect = 11,
    kWfWorkDib = 12,
    kWfBackgroundDib = 13,
    kWfLayeredDib = 14,
    kWfWorkOldBitmap = 15,
    kWfBackgroundOldBitmap = 16,
    kWfLayeredOldBitmap = 17,
    kWfCaptionFlags = 18,
    kWfSkin = 19,
    kWfSize = 20,
    kWfSystemMenu = 21,
    kWfCaptionButtons = 22,
    kWfIcon = 23,
    kWfMnemonics = 24,
    kWfMargins = 25,
    kWfCloseAnimation = 26,
    kWfFixedSize = 28,
    kWfNotDraggable = 29,
    kWfFadeImageEdges = 30,
    kWfOnMouseEnter = 31,
    kWfOnMouseLeave = 32,
    kWfOnMouseDown = 33,
    kWfOnMouseUp = 34,
    kWfOnClick = 35,
    kWfOnRightDown = 36,
    kWfOnRightUp = 37,
    kWfOnDoubleClick = 38,
    kWfOnResized = 39,
    kWfOnKeyDown = 40,
    kWfOnPaintBackground = 41,
    kWfOnMessage = 42,
    kWfOnFocus = 43,
    kWfOnLostFocus = 44,
    kWfOnKeyUp = 45,
    kWfOnChar = 46,
    kWfOnPaintOverlay = 47,
};

// Bits of the caption flags (window field 18).
enum CaptionFlags : int {
    kCaptionIcon = 1,
    kCaptionTitle = 2,
    kCaptionClose = 4,
    kCaptionMaximize = 8,
    kCaptionMinimize = 16,
    kCaptionCustom1 = 32,
    kCaptionCustom2 = 64,
    kCaptionCustom3 = 128,
    kCaptionCustom4 = 256,
    kCaptionStandard = 0x400,
};

// One caption button's kind: its single caption-flag bit.
enum CaptionButtonKind : int {
    kButtonClose = 4,
    kButtonMaximize = 8,
    kButtonMinimize = 16,
    kButtonCustom1 = 32,
    kButtonCustom2 = 64,
    kButtonCustom3 = 128,
    kButtonCustom4 = 256,
};

enum ControlFieldNumber : int {
    kCfDisabled = 1,
    kCfWindowIndex = 2,
    kCfId = 3,
    kCfToolTip = 4,
    kCfCursor = 5,
    kCfTag = 6,
    kCfBounds = 7,
    kCfOwner = 8,
    kCfBindings = 9,
    kCfRedrawEnabled = 10,
};

}  // namespace ui
