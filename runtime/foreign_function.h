// Calls into another library by name. The library is loaded on first use (the
// program's folder first, then the standard search) and stays loaded until
// ReleaseForeignLibraries; a missing library or export is a fatal error.
#pragma once

#include <windows.h>

#include <string>

namespace rt {

class ForeignFunction {
public:
    ForeignFunction(std::string library, std::string exportName)
        : library_(std::move(library)), export_(std::move(exportName)) {}

    // The export's address; resolves on first use.
    FARPROC Address();
    // Same, but null instead of a fatal error when the library or export is
    // missing, for callers that report it in their own words.
    FARPROC TryAddress();
    template <class Fn>
    Fn As() { return reinterpret_cast<Fn>(reinterpret_cast<void*>(Address())); }

    bool IsResolved() const { return address_ != nullptr; }
    void Forget() { address_ = nullptr; }

private:
    std::string library_;
    std::string export_;
    FARPROC address_ = nullptr;
};

// Loads `library` once for the whole run; fatal when it cannot be found.
HMODULE LoadForeignLibrary(const std::string& library);
// Same, but null when it cannot be found.
HMODULE TryLoadForeignLibrary(const std::string& library);
bool IsForeignLibraryLoaded(const std::string& library);
// Frees every library loaded above, newest first.
void ReleaseForeignLibraries();

}  // namespace rt
