// Every picture of the game is read here.
//
// LoadPicture maps the path through GamePath and raises DataError naming the file when it is
// missing, shorter than its header says (length < pixel data offset + row stride * height) or
// not a BMP that can be decoded. Pictures are kept decoded per path and read again when the
// file's size or modification time changes.
#pragma once

#include <QImage>

#include <string>

// Keyed: pixels of the colour of the bottom-left pixel become fully transparent.
enum class Keying { Keyed, Opaque };

// The result is Format_ARGB32_Premultiplied.
QImage LoadPicture(const std::string& gamePath, Keying keying = Keying::Keyed);

// The picture with every pixel of the colour of its bottom-left pixel made transparent
// (Format_ARGB32_Premultiplied). An empty picture stays empty.
QImage KeyedPicture(const QImage& image);
