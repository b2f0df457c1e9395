/*
 * Drives a hidden browser control hosted by the ATL window class. The first call starts OLE, loads
 * atl.dll, registers its host class and makes a 1 x 1 child of `parent`, kept in g_view and made
 * again once that window is gone. Each call then asks the host for its control, queries
 * IWebBrowser2 from it and navigates.
 */
#include "app/contact_page_view.h"

#include <exdisp.h>
#include <ole2.h>

#include "app/folder_listing.h"

namespace skelvane {
namespace {

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

HWND g_view = nullptr;

// The ATL host window class makes a browser control inside a plain child window.
HWND MakeView(HWND parent) {
    // The library is loaded once for the process and is not freed here, so the class it registers
    // stays usable for later views.
    static HMODULE atl = LoadLibraryA("atl.dll");
    if (!atl) return nullptr;
    auto init = reinterpret_cast<AtlAxWinInitFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
    if (!init || !init()) return nullptr;
    return CreateWindowExA(0, "AtlAxWin", "Shell.Explorer.2", WS_CHILD, 0, 0, 1, 1, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

bool NavigateContactPageView(HWND parent, const rt::AnsiText& address) {
    // OLE is started once, on the first call; a failure is remembered, so every later call returns
    // false at once.
    static const bool oleReady = SUCCEEDED(OleInitialize(nullptr));
    if (!oleReady) return false;
    if (!g_view || !IsWindow(g_view)) g_view = MakeView(parent);
    if (!g_view) return false;
    // A non-null g_view means MakeView already loaded the library, so looking it up by name finds
    // it.
    static HMODULE atl = GetModuleHandleA("atl.dll");
    auto getControl =
        reinterpret_cast<AtlAxGetControlFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")));
    IUnknown* control = nullptr;
    if (!getControl || FAILED(getControl(g_view, &control)) || !control) return false;
    IWebBrowser2* browser = nullptr;
    const HRESULT found = control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser));
    control->Release();
    if (FAILED(found) || !browser) return false;
    BSTR url = SysAllocString(WideFromAnsi(address).c_str());
    // One VT_EMPTY VARIANT serves for each of the four optional arguments.
    VARIANT empty;
    VariantInit(&empty);
    // The navigation's result is of no interest: the system takes the address from here.
    browser->Navigate(url, &empty, &empty, &empty, &empty);
    SysFreeString(url);
    browser->Release();
    return true;
}

}  // namespace skelvane
