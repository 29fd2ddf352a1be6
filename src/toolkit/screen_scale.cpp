#include "toolkit/screen_scale.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <vector>

#include <algorithm>
#include <cmath>

namespace
{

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

QMargins EstimatedFrame(const QStyle& look, qreal ratio)
{
    const auto device = [ratio](int layout) { return int(std::ceil(layout * ratio)); };
    const int border = device(look.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    return {border, device(look.pixelMetric(QStyle::PM_TitleBarHeight)) + border, border, border};
}

namespace
{

bool ScalesBelowOne()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

bool PlatformScalesBelowOne(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    QGuiApplication probe(count, arguments.data());
    return ScalesBelowOne();
}

StartScale ChooseStartScale(int argc, char** argv, QSize window)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return {};
    qreal desktop = 1;
    qreal factor = 1;
    bool belowOne = false; // the platform draws windows at factors below 1
    {
        // The application takes the arguments Qt knows out of the list it is given: a copy.
        std::vector<char*> arguments(argv, argv + argc);
        arguments.push_back(nullptr);
        int count = argc;
        QApplication probe(count, arguments.data());
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        desktop = screen->devicePixelRatio();
        const QSize available = screen->availableGeometry().size() * desktop;
        factor = FittingScale(window, EstimatedFrame(*probe.style(), desktop), available, desktop);
        belowOne = ScalesBelowOne();
    }
    if (qFuzzyCompare(factor, desktop))
        return {};
    if (factor < 1 && !belowOne)
        return {factor, false};
    // Qt multiplies the desktop's own factor by this one (it keeps it as a float: the product is
    // the factor chosen to a few millionths).
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor / desktop, 'g', 10));
    return {factor, true};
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

void KeepOnScreen(QWidget& window)
{
    const QScreen* on = window.screen();
    if (!on)
        return;
    // A top-level window's place is the place of its frame.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.isNull()) {
        const qreal ratio = on->devicePixelRatio();
        const QMargins device = EstimatedFrame(*window.style(), ratio);
        const auto layout = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
        frame = {layout(device.left()), layout(device.top()), layout(device.right()), layout(device.bottom())};
    }
    const QRect framed(window.pos(), window.size().grownBy(frame));
    const QRect placed = PlaceInside(framed, on->availableGeometry());
    if (placed != framed)
        window.move(placed.topLeft());
}
