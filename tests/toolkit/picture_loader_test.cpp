/*
 * Tests the BMP loading functions against files written into a TempFolder. The tests cover
 * decoding at several bit depths into premultiplied ARGB, keying of the bottom-left colour,
 * finding backslash game paths whatever the letter case, and errors that quote the path and give a
 * reason. They also cover reloading after a file changes, choosing an @2x double on dense screens,
 * and refusing oversized declared dimensions before any decoding. Broken files are made by
 * patching bytes of a good file at BMP header offsets, or are built byte by byte by
 * DeclaredPicture.
 */
#include "data/data_error.h"
#include "toolkit/picture_loader.h"
#include "toolkit_fixtures.h"

#include <QFile>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

constexpr QRgb kKey = 0xFFFF00FF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// 5 pixels wide so that 24-bit rows are padded; the key colour in the bottom-left corner.
QImage Sample(QRgb ink = kRed)
{
    return MakeImage({
        {ink, kBlue, ink, kKey, ink},
        {kBlue, kKey, ink, ink, kBlue},
        {kKey, ink, kBlue, ink, kKey},
    });
}

void WriteBytes(const std::string& path, const QByteArray& bytes)
{
    // Truncating makes a shorter byte array fully replace a longer file written earlier under the
    // same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
}

QByteArray ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // EXPECT rather than ASSERT: if the file cannot be opened, the test goes on with an empty
    // array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Gives the message of the DataError raised by LoadPicture, or "no error" if the load succeeds;
// any other exception is passed on to the caller.
std::string ErrorOf(const std::string& path)
{
    try {
        LoadPicture(path);
    } catch (const DataError& error) {
        return error.what();
    }
    return "no error";
}

TEST(PictureLoader, DecodesBmpsOfSeveralDepthsAndKeysTheBottomLeftColour)
{
    struct Case {
        const char* name;
        QImage::Format format;
    };
    const std::vector<Case> cases{
        {"24-bit", QImage::Format_RGB888},
        {"32-bit", QImage::Format_RGB32},
        {"8-bit palette", QImage::Format_Indexed8},
    };
    TempFolder folder;
    const QImage sample = Sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.writeBmp(QString(c.name) + ".bmp", sample, c.format);

        // Opaque keeps the key colour as it is, and the default keying clears it.
        const QImage opaque = LoadPicture(path, Keying::Opaque);
        const QImage keyed = LoadPicture(path);
        ASSERT_EQ(opaque.size(), sample.size());
        EXPECT_EQ(opaque.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(keyed.format(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < sample.height(); ++y)
            for (int x = 0; x < sample.width(); ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                const QRgb colour = sample.pixel(x, y);
                EXPECT_EQ(opaque.pixel(x, y), colour);
                // A keyed pixel becomes 0, which is fully transparent in premultiplied ARGB; every
                // other pixel keeps its colour.
                EXPECT_EQ(keyed.pixel(x, y), colour == kKey ? 0u : colour);
            }
    }
}

TEST(PictureLoader, FindsTheFileThroughGamePaths)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path("pic"));
    folder.writeBmp("pic/Goblin.bmp", Sample());
    // A backslash path in other letter case, "PIC\goblin.BMP", must still reach pic/Goblin.bmp on
    // disk.
    const QImage picture = LoadPicture(folder.path("PIC") + "\\goblin.BMP");
    // In Sample, pixel (1,0) is blue, which proves the right file was read.
    EXPECT_EQ(picture.pixel(1, 0), kBlue);
}

