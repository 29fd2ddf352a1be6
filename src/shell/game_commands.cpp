// The command buttons (end of turn, options, exit), the info buttons, the options panel and
// the hidden style button. The spells button opens the book.
#include "book/spell_book.h"
#include "data/game_path.h"
#include "rules/rules.h"
#include "net/match.h"
#include "netqt/net_session.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"
#include "view/player_status.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

#include <string>

void TGame::SpeedButton1Click()
{
    if (ComputerPlaying() || (NetworkGame() && !NetLocalTurn()))
        return;
    Handle([this] { Act(Action::EndTurn()); });
}

void TGame::SpeedButton2Click()
{
    if (ComputerPlaying() || (NetworkGame() && !NetLocalTurn()))
        return;
    Handle([this] { OpenBook(BookView, *World, *this); });
}

void TGame::SpeedButton3Click()
{
    if (ComputerPlaying())
        return;
    // The fields show what the game has now; a field left empty still changes nothing.
    OptName1->setText(GameText(World->Players[0].Name));
    OptName2->setText(GameText(World->Players[1].Name));
    OptStyle->setText(GameText(StyleName));
    ReadyOptionsPanel();
    OptionsPanel->show();
    EnableControls(*this, false);
    ButtonOptions->setEnabled(true);
    ButtonOptions->setHeldDown(true);
}

void TGame::SpeedButton4Click()
{
    // In a network game under way, the player may resign rather than leave the game unfinished.
    if (NetworkGame() && Net->Match().GetState() == net::Match::State::Playing) {
        const QString peer = QString::fromStdString(Net->Match().PeerName());
        const int answer = AskQuestion(
            tr("Leave the game with %1? Resigning gives %1 the victory; leaving keeps the game, which its "
               "autosave can go on with later.")
                .arg(peer),
            {tr("Resign"), tr("Leave"), tr("Stay")});
        if (answer == 0)
            ResignNetworkGame();
        if (answer != 1)
            return;
    }
    close();
}

void TGame::AfterInfoButton()
{
    // In a network game the window's copy now differs from the shared game in what it selects.
    NetLookedAround = NetLookedAround || NetworkGame();
    Handle([this] {
        BuildMoveZone(*World);
        BuildAttackZone(*World);
        DrawMoveZoneLayer(Board, *World);
        DrawAttackZoneLayer(Board, *World);
        ShowInfo(Info, *World);
    });
    RefreshCellBox();
}

void TGame::ButtonInfoPClick()
{
    if (ComputerPlaying())
        return;
    World->Selection.Kind = SelectPlace;
    AfterInfoButton();
}

void TGame::ButtonInfoMClick()
{
    if (ComputerPlaying())
        return;
    ::Selection& sel = World->Selection;
    if (sel.Player != NoPlayer)
        sel.Kind = SelectMonster;
    AfterInfoButton();
}

void TGame::ButtonInfoCClick()
{
    if (ComputerPlaying())
        return;
    ::Selection& sel = World->Selection;
    if (sel.CorpsesHere != 0) {
        sel.Kind = SelectCorpse;
        // A cursor past the cell's corpses starts again at the first.
        if (sel.CorpseCursor >= sel.CorpsesHere)
            sel.CorpseCursor = 0;
    }
    AfterInfoButton();
}

void TGame::ButtonInfoLClick()
{
    if (ComputerPlaying())
        return;
    ::Selection& sel = World->Selection;
    if (sel.Kind == SelectCorpse && sel.CorpseCursor != 0)
        --sel.CorpseCursor;
    AfterInfoButton();
}

void TGame::ButtonInfoRClick()
{
    if (ComputerPlaying())
        return;
    ::Selection& sel = World->Selection;
    if (sel.Kind == SelectCorpse && sel.CorpseCursor + 1 < sel.CorpsesHere)
        ++sel.CorpseCursor;
    AfterInfoButton();
}

void TGame::OptAcceptClick()
{
    const QString name1 = OptName1->text();
    const QString name2 = OptName2->text();
    const QString style = OptStyle->text();
    if (!name1.isEmpty())
        World->Players[0].Name = GameBytes(name1);
    if (!name2.isEmpty())
        World->Players[1].Name = GameBytes(name2);
    // The names as the game keeps them (Windows-1251 has no letter for some characters): the
    // status bar shows what the panel, the log and the victory show.
    Name0->setCaption(GameText(World->Players[0].Name));
    Name1->setCaption(GameText(World->Players[1].Name));
    ShowTurn(false);
    ShowBattleLog(); // the log names the players as they are now called
    // The box shows the current style: only another one is made current.
    const bool restyled = !style.isEmpty() && GameBytes(style) != StyleName && ChangeStyle(GameBytes(style));
    OptionsPanel->hide();
    // A creature waiting to be placed still holds the window.
    EnableControls(*this, World->CastZoneValid != 1);
    ButtonOptions->setHeldDown(false);
    setFocus(); // the keys come back to the game
    if (restyled)
        ShowNewStyle();
    SetSeat(0, SeatChoice(*OptSeat1));
    SetSeat(1, SeatChoice(*OptSeat2));
}

void TGame::Button1Click()
{
    Handle([this] {
        if (ChangeStyle("S2"))
            ShowNewStyle();
    });
}

bool TGame::ChangeStyle(const std::string& styleName)
{
    const std::string layout = GamePath(BaseDirectory + "Styles\\" + styleName + "\\Size.txt");
    if (!QFileInfo(QFile::decodeName(layout.c_str())).isFile()) {
        ShowMessage(tr("There is no style \"%1\": the file \"%2\" does not exist. The game keeps "
                       "the style \"%3\".")
                        .arg(GameText(styleName), MessageText(layout), GameText(StyleName)));
        return false;
    }
    LoadStyle(styleName);
    return true;
}
