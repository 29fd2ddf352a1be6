// Every picture of the game is read here.
//
// LoadPicture maps the path through GamePath and raises DataError naming the file when it is
// missing, shorter than its header says (length < pixel data offset + row stride * height),
// larger than any picture of the game needs (LargestPicturePixels) or not a BMP that can be
// decoded. Pictures are kept decoded per path and read again when the file's size or
// modification time changes.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

// The most pixels a picture may have: a 4K screen's worth (the window and the board are
// about a million). A larger one is refused before it is decoded.
constexpr std::int64_t LargestPicturePixels = std::int64_t(4096) * 2048;

// Keyed: pixels of the colour of the bottom-left pixel become fully transparent.
enum class Keying { Keyed, Opaque };

// The result is Format_ARGB32_Premultiplied.
QImage LoadPicture(const std::string& gamePath, Keying keying = Keying::Keyed);

// The bytes of a BMP file, checked as LoadPicture checks them and decoded as they are (neither
// keyed nor converted); path only names the file in the error.
QImage DecodePicture(const std::string& path, std::string_view bytes);

// The picture with every pixel of the colour of its bottom-left pixel made transparent
// (Format_ARGB32_Premultiplied). An empty picture stays empty.
QImage KeyedPicture(const QImage& image);
