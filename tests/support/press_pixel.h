// A left click on the board's click layer at a device pixel of the window, as the platform
// delivers it on a screen of the window's factor.
#pragma once

#include "shell/game_window.h"
#include "toolkit/image_control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>

inline void PressAtDevicePixel(TGame& game, QPoint device)
{
    const qreal ratio = game.devicePixelRatioF();
    const QPointF inWindow(device.x() / ratio, device.y() / ratio);
    const QPointF local = inWindow - QPointF(game.Layer_Click->pos());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, inWindow, game.mapToGlobal(inWindow), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(game.Layer_Click, &event);
    }
}
