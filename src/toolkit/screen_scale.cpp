#include "toolkit/screen_scale.h"

#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <algorithm>
#include <cmath>

namespace
{

// The factor every screen's own is multiplied by: Qt starts from QT_SCALE_FACTOR (which
// --scale sets), and SetScreenScale changes it.
qreal& GlobalFactor()
{
    static qreal factor = [] {
        bool number = false;
        const qreal given = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
        return number && given > 0 ? given : qreal(1);
    }();
    return factor;
}

constexpr int Steps = 32; // the factor is chosen in 32nds

} // namespace

qreal FittingScale(QSize window, QMargins frame, QSize available, qreal desktop)
{
    // The frame keeps its size in device pixels whatever the game's factor.
    const qreal across = available.width() - frame.left() - frame.right();
    const qreal down = available.height() - frame.top() - frame.bottom();
    if (window.width() * desktop <= across && window.height() * desktop <= down)
        return desktop;
    const qreal room = std::min(across / window.width(), down / window.height());
    return std::max(SmallestFittingScale, std::floor(room * Steps) / Steps);
}

void SetScreenScale(QScreen* screen, qreal factor)
{
    const qreal now = screen->devicePixelRatio();
    if (factor <= 0 || qFuzzyCompare(now, factor))
        return;
    GlobalFactor() = GlobalFactor() * factor / now;
    QHighDpiScaling::setGlobalFactor(GlobalFactor());
}

QRect PlaceInside(const QRect& wanted, const QRect& area)
{
    QRect placed = wanted;
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}
