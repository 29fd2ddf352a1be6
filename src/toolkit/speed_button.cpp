#include "toolkit/speed_button.h"

#include "toolkit/device_pixels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{

enum Glyph { Normal = 0, Disabled = 1, Pressed = 2, HeldDown = 3 };

} // namespace

SpeedButton::SpeedButton(QWidget* parent, const QString& name) : QAbstractButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    // Checkable so that a click passes through nextCheckState before clicked() is emitted;
    // the checked state is the held-down state.
    setCheckable(true);
}

void SpeedButton::setGroupIndex(int group)
{
    group_ = group;
    if (group_ == 0)
        setChecked(false);
    else if (isHeldDown())
        releaseOthers();
}

void SpeedButton::setAllowAllUp(bool on)
{
    allowAllUp_ = on;
}

// A button of no group is never held down.
void SpeedButton::setHeldDown(bool down)
{
    setChecked(down && group_ != 0);
}

void SpeedButton::checkStateSet()
{
    if (isHeldDown())
        releaseOthers();
    update();
}

// Called by a completed click before clicked() is emitted. (During a click QAbstractButton
// does not call checkStateSet, so the group is seen to here.)
void SpeedButton::nextCheckState()
{
    if (group_ == 0)
        return;
    if (!isHeldDown()) {
        setChecked(true);
        releaseOthers();
    } else if (allowAllUp_) {
        setChecked(false);
    }
}

void SpeedButton::releaseOthers()
{
    if (group_ == 0 || !parentWidget())
        return;
    for (SpeedButton* other : parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->group_ == group_ && other->isHeldDown())
            other->setHeldDown(false);
}

void SpeedButton::setGlyph(const QImage& strip)
{
    source_.Forget();
    glyph_ = KeyedPicture(strip);
    updateGeometry();
    update();
}

void SpeedButton::loadGlyph(const std::string& gamePath)
{
    glyph_ = source_.Load(gamePath, Keying::Keyed, DrawingRatio(*this));
    updateGeometry();
    update();
}

// Only the low 8 bits of the count are used; a count of 0 shows the whole strip as one picture.
void SpeedButton::setNumGlyphs(int n)
{
    numGlyphs_ = qBound(1, n & 0xFF, 4);
    updateGeometry();
    update();
}

int SpeedButton::shownGlyphIndex() const
{
    int state = Normal;
    if (!isEnabled())
        state = Disabled;
    else if (isDown())
        state = Pressed;
    else if (isHeldDown())
        state = HeldDown;
    return state < numGlyphs_ ? state : Normal;
}

// In layout pixels: a double strip has the size of its ordinary one.
QSize SpeedButton::sizeHint() const
{
    if (glyph_.isNull())
        return QSize(23, 22);
    const QSize strip = glyph_.deviceIndependentSize().toSize();
    return QSize(strip.width() / numGlyphs_ + 6, strip.height() + 6);
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    const qreal ratio = DrawingRatio(*this);
    if (const QImage again = source_.Refresh(ratio); !again.isNull())
        glyph_ = again;
    QPainter painter(this);
    if (isDown() || isHeldDown()) {
        // A flat button shows it is down by a sunken edge.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(width() - 1, 1, width() - 1, height() - 1);
        painter.drawLine(1, height() - 1, width() - 1, height() - 1);
    }
    if (glyph_.isNull()) {
        // Without a picture, a button with words is drawn as the desktop draws buttons.
        if (!text().isEmpty()) {
            QStyleOptionButton option;
            option.initFrom(this);
            option.text = text();
            option.state |= isDown() || isHeldDown() ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        }
        return;
    }
    const int partWidth = glyph_.width() / numGlyphs_;
    if (partWidth <= 0)
        return;
    const QRect part(shownGlyphIndex() * partWidth, 0, partWidth, glyph_.height());
    const qreal glyphRatio = glyph_.devicePixelRatio();
    const QSize shown(qRound(partWidth / glyphRatio), qRound(glyph_.height() / glyphRatio));
    const QPoint at((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    if (ratio == 1 && glyphRatio == 1) {
        painter.drawImage(at, glyph_, part);
        return;
    }
    // On a dense screen the glyph is scaled to the device pixels it covers and drawn in them.
    const QRect target = DeviceRect(QRect(at, shown), ratio);
    const QImage glyph = ScaledPicture(glyph_.copy(part), target.size());
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(target.topLeft(), glyph);
}

void SpeedButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    setDown(false);
    event->accept();
}
