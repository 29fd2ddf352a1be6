// The game from the keyboard and the window's tooltips: each key does what its button or click
// does, nothing while a panel or the computer holds the window, and every icon and button tells
// what it is.
#include "ai/computer_player.h"
#include "shell/play_fixture.h"
#include "support/world_text.h"
#include "view/info_panel.h"
#include "view/key_frame.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

#include <sstream>

namespace
{

// What a key or a click may change: the world, the book, the panel, the placing, the log and
// every button's state.
std::string State(TGame& g)
{
    // State reads the game through its World pointer, so it describes whatever world the game
    // holds at the moment of the call.
    const WorldType& w = *g.World;
    std::ostringstream s;
    s << WorldText(w) << "selected " << w.Selection.Kind << " at " << w.Selection.X << "," << w.Selection.Y
      << " book " << w.BookOpen << " placing " << w.CastZoneValid << " creature " << g.ChosenCreature
      << " panel " << g.OptionsPanel->isVisible() << " log " << g.TurnLog.size() << "\n";
    // Seven buttons are listed; ButtonInfoL and ButtonInfoR are left out, so their state never
    // takes part in a comparison.
    for (SpeedButton* b : {g.ButtonEndTurn, g.ButtonSpells, g.ButtonOptions, g.ButtonExit, g.ButtonInfoP,
                           g.ButtonInfoM, g.ButtonInfoC})
        s << b->objectName().toStdString() << (b->isEnabled() ? " on" : " off")
          << (b->isHeldDown() ? " held\n" : "\n");
    return s.str();
}

// A key as the platform delivers it: to the window, which hands it to the widget with the focus.
void Key(TGame& g, Qt::Key key)
{
    // The key goes to the window handle rather than to a widget, so it reaches whichever widget
    // holds the focus; this is how a focused line edit in the options panel receives E as text.
    QTest::keyClick(g.windowHandle(), key);
}

// Each key is a full press and release, sent in the order given, before the next one.
void Keys(TGame& g, std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key key : keys)
        Key(g, key);
}

// The game is driven by keys and the twin by the mouse, and a test passes when State gives the
// same text for both.
struct KeysTest : PlayTest {
    std::unique_ptr<TGame> twin; // the same game, played with the mouse

    void SetUp() override
    {
        PlayTest::SetUp();
        // The twin is made from the same base folder after the fixture's own setup, so both games
        // start from the same files.
        twin = std::make_unique<TGame>(folder.base());
        twin->show();
        // Every resource of every player in both games is set to 9, the same in each, so the
        // purchases below have resources to draw on and the two States stay equal.
        for (TGame* g : {game.get(), twin.get()})
            for (int p = 0; p < PlayerCount; ++p)
                for (int& r : g->World->Players[p].Resources)
                    r = 9;
    }

    QPoint middleOf(TGame& g, int x, int y) const
    {
        // The middle of cell (x, y) in Layer_Click coordinates: x pitches across plus half a cell.
        // With a 40-pixel cell and a gap of 5, cell 3 is at 3 * 45 + 20 = 155.
        return QPoint(x * g.Geometry.PitchX() + g.Geometry.SizeX / 2,
                      y * g.Geometry.PitchY() + g.Geometry.SizeY / 2);
    }
    void pressOn(TGame& g, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        // A press and a release at the same point; the turn test passes the right button here to
        // move and to strike.
        QTest::mousePress(g.Layer_Click, button, {}, middleOf(g, x, y));
        QTest::mouseRelease(g.Layer_Click, button, {}, middleOf(g, x, y));
    }
    // Creatures line k bought by the player on turn and waiting to be placed, in both games.
    void chooseInBoth(int k)
    {
        // The same clicks in each game: open the book, switch it to the creatures table only if it
        // shows another, then double-click line k, which leaves that creature waiting to be
        // placed.
        for (TGame* g : {game.get(), twin.get()}) {
            click(g->ButtonSpells);
            if (g->World->Book.Table != CreaturesTable)
                click(g->BookBC);
            doubleClick(g->BookLN[k]);
        }
    }
    void buyInBoth(int k, int x, int y)
    {
        chooseInBoth(k);
        // A press on the target cell in each game places the waiting creature there.
        pressOn(*game, x, y);
        pressOn(*twin, x, y);
    }
};

