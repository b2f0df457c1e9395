// Reads a file's version resource.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// Every field stays empty when the file has no version resource, and each string field stays empty
// when the resource lacks that value.
struct VersionInfo {
    std::string fileVersion;     // from the fixed part, "a.b.c.d"
    std::string productVersion;  // from the fixed part
    std::string companyName, fileDescription, productName;
};

// Looks `name` up under the first language and code-page pair of the translation table only. The
// block path is that pair as eight hex digits: language 0x0409 with code page 0x04B0 gives
// "\StringFileInfo\040904b0\CompanyName". Returns empty when there is no table or no such value.
inline std::string QueryString(const std::string& data, const char* name) {
    struct Translation { WORD language, codePage; }* translations = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &size) ||
        size < sizeof(Translation))
        return {};
    char path[128];
    wsprintfA(path, "\\StringFileInfo\\%04x%04x\\%s", translations->language, translations->codePage, name);
    char* value = nullptr;
    if (!VerQueryValueA(data.data(), path, reinterpret_cast<void**>(&value), &size) || !value) return {};
    return value;
}

inline VersionInfo ReadVersionInfo(const std::string& file) {
    VersionInfo info;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (size == 0) return info;
    // The pointers that VerQueryValueA hands back point into this buffer, so it must outlive every
    // lookup; QueryString takes it by reference for the same reason.
    std::string data(size, '\0');
    if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data())) return info;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) && fixed) {
        auto text = [](DWORD ms, DWORD ls) {
            return std::to_string(HIWORD(ms)) + "." + std::to_string(LOWORD(ms)) + "." + std::to_string(HIWORD(ls)) +
                   "." + std::to_string(LOWORD(ls));
        };
        info.fileVersion = text(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        info.productVersion = text(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }
    info.companyName = QueryString(data, "CompanyName");
    info.fileDescription = QueryString(data, "FileDescription");
    info.productName = QueryString(data, "ProductName");
    return info;
}

}  // namespace testing_support
