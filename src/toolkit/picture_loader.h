// Every picture of the game is read here.
//
// On a screen with more than one device pixel to the layout pixel, a picture's double is used
// where there is a good one: "pic\mon\Goblin@2x.bmp" beside "pic\mon\Goblin.bmp", exactly
// twice as wide and as high and not older than it (so a picture changed after its double was
// made shows as changed). It comes with a device pixel ratio of 2, and so keeps the layout size
// of the ordinary picture. Games without doubles look as they always did.
//
// LoadPicture maps the path through GamePath and raises DataError naming the file when it is
// missing, shorter than its header says (length < pixel data offset + row stride * height),
// larger than any picture of the game needs (LargestPicturePixels) or not a BMP that can be
// decoded. Pictures are kept decoded per path and read again when the file's size or
// modification time changes.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <string>
#include <string_view>

// The most pixels a picture may have: a 4K screen's worth (the window and the board are
// about a million). A larger one is refused before it is decoded.
constexpr std::int64_t LargestPicturePixels = std::int64_t(4096) * 2048;

// Keyed: pixels of the colour of the bottom-left pixel become fully transparent.
enum class Keying { Keyed, Opaque };

// The result is Format_ARGB32_Premultiplied. `ratio`: device pixels to the layout pixel of the
// screen the picture is for; above 1 a good double is taken.
QImage LoadPicture(const std::string& gamePath, Keying keying = Keying::Keyed, double ratio = 1);

// A picture a control read from a file for the screen it was on. Moved to a screen that wants
// the other of picture and double, the control asks for it again with Refresh.
class ScreenPicture
{
  public:
    // LoadPicture for a screen of this factor; the file is remembered.
    QImage Load(const std::string& gamePath, Keying keying, double ratio);
    // The control's picture is not from a file (any more).
    void Forget() { file_.clear(); }
    // On a screen of this factor: the file read again when that screen wants the other of
    // picture and double, else null (also when the file can no longer be read).
    QImage Refresh(double ratio);

  private:
    std::string file_;
    Keying keying_ = Keying::Opaque;
    double ratio_ = 1;
};

// "pic\mon\Goblin.bmp" -> "pic\mon\Goblin@2x.bmp" (a name without extension gets "@2x").
std::string DoublePicturePath(const std::string& gamePath);
// Copying a game folder writes its files one by one, in any order: a double up to this much
// older than its picture still counts as made with it.
constexpr std::int64_t DoubleAgeAllowanceNs = std::int64_t(2) * 1000 * 1000 * 1000;
// Why a double of that size and age is not used for a picture of this size and age, in words;
// empty when it is used.
std::string DoubleProblem(QSize size, std::int64_t modifiedNs, QSize doubleSize,
                          std::int64_t doubleModifiedNs);

// The bytes of a BMP file, checked as LoadPicture checks them and decoded as they are (neither
// keyed nor converted); path only names the file in the error.
QImage DecodePicture(const std::string& path, std::string_view bytes);

// The picture with every pixel of the colour of its bottom-left pixel made transparent
// (Format_ARGB32_Premultiplied). An empty picture stays empty.
QImage KeyedPicture(const QImage& image);
