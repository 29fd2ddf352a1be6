// The window's scale on a screen too small for it. The layout is 1024 by 768 pixels at the
// desktop's own factor; on a smaller desktop (1280 by 720, or 1920 by 1080 at 150 %) the game
// draws everything smaller, at a factor it chooses, so that the whole window shows.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QtGlobal>

class QScreen;

// The smallest factor the game chooses: below it the text can no longer be read.
constexpr qreal SmallestFittingScale = 0.5;

// The factor at which a window of `window` layout pixels with a frame of `frame` device pixels
// around it fits into `available` device pixels. That is `desktop`, the desktop's own factor,
// whenever the window fits at it; otherwise the largest multiple of 1/32 that fits (a factor
// of whole 32nds keeps the screen's size in layout pixels exact), but never below
// SmallestFittingScale.
qreal FittingScale(QSize window, QMargins frame, QSize available, qreal desktop);

// Makes the screen's device pixels per layout pixel `factor`: every screen's factor changes in
// the same proportion, as Qt's scale factor makes it. Only while no window exists: a window
// made later is laid out and drawn at the new factor.
void SetScreenScale(QScreen* screen, qreal factor);

// Where a window whose frame (in layout pixels, the frame included) would lie at `wanted`
// shows in full inside `area`: `wanted` itself when it fits there, otherwise the nearest place
// inside; a frame larger than the area keeps its top left corner (the title bar) on it.
QRect PlaceInside(const QRect& wanted, const QRect& area);
