// A registry value that a test changes for a while: the game's "Path" values.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace testing_support {

// Sets a server's "Path" value (or removes it) and puts the old one back.
class RegistryPathValue {
public:
    RegistryPathValue(const char* key, std::optional<std::string> value) : key_(key) {
        HKEY opened = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) == ERROR_SUCCESS) {
            char buffer[2048];
            DWORD size = sizeof buffer, type = 0;
            if (RegQueryValueExA(opened, "Path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
                    ERROR_SUCCESS &&
                type == REG_SZ)
                old_ = std::string(buffer, size ? size - 1 : 0);
            RegCloseKey(opened);
        }
        Set(value);
    }
    ~RegistryPathValue() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        HKEY created = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, key_, 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) !=
            ERROR_SUCCESS)
            return;
        if (value)
            RegSetValueExA(created, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                           static_cast<DWORD>(value->size() + 1));
        else
            RegDeleteValueA(created, "Path");
        RegCloseKey(created);
    }

    const char* key_;
    std::optional<std::string> old_;
};

}  // namespace testing_support
