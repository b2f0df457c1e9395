// Corvel: hands the program the names of the game's official model archives.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "runtime/module_folder.h"

namespace {

// 67,896 bytes and a terminating NUL.
constexpr char OfficialNpkList[] =
#include "official_npk_list.inc"
    ;
static_assert(sizeof OfficialNpkList == 67896 + 1, "the official list is 67,896 bytes");

// The text the export returned last; null until the first call.
const char* LastListResult = nullptr;

const char* OfficialListText() { return OfficialNpkList; }

// Releases a text the export handed out earlier. Only heap texts are freed:
// the built-in constant never is.
void ReleaseLastList() {
    if (LastListResult && LastListResult != OfficialNpkList) std::free(const_cast<char*>(LastListResult));
    LastListResult = nullptr;
}

int ListLibraryStart() { return 0; }

// The host program works from its own folder; the library keeps to that.
void EnterHostProgramFolder() {
    const std::string folder = rt::FolderOfPath(rt::ModuleFileName(nullptr));
    if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());
}

}  // namespace

// "核对I2文件列表": the library's one export, named by its GBK bytes.
extern "C" __declspec(dllexport) const char* CheckI2FileList() __asm__(
    "\xBA\xCB\xB6\xD4\x49\x32\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED");

extern "C" const char* CheckI2FileList() {
    if (LastListResult && LastListResult != OfficialNpkList) ReleaseLastList();
    LastListResult = OfficialListText();
    return LastListResult;
}

// The library's entry: start-up on load, the release routine on unload.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        EnterHostProgramFolder();
        ListLibraryStart();
        break;
    case DLL_PROCESS_DETACH:
        ReleaseLastList();
        break;
    default:
        break;
    }
    return TRUE;
}
