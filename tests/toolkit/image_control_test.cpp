#include "data/data_error.h"
#include "toolkit/image_control.h"
#include "toolkit/picture_loader.h"
#include "toolkit_fixtures.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace
{

constexpr QRgb kBack = 0xFF0000FF;  // the parent window
constexpr QRgb kErase = 0xFF00FF00; // the erase pattern
constexpr QRgb kInk = 0xFFFF0000;
constexpr QRgb kKey = 0xFFFF00FF;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A 2x2 stamp: ink on top, its key colour in the bottom row.
QImage Stamp()
{
    return KeyedPicture(MakeImage({{kInk, kWhite}, {kKey, kKey}}));
}

// Draws the board layer way: erase all, stamp into the rectangle (2,2)-(5,5).
void DrawLayer(ImageControl& layer)
{
    layer.fillRect(QRect(0, 0, 8, 8), Flat(QSize(1, 1), kErase));
    layer.stretchDraw(QRect(2, 2, 4, 4), Stamp());
}

TEST(ImageControl, SeeThroughLayerShowsWhatLiesBelowItsKeyColour)
{
    struct Case {
        const char* name;
        bool transparent;
        QRgb erased; // what shows where the layer was only erased
    };
    const std::vector<Case> cases{
        {"see-through", true, kBack},
        {"opaque", false, kErase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColouredParent parent(kBack);
        ImageControl layer(&parent, "Layer_Mon");
        layer.setGeometry(0, 0, 8, 8);
        layer.setTransparent(c.transparent);
        DrawLayer(layer);

        EXPECT_EQ(Pixel(parent, 0, 0), c.erased);
        EXPECT_EQ(Pixel(parent, 7, 7), c.erased);
        EXPECT_EQ(Pixel(parent, 2, 2), kInk); // stamp's top-left, scaled 2x
        EXPECT_EQ(Pixel(parent, 3, 3), kInk);
        EXPECT_EQ(Pixel(parent, 4, 2), kWhite);   // stamp's top-right
        EXPECT_EQ(Pixel(parent, 2, 4), c.erased); // the stamp's key colour left the erase as it was
        EXPECT_EQ(Pixel(parent, 5, 5), c.erased);
        EXPECT_EQ(Pixel(parent, 20, 20), kBack); // outside the control
        EXPECT_EQ(SurfacePixel(layer, 2, 4), kErase);
    }
}

TEST(ImageControl, KeyFollowsTheSurfaceAfterLaterDrawing)
{
    ColouredParent parent(kBack);
    ImageControl layer(&parent, "Layer_Map");
    layer.setGeometry(0, 0, 8, 8);
    layer.setTransparent(true);
    DrawLayer(layer);
    ASSERT_EQ(Pixel(parent, 2, 2), kInk);

    // Erasing one cell after a paint: that cell becomes see-through, the rest stays.
    layer.fillRect(QRect(2, 2, 2, 2), Flat(QSize(1, 1), kErase));
    EXPECT_EQ(Pixel(parent, 2, 2), kBack);
    EXPECT_EQ(Pixel(parent, 4, 2), kWhite);

    // A new colour in the bottom-left corner becomes the key: the old erase colour shows.
    layer.fillRect(QRect(0, 6, 2, 2), Flat(QSize(1, 1), kWhite));
    EXPECT_EQ(Pixel(parent, 0, 0), kErase);
    EXPECT_EQ(Pixel(parent, 4, 2), kBack);
    EXPECT_EQ(Pixel(parent, 0, 7), kBack);
}

TEST(ImageControl, FillTilesThePatternFromTheSurfaceOrigin)
{
    ImageControl layer(nullptr, "Layer_Back");
    layer.resize(6, 3);
    EXPECT_FALSE(layer.hasPicture());
    const QImage pattern = MakeImage({{kInk, kWhite}, {kKey, kErase}});
    layer.fillRect(QRect(1, 1, 4, 2), pattern);

    const qreal ratio = layer.surfaceRatio();
    ASSERT_EQ(layer.picture().size(), DeviceSize(QSize(6, 3), ratio)); // made at the control's size
    EXPECT_EQ(SurfacePixel(layer, 0, 0), 0u);                          // outside the fill: still empty
    EXPECT_EQ(SurfacePixel(layer, 5, 2), 0u);
    // A pattern of 2 by 2 pixels keeps whole blocks only on a screen of a whole factor; at
    // others it is scaled smoothly like any picture.
    if (ratio == std::floor(ratio)) {
        EXPECT_EQ(SurfacePixel(layer, 1, 1), kErase);
        EXPECT_EQ(SurfacePixel(layer, 2, 1), kKey);
        EXPECT_EQ(SurfacePixel(layer, 1, 2), kWhite);
        EXPECT_EQ(SurfacePixel(layer, 4, 2), kInk);
    }
}

TEST(ImageControl, StretchScalesThePictureToTheControl)
{
    struct Case {
        const char* name;
        bool stretch;
        QRgb bottomRight; // pixel (7,7) of an 8x8 control showing a 2x2 picture
    };
    const std::vector<Case> cases{
        {"stretched", true, kErase},
        {"natural size", false, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColouredParent parent(kBack);
        ImageControl marker(&parent, "Layer_Select");
        marker.setGeometry(0, 0, 8, 8);
        marker.setStretch(c.stretch);
        marker.setPicture(MakeImage({{kInk, kWhite}, {kWhite, kErase}}));
        EXPECT_EQ(Pixel(parent, 0, 0), kInk);
        EXPECT_EQ(Pixel(parent, 7, 7), c.bottomRight);

        marker.clearPicture();
        EXPECT_FALSE(marker.hasPicture());
        EXPECT_EQ(Pixel(parent, 0, 0), kBack);
    }
}

TEST(ImageControl, LoadsItsPictureFromAFile)
{
    TempFolder folder;
    const QImage picture = MakeImage({{kInk, kWhite}, {kKey, kInk}});
    const std::string path = folder.writeBmp("book.bmp", picture);
    ImageControl book(nullptr, "Book");
    book.loadPicture(path);
    EXPECT_EQ(book.picture().pixel(0, 1), kKey); // kept: see-through is the control's business
    EXPECT_THROW(book.loadPicture(folder.path("none.bmp")), DataError);
    EXPECT_EQ(book.picture().pixel(1, 1), kInk); // a failed load leaves the picture
}

TEST(ImageControl, ReportsPressesAndClicks)
{
    ColouredParent parent(kBack);
    ImageControl click(&parent, "Layer_Click");
    click.setGeometry(0, 0, 30, 30);
    parent.show();
    QSignalSpy downs(&click, &ImageControl::mouseDown);
    QSignalSpy clicks(&click, &ImageControl::clicked);

    QTest::mouseClick(&click, Qt::RightButton, {}, QPoint(3, 17));
    QTest::mouseClick(&click, Qt::LeftButton, {}, QPoint(25, 4));

    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    // In device pixels of the control, where the layout pixel begins.
    const qreal ratio = click.surfaceRatio();
    EXPECT_EQ(downs[0][1].toInt(), DeviceCoordinate(3, ratio));
    EXPECT_EQ(downs[0][2].toInt(), DeviceCoordinate(17, ratio));
    EXPECT_EQ(downs[1][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(downs[1][1].toInt(), DeviceCoordinate(25, ratio));
    EXPECT_EQ(clicks.count(), 1); // only the left button clicks

    // A double click as the platform delivers it: each press is a press, one click in all.
    downs.clear();
    clicks.clear();
    const QPoint at(5, 5);
    QTest::mousePress(&click, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&click, Qt::LeftButton, {}, at);
    QTest::mousePress(&click, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&click, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&click, Qt::LeftButton, {}, at);
    EXPECT_EQ(downs.count(), 2);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
