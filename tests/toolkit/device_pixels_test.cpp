/*
 * Tests the mapping between layout and device pixels, and the picture scaler. DeviceCoordinate
 * puts each layout edge on a whole device pixel, and DeviceRect and LayoutRectCovering convert
 * rectangles in both directions. ScaledPicture copies each pixel into a block at whole multiples,
 * but smooths at other sizes, fading keyed edges to transparency rather than the key colour.
 */
#include "toolkit/device_pixels.h"
#include "toolkit/picture_loader.h"
#include "toolkit_fixtures.h"

#include <gtest/gtest.h>

namespace
{

constexpr QRgb kInk = 0xFFC80A0A;
constexpr QRgb kPaper = 0xFF0A14C8;
constexpr QRgb kKey = 0xFFFF00FF;

TEST(DevicePixels, LayoutEdgesLandOnWholeDevicePixels)
{
    struct Case {
        qreal ratio;
        int logical;
        int device;
    };
    // The cases agree with rounding each product upward at halves. 45 at 1.5 is 67.5 and becomes
    // 68, 85 at 1.5 is 127.5 and becomes 128, and -1 at 1.5 is -1.5 and becomes -1.
    const std::vector<Case> cases{
        {1, 45, 45},    {2, 45, 90}, {1.5, 40, 60}, {1.5, 45, 68},
        {1.5, 85, 128}, {1.5, 1, 2}, {1.25, 3, 4},  {1.5, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logical << " at " << c.ratio);
        EXPECT_EQ(DeviceCoordinate(c.logical, c.ratio), c.device);
    }
    // Neighbouring rectangles share their edge, so no device pixel is left out or drawn twice.
    EXPECT_EQ(DeviceRect(QRect(0, 0, 45, 43), 1.5), QRect(0, 0, 68, 65));
    // The second rectangle spans layout 45..90 by 43..86, which is device 68..135 by 65..129, so
    // 67 by 64. The size comes from rounding both edges, not from scaling the width and height.
    EXPECT_EQ(DeviceRect(QRect(45, 43, 45, 43), 1.5), QRect(68, 65, 67, 64));
    EXPECT_EQ(LayoutRectCovering(QRect(68, 65, 67, 64), 1.5), QRect(45, 43, 45, 43));
    EXPECT_EQ(LayoutRectCovering(QRect(67, 64, 1, 1), 1.5), QRect(44, 42, 2, 2));
}

TEST(DevicePixels, WholeMultiplesCopyEveryPixelIntoABlock)
{
    // Two rows of three pixels. bw and bh below are the size of one source pixel's block, for
    // example 3 by 1 at 9x2, and each scaled pixel must equal the source pixel whose block holds
    // it.
    QImage picture = MakeImage({{kInk, kPaper, kInk}, {kPaper, kKey, kInk}});
    for (const QSize size : {QSize(6, 4), QSize(9, 2), QSize(288, 192)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage scaled = ScaledPicture(picture, size);
        ASSERT_EQ(scaled.size(), size);
        EXPECT_EQ(scaled.devicePixelRatio(), 1);
        const int bw = size.width() / 3;
        const int bh = size.height() / 2;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(scaled.pixel(x, y), picture.pixel(x / bw, y / bh)) << x << "," << y;
    }
}

// Between whole multiples: every source pixel gets an even share, and a keyed picture's edge
// fades into nothing, never into its key colour.
TEST(DevicePixels, OtherSizesAreSmoothWithoutTheKeyColour)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(kKey);
    for (int y = 11; y < 29; ++y)
        for (int x = 11; x < 29; ++x)
            picture.setPixel(x, y, kInk);
    // A 40 by 40 square of the key colour with an 18 by 18 ink block at 11..28, keyed, then scaled
    // by 1.5, which is not a whole factor.
    const QImage scaled = ScaledPicture(KeyedPicture(picture), QSize(60, 60));
    ASSERT_EQ(scaled.size(), QSize(60, 60));
    EXPECT_EQ(scaled.pixel(30, 30), kInk);
    EXPECT_EQ(qAlpha(scaled.pixel(2, 2)), 0);
    int partly = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            // The scaled pixel is premultiplied, so it is unpremultiplied before its channels are
            // compared; fully transparent pixels carry no colour and are skipped.
            const QColor c = QColor::fromRgba(qUnpremultiply(scaled.pixel(x, y)));
            if (c.alpha() == 0)
                continue;
            partly += c.alpha() < 255;
            // Unpremultiplied, every visible pixel has the ink's colour: no key colour mixed in.
            EXPECT_NEAR(c.red(), 200, 2);
            EXPECT_NEAR(c.green(), 10, 2);
            EXPECT_NEAR(c.blue(), 10, 2);
        }
    EXPECT_GT(partly, 0) << "the edge is smooth";
}

} // namespace