TEST_F(KeysTest, EachKeyDoesWhatItsButtonOrClickDoes)
{
    // before runs in both games, key goes to the game only, and mouse does the matching action on
    // the twin.
    struct Case {
        const char* name;
        std::function<void(KeysTest&)> before; // in both games
        Qt::Key key;
        std::function<void(KeysTest&)> mouse; // in the twin
    };
    const auto none = [](KeysTest&) {};
    const std::vector<Case> cases = {
        {"E ends the turn", none, Qt::Key_E, [](KeysTest& t) { t.click(t.twin->ButtonEndTurn); }},
        {"S opens the book", none, Qt::Key_S, [](KeysTest& t) { t.click(t.twin->ButtonSpells); }},
        {"O opens the options", none, Qt::Key_O, [](KeysTest& t) { t.click(t.twin->ButtonOptions); }},
        {"S closes the book as a press on the board",
         [](KeysTest& t) {
             // The book is opened in both games first, so S must close it; the twin closes it with
             // a press on cell (9, 9).
             t.click(t.game->ButtonSpells);
             t.click(t.twin->ButtonSpells);
         },
         Qt::Key_S, [](KeysTest& t) { t.pressOn(*t.twin, 9, 9); }},
        {"Esc closes the book as a press on the board",
         [](KeysTest& t) {
             t.click(t.game->ButtonSpells);
             t.click(t.twin->ButtonSpells);
         },
         Qt::Key_Escape, [](KeysTest& t) { t.pressOn(*t.twin, 9, 9); }},
        {"Esc closes the untouched options panel as Accept does",
         [](KeysTest& t) {
             // No field of the panel is changed, so Esc is compared with Accept.
             t.click(t.game->ButtonOptions);
             t.click(t.twin->ButtonOptions);
         },
         Qt::Key_Escape, [](KeysTest& t) { QTest::mouseClick(t.twin->OptAccept, Qt::LeftButton); }},
        {"Esc cancels placing as a left click outside the zone", [](KeysTest& t) { t.chooseInBoth(0); },
         Qt::Key_Escape, [](KeysTest& t) { t.pressOn(*t.twin, 9, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, rebuilding the twin and refilling the resources, so a
        // case does not start from the end of the one before.
        SetUp();
        c.before(*this);
        const std::string before = State(*game);
        Key(*game, c.key);
        c.mouse(*this);
        // Without this check a key that did nothing would still match a mouse action that also did
        // nothing.
        EXPECT_NE(State(*game), before) << "the key did nothing";
        EXPECT_EQ(State(*game), State(*twin));
        // Compared apart from State, which holds only the world's BookOpen value and not whether
        // the book widget shows.
        EXPECT_EQ(game->BookView.Book->isVisible(), twin->BookView.Book->isVisible());
    }
    // Checked once after all cases: no error may have been shown by any of them.
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(KeysTest, APanelThatHoldsTheWindowLetsOnlyItsKeysThrough)
{
    // Both games get a creature at (4, 3) first. The cases then run one after another on the same
    // game, with no new setup, so each relies on Esc releasing the previous hold.
    buyInBoth(0, 4, 3);
    struct Case {
        const char* name;
        std::function<void(TGame&)> hold;
        std::vector<Qt::Key> idle;
    };
    // The idle keys must change nothing. The book's list leaves out S, since S closes the book,
    // and the waiting creature's list leaves out Right and Return, which move and place it.
    const std::vector<Case> cases = {
        {"options panel",
         [](TGame& g) { PlayTest::click(g.ButtonOptions); },
         {Qt::Key_E, Qt::Key_S, Qt::Key_O, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Return, Qt::Key_Space}},
        {"book",
         [](TGame& g) { PlayTest::click(g.ButtonSpells); },
         {Qt::Key_E, Qt::Key_O, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Return, Qt::Key_Space}},
        {"creature waiting",
         [](TGame& g) {
             // The same clicks as chooseInBoth, on the game only.
             PlayTest::click(g.ButtonSpells);
             if (g.World->Book.Table != CreaturesTable)
                 PlayTest::click(g.BookBC);
             PlayTest::doubleClick(g.BookLN[0]);
         },
         {Qt::Key_E, Qt::Key_S, Qt::Key_O, Qt::Key_Tab, Qt::Key_Space}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(*game);
        const std::string held = State(*game);
        for (Qt::Key key : c.idle)
            Key(*game, key);
        EXPECT_EQ(State(*game), held);
        EXPECT_FALSE(game->KeyCellShown());
        // Esc must let go of every kind of hold: the panel hides, the book closes and placing
        // ends.
        Key(*game, Qt::Key_Escape);
        EXPECT_NE(State(*game), held) << "Esc let go of nothing";
        EXPECT_FALSE(game->OptionsPanel->isVisible());
        EXPECT_EQ(world().BookOpen, 0);
        EXPECT_EQ(world().CastZoneValid, 0);
    }
}

TEST_F(KeysTest, TheKeysComeBackToTheGameFromAFieldOfTheClosedOptionsPanel)
{
    click(game->ButtonOptions);
    game->OptName1->clear();
    // Cleared and focused as a mouse click on it would, so the keys that follow go to the field
    // and not to the game.
    game->OptName1->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(game->focusWidget(), game->OptName1);
    Keys(*game, {Qt::Key_E, Qt::Key_Tab});
    // E arrived as the letter e in the field, and the current player is still 0, so the turn did
    // not end.
    EXPECT_EQ(game->OptName1->text(), "e");
    EXPECT_EQ(world().CurrentPlayer, 0);

    Key(*game, Qt::Key_Escape);
    EXPECT_FALSE(game->OptionsPanel->isVisible());
    // Once Esc has closed the panel, E reaches the game again and ends the turn.
    Key(*game, Qt::Key_E);
    EXPECT_EQ(world().CurrentPlayer, 1);
}

TEST_F(KeysTest, ACreatureWaitingIsPlacedWithTheArrowsAndEnter)
{
    // The selection is the placed wolf at (2, 2); the second one goes down and right of it.
    buyInBoth(0, 2, 2);
    chooseInBoth(0);
    // Down and Right move the frame from the placed wolf at (2, 2) to (3, 3), and Return places
    // the second wolf there, as the twin's press on (3, 3) does.
    Keys(*game, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return});
    pressOn(*twin, 3, 3);
    EXPECT_EQ(world().Players[0].MonsterCount, 2);
    EXPECT_EQ(State(*game), State(*twin));
}

TEST_F(KeysTest, KeysOnlyHurryTheComputer)
{
    for (TGame* g : {game.get(), twin.get()}) {
        g->Pace = 1 << 30; // its actions come only when hurried
        // Seat 0 goes to the computer in both games, so the first player's turn is the computer's.
        g->SetSeat(0, {true, Level::Easy});
    }
    ASSERT_TRUE(game->ComputerPlaying());
    const std::size_t planned = game->ComputerPlan.size();
    // At least two planned actions, so the loop can check more than one hurried step.
    ASSERT_GE(planned, 2u);
    for (Qt::Key key :
         {Qt::Key_E, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space, Qt::Key_S, Qt::Key_O, Qt::Key_Escape}) {
        // The loop stops as soon as the computer has finished, since the keys after that would
        // reach the game.
        if (!game->ComputerPlaying())
            break;
        SCOPED_TRACE(key);
        Key(*game, key);
        // The twin is hurried once directly, so each key must equal exactly one hurry and do
        // nothing else.
        twin->HurryComputer();
        EXPECT_EQ(State(*game), State(*twin));
        EXPECT_FALSE(game->KeyCellShown());
    }
    EXPECT_LT(game->ComputerPlan.size(), planned) << "the keys did not play the computer's turn";
}

TEST_F(KeysTest, TabCyclesOverThePlayersMonstersThatCanStillAct)
{
    buyInBoth(0, 2, 2);
    buyInBoth(1, 3, 2);
    buyInBoth(0, 4, 2);
    // The archer (second in the list) has used its steps and its strike.
    MonType* monsters = world().Players[0].Monsters;
    // One step left for the wolves, none for the archer; together with its lost strike, the archer
    // has nothing left.
    for (int i = 0; i < 3; ++i)
        monsters[i].MovesLeft = i == 1 ? 0 : 1;
    SetAbility(monsters[1], Ability::Attack, false);

    // From the wolf at (4, 2), the last in the list.
    const QPoint expected[] = {{2, 2}, {4, 2}, {2, 2}};
    for (QPoint cell : expected) {
        Key(*game, Qt::Key_Tab);
        EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), cell);
        EXPECT_EQ(world().Selection.Kind, int(SelectMonster));
        EXPECT_TRUE(game->KeyCellShown());
        EXPECT_EQ(game->KeyCell, cell);
    }
    // A wolf that only has its strike left is still chosen; with nothing left, Tab does nothing.
    monsters[0].MovesLeft = 0;
    Key(*game, Qt::Key_Tab);
    EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), QPoint(4, 2));
    Key(*game, Qt::Key_Tab);
    EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), QPoint(2, 2));
    // With both wolves out of steps and strikes, no monster can act, and Tab must leave everything
    // as it was.
    for (int i : {0, 2}) {
        monsters[i].MovesLeft = 0;
        SetAbility(monsters[i], Ability::Attack, false);
    }
    const std::string still = State(*game);
    Key(*game, Qt::Key_Tab);
    EXPECT_EQ(State(*game), still);
}

