// The game's window at any size. The game is laid out at a fixed size (1024 by 768 layout
// pixels in the default style); the player's window shows it through this host instead: a view
// of a scene holding the game's window, scaled by a factor. The host is the top-level window:
// it has the game's title and icon, and closing it closes the game (and closing the game closes
// it). Presses, keys, tooltips and the game's own dialogs go through the scene to the window.
//
// It opens as the game's window at the factor it is given (below 1 where the screen is too small
// for the game, which Qt's own scaling cannot draw on X11), placed as the game's window would
// be. The player may then resize it, maximise it or make it full screen (F11, Esc too leaves
// full screen): the game is drawn at the largest factor that shows it whole, in the middle of
// the window, and everything the game draws itself is made again at the screen's resolution at
// that factor (DrawingRatio), so it stays sharp.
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
    // F11: full screen, or back to the window it was.
    void ToggleFullScreen();
    // The size, place and state the player left the window in, kept between runs (QSettings,
    // group "window"); Restore gives false when nothing usable was kept.
    void SaveWindowState() const;
    bool RestoreWindowState();
    // Where the game's layout pixel (0, 0) shows in the host.
    QPoint GameOrigin() const { return Origin; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The host's size follows the game's window (a style may change it).
    void FollowGameSize();
    // The factor and place of the game for the host's present size; the game's pictures are
    // made again at the new factor once the events of the moment are done.
    void FitGame();

    TGame& Game;
    QGraphicsProxyWidget* Proxy = nullptr;
    qreal Scale;
    QPoint Origin;
    bool FollowsScreens = false;
    bool Fitting = false;
    class QTimer* Redraw = nullptr;
};
