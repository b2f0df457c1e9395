// Bytes written as hex pairs, for failure messages about GBK text.
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

inline std::string Hex(const std::string& bytes) {
    std::string out;
    char pair[4];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02X ", c);
        out += pair;
    }
    return out;
}

}  // namespace testing_support
