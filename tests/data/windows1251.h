// Windows-1251 bytes of a Russian word written in UTF-8, worked out here independently of
// the game's code: the letters А..я (U+0410..U+044F) are 0xC0..0xFF in Windows-1251.
#pragma once

#include <stdexcept>
#include <string>

inline std::string Windows1251(const std::string& utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
            continue;
        }
        if (i + 1 >= utf8.size() || (c != 0xD0 && c != 0xD1))
            throw std::invalid_argument("only ASCII and the letters A..ya are handled");
        const auto next = static_cast<unsigned char>(utf8[++i]);
        const int codePoint = ((c & 0x1F) << 6) | (next & 0x3F);
        if (codePoint < 0x410 || codePoint > 0x44F)
            throw std::invalid_argument("only ASCII and the letters A..ya are handled");
        bytes.push_back(static_cast<char>(codePoint - 0x410 + 0xC0));
    }
    return bytes;
}
