// Small helpers of the toolkit tests: pictures written into a temporary folder, a coloured
// parent window to look through see-through controls, and grabbing pixels.
#pragma once

#include "support/layout_pixels.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Lets GoogleTest show texts in its messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A picture of flat rows of colours: rows[y][x].
inline QImage MakeImage(const std::vector<std::vector<QRgb>>& rows)
{
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[size_t(y)][size_t(x)]);
    return image;
}

inline QImage Flat(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class TempFolder
{
  public:
    TempFolder() { EXPECT_TRUE(dir_.isValid()); }
    std::string path(const QString& name) const { return dir_.filePath(name).toStdString(); }

    // Saves the picture as a BMP file in the given format; returns its path.
    std::string writeBmp(const QString& name, const QImage& image,
                         QImage::Format format = QImage::Format_RGB888) const
    {
        const QString file = dir_.filePath(name);
        EXPECT_TRUE(image.convertToFormat(format).save(file, "BMP")) << file.toStdString();
        return file.toStdString();
    }

  private:
    QTemporaryDir dir_;
};

// A top-level window filled with one colour, for controls laid over it. Show it once its
// controls are made (Pixel does), so that they are shown with it.
class ColouredParent : public QWidget
{
  public:
    explicit ColouredParent(QRgb colour, QSize size = QSize(40, 40))
    {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgb(colour));
        setPalette(palette);
        setAutoFillBackground(true);
        resize(size);
    }
};

// The pixel at (x, y) of the widget as drawn, with its children.
inline QRgb Pixel(QWidget& widget, int x, int y)
{
    if (!widget.isVisible())
        widget.show();
    return LayoutPixel(widget.grab().toImage(), x, y);
}
