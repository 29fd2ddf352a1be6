// The new game, set up once while the window is being built, and the full repaint.
#include "book/book_pages.h"
#include "book/spell_book.h"
#include "game/start.h"
#include "rules/rules.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/picture_loader.h"
#include "toolkit/screen_scale.h"
#include "view/player_status.h"
#include "view/redraw.h"

#include <QUuid>

#include <QComboBox>
#include <QGroupBox>
#include <QScreen>
#include <QWindow>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{

// A new game's identity among the autosaves.
std::string NewGameId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

} // namespace

void TGame::NewGame()
{
    LoadParameters(Parameters, BaseDirectory + "parameters.par");
    BeginGame();
}

void TGame::BeginGame()
{
    StopComputer();
    OptionsPanel->hide();
    LoadStyle(Parameters.Style);

    LayOutBoard();

    // The erase pattern is kept as it is in the file: erased pixels take its colour, which
    // every see-through layer leaves out through its own bottom-left pixel.
    BlankPicture = LoadPicture(BaseDirectory + "pic\\nill.bmp", Keying::Opaque);

    StartGame(Play, BaseDirectory, Parameters, GameSeed);
    Saving = {BaseDirectory, Parameters.Map, StyleName, NewGameId(), std::string(), GameSeed};
    try {
        Saving.Fingerprint = GameFingerprint(BaseDirectory, Parameters.Map);
    } catch (const SaveError&) {
        // A file read a moment ago has gone: the game plays on, and its saves will say that
        // the game has changed when they are loaded.
    }
    AutosaveFailed = false;

    RedrawAll();
    LoadBookPictures(BookView);
    CloseBook(BookView);
    Name0->setCaption(GameText(World->Players[0].Name));
    Name1->setCaption(GameText(World->Players[1].Name));
    LoadSelectionPicture(Board);
    ListPanel->clear();
    ShowBattleLog();
    RedrawAll();
    ShowTurn(true);
#ifdef __GLIBC__
    // Reading and decoding the pictures left megabytes of freed memory in the heap: the system
    // has it back now rather than never.
    malloc_trim(0);
#endif
}

void TGame::LayOutBoard()
{
    HideKeyCell();
    BackGround->setGeometry(0, 0, width(), height());
    for (ImageControl* layer :
         {Layer_Back, Layer_Corpse, Layer_ZoneC, Layer_Map, Layer_Mon, Layer_ZoneA, Layer_ZoneK, Layer_Click})
        layer->setGeometry({QPoint(Geometry.StartX, Geometry.StartY), Geometry.LayerSize()});
    Layer_Select->setGeometry(Geometry.StartX, Geometry.StartY, Geometry.SizeX, Geometry.SizeY);
}

void TGame::ShowNewStyle()
{
    HideCellBox(); // the board moved under the pointer
    LayOutBoard();
    ShowTurn(false);
    // The layers were made for the old board: they are made again, and everything is drawn in
    // the new style (the marker on the selected cell too).
    FollowScreen();
}

void TGame::RedrawAll()
{
    FinishAnimation();
    ::RedrawAll(Board, Info, *this, *World);
}

void TGame::FollowScreen()
{
    Handle([&] {
        for (BoardLayer* layer :
             {&Board.Back, &Board.Map, &Board.Corpse, &Board.Mon, &Board.ZoneA, &Board.ZoneC, &Board.ZoneK}) {
            layer->Control->clearPicture();
            layer->Forget();
        }
        BackGround->clearPicture();
        LoadSelectionPicture(Board);
        RedrawAll();
    });
}

void TGame::FitScreen()
{
    // A window shown smaller inside a host (ScaledHost) is placed by its host.
    if (graphicsProxyWidget())
        return;
    move(DesignPlace);
    PlaceOnScreen();
}

void TGame::PlaceOnScreen()
{
    if (!graphicsProxyWidget())
        KeepOnScreen(*this);
}

// Once the window exists on a screen, it follows the screens it is moved to.
void TGame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // At the first showing the frame is known: the whole window goes on the screen.
    if (!FollowsScreens)
        PlaceOnScreen();
    if (QWindow* window = windowHandle(); window && !FollowsScreens) {
        connect(window, &QWindow::screenChanged, this, &TGame::FollowScreen);
        FollowsScreens = true;
    }
}
