#include "toolkit/label_control.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace
{

// The layouts were made on a screen of 96 dots to the inch, where a point is 96 / 72 pixels. A
// size in points means that many pixels on every desktop, so a desktop set to larger text does
// not grow the labels out of their places; the window's own scaling enlarges everything alike.
constexpr qreal LayoutPixelsPerPoint = 96.0 / 72.0;

int PixelsOfPoints(qreal points)
{
    return std::max(1, qRound(points * LayoutPixelsPerPoint));
}

// The application's default size, in layout pixels.
int DefaultPixelSize()
{
    const QFont font = QApplication::font();
    return font.pixelSize() > 0 ? font.pixelSize() : PixelsOfPoints(font.pointSizeF());
}

int FitHolds = 0;
std::vector<QPointer<LabelControl>> HeldFits;

} // namespace

LabelControl::FitHold::FitHold()
{
    ++FitHolds;
}

LabelControl::FitHold::~FitHold()
{
    if (--FitHolds > 0)
        return;
    const std::vector<QPointer<LabelControl>> held = std::move(HeldFits);
    HeldFits.clear();
    for (const QPointer<LabelControl>& label : held)
        if (label) {
            label->fitHeld_ = false;
            label->fit();
        }
}

LabelControl::LabelControl(QWidget* parent, const QString& name) : QWidget(parent), font_(font())
{
    setObjectName(name);
    fit();
}

void LabelControl::setCaption(const QString& text)
{
    if (caption_ == text)
        return;
    caption_ = text;
    fit();
    update();
}

void LabelControl::setFontColour(const QColor& c)
{
    fontColour_ = c;
    update();
}

// A height or size of 0 or less means the platform's default, as it does for the game's fonts.
void LabelControl::setFontPixelHeight(int px)
{
    font_.setPixelSize(px > 0 ? px : DefaultPixelSize());
    fit();
    update();
}

void LabelControl::setFontPointSize(int pt)
{
    font_.setPixelSize(pt > 0 ? PixelsOfPoints(pt) : DefaultPixelSize());
    fit();
    update();
}

void LabelControl::setFontName(const QString& face)
{
    font_.setFamily(face);
    fit();
    update();
}

void LabelControl::setGameFont(const QFont& font)
{
    font_ = font;
    fit();
    update();
}

void LabelControl::setFontStyle(bool bold, bool italic)
{
    font_.setBold(bold);
    font_.setItalic(italic);
    fit();
    update();
}

void LabelControl::setTransparent(bool on)
{
    transparent_ = on;
    update();
}

void LabelControl::setBackgroundColour(const QColor& c)
{
    background_ = c;
    update();
}

void LabelControl::setWordWrap(bool on)
{
    wordWrap_ = on;
    fit();
    update();
}

void LabelControl::setAutoSize(bool on)
{
    autoSize_ = on;
    fit();
}

void LabelControl::setLeastWidth(int width)
{
    leastWidth_ = std::max(0, width);
    fit();
}

void LabelControl::setAlignment(Qt::Alignment a)
{
    alignment_ = a;
    update();
}

int LabelControl::textFlags() const
{
    return int(alignment_) | (wordWrap_ ? int(Qt::TextWordWrap) : 0);
}

// The size of the text: a wrapping label keeps its width and grows or shrinks in height.
QSize LabelControl::sizeHint() const
{
    const QFontMetrics metrics(font_);
    if (caption_.isEmpty())
        return QSize(wordWrap_ ? width() : 0, metrics.height());
    if (wordWrap_) {
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, qMax(1, width()), 100000), textFlags(), caption_);
        return QSize(width(), bounds.height());
    }
    const QSize text = metrics.size(0, caption_);
    return QSize(std::max(text.width(), leastWidth_), text.height());
}

// A right-aligned label keeps its right edge when it grows or shrinks, any other its left edge.
void LabelControl::fit()
{
    if (!autoSize_ || fitHeld_)
        return;
    if (FitHolds > 0) {
        fitHeld_ = true;
        HeldFits.emplace_back(this);
        return;
    }
    const QSize size = sizeHint();
    if (alignment_ & Qt::AlignRight)
        setGeometry(geometry().right() + 1 - size.width(), y(), size.width(), size.height());
    else
        resize(size);
}

void LabelControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_ && background_.isValid())
        painter.fillRect(rect(), background_);
    painter.setFont(font_);
    painter.setPen(fontColour_);
    painter.drawText(rect(), textFlags(), caption_);
}

// A press starts a new click, also when the release of a double click before it never came
// (the book hides a line that is double-clicked).
void LabelControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        swallowRelease_ = false;
    }
}

void LabelControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = pressed_ && !swallowRelease_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    swallowRelease_ = false;
    if (click)
        emit clicked();
}

// The press that makes a double click already arrived as a press; its release is no click.
void LabelControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    swallowRelease_ = true;
    emit doubleClicked();
}
