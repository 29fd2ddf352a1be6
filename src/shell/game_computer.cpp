// The computer at the window: who plays each side, and the computer's turn played action by
// action, each shown as a person's click would show it.
#include "ai/computer_player.h"
#include "book/book_pages.h"
#include "book/spell_book.h"
#include "game/action.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/label_control.h"
#include "toolkit/speed_button.h"
#include "view/player_status.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTimer>

namespace
{

// The rows of a seat box, in this order.
const Seat SeatRows[] = {
    {false, Level::Normal}, {true, Level::Easy}, {true, Level::Normal}, {true, Level::Hard}};

} // namespace

QStringList SeatNames()
{
    return {TGame::tr("Person"), TGame::tr("Computer: easy"), TGame::tr("Computer: normal"),
            TGame::tr("Computer: hard")};
}

QString LevelName(Level level)
{
    switch (level) {
    case Level::Easy:
        return TGame::tr("easy");
    case Level::Hard:
        return TGame::tr("hard");
    case Level::Normal:
        break;
    }
    return TGame::tr("normal");
}

Seat SeatChoice(const QComboBox& box)
{
    const int row = box.currentIndex();
    return row >= 0 && row < int(std::size(SeatRows)) ? SeatRows[row] : Seat{};
}

void ShowSeat(QComboBox& box, Seat seat)
{
    for (int row = 0; row < int(std::size(SeatRows)); ++row)
        if (SeatRows[row].Computer == seat.Computer && (!seat.Computer || SeatRows[row].Skill == seat.Skill))
            box.setCurrentIndex(row);
}

void TGame::SetSeat(int player, Seat seat)
{
    if (!ValidPlayer(player))
        return;
    Play.Seats[player] = seat;
    ShowSeat(player == 0 ? *OptSeat1 : *OptSeat2, seat);
    ShowBattleLog(); // "your" follows who plays
    if (player != World->CurrentPlayer)
        return;
    if (!seat.Computer && ComputerPlaying()) {
        // A person takes over the turn under way, with the creature it chose waiting if it did.
        ComputerPlan.clear();
        ComputerBookShown = false;
        ComputerTimer->stop();
        if (World->BookOpen == 1) {
            CloseBook(BookView);
            World->BookOpen = 0;
            ButtonSpells->setHeldDown(false);
        }
        EnableControls(*this, World->CastZoneValid != 1);
        ShowComputerNotice();
    }
    if (seat.Computer && !ComputerPlaying())
        StartComputerTurn();
}

void TGame::StartComputerTurn()
{
    ComputerPlan.clear();
    ComputerBookShown = false;
    ComputerShopShown = false;
    ComputerReplans = 0;
    if (!Play.ComputerOnTurn() || GameOver(Play)) {
        ShowComputerNotice();
        return;
    }
    // An open book or options panel of the person before is put away.
    if (World->BookOpen == 1) {
        CloseBook(BookView);
        World->BookOpen = 0;
        ButtonSpells->setHeldDown(false);
    }
    EnableControls(*this, true);
    ComputerPlan = PlanTurn(Play, Play.Seats[World->CurrentPlayer].Skill);
    ShowComputerNotice();
    if (!ComputerPlan.empty())
        ComputerTimer->start(Pace);
}

void TGame::ComputerStep()
{
    FinishAnimation();
    ComputerTimer->stop();
    if (ComputerPlan.empty())
        return;
    if (GameOver(Play)) {
        // The castle has fallen: Timer1 announces it.
        ComputerPlan.clear();
        ShowComputerNotice();
        return;
    }
    const Action action = ComputerPlan.front();
    const bool animated = Speed != AnimationSpeed::Off && AnimateComputer;
    Handle([&] {
        // A purchase or a spell shows the book open at its line first, as a person sees it.
        const bool fromBook = action.What == Action::Kind::Choose || action.What == Action::Kind::ChooseSpell;
        // Animated, only the first of a turn's purchases shows the book: the rest fade in on the
        // board where they are placed, which is quicker to watch.
        const bool shopShown = action.What == Action::Kind::Choose && ComputerShopShown && animated;
        if (fromBook && !ComputerBookShown && !shopShown && Pace > 0 && Accepts(Play, action)) {
            BookType& book = World->Book;
            book.Table = action.What == Action::Kind::Choose ? CreaturesTable : SpellsTable;
            book.Page = action.Row / BookLinesPerPage;
            book.Line = action.Row % BookLinesPerPage;
            ComputerBookShown = true;
            ComputerShopShown = ComputerShopShown || action.What == Action::Kind::Choose;
            OpenBook(BookView, *World, *this);
            return;
        }
        ComputerBookShown = false;
        ComputerPlan.erase(ComputerPlan.begin());
        const bool lastOfTurn = action.What == Action::Kind::EndTurn;
        const Change change = Act(action);
        if (!lastOfTurn && !change.Accepted) {
            // The rules refused what the plan expected: the computer plans again from here, and
            // ends the turn should that go on.
            if (++ComputerReplans <= 2)
                ComputerPlan = PlanTurn(Play, Play.Seats[World->CurrentPlayer].Skill);
            else
                ComputerPlan = {Action::EndTurn()};
        }
    });
    // Animated, a purchase is placed at once; the next action waits for the end of this one's
    // animation.
    const bool bought = action.What == Action::Kind::Choose && !ComputerBookShown;
    if (!ComputerPlan.empty() && !Animation->Running())
        ComputerTimer->start(bought && animated ? 0 : Pace);
    ShowComputerNotice();
}

void TGame::HurryComputer()
{
    if (ComputerPlaying())
        ComputerStep();
}

void TGame::ShowComputerNotice()
{
    const bool playing = ComputerPlaying();
    // While the computer plays, only Exit takes a press; the board shows its selection and zones.
    // Once a person plays, the buttons are as the person's state has them: none but the board
    // while a creature waits to be placed or the book or the options panel is open, and the info
    // buttons as the selection allows.
    if (playing) {
        for (SpeedButton* button : {ButtonInfoP, ButtonInfoM, ButtonInfoC, ButtonInfoL, ButtonInfoR,
                                    ButtonEndTurn, ButtonSpells, ButtonOptions})
            button->setEnabled(false);
        ButtonExit->setEnabled(true);
    } else if (World->CastZoneValid != 1 && World->BookOpen != 1 && !OptionsPanel->isVisible()) {
        for (SpeedButton* button : {ButtonEndTurn, ButtonSpells, ButtonOptions, ButtonExit})
            button->setEnabled(true);
        Handle([this] { ShowInfo(Info, *World); });
    }
    if (playing) {
        const int player = World->CurrentPlayer;
        ComputerNotice->setCaption(
            TGame::tr("  %1 (computer, %2) is playing  ")
                .arg(GameText(World->Players[player].Name), LevelName(Play.Seats[player].Skill)));
        PlaceNotice(*ComputerNotice, Geometry.StartY + Geometry.SizeY / 3);
    }
    ComputerNotice->setVisible(playing);
    ComputerNotice->raise();
    if (NetworkGame())
        ShowNetState(); // the other player's turn holds the commands as the computer's does
}

void TGame::mousePressEvent(QMouseEvent* event)
{
    if (ComputerPlaying()) {
        HurryComputer();
        return;
    }
    QWidget::mousePressEvent(event);
}
