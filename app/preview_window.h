// The model preview window: the title "最新模型预览：", the latest model's
// picture, its description and download address from the preview page; a
// right click on the picture opens the download address, the custom caption
// button's right click offers three widths.
#pragma once

#include <windows.h>

#include <array>

#include "app/preview_page.h"
#include "runtime/window_template.h"
#include "ui/records.h"

namespace ui {
class UiWindow;
class UiPicture;
class UiLabel;
}  // namespace ui

namespace skelvane {

inline constexpr int kPreviewWidth = 394;
inline constexpr int kPreviewHeight = 290;
inline constexpr int kPreviewPictureMargin = 95;

enum ResolutionCommand : UINT {
    kCmdPreviewDefault = 201,
    kCmdPreview600 = 202,
    kCmdPreview800 = 203,
};

const rt::WindowTemplate& PreviewWindowTemplate();
// Loads the preview window from its template, not modal, without a parent;
// a window still open is closed first, so the host objects serve one window.
HWND OpenPreviewWindow();

ui::UiWindow& PreviewWindow();
ui::UiPicture& PreviewPicture();
std::array<ui::UiLabel, 3>& PreviewLabels();
PreviewPage& CurrentPreviewPage();
// The resolution menu of the open window (" 默认", "600*290", "800*290").
HMENU ResolutionMenu();
// Makes the window's objects (once; the accessors make them too).
void CreatePreviewWindowObjects();
void ReleasePreviewWindowObjects();

void OnPreviewWindowCreated(HWND window);
void FinishPreviewWindow(HWND window);
void OnPreviewRightButton(HWND host, int controlId, ui::UiControl* owner, int typeCode);
void RunResolutionCommand(UINT command);
void SetPreviewSizeDefault();
void SetPreviewSize600();
void SetPreviewSize800();

// Hands an http(s) address with a host to the shell's "open" verb; refuses
// anything else. True when the address went to the shell.
bool OpenDownloadAddress(const AnsiText& address);
// Tests replace the shell's open with a recorder; null restores it.
using ShellOpenFunction = void (*)(const AnsiText& address);
void SetShellOpenFunction(ShellOpenFunction open);

}  // namespace skelvane
