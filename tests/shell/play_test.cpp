// Playing through the window: presses on the board, the spell book, the command and info
// buttons and the options panel, checked in the world, the captions and the pixels.
#include "play_fixture.h"
#include "rules/rules.h"
#include "toolkit/game_colour.h"
#include "toolkit/game_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A creature of catalogue row k for the player, put on the board by the rules, then the
// whole window repainted.
void Put(TGame& game, int player, int x, int y, int k)
{
    WorldType& world = *game.World;
    const int current = world.CurrentPlayer;
    world.CurrentPlayer = player;
    Summon(world, x, y, k);
    world.CurrentPlayer = current;
    game.RedrawAll();
}

// Another style with the pictures of the fixture's style "T" (and no layout of its own).
void WriteStyleLikeT(const GameFolder& folder, const std::string& style)
{
    folder.writePicture("Styles/" + style + "/background.bmp", {16, 12}, BackgroundColour);
    for (const FolderPicture& picture : GamePictures())
        if (picture.relative.rfind("Styles/T/", 0) == 0)
            folder.writeKeyedPicture("Styles/" + style + picture.relative.substr(8), {8, 8}, picture.colour);
}

QRgb Rgb(const QColor& colour)
{
    return colour.rgb() | 0xFF000000u;
}

TEST_F(PlayTest, TheFirstBoard)
{
    const WorldType& w = world();
    EXPECT_EQ(w.Selection.X, 2);
    EXPECT_EQ(w.Selection.Y, 2);
    EXPECT_EQ(w.Selection.Kind, 0);
    EXPECT_EQ(w.Book.Table, 1);
    EXPECT_EQ(w.BookOpen, 0);
    EXPECT_EQ(w.CastZoneValid, 0);
    EXPECT_EQ(w.MoveZoneValid, 0);
    EXPECT_EQ(w.Catalogue.Monsters[1].Name, "Archer");
    EXPECT_EQ(game->TurnNumber, 1);
    for (QWidget* hidden : {static_cast<QWidget*>(game->Book), static_cast<QWidget*>(game->BookBL),
                            static_cast<QWidget*>(game->BookLN[0]), static_cast<QWidget*>(game->BookRN)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // The marker over (2, 2), the panel describing that place (player 0's land).
    const BoardGeometry& g = game->Geometry;
    EXPECT_EQ(game->Layer_Select->pos(), QPoint(g.StartX + 2 * g.PitchX(), g.StartY + 2 * g.PitchY()));
    EXPECT_FALSE(game->Layer_Select->isHidden());
    EXPECT_EQ(game->InfoL[1]->caption(), "Red");
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(game->InfoL[i]->caption(), "") << i;
    EXPECT_FALSE(game->I[1]->isHidden());
    EXPECT_TRUE(game->I[2]->isHidden());
    EXPECT_TRUE(game->ButtonInfoP->isEnabled());
    EXPECT_FALSE(game->ButtonInfoM->isEnabled());
    EXPECT_FALSE(game->ButtonInfoC->isEnabled());

    // Terrain, the void showing the background, player 1's castle under its void row and
    // under its land row.
    EXPECT_EQ(shown(10, 10), Rgb(PictureColour("pic/place/C.bmp")));
    EXPECT_EQ(shown(4, 1), Rgb(PictureColour("pic/place/A.bmp")));
    EXPECT_EQ(shown(13, 13), Rgb(PictureColour("pic/place/B.bmp")));
    EXPECT_EQ(shown(8, 7), Rgb(BackgroundColour));
    EXPECT_EQ(shown(16, 15), Rgb(PictureColour("pic/castle/blue.bmp")));
    EXPECT_EQ(shown(16, 14), Rgb(PictureColour("pic/place/B.bmp")));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(PlayTest, APressInAGapSelectsTheCellLeftOfAndAboveIt)
{
    const BoardGeometry& g = game->Geometry;
    pressAt({3 * g.PitchX() - 1, 5 * g.PitchY() - 1});
    EXPECT_EQ(world().Selection.X, 2);
    EXPECT_EQ(world().Selection.Y, 4);
    pressAt({3 * g.PitchX(), 5 * g.PitchY()});
    EXPECT_EQ(world().Selection.X, 3);
    EXPECT_EQ(world().Selection.Y, 5);
    EXPECT_EQ(game->Layer_Select->pos(), QPoint(g.StartX + 3 * g.PitchX(), g.StartY + 5 * g.PitchY()));
    EXPECT_EQ(game->InfoL[1]->caption(), "Green");

    // The void selects nothing; the middle button does nothing.
    press(8, 7);
    press(6, 6, Qt::MiddleButton);
    EXPECT_EQ(world().Selection.X, 3);
}

TEST_F(PlayTest, SelectingAMonsterShowsItsZonesAndDescribesIt)
{
    Put(*game, 0, 5, 5, 0);
    Put(*game, 1, 6, 5, 1);
    press(5, 5);
    const WorldType& w = world();
    EXPECT_EQ(w.Selection.Kind, 1);
    EXPECT_EQ(game->InfoL[1]->caption(), "Wolf");
    EXPECT_EQ(game->InfoL[2]->caption(), "10/10");
    EXPECT_EQ(game->InfoL[3]->caption(), "2/2");
    EXPECT_EQ(game->InfoL[6]->caption(), QStringLiteral("Иван"));
    EXPECT_TRUE(game->ButtonInfoM->isEnabled());
    // The free cell below shows the movement marker, the archer the attack marker.
    EXPECT_EQ(shown(5, 6), Rgb(PictureColour("pic/ZoneA/S.bmp")));
    EXPECT_EQ(shown(6, 5), Rgb(PictureColour("pic/ZoneK/S.bmp")));
    EXPECT_EQ(shown(4, 5), Rgb(PictureColour("pic/ZoneA/S.bmp")));

    // The archer of the player not on turn: the other markers, and it cannot act.
    press(6, 5);
    EXPECT_EQ(shown(6, 6), Rgb(PictureColour("pic/ZoneA/G.bmp")));
    EXPECT_EQ(shown(5, 5), Rgb(PictureColour("pic/ZoneK/S.bmp")));
    press(6, 6, Qt::RightButton);
    press(5, 5, Qt::RightButton);
    EXPECT_EQ(w.Players[1].Monsters[0].Y, 5);
    EXPECT_EQ(w.Players[0].Monsters[0].Life, 10);
}

TEST_F(PlayTest, TheBookOpensHoldsTheWindowAndAPressOnTheBoardOnlyClosesIt)
{
    Put(*game, 0, 5, 5, 0);
    Put(*game, 1, 6, 5, 1);
    press(5, 5);
    click(game->ButtonSpells);
    EXPECT_EQ(world().BookOpen, 1);
    EXPECT_FALSE(game->Book->isHidden());
    EXPECT_FALSE(game->BookLN[0]->isHidden());
    EXPECT_EQ(game->BookLN[0]->caption(), "Wolf");
    EXPECT_EQ(game->BookLN[2]->caption(), "Ghost");
    EXPECT_EQ(game->BookLN[4]->caption(), "");
    EXPECT_EQ(game->BookLP->caption(), "1 / 1");
    EXPECT_TRUE(game->ButtonSpells->isEnabled());
    EXPECT_TRUE(game->ButtonSpells->isHeldDown());
    for (QWidget* held : {static_cast<QWidget*>(game->ButtonEndTurn),
                          static_cast<QWidget*>(game->ButtonInfoP), static_cast<QWidget*>(game->ButtonExit)})
        EXPECT_FALSE(held->isEnabled()) << held->objectName().toStdString();
    EXPECT_TRUE(game->Layer_Select->isHidden());
    EXPECT_TRUE(game->Layer_ZoneK->isHidden());

    press(6, 5, Qt::RightButton); // the archer is in reach, but the press only closes the book
    EXPECT_EQ(world().BookOpen, 0);
    EXPECT_TRUE(game->Book->isHidden());
    EXPECT_EQ(world().Players[1].Monsters[0].Life, 6);
    EXPECT_TRUE(game->ButtonEndTurn->isEnabled());
    EXPECT_FALSE(game->ButtonSpells->isHeldDown());
    EXPECT_FALSE(game->Layer_Select->isHidden());
}

TEST_F(PlayTest, BuyingPlacesPaysAndSelectsTheNewCreature)
{
    folder.write("Styles/T/Size.txt", "LocationColorPossible=255\nLocationColorImpossible=8421504\n");
    start();
    setResources(0, {1, 1, 0, 0, 0, 0});
    click(game->ButtonSpells);
    EXPECT_EQ(game->BookLN[0]->fontColour(), GameColour(255));     // Wolf: 1 of resource 0
    EXPECT_EQ(game->BookLN[1]->fontColour(), GameColour(8421504)); // Archer: 2 of resource 1
    EXPECT_EQ(game->BookLN[3]->fontColour(), GameColour(8421504));

    doubleClick(game->BookLN[1]); // not affordable: nothing
    EXPECT_EQ(world().BookOpen, 1);
    EXPECT_EQ(world().Book.Line, 1);
    EXPECT_EQ(game->BookR[2]->caption(), "6/6");

    doubleClick(game->BookLN[0]);
    EXPECT_EQ(world().BookOpen, 0);
    EXPECT_EQ(world().CastZoneValid, 1);
    EXPECT_EQ(game->ChosenCreature, 0);
    EXPECT_TRUE(game->Book->isHidden());
    EXPECT_FALSE(game->ButtonSpells->isEnabled());
    EXPECT_FALSE(game->ButtonEndTurn->isEnabled());
    EXPECT_EQ(shown(3, 3), Rgb(PictureColour("pic/ZoneC/S.bmp")));
    EXPECT_NE(shown(10, 3), Rgb(PictureColour("pic/ZoneC/S.bmp")));

    press(8, 7); // the void: still placing
    EXPECT_EQ(world().CastZoneValid, 1);
    press(3, 3);
    const WorldType& w = world();
    ASSERT_EQ(w.Players[0].MonsterCount, 1);
    EXPECT_EQ(w.Players[0].Monsters[0].Name, "Wolf");
    EXPECT_EQ(w.Players[0].Resources[0], 0);
    EXPECT_EQ(w.Players[0].Resources[1], 1);
    EXPECT_EQ(game->Res0[0]->caption(), "0");
    EXPECT_EQ(w.CastZoneValid, 0);
    EXPECT_EQ(w.Selection.Kind, 1);
    EXPECT_EQ(game->InfoL[1]->caption(), "Wolf");
    EXPECT_TRUE(game->ButtonEndTurn->isEnabled());
    EXPECT_FALSE(game->Layer_ZoneA->isHidden());
    EXPECT_EQ(shown(3, 4), Rgb(PictureColour("pic/ZoneA/S.bmp")));
    EXPECT_NE(shown(4, 3), Rgb(PictureColour("pic/ZoneC/S.bmp")));
    press(9, 9);
    EXPECT_EQ(shown(3, 3), Rgb(WolfColour));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

// A double click whose first click went astray (pressed, released elsewhere) comes without the
// click that highlights its line: it must not buy what the player cannot pay for.
TEST_F(PlayTest, ADoubleClickWithoutItsClickBuysOnlyWhatThePlayerCanPay)
{
    setResources(0, {1, 0, 0, 0, 0, 0});
    click(game->ButtonSpells);
    click(game->BookLN[0]); // Wolf, affordable, highlighted
    QTest::mousePress(game->BookLN[1], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseDClick(game->BookLN[1], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(game->BookLN[1], Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(world().CastZoneValid, 0);
    EXPECT_EQ(world().BookOpen, 1);
    EXPECT_EQ(world().Book.Line, 0);
}

TEST_F(PlayTest, APressOutsideThePlacingZoneCancelsWithoutPaying)
{
    setResources(0, {1, 0, 0, 0, 0, 0});
    chooseCreature(0);
    ASSERT_EQ(world().CastZoneValid, 1);
    press(10, 10);
    EXPECT_EQ(world().CastZoneValid, 0);
    EXPECT_EQ(world().Players[0].MonsterCount, 0);
    EXPECT_EQ(world().Players[0].Resources[0], 1);
    EXPECT_EQ(world().Selection.X, 2);
    EXPECT_TRUE(game->ButtonSpells->isEnabled());
    EXPECT_NE(shown(3, 3), Rgb(PictureColour("pic/ZoneC/S.bmp")));
}

TEST_F(PlayTest, ACreatureTheCatalogueLacksSaysSoAndLeavesTheBookOpen)
{
    setResources(0, {0, 0, 2, 0, 0, 0});
    click(game->ButtonSpells);
    click(game->BookLN[2]);
    EXPECT_EQ(game->BookRN->caption(), "Ghost");
    doubleClick(game->BookLN[2]); // Ghost costs 3 of resource 2
    EXPECT_EQ(messages.messages, QStringList{});
    setResources(0, {0, 0, 3, 0, 0, 0});
    click(game->ButtonSpells); // prices the book again
    doubleClick(game->BookLN[2]);
    EXPECT_TRUE(messages.messages.last().startsWith("No such creature in this game"));
    EXPECT_TRUE(messages.messages.last().contains("\"Ghost\""));
    EXPECT_EQ(world().BookOpen, 1);
    EXPECT_FALSE(game->Book->isHidden());
    EXPECT_TRUE(game->ButtonEndTurn->isEnabled());
    EXPECT_FALSE(game->ButtonSpells->isHeldDown());
    press(10, 10);
    EXPECT_TRUE(game->Book->isHidden());
    EXPECT_EQ(world().BookOpen, 0);
}

TEST_F(PlayTest, ThePagesRunThroughTheSpellsAndThenTheCreatures)
{
    click(game->ButtonSpells);
    EXPECT_FALSE(game->BookBL->isHidden()); // back to the spells
    EXPECT_TRUE(game->BookBR->isHidden());
    EXPECT_FALSE(game->BookBS->isHidden());
    click(game->BookBL);
    EXPECT_EQ(world().Book.Table, 0);
    EXPECT_EQ(game->BookLN[1]->caption(), "Ice");
    EXPECT_TRUE(game->BookBL->isHidden());
    EXPECT_FALSE(game->BookBC->isHidden());
    EXPECT_TRUE(game->BookRI[1]->isHidden());
    setResources(0, {5, 5, 5, 5, 5, 5});
    // The folder's spells table has no effect columns: the page says the spell cannot be cast,
    // and a double click changes nothing.
    doubleClick(game->BookLN[0]);
    EXPECT_EQ(world().BookOpen, 1);
    EXPECT_EQ(world().CastZoneValid, 0);
    EXPECT_EQ(world().Players[0].Resources[0], 5);
    EXPECT_EQ(game->BookRInfo->caption(), QStringLiteral("Burns\n\nThis spell cannot be cast in this game."));
    EXPECT_EQ(messages.messages, QStringList{});
    click(game->BookLN[1]);
    EXPECT_EQ(game->BookRN->caption(), "Ice");
    EXPECT_EQ(game->BookRR[2]->caption(), "9");

    press(4, 4); // close, and open again where it was left
    click(game->ButtonSpells);
    EXPECT_EQ(world().Book.Table, 0);
    EXPECT_EQ(game->BookRN->caption(), "Ice");
    click(game->BookBR);
    EXPECT_EQ(world().Book.Table, 1);
    EXPECT_EQ(world().Book.Line, 0);
    EXPECT_EQ(game->BookRN->caption(), "Wolf");
}

TEST_F(PlayTest, StrikingTakesThePermissionUnlessNonStopAttackIsTicked)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "non stop attack" : "one strike");
        start();
        game->NonStopAttack->setChecked(keep);
        Put(*game, 0, 5, 5, 0);
        Put(*game, 1, 6, 5, 0);
        press(5, 5);
        press(6, 5, Qt::RightButton);
        EXPECT_EQ(world().Players[1].Monsters[0].Life, 7);
        EXPECT_EQ(world().Selection.X, 5);
        EXPECT_EQ(shown(6, 5) == Rgb(PictureColour("pic/ZoneK/S.bmp")), keep);
        press(6, 5, Qt::RightButton);
        press(6, 5, Qt::RightButton);
        press(6, 5, Qt::RightButton);
        EXPECT_EQ(world().Players[1].MonsterCount, keep ? 0 : 1);
        EXPECT_EQ(world().CorpseCount, keep ? 1 : 0);
        press(9, 9);
        EXPECT_EQ(shown(6, 5), keep ? Rgb(PictureColour("pic/corpse/1.bmp")) : Rgb(WolfColour));
    }
}

TEST_F(PlayTest, MovingChargesStepsUnlessNonStopIsTicked)
{
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "non stop" : "charged");
        start();
        game->NonStop->setChecked(free);
        Put(*game, 0, 5, 5, 0);
        press(5, 5);
        press(5, 7, Qt::RightButton);
        const MonType& wolf = world().Players[0].Monsters[0];
        EXPECT_EQ(wolf.Y, 7);
        EXPECT_EQ(wolf.MovesLeft, free ? 2 : 0);
        EXPECT_EQ(world().Selection.Y, 7);
        EXPECT_EQ(game->Layer_Select->y(), game->Geometry.StartY + 7 * game->Geometry.PitchY());
        // With steps left the way back is in the zone; without, the zone is empty.
        EXPECT_EQ(shown(5, 5), Rgb(PictureColour(free ? "pic/ZoneA/S.bmp" : "pic/place/C.bmp")));
        press(9, 9);
        EXPECT_EQ(shown(5, 5), Rgb(PictureColour("pic/place/C.bmp")));
        EXPECT_EQ(shown(5, 7), Rgb(WolfColour));
    }
}

TEST_F(PlayTest, ACastleOnLandIsStruckTwiceAndOnTheVoidOnce)
{
    Put(*game, 0, 15, 14, 0);
    Put(*game, 0, 15, 15, 0);
    press(15, 14);
    press(16, 14, Qt::RightButton);
    EXPECT_EQ(world().Players[1].Life, 30 - 2 * 3);
    EXPECT_EQ(game->Live1->caption(), "24");
    press(15, 15);
    press(16, 15, Qt::RightButton);
    EXPECT_EQ(world().Players[1].Life, 24 - 3);
}

TEST_F(PlayTest, EndOfTurnLogsTheTurnAndHandsOver)
{
    const auto ivan = GameText(Ivan1251);
    click(game->ButtonEndTurn);
    EXPECT_EQ(world().CurrentPlayer, 1);
    EXPECT_FALSE(game->ButtonEndTurn->isHeldDown());
    click(game->ButtonEndTurn);
    click(game->ButtonEndTurn);
    EXPECT_EQ(game->TurnNumber, 2);
    ASSERT_EQ(game->ListPanel->count(), 3);
    EXPECT_EQ(game->ListPanel->itemText(0), QStringLiteral("End of turn 1 of ") + ivan + ".");
    EXPECT_EQ(game->ListPanel->itemText(1), QStringLiteral("End of turn 1 of Olga."));
    EXPECT_EQ(game->ListPanel->itemText(2), QStringLiteral("End of turn 2 of ") + ivan + ".");
    EXPECT_EQ(game->TurnLog[1], (TurnEntry{1, "Olga", {}}));
    EXPECT_TRUE(game->ListPanel->isHidden());
}

TEST_F(PlayTest, EndOfTurnTurnsTheSelectedMonstersZoneOver)
{
    Put(*game, 1, 10, 10, 0);
    press(10, 10);
    EXPECT_EQ(world().MoveZone[10][11] % 10, 3);
    click(game->ButtonEndTurn);
    EXPECT_EQ(world().MoveZone[10][11] % 10, 1);
    EXPECT_EQ(shown(11, 10), Rgb(PictureColour("pic/ZoneA/S.bmp")));
    press(11, 10, Qt::RightButton);
    EXPECT_EQ(world().Players[1].Monsters[0].X, 11);
}

TEST_F(PlayTest, OptionsRenameThePlayersAndChangeTheStyle)
{
    folder.write("Styles/T2/Size.txt", "");
    // Accepting a style draws everything in it.
    WriteStyleLikeT(folder, "T2");
    // Two points of the panel's place, between its fields and its buttons, over the board:
    // both show the panel, and the board no more.
    const QPoint overVoid(470, 287), overGround(500, 300);
    const QImage before = game->grab().toImage();
    click(game->ButtonOptions);
    EXPECT_FALSE(game->OptionsPanel->isHidden());
    EXPECT_TRUE(game->ButtonOptions->isHeldDown());
    EXPECT_FALSE(game->ButtonEndTurn->isEnabled());
    click(game->ButtonOptions); // only accepting closes the panel
    EXPECT_FALSE(game->OptionsPanel->isHidden());
    // The panel hides the board below it.
    const QImage open = game->grab().toImage();
    EXPECT_EQ(LayoutPixel(open, overVoid), LayoutPixel(open, overGround));
    EXPECT_TRUE(LayoutPixel(before, overVoid) != LayoutPixel(open, overVoid) ||
                LayoutPixel(before, overGround) != LayoutPixel(open, overGround));

    game->OptName1->setText(QStringLiteral("Анна Ω"));
    game->OptStyle->setText("Nope");
    click(game->OptAccept);
    EXPECT_TRUE(game->OptionsPanel->isHidden());
    EXPECT_TRUE(game->ButtonEndTurn->isEnabled());
    EXPECT_FALSE(game->ButtonOptions->isHeldDown());
    EXPECT_EQ(world().Players[0].Name, "\xC0\xED\xED\xE0 ?"); // Windows-1251 has no omega
    EXPECT_EQ(world().Players[1].Name, "Olga");
    // The status bar shows the name as the game keeps it, as the panel and the log do.
    EXPECT_EQ(game->Name0->caption(), QStringLiteral("Анна ?"));
    EXPECT_EQ(game->Name1->caption(), QStringLiteral("Olga"));
    Put(*game, 0, 2, 12, 0);
    press(2, 12);
    EXPECT_EQ(game->InfoL[6]->caption(), QStringLiteral("Анна ?"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].contains("Nope")) << messages.messages[0].toStdString();
    EXPECT_EQ(game->StyleDirectory, folder.base() + "Styles\\T\\");

    click(game->ButtonEndTurn);
    EXPECT_EQ(game->TurnLog[0], (TurnEntry{1, "\xC0\xED\xED\xE0 ?", {}}));

    click(game->ButtonOptions);
    game->OptName1->clear();
    game->OptStyle->setText("T2");
    click(game->OptAccept);
    EXPECT_EQ(game->StyleDirectory, folder.base() + "Styles\\T2\\");
    EXPECT_EQ(world().Players[0].Name, "\xC0\xED\xED\xE0 ?");
    EXPECT_EQ(messages.messages.size(), 1) << messages.messages.join('\n').toStdString();
}

TEST_F(PlayTest, TheCorpseButtonsWalkThroughTheCorpsesOfTheCell)
{
    for (const char* name : {"Wolf", "Archer", "Ogre"})
        AddCorpse(world(), 5, 5, name);
    press(5, 5);
    EXPECT_TRUE(game->ButtonInfoC->isEnabled());
    click(game->ButtonInfoC);
    EXPECT_EQ(world().Selection.Kind, 2);
    EXPECT_EQ(game->InfoL[1]->caption(), "Wolf");
    EXPECT_FALSE(game->ButtonInfoL->isEnabled());
    EXPECT_TRUE(game->ButtonInfoR->isEnabled());
    // The buttons are enabled by hand before the last press, to show that their handlers
    // stop at the ends by themselves.
    const char* const forward[] = {"Archer", "Ogre", "Ogre"};
    for (const char* expected : forward) {
        game->ButtonInfoR->setEnabled(true);
        click(game->ButtonInfoR);
        EXPECT_EQ(game->InfoL[1]->caption(), expected);
    }
    EXPECT_EQ(world().Selection.CorpseCursor, 2);
    EXPECT_FALSE(game->ButtonInfoR->isEnabled());
    EXPECT_TRUE(game->ButtonInfoL->isEnabled());
    const int backward[] = {1, 0, 0};
    for (int expected : backward) {
        game->ButtonInfoL->setEnabled(true);
        click(game->ButtonInfoL);
        EXPECT_EQ(world().Selection.CorpseCursor, expected);
    }
    click(game->ButtonInfoP);
    EXPECT_EQ(world().Selection.Kind, 0);
    EXPECT_EQ(game->InfoL[1]->caption(), "Green");
}

TEST_F(PlayTest, AMissingCreaturePictureIsNamedAndTheGameGoesOn)
{
    setResources(0, {0, 0, 0, 4, 0, 0});
    buy(3, 3, 3); // the Ogre, whose picture the folder lacks
    ASSERT_EQ(world().Players[0].MonsterCount, 1);
    ASSERT_FALSE(messages.messages.isEmpty());
    EXPECT_TRUE(messages.messages.last().contains(QString::fromStdString(folder.base() + "pic/mon/Ogre.bmp")))
        << messages.messages.last().toStdString();
    EXPECT_EQ(world().Players[0].Resources[3], 0);

    folder.writeKeyedPicture("pic/mon/Ogre.bmp", {8, 8}, QColor(90, 90, 30));
    click(game->ButtonEndTurn);
    press(9, 9);
    EXPECT_EQ(shown(3, 3), Rgb(QColor(90, 90, 30)));
}

TEST_F(PlayTest, TheHiddenStyleButtonSwitchesToTheSecondStyleAndRepaints)
{
    folder.write("Styles/S2/Size.txt", "LocationLive0X=300\n");
    folder.writePicture("Styles/S2/background.bmp", {16, 12}, QColor(200, 180, 20));
    EXPECT_EQ(shown(8, 7), Rgb(BackgroundColour));
    game->Button1->click();
    EXPECT_EQ(game->StyleDirectory, folder.base() + "Styles\\S2\\");
    EXPECT_EQ(game->Live0->x(), 600);
    EXPECT_EQ(shown(8, 7), Rgb(QColor(200, 180, 20)));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(PlayTest, TheExitButtonClosesTheWindow)
{
    click(game->ButtonExit);
    EXPECT_FALSE(game->isVisible());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(WindowColours, EditBoxesAndTheTurnLogUseTheButtonHighlightColour)
{
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    palette.setColor(QPalette::Light, QColor(250, 240, 200));
    QApplication::setPalette(palette);
    {
        FixedSeed seed;
        MessageRecorder messages;
        GameFolder folder;
        TGame game(folder.base());
        for (QWidget* box : {static_cast<QWidget*>(game.OptName1), static_cast<QWidget*>(game.OptName2),
                             static_cast<QWidget*>(game.OptStyle), static_cast<QWidget*>(game.ListPanel)})
            EXPECT_EQ(box->palette().color(QPalette::Base), QColor(250, 240, 200))
                << box->objectName().toStdString();
        EXPECT_EQ(game.Name0->fontColour(), QColor(1, 2, 3));
    }
    QApplication::setPalette(original);
}

} // namespace

namespace
{

// After every action of a monster the panel shows its values as they are now, and the corpse
// button follows the cell it stands on.
TEST_F(PlayTest, ThePanelFollowsTheMonsterThroughEveryAction)
{
    AddCorpse(world(), 5, 5, "Ogre");
    Put(*game, 0, 5, 5, 0);
    Put(*game, 1, 5, 8, 1);
    press(5, 5);
    ASSERT_EQ(game->InfoL[3]->caption(), "2/2");
    ASSERT_TRUE(game->ButtonInfoC->isEnabled());

    struct Step {
        const char* name;
        QPoint cell; // the right press
        const char* moves;
        bool corpses;
    };
    const Step steps[] = {
        {"a move of one step off the corpse", {5, 6}, "1/2", false},
        {"a move back onto the corpse", {5, 5}, "0/2", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        press(step.cell.x(), step.cell.y(), Qt::RightButton);
        ASSERT_EQ(QPoint(world().Players[0].Monsters[0].X, world().Players[0].Monsters[0].Y), step.cell);
        EXPECT_EQ(game->InfoL[1]->caption(), "Wolf");
        EXPECT_EQ(game->InfoL[3]->caption(), step.moves);
        EXPECT_EQ(game->ButtonInfoC->isEnabled(), step.corpses);
    }
}

} // namespace

namespace
{

// While the options panel is open or a creature waits to be placed, the window holds its
// buttons: a press on the board that redraws the info panel leaves its buttons held.
TEST_F(PlayTest, ThePanelLeavesItsButtonsHeldWhileTheWindowHoldsThem)
{
    struct Case {
        const char* name;
        bool options; // else placing
    };
    for (const Case c : {Case{"options open, a left press on a monster", true},
                         Case{"placing, a strike with the right button", false}}) {
        SCOPED_TRACE(c.name);
        start();
        AddCorpse(world(), 2, 12, "Ogre");
        Put(*game, 0, 2, 12, 0);
        Put(*game, 1, 3, 12, 1);
        press(2, 12);
        if (c.options) {
            click(game->ButtonOptions);
            press(2, 12); // below the panel
            EXPECT_EQ(world().Selection.X, 2);
        } else {
            setResources(0, {1, 0, 0, 0, 0, 0});
            chooseCreature(0);
            ASSERT_EQ(world().CastZoneValid, 1);
            press(3, 12, Qt::RightButton);
            EXPECT_EQ(world().Players[1].Monsters[0].Life, 6 - 3);
        }
        for (SpeedButton* button : {game->ButtonInfoP, game->ButtonInfoM, game->ButtonInfoC, game->ButtonInfoL,
                                    game->ButtonInfoR, game->ButtonEndTurn})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
}

} // namespace

namespace
{

// Choosing a creature records its row before the placing zone is drawn: when the zone's picture
// cannot be read, the placing that follows still charges that row's price.
TEST_F(PlayTest, ACreatureChosenWhenTheZoneCannotBeDrawnIsPaidAtItsOwnPrice)
{
    setResources(0, {2, 2, 0, 0, 0, 0});
    buy(0, 3, 3); // a wolf, drawn as usual
    ASSERT_EQ(world().Players[0].Resources[0], 1);
    folder.remove("pic/ZoneC/S.bmp");
    messages.messages.clear();

    chooseCreature(1); // the archer
    ASSERT_FALSE(messages.messages.isEmpty());
    EXPECT_TRUE(messages.messages.last().contains("ZoneC")) << messages.messages.last().toStdString();
    EXPECT_EQ(world().CastZoneValid, 1);
    EXPECT_EQ(game->ChosenRow, 1);
    EXPECT_EQ(game->ChosenCreature, 1);

    press(4, 3);
    ASSERT_EQ(world().Players[0].MonsterCount, 2);
    EXPECT_EQ(world().Players[0].Monsters[1].Name, "Archer");
    EXPECT_EQ(world().Players[0].Resources[0], 1);
    EXPECT_EQ(world().Players[0].Resources[1], 0);
}

// When the info panel cannot show a picture after a placing, or after a strike while placing,
// the placing zone is drawn as it is now all the same, and the error is named.
TEST_F(PlayTest, ThePlacingZoneIsDrawnEvenWhenThePanelCannotShowItsPicture)
{
    const QRgb zone = Rgb(PictureColour("pic/ZoneC/S.bmp"));
    const auto zoneShown = [&](int x, int y) {
        return LayoutPixel(game->Layer_ZoneC->grab().toImage(), cellMiddle(x, y)) == zone;
    };

    setResources(0, {1, 0, 0, 0, 0, 0});
    chooseCreature(0);
    ASSERT_TRUE(zoneShown(5, 2));
    folder.remove("Styles/T/icon/live.bmp"); // the panel's picture of a monster's life
    messages.messages.clear();
    press(3, 3);
    ASSERT_EQ(world().Players[0].MonsterCount, 1);
    EXPECT_EQ(world().CastZoneValid, 0);
    EXPECT_FALSE(zoneShown(5, 2));
    ASSERT_FALSE(messages.messages.isEmpty());
    EXPECT_TRUE(messages.messages.last().contains("live.bmp")) << messages.messages.last().toStdString();
}

TEST_F(PlayTest, ACellFreedByAStrikeWhilePlacingJoinsTheDrawnPlacingZone)
{
    game->NonStopAttack->setChecked(true);
    Put(*game, 0, 5, 4, 0);
    Put(*game, 1, 5, 3, 1); // an archer on the first player's land
    press(5, 4);
    setResources(0, {1, 0, 0, 0, 0, 0});
    chooseCreature(0);
    const QRgb zone = Rgb(PictureColour("pic/ZoneC/S.bmp"));
    const auto zoneShown = [&] {
        return LayoutPixel(game->Layer_ZoneC->grab().toImage(), cellMiddle(5, 3)) == zone;
    };
    ASSERT_FALSE(zoneShown());
    folder.remove("Styles/T/icon/live.bmp");
    messages.messages.clear();
    press(5, 3, Qt::RightButton);
    press(5, 3, Qt::RightButton);
    ASSERT_EQ(world().Players[1].MonsterCount, 0);
    EXPECT_EQ(world().CastZoneValid, 1);
    EXPECT_TRUE(zoneShown());
    EXPECT_FALSE(messages.messages.isEmpty());
}

} // namespace

namespace
{

// Of the three view buttons of the info panel, the one held down is the view the panel shows,
// however the view was reached: a press on the board, a view button, the end of a turn.
TEST_F(PlayTest, TheHeldViewButtonIsTheViewThePanelShows)
{
    AddCorpse(world(), 5, 5, "Ogre");
    Put(*game, 0, 5, 5, 0);
    struct Step {
        const char* name;
        std::function<void()> act;
        int kind; // the view shown: 0 place, 1 monster, 2 corpse
    };
    const std::vector<Step> steps = {
        {"a monster selected", [&] { press(5, 5); }, 1},
        {"its corpses shown", [&] { click(game->ButtonInfoC); }, 2},
        {"an empty cell selected", [&] { press(9, 9); }, 0},
        {"the monster again", [&] { press(5, 5); }, 1},
        {"its place shown", [&] { click(game->ButtonInfoP); }, 0},
        {"the monster shown", [&] { click(game->ButtonInfoM); }, 1},
        {"the corpses shown", [&] { click(game->ButtonInfoC); }, 2},
        {"the turn ended", [&] { click(game->ButtonEndTurn); }, -1},
        {"moving off the corpse", [&] { click(game->ButtonEndTurn); press(5, 5); press(5, 6, Qt::RightButton); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const int kind = world().Selection.Kind;
        if (step.kind >= 0) {
            EXPECT_EQ(kind, step.kind);
        }
        EXPECT_EQ(game->ButtonInfoP->isHeldDown(), kind == SelectPlace);
        EXPECT_EQ(game->ButtonInfoM->isHeldDown(), kind == SelectMonster);
        EXPECT_EQ(game->ButtonInfoC->isHeldDown(), kind == SelectCorpse);
    }
}

} // namespace

namespace
{

// A style accepted with another board and window size lays the board out anew: the layers
// stand and are drawn where the new geometry says, and a press selects the cell drawn there.
TEST_F(PlayTest, AStyleOfAnotherGeometryLaysTheBoardOutAnew)
{
    const std::string layout = "MultiplierSet=1\r\nMultiplierNormal=1\r\nWindowX=1100\r\nStartX=100\r\n"
                               "SizeX=30\r\nHoleX=2\r\nStartY=60\r\nSizeY=32\r\nHoleY=4\r\n";
    struct Case {
        const char* name;
        std::function<void()> accept;
    };
    const std::vector<Case> cases = {
        {"the options panel", [&] {
             click(game->ButtonOptions);
             game->OptStyle->setText("T2");
             click(game->OptAccept);
         }},
        {"the hidden style button", [&] { game->Button1->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("Styles/T2/Size.txt", layout);
        folder.write("Styles/S2/Size.txt", layout);
        WriteStyleLikeT(folder, "T2");
        WriteStyleLikeT(folder, "S2");
        messages.messages.clear();
        start();
        Put(*game, 0, 6, 9, 0);
        c.accept();
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
        const BoardGeometry& g = game->Geometry;
        ASSERT_EQ(QPoint(g.StartX, g.StartY), QPoint(100, 60));
        EXPECT_EQ(game->width(), 1100);
        EXPECT_EQ(game->BackGround->geometry(), QRect(0, 0, 1100, 768));
        for (ImageControl* layer : {game->Layer_Back, game->Layer_Map, game->Layer_Mon, game->Layer_Click})
            EXPECT_EQ(layer->geometry(), QRect(QPoint(100, 60), g.LayerSize())) << layer->objectName().toStdString();

        // The wolf is drawn at its cell's new place, and a press there selects it.
        EXPECT_EQ(shown(6, 9), Rgb(WolfColour));
        EXPECT_EQ(shown(7, 9), Rgb(PictureColour("pic/place/C.bmp")));
        press(6, 9);
        EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), QPoint(6, 9));
        EXPECT_EQ(world().Selection.Kind, SelectMonster);
        EXPECT_EQ(game->Layer_Select->geometry(), QRect(100 + 6 * 32, 60 + 9 * 36, 30, 32));
        press(17, 15 - 1);
        EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), QPoint(17, 14));
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    }
}

} // namespace
