/*
 * Loads libraries by name and resolves exports lazily, keeping two process-wide lists: modules
 * under the name they were requested by, and each ForeignFunction whose address was found. A load
 * checks that list first, then the program's folder, then the standard search. Releasing clears
 * every recorded address before freeing the modules, so a later call loads and resolves afresh.
 */
#include "runtime/foreign_function.h"

#include <utility>
#include <vector>

#include "runtime/ansi_text.h"
#include "runtime/fatal.h"
#include "runtime/module_folder.h"
#include "runtime/program_folder.h"

namespace rt {
namespace {

struct LoadedLibrary {
    std::string name;
    HMODULE module;
};

std::vector<LoadedLibrary>& Loaded() {
    static std::vector<LoadedLibrary> loaded;
    return loaded;
}

std::vector<ForeignFunction*>& Resolved() {
    static std::vector<ForeignFunction*> resolved;
    return resolved;
}

HMODULE FindLoaded(const std::string& library) {
    // Names match ignoring ASCII case, so "USER32.DLL" and "user32.dll" share one entry.
    for (const auto& entry : Loaded())
        if (EqualsIgnoreCase(entry.name, library)) return entry.module;
    return nullptr;
}

}  // namespace

HMODULE LoadForeignLibrary(const std::string& library) {
    HMODULE module = TryLoadForeignLibrary(library);
    if (!module) FatalError("无法载入动态链接库 \"" + library + "\"");
    return module;
}

HMODULE TryLoadForeignLibrary(const std::string& library) {
    if (HMODULE module = FindLoaded(library)) return module;
    HMODULE module = nullptr;
    const AnsiText folder = ProgramFolder();
    if (!folder.empty()) {
        const std::string local = PathInFolder(folder, library);
        // With a full path, this flag makes the library's own dependencies be searched from its
        // folder.
        module = LoadLibraryExA(local.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    if (!module) module = LoadLibraryA(library.c_str());
    if (!module) return nullptr;
    Loaded().push_back({library, module});
    return module;
}

bool IsForeignLibraryLoaded(const std::string& library) { return FindLoaded(library) != nullptr; }

FARPROC ForeignFunction::Address() {
    if (address_) return address_;
    // Called for its fatal error on a missing library, so that TryAddress failing here can only
    // mean a missing export.
    LoadForeignLibrary(library_);
    if (!TryAddress()) FatalError("在动态链接库 \"" + library_ + "\" 中找不到命令 \"" + export_ + "\"");
    return address_;
}

FARPROC ForeignFunction::TryAddress() {
    if (address_) return address_;
    HMODULE module = TryLoadForeignLibrary(library_);
    if (!module) return nullptr;
    address_ = GetProcAddress(module, export_.c_str());
    if (address_) Resolved().push_back(this);
    return address_;
}

void ReleaseForeignLibraries() {
    for (ForeignFunction* fn : Resolved()) fn->Forget();
    Resolved().clear();
    auto& loaded = Loaded();
    while (!loaded.empty()) {
        FreeLibrary(loaded.back().module);
        loaded.pop_back();
    }
}

}  // namespace rt
