#include "shell/scaled_host.h"

#include "shell/game_window.h"
#include "toolkit/screen_scale.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

ScaledHost::ScaledHost(TGame& game, qreal factor) : Game(game), Scale(factor)
{
    setObjectName(QStringLiteral("ScaledHost"));
    setWindowTitle(game.windowTitle());
    setWindowIcon(game.windowIcon());
    setWindowFlags(game.windowFlags());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The window redraws itself in parts; the view draws them again as they change.
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransform(QTransform::fromScale(factor, factor));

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
    scene()->setSceneRect(0, 0, Game.width(), Game.height());
    setFixedSize(ScaledSize());
}

void ScaledHost::FitScreen()
{
    move(TGame::DesignPlace * Scale);
    PlaceOnScreen();
}

void ScaledHost::PlaceOnScreen()
{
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
