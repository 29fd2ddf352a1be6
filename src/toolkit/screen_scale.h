// The window's scale on a screen too small for it. The layout is 1024 by 768 pixels at the
// desktop's own factor; on a smaller desktop (1280 by 720, or 1920 by 1080 at 150 %) the game
// draws everything smaller, at a factor it chooses at start, so that the whole window shows.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QtGlobal>

class QStyle;
class QWidget;

// The smallest factor the game chooses: below it the text can no longer be read.
constexpr qreal SmallestFittingScale = 0.5;

// The factor at which a window of `window` layout pixels with a frame of `frame` device pixels
// around it fits into `available` device pixels. That is `desktop`, the desktop's own factor,
// whenever the window fits at it; otherwise the largest multiple of 1/32 that fits (a factor
// of whole 32nds keeps the screen's size in layout pixels exact), but never below
// SmallestFittingScale.
qreal FittingScale(QSize window, QMargins frame, QSize available, qreal desktop);

// The frame a desktop draws around a window before the window is shown, in device pixels at
// the screen factor ratio: a title bar and borders of the application style's sizes.
QMargins EstimatedFrame(const QStyle& look, qreal ratio);

// Chooses the factor the game is drawn at, before the application exists (a factor changed
// later leaves a window on X11 drawn partly at the old one). A short-lived application looks at
// the primary screen: when a window of `window` layout pixels with its frame does not fit in
// the screen's free area at the desktop's factor, the factor at which it does is chosen
// (FittingScale) and QT_SCALE_FACTOR set for it, unless it is below 1 on a platform where Qt
// cannot draw windows below 1 (X11: Qt draws their controls at 1 and cuts them off). Nothing is
// done when QT_SCALE_FACTOR is set already (--scale sets it). argv is left as it is for the
// application made next.
struct StartScale {
    qreal Factor = 0;     // the factor the window fits at, or 0 when the desktop's own does
    bool Applied = false; // QT_SCALE_FACTOR was set for it
};
StartScale ChooseStartScale(int argc, char** argv, QSize window);

// Whether Qt's own scaling draws windows at factors below 1 on the platform the application
// made from argv would run on (offscreen does; X11 does not). A short-lived application looks.
bool PlatformScalesBelowOne(int argc, char** argv);

// Where a window whose frame (in layout pixels, the frame included) would lie at `wanted`
// shows in full inside `area`: `wanted` itself when it fits there, otherwise the nearest place
// inside; a frame larger than the area keeps its top left corner (the title bar) on it.
QRect PlaceInside(const QRect& wanted, const QRect& area);

// Keeps the whole of a top-level window, its frame included (the real one once the window is
// shown, before that EstimatedFrame), on its screen's available area: where it is when it fits
// there, otherwise moved inside (PlaceInside).
void KeepOnScreen(QWidget& window);
