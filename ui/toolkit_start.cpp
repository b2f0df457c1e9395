/*
 * Starts and stops the toolkit's process-wide resources: GDI+, the OS major version, the default
 * font and timer interval, the caption sprite, the shared tooltip and the message-box window
 * class. ToolkitInit must run first, because the font, the sprite and the tooltip are made through
 * GDI+. Font helpers turn a face name into a GDI+ family and font, falling back to the default
 * font's family or a fixed face.
 */
#include "ui/toolkit_start.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/fatal.h"
#include "ui/ui_image.h"
#include "ui/ui_tooltip.h"

namespace ui {

// Zero until ToolkitInit; ToolkitShutdown resets it, so a second shutdown does nothing.
ULONG_PTR GdiplusToken = 0;
int OsMajorVersion = 0;
GpFont* DefaultFont = nullptr;
int DefaultTimerInterval = 0;

namespace {

// Made on first request or by the Create functions, which do nothing if one exists.
std::unique_ptr<UiImage> g_captionSprite;
std::unique_ptr<UiToolTip> g_sharedToolTip;

const unsigned char kCaptionSpritePng[] = {
#include "caption_sprite.inc"
};

GpFontFamily* FamilyNamed(const AnsiText& face) {
    const std::wstring wide = WideText(face);
    GpFontFamily* family = nullptr;
    if (gp::GdipCreateFontFamilyFromName(wide.c_str(), nullptr, &family) != kGpOk) return nullptr;
    return family;
}

int RunningMajorVersion() {
    // GetVersionEx is capped by compatibility shims; ntdll reports the truth.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    if (HMODULE ntdll = GetModuleHandleA("ntdll.dll")) {
        auto fn = reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
        OSVERSIONINFOW info{};
        info.dwOSVersionInfoSize = sizeof info;
        // RtlGetVersion returns 0 on success; 5 is reported when it can't be reached or fails.
        if (fn && fn(&info) == 0) return static_cast<int>(info.dwMajorVersion);
    }
    return 5;
}

}  // namespace

UiImage& CaptionSprite() {
    if (!g_captionSprite) CreateCaptionSprite();
    return *g_captionSprite;
}

UiToolTip& SharedToolTip() {
    if (!g_sharedToolTip) CreateSharedToolTip();
    return *g_sharedToolTip;
}

void CreateCaptionSprite() { if (!g_captionSprite) g_captionSprite = std::make_unique<UiImage>(); }
void CreateSharedToolTip() { if (!g_sharedToolTip) g_sharedToolTip = std::make_unique<UiToolTip>(); }
void ReleaseCaptionSprite() { g_captionSprite.reset(); }
void ReleaseSharedToolTip() { g_sharedToolTip.reset(); }

const unsigned char* CaptionSpritePng() { return kCaptionSpritePng; }
std::size_t CaptionSpritePngSize() { return sizeof kCaptionSpritePng; }

int ToolkitStart() {
    ToolkitInit();
    return 0;
}

void ToolkitInit(int gdiplusVersion) {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = static_cast<UINT32>(gdiplusVersion);
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    // Nothing of the toolkit draws without GDI+: a refusal ends the program here
    // rather than in the first painter.
    ULONG_PTR token = 0;
    const GpStatus status = Gdiplus::GdiplusStartup(&token, &input, nullptr);
    if (status != kGpOk)
        rt::FatalError("GDI+ 启动失败 (状态 " + std::to_string(static_cast<int>(status)) + ")");
    GdiplusToken = token;
    OsMajorVersion = RunningMajorVersion();
    // DefaultFont is still null on first start, so MakeFont skips its fallback while the default
    // itself is chosen.
    DefaultFont = CreateDefaultFont();
    DefaultTimerInterval = 80;
    CaptionSprite().LoadFromBytes(kCaptionSpritePng, sizeof kCaptionSpritePng);
    SharedToolTip().Create();
    RegisterToolkitClass(MessageBoxWindowProc, "Skv_Canvas_MsgBox");
}