TEST_F(KeysTest, ATurnPlayedWithTheKeysIsTheTurnOfTheSameClicks)
{
    buyInBoth(0, 3, 3);
    for (TGame* g : {game.get(), twin.get()})
        click(g->ButtonEndTurn);
    // On the second player's turn, its own wolf is bought at (13, 13).
    buyInBoth(0, 13, 13);
    for (TGame* g : {game.get(), twin.get()}) {
        click(g->ButtonEndTurn);
        // The second player's wolf stands two cells below the first one's.
        g->World->Players[1].Monsters[0].X = 3;
        g->World->Players[1].Monsters[0].Y = 5;
    }
    const int enemyLife = world().Players[1].Monsters[0].Life;

    // Tab selects the only wolf at (3, 3). Down frames (3, 4) and Space moves there, as the twin's
    // right press on (3, 4) does. Down and Space then strike the enemy at (3, 5), and E ends the
    // turn.
    Keys(*game, {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_E});
    pressOn(*twin, 3, 3);
    pressOn(*twin, 3, 4, Qt::RightButton);
    pressOn(*twin, 3, 5, Qt::RightButton);
    click(twin->ButtonEndTurn);

    EXPECT_EQ(world().Players[0].Monsters[0].Y, 4) << "the wolf did not move";
    EXPECT_LT(world().Players[1].Monsters[0].Life, enemyLife) << "the wolf did not strike";
    EXPECT_EQ(world().CurrentPlayer, 1);
    EXPECT_EQ(State(*game), State(*twin));
    // The log is compared too, so the key turn must record the same entries as the clicked one.
    EXPECT_EQ(game->TurnLog, twin->TurnLog);
}