TEST(PictureLoader, BrokenFilesRaiseADataErrorNamingTheFile)
{
    TempFolder folder;
    const std::string good = folder.writeBmp("good.bmp", Sample());
    // The bytes of a good 5x3 24-bit file, used as the base for the broken variants.
    const QByteArray bytes = ReadBytes(good);

    struct Case {
        const char* name;
        QByteArray bytes; // empty: no file at all
        const char* reason;
    };
    QByteArray hugeHeight = bytes;
    hugeHeight[22] = char(0x40); // height 64 + 3 rows, the data holds 3
    // Run-length compressed pictures are checked against the data size their header gives.
    auto compressed = [&bytes](quint32 dataSize) {
        QByteArray packed = bytes;
        packed[30] = char(1); // RLE8
        for (int i = 0; i < 4; ++i)
            packed[34 + i] = char((dataSize >> (8 * i)) & 0xFF);
        return packed;
    };
    const std::vector<Case> cases{
        {"missing", QByteArray(), "does not exist"},
        {"cut short", bytes.left(bytes.size() - 7), "shorter than its header says"},
        {"height beyond the data", hugeHeight, "shorter than its header says"},
        {"compressed, cut short", compressed(quint32(bytes.size())), "shorter than its header says"},
        {"compressed, no data size", compressed(0), "shorter than its header says"},
        {"not a picture", QByteArray("Goblin|3|4|5\r\n"), "not a BMP"},
        {"only the magic", QByteArray("BM"), "not a BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path(QString(c.name) + ".bmp");
        // An empty array writes no file, so the "missing" case really has no file.
        if (!c.bytes.isEmpty())
            WriteBytes(path, c.bytes);
        const std::string message = ErrorOf(path);
        // The message must contain the path in double quotes as well as the case's reason.
        EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// A file replaced while the game runs is shown at the next load, whether the new file tells
// itself apart by its modification time or by its size.
TEST(PictureLoader, RereadsAReplacedFile)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        QImage replacement;
        // Restoring the old time leaves only the size to show that the file has changed.
        bool sameTime; // put the old modification time back on the new file
    };
    const std::vector<Case> cases{
        {"same size, newer time", Sample(0xFF00FF00), false},
        {"other size, same time", Sample(0xFF00FF00).scaled(10, 6), true},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.writeBmp(QString(c.name) + ".bmp", Sample());
        EXPECT_EQ(LoadPicture(path).pixel(0, 0), kRed);
        const fs::file_time_type before = fs::last_write_time(path);

        folder.writeBmp(QString(c.name) + ".bmp", c.replacement);
        // Two seconds later is enough to count as a newer time; the other case puts the old time
        // back.
        fs::last_write_time(path, c.sameTime ? before : before + std::chrono::seconds(2));

        const QImage again = LoadPicture(path);
        EXPECT_EQ(again.size(), c.replacement.size());
        EXPECT_EQ(again.pixel(0, 0), 0xFF00FF00u);
    }
}

// The game path keeps finding its file when the file is renamed to other letter case, and a
// removed file is an error at once, whatever was read from it before.
TEST(PictureLoader, FollowsARenamedFileAndMissesARemovedOne)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    // The game path is lowercase with a backslash, while the file on disk is capitalised.
    const std::string gamePath = folder.path("") + "\\goblin.bmp";
    folder.writeBmp("Goblin.bmp", Sample());
    EXPECT_EQ(LoadPicture(gamePath).pixel(0, 0), kRed);

    // Only the letter case changes, so the same game path must still find the file.
    fs::rename(folder.path("Goblin.bmp"), folder.path("GOBLIN.BMP"));
    EXPECT_EQ(LoadPicture(gamePath).pixel(0, 0), kRed);

    fs::remove(folder.path("GOBLIN.BMP"));
    // The removal must be reported even though the same path loaded fine twice before.
    EXPECT_NE(ErrorOf(gamePath).find("does not exist"), std::string::npos);
}

TEST(PictureLoader, NamesTheDoubleOfAPicture)
{
    // "@2x" goes in front of the extension after the last dot.
    EXPECT_EQ(DoublePicturePath("pic\\mon\\Goblin.bmp"), "pic\\mon\\Goblin@2x.bmp");
    // Dots in folder names and earlier dots in the file name are kept; only the part after the
    // last dot counts as the extension.
    EXPECT_EQ(DoublePicturePath("Styles/S1.x/buttons/end.turn.bmp"), "Styles/S1.x/buttons/end.turn@2x.bmp");
    // A name with no extension simply gets "@2x" added at the end.
    EXPECT_EQ(DoublePicturePath("Styles\\S1.x\\nill"), "Styles\\S1.x\\nill@2x");
}

// On a dense screen the double is taken when it is exactly twice the size and not older than
// the picture; copying a folder may leave it a little older.
TEST(PictureLoader, TakesAGoodDoubleOnADenseScreenOnly)
{
    namespace fs = std::filesystem;
    using std::chrono::seconds;
    struct Case {
        const char* name;
        QImage twice; // null: no double
        qreal ratio;
        // A positive age means the double is older than the picture; a negative one means it is
        // newer.
        fs::file_time_type::duration age; // how much older than the picture the double is
        bool taken;
    };
    const QImage sample = Sample();
    const QImage twice = Sample(0xFF00FF00).scaled(sample.size() * 2);
    // The cases show that ratios of 1.5 and 2 both take the double, 1 does not, one second older
    // is accepted and sixty seconds older is refused.
    const std::vector<Case> cases{
        {"twice the size, on a screen of 2", twice, 2, seconds(0), true},
        {"twice the size, on a screen of 1.5", twice, 1.5, seconds(0), true},
        {"newer than the picture", twice, 2, -seconds(50), true},
        {"a second older (a copy)", twice, 2, seconds(1), true},
        {"a minute older (the picture was changed)", twice, 2, seconds(60), false},
        {"on an ordinary screen", twice, 1, seconds(0), false},
        {"not exactly twice", Sample(0xFF00FF00).scaled(10, 7), 2, seconds(0), false},
        {"no double", QImage(), 2, seconds(0), false},
    };
    TempFolder folder;
    // A new file name per case keeps one case's double from being found by another case.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("p%1").arg(n++);
        const std::string path = folder.writeBmp(name + ".bmp", sample);
        if (!c.twice.isNull()) {
            const std::string twicePath = folder.writeBmp(name + "@2x.bmp", c.twice);
            // The double's time is set relative to the picture's, so only the age difference
            // matters.
            fs::last_write_time(twicePath, fs::last_write_time(path) - c.age);
        }
        for (Keying keying : {Keying::Opaque, Keying::Keyed}) {
            const QImage shown = LoadPicture(path, keying, c.ratio);
            if (c.taken) {
                EXPECT_EQ(shown.size(), sample.size() * 2);
                // A ratio of 2 keeps the layout size that of the picture even though the image has
                // twice the pixels.
                EXPECT_EQ(shown.devicePixelRatio(), 2); // the layout size stays the picture's
                EXPECT_EQ(shown.pixel(0, 0), 0xFF00FF00u);
            } else {
                EXPECT_EQ(shown.size(), sample.size());
                EXPECT_EQ(shown.devicePixelRatio(), 1);
                EXPECT_EQ(shown.pixel(0, 0), kRed);
            }
        }
    }
}

