#include "shell/scaled_host.h"

#include "shell/game_window.h"
#include "toolkit/device_pixels.h"
#include "toolkit/screen_scale.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace
{
// A factor this close to the one the game is drawn at is the same: the window's whole pixels
// round the factor that fits it.
constexpr qreal SameScale = 1.0 / 512;
} // namespace

ScaledHost::ScaledHost(TGame& game, qreal factor) : Game(game), Scale(factor)
{
    setObjectName(QStringLiteral("ScaledHost"));
    setWindowTitle(game.windowTitle());
    setWindowIcon(game.windowIcon());
    setWindowFlags(game.windowFlags() | Qt::WindowMaximizeButtonHint);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setBackgroundBrush(Qt::black);
    // The window redraws itself in parts; the view draws them again as they change.
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransform(QTransform::fromScale(factor, factor));
    SetDrawingZoom(game, factor);
    // The pictures are made again at a new factor once, after the resizes of one moment.
    Redraw = new QTimer(this);
    Redraw->setSingleShot(true);
    Redraw->setInterval(0);
    connect(Redraw, &QTimer::timeout, &Game, &TGame::FollowScreen);
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &ScaledHost::ToggleFullScreen);

    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    // The window's own place means nothing inside the scene: it stands at its origin.
    game.move(0, 0);
    Proxy = scene->addWidget(&game);
    Proxy->setPos(0, 0);
    game.installEventFilter(this);
    FollowGameSize();

    // A control of the window with the keyboard focus hides (a new game hides some), or a dialog
    // of the game closes: the keys go back to the window, as they do in a window of its own.
    connect(scene, &QGraphicsScene::focusItemChanged, this, [this](QGraphicsItem* now) {
        if (!now && Proxy->isVisible())
            QTimer::singleShot(0, this, [this] {
                if (!this->scene()->focusItem() && Proxy->isVisible())
                    Proxy->setFocus(Qt::OtherFocusReason);
            });
    });

    // The game's window closes (its Quit, the end of a game): the host closes with it.
    connect(Proxy, &QGraphicsObject::visibleChanged, this, [this] {
        if (!Proxy->isVisible() && isVisible())
            close();
    });
}

ScaledHost::~ScaledHost()
{
    // The game belongs to whoever made it: the scene gives it back before it goes.
    Game.removeEventFilter(this);
    // The scene goes after the host: what it says while it goes reaches no host.
    disconnect(scene(), nullptr, this, nullptr);
    disconnect(Proxy, nullptr, this, nullptr);
    Proxy->setWidget(nullptr);
}

QSize ScaledHost::ScaledSize() const
{
    return {int(std::ceil(Game.width() * Scale - 1e-6)), int(std::ceil(Game.height() * Scale - 1e-6))};
}

void ScaledHost::FollowGameSize()
{
    const qreal smallest = std::min(Scale, SmallestFittingScale);
    setMinimumSize(int(std::ceil(Game.width() * smallest)), int(std::ceil(Game.height() * smallest)));
    // A window the player made larger keeps its size; one at the game's own size follows it.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(ScaledSize());
    FitGame();
}

void ScaledHost::FitGame()
{
    if (Fitting || Game.width() <= 0 || Game.height() <= 0)
        return;
    Fitting = true;
    const QSize area = viewport()->size();
    const qreal fit = std::min(area.width() / qreal(Game.width()), area.height() / qreal(Game.height()));
    if (fit > 0 && std::abs(fit - Scale) > SameScale) {
        Scale = fit;
        SetDrawingZoom(Game, Scale);
        Redraw->start();
    }
    // The game in the middle, from a whole pixel: the rest of the window stays dark.
    Origin = QPoint(std::max(0, int((area.width() - Game.width() * Scale) / 2)),
                    std::max(0, int((area.height() - Game.height() * Scale) / 2)));
    setTransform(QTransform::fromScale(Scale, Scale));
    scene()->setSceneRect(-Origin.x() / Scale, -Origin.y() / Scale,
                          std::max(area.width() / Scale, qreal(Game.width())),
                          std::max(area.height() / Scale, qreal(Game.height())));
    Fitting = false;
}

void ScaledHost::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    FitGame();
}

void ScaledHost::ToggleFullScreen()
{
    // The maximised state stays beside full screen, for the window to go back to.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void ScaledHost::SaveWindowState() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("window"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

bool ScaledHost::RestoreWindowState()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("window"));
    const QByteArray kept = settings.value(QStringLiteral("geometry")).toByteArray();
    return !kept.isEmpty() && restoreGeometry(kept);
}

void ScaledHost::FitScreen()
{
    move(TGame::DesignPlace * Scale);
    PlaceOnScreen();
}

void ScaledHost::PlaceOnScreen()
{
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        KeepOnScreen(*this);
}

void ScaledHost::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    if (!Game.isVisible())
        Game.show();
    scene()->setActiveWindow(Proxy);
    Proxy->setFocus();
    if (FollowsScreens)
        return;
    PlaceOnScreen();
    // On a screen of another factor the game makes its pictures again at that resolution.
    if (QWindow* window = windowHandle()) {
        connect(window, &QWindow::screenChanged, &Game, &TGame::FollowScreen);
        FollowsScreens = true;
    }
}

void ScaledHost::closeEvent(QCloseEvent* event)
{
    // Closing the host is closing the game's window; the game may refuse it.
    if (Game.isVisible() && !Game.close()) {
        event->ignore();
        return;
    }
    SaveWindowState();
    event->accept();
}

bool ScaledHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &Game && event->type() == QEvent::Resize) {
        FollowGameSize();
        PlaceOnScreen();
    }
    if (watched == &Game && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(Game.windowTitle());
    if (watched == &Game && event->type() == QEvent::WindowIconChange)
        setWindowIcon(Game.windowIcon());
    return QGraphicsView::eventFilter(watched, event);
}