TEST_F(KeysTest, TheFrameFollowsTheArrowsFromTheSelectionAndAMousePressHidesIt)
{
    // A mouse selection alone shows no frame; the frame appears only with the first arrow.
    press(4, 6);
    EXPECT_FALSE(game->KeyCellShown());
    std::vector<QPoint> moved;
    // The hook records each cell the frame moves to, in order.
    game->CursorMoved = [&](int x, int y) { moved.push_back({x, y}); };

    // From the selection at (4, 6): Right gives (5, 6), then Up gives (5, 5).
    Keys(*game, {Qt::Key_Right, Qt::Key_Up});
    EXPECT_TRUE(game->KeyCellShown());
    EXPECT_EQ(game->KeyCell, QPoint(5, 5));
    EXPECT_EQ(moved, (std::vector<QPoint>{{5, 6}, {5, 5}}));
    // Thirty presses are more than the board is wide, so the frame stops at column 0.
    for (int i = 0; i < 30; ++i)
        Key(*game, Qt::Key_Left);
    EXPECT_EQ(game->KeyCell, QPoint(0, 5)) << "the frame stays on the board";

    // Drawn around the cell in white, outside the selection marker's cell.
    const QRect cell = game->Geometry.CellRect(0, 5).translated(game->Layer_Click->pos());
    const QRect frame = game->KeyCellFrame->geometry();
    EXPECT_TRUE(frame.contains(cell) && frame != cell);
    const QImage shot = game->grab().toImage();
    // Three pixels inside the frame's left edge, at its vertical middle, must be within a distance
    // of 30 of white.
    EXPECT_LT(ColourDistance(LayoutPixel(shot, frame.left() + 3, frame.center().y()), qRgb(255, 255, 255)),
              30);

    // The cell box describes the framed cell, as it does the cell under the pointer.
    EXPECT_EQ(game->DescribedCell, QPoint(0, 5));
    EXPECT_TRUE(game->CellBox->isVisible());

    // Return selects the framed cell, as a press on it would.
    Key(*game, Qt::Key_Return);
    EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), QPoint(0, 5));
    press(7, 7);
    EXPECT_FALSE(game->KeyCellShown());
    EXPECT_FALSE(game->KeyCellFrame->isVisible());
}