void ToolkitShutdown() {
    // The font goes before GdiplusShutdown, after which no GDI+ object may be freed.
    if (DefaultFont) gp::GdipDeleteFont(DefaultFont);
    DefaultFont = nullptr;
    if (GdiplusToken) Gdiplus::GdiplusShutdown(GdiplusToken);
    GdiplusToken = 0;
}

GpFont* CreateDefaultFont() {
    // The fixed face first, then the system caption face; the family is released either way.
    GpFontFamily* family = FamilyNamed("宋体");
    if (!family) family = FamilyNamed(SystemUiFontFace());
    if (!family) return nullptr;
    GpFont* font = nullptr;
    if (gp::GdipCreateFont(family, 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &font) != kGpOk)
        font = nullptr;
    gp::GdipDeleteFontFamily(family);
    return font;
}

AnsiText SystemUiFontFace(int kind) {
    const AnsiText fallback = "宋体";
    // The structure as it was before the padded-border member.
    constexpr std::size_t kMetricsSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    // The buffer fits the full structure while cbSize asks for the shorter one.
    auto* metrics = static_cast<NONCLIENTMETRICSA*>(VirtualBlockAlloc(sizeof(NONCLIENTMETRICSA)));
    if (!metrics) return fallback;
    metrics->cbSize = kMetricsSize;
    AnsiText face;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kMetricsSize, metrics, 0)) {
        // kind 1 picks the menu font, 3 the message font, any other value the caption font.
        const LOGFONTA* font = kind == 1 ? &metrics->lfMenuFont
                             : kind == 3 ? &metrics->lfMessageFont
                                         : &metrics->lfCaptionFont;
        face.assign(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    }
    VirtualBlockFree(metrics);
    if (face.empty()) return fallback;
    if (face == "Tahoma") face = fallback;
    // MakeFont falls back to the default font's family, so once DefaultFont exists an unknown face
    // can pass this probe.
    if (GpFont* probe = MakeFont(face, 12.0f, Gdiplus::FontStyleRegular)) {
        gp::GdipDeleteFont(probe);
        return face;
    }
    return fallback;
}

GpFont* MakeFont(const AnsiText& face, float sizePixels, int style) {
    GpFontFamily* family = FamilyNamed(face);
    if (!family && DefaultFont) family = FamilyNamed(FontFaceName(DefaultFont));
    if (!family) return nullptr;
    GpFont* font = nullptr;
    if (gp::GdipCreateFont(family, sizePixels, style, Gdiplus::UnitPixel, &font) != kGpOk) font = nullptr;
    gp::GdipDeleteFontFamily(family);
    return font;
}

AnsiText FontFaceName(GpFont* font) {
    if (!font) return {};
    GpFontFamily* family = nullptr;
    if (gp::GdipGetFamily(font, &family) != kGpOk || !family) return {};
    WCHAR name[LF_FACESIZE] = {};
    AnsiText face;
    // Language 0 asks for the neutral name; any failure gives empty text.
    if (gp::GdipGetFamilyName(family, name, 0) == kGpOk) face = AnsiFromWide(name);
    gp::GdipDeleteFontFamily(family);
    return face;
}

bool RegisterToolkitClass(WNDPROC procedure, const char* className, std::optional<HICON> icon,
                          std::optional<HCURSOR> cursor, std::optional<UINT> style) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style.value_or(CS_DBLCLKS);
    wc.lpfnWndProc = procedure;
    wc.hInstance = module;
    // Omitted arguments default to double-click messages, the module's icon resource, the arrow
    // cursor and the button-face colour.
    wc.hIcon = icon ? *icon : LoadIconA(module, MAKEINTRESOURCEA(129));
    wc.hCursor = cursor ? *cursor : LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className ? className : "Skv_Canvas";
    // False also when the class name is already registered.
    return RegisterClassExA(&wc) != 0;
}

}  // namespace ui
