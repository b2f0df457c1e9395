// Toolkit bookkeeping: the list of skinned host windows, their control records,
// numbered-field access by window and control index, typed callback calls,
// colour and text conversions, and the toolkit's private messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "runtime/ansi_text.h"
#include "runtime/array1.h"
#include "ui/buffer_surface.h"
#include "ui/control_list.h"
#include "ui/gdiplus_flat.h"

namespace ui {

using rt::AnsiText;
using rt::ByteSet;

class UiWindow;
class UiControl;

// A field is pointer-sized: it may carry an integer, a handle, a colour, a code
// address or a reference to an owned object.
using FieldValue = std::intptr_t;
using ArgbColor = std::uint32_t;

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectF&) const = default;
};

inline Gdiplus::RectF ToGp(const RectF& r) { return Gdiplus::RectF(r.x, r.y, r.width, r.height); }
inline RectF FromGp(const Gdiplus::RectF& r) { return RectF{r.X, r.Y, r.Width, r.Height}; }

// ---- Private messages and markers -------------------------------------------------
constexpr UINT UIM_CLICK = 444660;
constexpr UINT UIM_HIDDEN = 444662;
constexpr UINT UIM_SHOWN = 444663;
constexpr UINT UIM_CTRLTAB = 444664;
constexpr UINT UIM_SETMNEMONIC = 0x2800;
constexpr UINT UIM_GETSKINIMAGE = 0x2801;
constexpr UINT UIM_GETTHEMECOLOR = 0x2802;
constexpr WPARAM SYNTH_MARK = 10086;
// The id of a host window's fade-in timer shares the click message's number.
constexpr UINT_PTR kFadeInTimerId = UIM_CLICK;

// lParam of a WM_PAINT sent to a control.
enum PaintReason : LPARAM {
    kPaintForced = -1,
    kPaintNormal = 0,
    kPaintMouseLeft = 1,
    kPaintFocusLost = 2,
};

// ---- Callback kinds -------------------------------------------------------------
// Every stored callback is a code address of one of these signatures; the caller
// names the signature it stores, so no call goes through a mismatched type.
using ControlMessageHandler = FieldValue (*)(UiControl* owner, HWND host, UINT message, WPARAM wParam,
                                             LPARAM lParam, int windowIndex, int controlIndex,
                                             int paintAlone);
using ControlCallback = void (*)(HWND host, int controlId, UiControl* owner, int typeCode);
using BoundEventCallback = void (*)(int windowIndex, int controlIndex, WPARAM wParam, LPARAM lParam,
                                    int paintAlone);
using ResizedCallback = void (*)(HWND host, int width, int height);
using KeyCallback = FieldValue (*)(HWND host, int focusedControlId, FieldValue code, LPARAM lParam);
using AnyMessageCallback = FieldValue (*)(HWND host, UINT message, WPARAM wParam, LPARAM lParam);

template <class Fn>
FieldValue AddressOf(Fn fn) {
    static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>);
    return reinterpret_cast<FieldValue>(fn);
}

// Calls the code at `address` as a `Fn`; address 0 calls nothing and yields 0.
template <class Fn, class... Args>
FieldValue CallAddress(FieldValue address, Args... args) {
    if (address == 0) return 0;
    Fn fn = reinterpret_cast<Fn>(address);
    if constexpr (std::is_void_v<std::invoke_result_t<Fn, Args...>>) {
        fn(args...);
        return 0;
    } else {
        return static_cast<FieldValue>(fn(args...));
    }
}

// Objects whose state other code reaches by field number.
class NumberedFields {
public:
    virtual ~NumberedFields() = default;
    virtual FieldValue Field(int k) const = 0;
    virtual void SetField(int k, FieldValue value) = 0;
};

// ---- Records ---------------------------------------------------------------------
struct ControlRecord {
    HWND host = nullptr;             // 1
    RectF bounds;                    // 2
    int id = 0;                      // 3
    ControlMessageHandler handler{}; // 4
    UiControl* owner = nullptr;      // 5
    UiControl* object = nullptr;     // 6
    int typeCode = 0;                // 7
    int styleFlags = 0;              // 8, bit 0 visible
    int extra = 0;                   // 9
};

struct WindowRecord {
    RECT rect{};                          // 1
    WNDPROC procedure = nullptr;          // 2
    NumberedFields* host = nullptr;       // 3, the UiWindow (see HostAt)
    bool controlFades = false;            // 4
    bool stretch = false;                 // 5
    int alpha = -1;                       // 6
    HWND window = nullptr;                // 7
    HDC windowDc = nullptr;               // 8
    // 9-14: the three off-screen surfaces (DC and Graphics each). The layered
    // one is made only for a layered window (or by the close animation).
    BufferSurface layered;
    BufferSurface background;
    BufferSurface work;
    ControlList<ControlRecord> controls;  // 15, z-order: first is the bottom
    // The close animation made the window layered for itself, and has played.
    bool layeredForClose = false;
    bool closeAnimationShown = false;
};

using WindowListType = rt::Array1<std::unique_ptr<WindowRecord>>;
WindowListType& WindowList();

// Appends a record; the new length is the window's index.
int AppendWindowRecord(std::unique_ptr<WindowRecord> record);
// Removes record `index` and renumbers the windows behind it (their field 2
// and their controls' field 2). Returns the removed record.
std::unique_ptr<WindowRecord> RemoveWindowRecord(int index);
// Releases every record (program end).
void ClearWindowList();

WindowRecord* WindowRecordAt(int windowIndex);
ControlRecord* ControlRecordAt(int windowIndex, int controlIndex);

// ---- Access routines ---------------------------------------------------------------
int WindowIndexOf(HWND window);
bool IsValidIndex(int windowIndex, std::optional<int> controlIndex = std::nullopt);
FieldValue WindowField(int windowIndex, int k);
bool SetWindowField(int windowIndex, int k, FieldValue value);
int ControlIndexOf(int windowIndex, int controlId);
FieldValue ControlField(int windowIndex, int controlIndex, int k);
bool SetControlField(int windowIndex, int controlIndex, int k, FieldValue value);
void SetObjectField(NumberedFields* object, int k, FieldValue value);

FieldValue ReadInt(const void* address);
void WriteInt(void* address, FieldValue value);

// ---- Raw memory ------------------------------------------------------------------
void* VirtualBlockAlloc(std::size_t bytes);
void VirtualBlockFree(void* block);

// ---- Conversions -----------------------------------------------------------------
// Alpha defaults to 254; 255 is lowered to 254.
ArgbColor ColorRefToArgb(COLORREF color, std::optional<int> alpha = std::nullopt);
struct ColorAndAlpha {
    COLORREF color;
    int alpha;
};
ColorAndAlpha ArgbToColorRef(ArgbColor argb);

RectF MakeRectF(float x, float y, float width, float height, RectF& target);

// UTF-16 in a byte set, terminating 0 character included.
ByteSet AnsiToWide(const AnsiText& text, UINT codePage = 0);
AnsiText WideToAnsi(const ByteSet& wide, UINT codePage = 0);
// Convenience for wide-character calls.
std::wstring WideText(const AnsiText& text, UINT codePage = 0);
AnsiText AnsiFromWide(const wchar_t* text, UINT codePage = 0);

bool MeasureText(GpGraphics* graphics, const AnsiText& text, GpFont* font, GpStringFormat* format,
                 const RectF& layout, RectF& result);

inline const char* TextPointer(const AnsiText& text) { return text.c_str(); }

}  // namespace ui