// The control the mouse finds at a control's middle is the control, and it has a tooltip.
void ExpectTip(TGame& g, QWidget* control, const char* name)
{
    SCOPED_TRACE(name);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible());
    // The control's middle in the game window's coordinates, where childAt looks for the topmost
    // widget.
    const QPoint middle = control->mapTo(&g, control->rect().center());
    QWidget* found = g.childAt(middle);
    EXPECT_EQ(found, control) << "covered by " << (found ? found->objectName().toStdString() : "nothing");
    EXPECT_FALSE(control->toolTip().isEmpty());
}

TEST_F(KeysTest, EveryIconAndButtonHasATooltipTheMouseReaches)
{
    // The wolf is selected, so the info panel's icons and labels show and can be checked.
    buy(0, 2, 2); // the wolf, described in the info panel
    TGame& g = *game;
    std::vector<QWidget*> window{g.Live0,       g.Live1,         g.Name0,        g.Name1,
                                 g.ButtonInfoP, g.ButtonInfoM,   g.ButtonInfoC,  g.ButtonInfoL,
                                 g.ButtonInfoR, g.ButtonEndTurn, g.ButtonSpells, g.ButtonOptions,
                                 g.ButtonExit,  g.I[1]};
    for (int i = 0; i < ResourceCount; ++i) {
        window.push_back(g.Res0[i]);
        window.push_back(g.Res1[i]);
    }
    for (int i = 2; i <= 5; ++i) {
        window.push_back(g.I[i]);
        window.push_back(g.InfoL[i]);
    }
    window.push_back(g.InfoL[6]);
    window.push_back(g.Pic[1]);
    for (QWidget* control : window)
        ExpectTip(g, control, control->objectName().toUtf8().constData());
    // The tooltips name their keys. Only the opening of the bracket is matched for S and O.
    EXPECT_TRUE(g.ButtonEndTurn->toolTip().contains("(E)"));
    EXPECT_TRUE(g.ButtonSpells->toolTip().contains("(S"));
    EXPECT_TRUE(g.ButtonOptions->toolTip().contains("(O"));

    click(g.ButtonSpells);
    if (world().Book.Table != CreaturesTable)
        click(g.BookBC);
    click(g.BookLN[0]);
    std::vector<QWidget*> book{g.BookRI[1]};
    for (int i = 0; i < ResourceCount; ++i) {
        book.push_back(g.BookRIR[i]);
        book.push_back(g.BookRR[i]);
    }
    for (int i = 2; i <= 5; ++i) {
        book.push_back(g.BookRI[i]);
        book.push_back(g.BookR[i]);
    }
    for (QWidget* control : book)
        ExpectTip(g, control, control->objectName().toUtf8().constData());

    // Esc closes the book before the options panel is opened.
    Key(g, Qt::Key_Escape);
    click(g.ButtonOptions);
    for (QWidget* control : {static_cast<QWidget*>(g.ButtonNewGame), static_cast<QWidget*>(g.ButtonSave),
                             static_cast<QWidget*>(g.ButtonLoad)})
        ExpectTip(g, control, control->objectName().toUtf8().constData());
}

