// The game's window drawn smaller than Qt can draw it on its own. Where Qt's scaling cannot go
// below 1 (X11 draws the controls at 1 and cuts them off), a window of the game that must be
// drawn smaller to show whole is shown inside this host instead: a view of a scene holding the
// window, scaled by the factor. The host is the top-level window: it has the game's title and
// icon, is exactly the game's window at the factor, is placed on the screen as the game's
// window would be, and closing it closes the game (and closing the game closes it). Presses,
// keys, tooltips and the game's own dialogs go through the scene to the window.
#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;
class TGame;

class ScaledHost : public QGraphicsView
{
    Q_OBJECT
  public:
    // Hosts game (a top-level window not yet shown; the host does not own it) at factor, the
    // size of a layout pixel of the game in layout pixels of the host.
    ScaledHost(TGame& game, qreal factor);
    ~ScaledHost() override;

    qreal Factor() const { return Scale; }
    // The game's window at the factor.
    QSize ScaledSize() const;
    // Places the host before it is first shown, as the game's window is placed: at the design
    // place, moved inside the screen's available area as far as it must.
    void FitScreen();
    // Keeps the whole host, its frame included, on its screen's available area.
    void PlaceOnScreen();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The host's size follows the game's window (a style may change it).
    void FollowGameSize();

    TGame& Game;
    QGraphicsProxyWidget* Proxy = nullptr;
    qreal Scale;
    bool FollowsScreens = false;
};
