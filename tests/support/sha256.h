// SHA-256 of a byte string as lower-case hex, through the system's bcrypt
// (link `bcrypt`): long fixed sequences are pinned by their hash.
#pragma once

#include <windows.h>
#include <bcrypt.h>

#include <string>

namespace testing_support {

inline std::string Sha256Hex(const std::string& data) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
    unsigned char digest[32] = {};
    BCRYPT_HASH_HANDLE hash = nullptr;
    BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0);
    BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(data.data())), static_cast<ULONG>(data.size()), 0);
    BCryptFinishHash(hash, digest, sizeof digest, 0);
    BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char d : digest) {
        hex += kHex[d >> 4];
        hex += kHex[d & 15];
    }
    return hex;
}

}  // namespace testing_support