TEST_F(KeysTest, TheStatusSymbolsInTheBackgroundShowTheirValuesTooltips)
{
    for (LabelControl* value : {game->Res0[0], game->Res1[5], game->Live0}) {
        SCOPED_TRACE(value->objectName().toStdString());
        // The symbol is 12 pixels left of its value label, at mid-height, where only the
        // background is hit.
        const QPoint symbol(value->x() - 12, value->y() + value->height() / 2);
        ASSERT_EQ(game->childAt(symbol), game->BackGround);
        QHelpEvent help(QEvent::ToolTip, symbol, game->mapToGlobal(symbol));
        // The tooltip request goes to the background, which must show the value label's tooltip
        // for a symbol beside that label.
        QApplication::sendEvent(game->BackGround, &help);
        EXPECT_EQ(QToolTip::text(), value->toolTip());
    }
    EXPECT_TRUE(game->Res0[0]->toolTip().startsWith("Sun"));
    EXPECT_TRUE(game->Res1[5]->toolTip().startsWith("Dark"));
    // Hidden so the shown tooltip does not carry into later tests.
    QToolTip::hideText();
}

TEST_F(KeysTest, AnAbilityIconsTooltipFollowsTheMonsterShown)
{
    buy(0, 2, 2);
    buy(1, 3, 2);
    MonType* monsters = world().Players[0].Monsters;
    // The wolf gains flight. The archer loses its strike and becomes a poisoner, so its icons
    // differ from the wolf's in both number and kind.
    SetAbility(monsters[0], Ability::Fly);
    SetAbility(monsters[1], Ability::Attack, false);
    SetAbility(monsters[1], Ability::Poisoner);

    // Looks up an ability's text in AbilityIcons by name, giving an empty string when no icon has
    // that name.
    const auto tipOf = [](std::string_view name) {
        for (const AbilityIcon& icon : AbilityIcons)
            if (icon.Name == name)
                return QString::fromUtf8(icon.What.data(), qsizetype(icon.What.size()));
        return QString();
    };
    press(2, 2); // the wolf: it can strike, and it flies
    EXPECT_EQ(game->Pic[1]->toolTip(), tipOf("Attack"));
    EXPECT_EQ(game->Pic[2]->toolTip(), tipOf("Fly"));
    EXPECT_TRUE(game->Pic[2]->isVisible());
    press(3, 2); // the archer: a poisoner that has struck
    EXPECT_EQ(game->Pic[1]->toolTip(), tipOf("Poisoner"));
    // The archer has a single icon, so the second one is hidden rather than left showing the
    // wolf's.
    EXPECT_FALSE(game->Pic[2]->isVisible());
    // Every icon has text, so tipOf returns an empty string only for a name not in the list.
    for (const AbilityIcon& icon : AbilityIcons)
        EXPECT_FALSE(icon.What.empty()) << icon.Name;
}

} // namespace