// A double that cannot be read is passed over; the picture is still shown.
TEST(PictureLoader, PassesOverABrokenDouble)
{
    TempFolder folder;
    const std::string path = folder.writeBmp("p.bmp", Sample());
    // The file starts like a BMP but cannot be decoded, so the loader must pass it over and fall
    // back to the picture.
    std::ofstream(folder.path("p@2x.bmp"), std::ios::binary) << "BM broken";
    EXPECT_EQ(LoadPicture(path, Keying::Opaque, 2).pixel(0, 0), kRed);
}

TEST(PictureLoader, KeyedPictureClearsOnlyTheBottomLeftColour)
{
    const QImage keyed = KeyedPicture(MakeImage({{kKey, kRed}, {kKey, kBlue}}));
    EXPECT_EQ(keyed.pixel(0, 0), 0u);
    EXPECT_EQ(keyed.pixel(0, 1), 0u);
    EXPECT_EQ(keyed.pixel(1, 0), kRed);
    EXPECT_EQ(keyed.pixel(1, 1), kBlue);
    // A null image in gives a null image out, without needing a bottom-left pixel.
    EXPECT_TRUE(KeyedPicture(QImage()).isNull());
}

// A run-length compressed BMP with a two-colour palette whose data only says "end of picture",
// padded to the given length: a file of a few bytes that declares any size.
QByteArray DeclaredPicture(qint32 width, qint32 height, int length)
{
    // In RLE8, the escape 0x00 0x01 ends the picture, so any declared size decodes from two bytes.
    QByteArray data("\x00\x01", 2);
    // The padding makes the file length bytes long: 62 header bytes, 2 data bytes and the rest
    // zeros, never a negative count.
    data.append(QByteArray(std::max(0, length - 62 - 2), '\0'));
    QByteArray bytes;
    auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    bytes.append("BM");
    // The file header: total size, the reserved field, then the pixel data offset.
    put(quint32(62 + data.size()), 4);
    put(0, 4);
    put(62, 4); // pixel data offset: 14 + 40 + 2 palette entries
    // The 40-byte info header: width, height, planes, bit depth, compression, data size, two
    // resolutions, a palette of 2 colours and 0 important colours, then the two palette entries.
    put(40, 4);
    put(quint32(width), 4);
    put(quint32(height), 4);
    put(1, 2);
    put(8, 2);
    put(1, 4); // RLE8
    put(quint32(data.size()), 4);
    put(2835, 4);
    put(2835, 4);
    put(2, 4);
    put(0, 4);
    put(0x00FF00FF, 4);
    put(0x000000FF, 4);
    return bytes + data;
}

TEST(PictureLoader, RefusesMorePixelsThanAnyGamePictureBeforeDecoding)
{
    TempFolder folder;
    QByteArray os2Core(
        "BM\x00\x00\x00\x00\x00\x00\x00\x00\x1a\x00\x00\x00\x0c\x00\x00\x00\xff\xff\xff\xff\x01\x00\x18\x00",
        26);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason; // empty: the picture loads
    };
    // 4096 x 2048 is the largest size allowed: one more column is refused, and the exact size
    // loads.
    const std::vector<Case> cases{
        {"1 KB declaring 5700 x 5700", DeclaredPicture(5700, 5700, 1024), "5700 x 5700 pixels, more than"},
        {"one column past the largest", DeclaredPicture(4097, 2048, 100), "4097 x 2048 pixels, more than"},
        {"a small core header declaring 65535 x 65535", os2Core, "65535 x 65535 pixels, more than"},
        {"the largest picture", DeclaredPicture(4096, 2048, 100), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path(QString(c.name) + ".bmp");
        WriteBytes(path, c.bytes);
        const std::string message = ErrorOf(path);
        // An empty reason means the picture must load at full size.
        if (*c.reason == '\0') {
            EXPECT_EQ(message, "no error");
            EXPECT_EQ(LoadPicture(path, Keying::Opaque).size(), QSize(4096, 2048));
            continue;
        }
        EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // Decoding the same bytes from memory must also throw, so the size check does not depend
        // on reading the file.
        EXPECT_THROW(DecodePicture(path, std::string_view(c.bytes.constData(), size_t(c.bytes.size()))),
                     DataError);
    }
}

} // namespace
