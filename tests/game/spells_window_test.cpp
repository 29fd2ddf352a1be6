// Casting the default game's spells through the window, as a player does: a double click on a
// spell's line in the book, its targets marked on the board, a left press on one of them; what
// the cast changes shows at once on the board, in the status and in the info panel; a cell closed
// by a wall of air looks closed and says so; the lasting spells on a monster show in the panel;
// the cell box foresees the cast; the computer's spell is shown in the book first.
#include "game/default_game.h"
#include "game/spell_text.h"
#include "rules/rules.h"
#include "shell/game_window.h"
#include "support/layout_pixels.h"
#include "toolkit/device_pixels.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"
#include "view/spell_marks.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

void Click(QWidget* control)
{
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
}

// A double click as the mouse makes it: press, release, press (the double click), release.
void DoubleClick(QWidget* control)
{
    Click(control);
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseDClick(control, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
}

// True when the layer draws anything on the cell: a pixel other than the flat erase pattern.
bool Shows(const ImageControl& layer, const BoardGeometry& geometry, QPoint cell)
{
    if (!layer.hasPicture())
        return false;
    const QImage part =
        layer.picture().copy(DeviceRect(geometry.CellRect(cell.x(), cell.y()), layer.surfaceRatio()));
    const QRgb blank = part.pixel(0, part.height() - 1);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != blank)
                return true;
    return false;
}

class SpellsAtWindow : public ::testing::Test
{
  protected:
    // The default game with the board cleared and every purse full: Aldric's knight, and two
    // cells to its right Morwen's goblin, on open ground away from the castles.
    void SetUp() override
    {
        game.Pace = 0;
        game.show();
        WorldType& w = world();
        for (PlayerType& p : w.Players) {
            p.MonsterCount = 0;
            for (int& r : p.Resources)
                r = 20;
        }
        w.CorpseCount = 0;
        knight = OpenRow(w);
        ASSERT_TRUE(BoardGeometry::OnBoard(knight));
        goblin = knight + QPoint(2, 0);
        Put(0, "Knight", knight);
        Put(1, "Goblin", goblin);
        game.RedrawAll();
    }

    WorldType& world() { return *game.World; }

    // A cell of open ground with three more to its right, well away from the castles.
    static QPoint OpenRow(const WorldType& w)
    {
        for (int y = 5; y < BoardHeight - 5; ++y)
            for (int x = 5; x < BoardWidth - 6; ++x)
                if (w.Map[y][x] == 1 && w.Map[y][x + 1] == 1 && w.Map[y][x + 2] == 1 && w.Map[y][x + 3] == 1)
                    return {x, y};
        return {-1, -1};
    }

    // An empty cell of the player's own land, not under a castle.
    QPoint OwnLand(int player)
    {
        const WorldType& w = world();
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (w.Map[y][x] == player + 2 && CastleAt(w, x, y) == 0 && !MonsterAt(w, x, y))
                    return {x, y};
        return {-1, -1};
    }

    // A monster of the catalogue put on the board for player, fresh as a purchase.
    MonType& Put(int player, const std::string& name, QPoint cell)
    {
        WorldType& w = world();
        const int k = FindCatalogueIndex(w.Catalogue, name);
        EXPECT_NE(k, NotInCatalogue) << name;
        PlayerType& owner = w.Players[player];
        MonType& m = owner.Monsters[owner.MonsterCount++];
        m = w.Catalogue.Monsters[k < 0 ? 0 : k];
        m.Life = m.MaxLife;
        m.MovesLeft = m.Speed;
        m.X = m.PlacedX = cell.x();
        m.Y = m.PlacedY = cell.y();
        SetAbility(m, Ability::Attack);
        return m;
    }

    int SpellRow(const std::string& name)
    {
        for (int i = 0; i < MaxBookEntries; ++i)
            if (world().Book.Spells.Name[i] == name)
                return i;
        ADD_FAILURE() << "no spell " << name;
        return 0;
    }

    // Opens the book, turns to the spell's page and double-clicks its line.
    void ChooseSpell(const std::string& name)
    {
        const int row = SpellRow(name);
        Click(game.ButtonSpells);
        if (world().Book.Table != SpellsTable)
            Click(game.BookBS);
        while (world().Book.Page < row / BookLinesPerPage)
            Click(game.BookBR);
        DoubleClick(game.BookLN[row % BookLinesPerPage]);
    }

    void Press(QPoint cell, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = game.Geometry.CellRect(cell.x(), cell.y()).center();
        QTest::mousePress(game.Layer_Click, button, {}, at);
        QTest::mouseRelease(game.Layer_Click, button, {}, at);
    }

    // The pointer moved onto a cell of the board, with no button held.
    void Hover(QPoint cell)
    {
        const QPointF local(game.Geometry.CellRect(cell.x(), cell.y()).center());
        const QPointF inWindow = local + QPointF(game.Layer_Click->pos());
        QMouseEvent move(QEvent::MouseMove, local, inWindow, game.mapToGlobal(inWindow), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(game.Layer_Click, &move);
    }

    // The cell as the window shows it.
    QImage Shot(QPoint cell)
    {
        const QRect rect = game.Geometry.CellRect(cell.x(), cell.y());
        return LayoutCopy(game.grab().toImage(),
                          QRect(game.Layer_Click->mapTo(&game, rect.topLeft()), rect.size()));
    }

    bool Marked(QPoint cell) { return Shows(*game.Layer_ZoneC, game.Geometry, cell); }

    std::vector<int> Purse(int player)
    {
        return std::vector<int>(world().Players[player].Resources,
                                world().Players[player].Resources + ResourceCount);
    }
    std::vector<int> Captions(int player)
    {
        std::vector<int> shown;
        for (LabelControl* label : player == 0 ? game.Res0 : game.Res1)
            shown.push_back(label->caption().toInt());
        return shown;
    }
    std::vector<int> Price(const std::string& name)
    {
        std::vector<int> price;
        for (int r = 0; r < ResourceCount; ++r)
            price.push_back(world().Book.Spells.Cost[r][SpellRow(name)]);
        return price;
    }

    bool Held()
    {
        bool held = true;
        for (SpeedButton* b : {game.ButtonEndTurn, game.ButtonSpells, game.ButtonOptions, game.ButtonInfoP})
            held = held && !b->isEnabled();
        return held;
    }
    bool Free()
    {
        bool free = true;
        for (SpeedButton* b : {game.ButtonEndTurn, game.ButtonSpells, game.ButtonOptions, game.ButtonExit})
            free = free && b->isEnabled();
        return free;
    }

    MessageRecorder messages;
    TGame game{GameDir};
    QPoint knight;
    QPoint goblin;
};

TEST_F(SpellsAtWindow, ASpellChosenInTheBookIsCastByAPressOnAMarkedCellAndPaidThen)
{
    WorldType& w = world();
    const std::vector<int> before = Purse(0);
    const std::vector<int> price = Price("Sunburst");

    ChooseSpell("Sunburst");
    EXPECT_EQ(w.BookOpen, 0);
    EXPECT_TRUE(game.Book->isHidden());
    EXPECT_FALSE(game.ButtonSpells->isHeldDown());
    EXPECT_TRUE(Held());
    EXPECT_TRUE(Marked(goblin));
    EXPECT_FALSE(Marked(knight)); // its own monster is no target of a spell against the enemy
    EXPECT_EQ(Purse(0), before);  // nothing is paid before the cast

    Press(goblin);
    const MonType& struck = w.Players[1].Monsters[0];
    EXPECT_EQ(struck.Life, struck.MaxLife - 3);
    EXPECT_EQ(w.SpellCast, 1);
    std::vector<int> after = before;
    for (int r = 0; r < ResourceCount; ++r)
        after[std::size_t(r)] -= price[std::size_t(r)];
    EXPECT_EQ(Purse(0), after);
    EXPECT_EQ(Captions(0), after);
    EXPECT_EQ(w.CastZoneValid, 0);
    EXPECT_FALSE(Marked(goblin));
    EXPECT_TRUE(Free());
    // The struck monster is selected and shown in the panel with its life now.
    EXPECT_EQ(game.InfoL[1]->caption(), QStringLiteral("Goblin"));
    EXPECT_EQ(game.InfoL[2]->caption(), QStringLiteral("%1/%2").arg(struck.Life).arg(struck.MaxLife));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SpellsAtWindow, ALeftPressOffTheTargetsOrEscCancelsTheSpellUnpaid)
{
    const std::vector<int> before = Purse(0);
    const std::vector<std::pair<const char*, std::function<void()>>> cancels = {
        {"a left press on open ground", [&] { Press(knight + QPoint(1, 0)); }},
        {"Esc", [&] { EXPECT_TRUE(game.KeyPressed(Qt::Key_Escape)); }},
    };
    for (const auto& [name, cancel] : cancels) {
        SCOPED_TRACE(name);
        ChooseSpell("Sunburst");
        ASSERT_TRUE(Marked(goblin));
        cancel();
        EXPECT_EQ(world().CastZoneValid, 0);
        EXPECT_FALSE(Marked(goblin));
        EXPECT_TRUE(Free());
        EXPECT_EQ(Purse(0), before);
        EXPECT_EQ(world().SpellCast, 0);
        EXPECT_EQ(world().Players[1].Monsters[0].Life, world().Players[1].Monsters[0].MaxLife);
    }
}

TEST_F(SpellsAtWindow, ARefusedSpellLeavesTheBookOpenWithTheReasonOnItsPage)
{
    struct Case {
        const char* name;
        std::string spell;
        std::function<void(WorldType&)> make;
        SpellRefusal refusal;
    };
    const std::vector<Case> cases = {
        {"a spell cast this turn already", "Frost Bolt", [](WorldType& w) { w.SpellCast = 1; },
         SpellRefusal::CastThisTurn},
        {"an empty purse", "Frost Bolt",
         [](WorldType& w) {
             for (int& r : w.Players[0].Resources)
                 r = 0;
         },
         SpellRefusal::CannotPay},
        {"no corpse to raise", "Raise Dead", [](WorldType&) {}, SpellRefusal::NoTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(world());
        game.RedrawAll();
        const std::vector<int> before = Purse(0);
        ChooseSpell(c.spell);
        EXPECT_EQ(world().BookOpen, 1);
        EXPECT_FALSE(game.Book->isHidden());
        EXPECT_EQ(world().CastZoneValid, 0);
        EXPECT_EQ(Purse(0), before);
        const QString page = game.BookRInfo->caption();
        EXPECT_TRUE(page.endsWith(
            QString::fromStdString(DescribeSpell(world().Book.Spells.Spell[SpellRow(c.spell)]))))
            << page.toStdString();
        EXPECT_TRUE(game.BookRWhy->isVisible());
        EXPECT_EQ(game.BookRWhy->caption(), QString::fromStdString(RefusalText(c.refusal)));
        EXPECT_TRUE(messages.messages.isEmpty());
        // The next page shown drops the reason; the board's press closes the book as always.
        Click(game.BookLN[SpellRow(c.spell) % BookLinesPerPage]);
        EXPECT_FALSE(game.BookRWhy->isVisible());
        Press(knight);
        EXPECT_EQ(world().BookOpen, 0);
        EXPECT_TRUE(Free());
        world().SpellCast = 0;
        for (int& r : world().Players[0].Resources)
            r = 20;
    }
}

TEST_F(SpellsAtWindow, WhatASpellDoesShowsAtOnceOnTheBoardAndInTheStatus)
{
    // Each spell cast on its cell, and the layer or caption that must show it at once.
    WorldType& w = world();
    struct Case {
        const char* spell;
        std::function<QPoint()> target;
        std::function<void()> check;
    };
    const QPoint corpse = knight + QPoint(1, 0);
    const std::vector<Case> cases = {
        {"Sunburst",
         [&] {
             w.Players[1].Monsters[0].Life = 1;
             return goblin;
         },
         [&] {
             EXPECT_EQ(w.Players[1].MonsterCount, 1); // the militia is left
             EXPECT_FALSE(Shows(*game.Layer_Mon, game.Geometry, goblin));
             EXPECT_TRUE(Shows(*game.Layer_Corpse, game.Geometry, goblin));
         }},
        {"Raise Dead",
         [&] {
             CorpseType& dead = w.Corpses[w.CorpseCount++];
             dead.Name = "Goblin";
             dead.X = corpse.x();
             dead.Y = corpse.y();
             return corpse;
         },
         [&] {
             EXPECT_EQ(w.CorpseCount, 0);
             EXPECT_EQ(w.Players[0].MonsterCount, 2);
             EXPECT_FALSE(Shows(*game.Layer_Corpse, game.Geometry, corpse));
             EXPECT_TRUE(Shows(*game.Layer_Mon, game.Geometry, corpse));
         }},
        {"Earthquake",
         [&] {
             for (int y = 0; y < BoardHeight; ++y)
                 for (int x = 0; x < BoardWidth; ++x)
                     if (CastleAt(w, x, y) == 2)
                         return QPoint(x, y);
             return QPoint(-1, -1);
         },
         [&] {
             EXPECT_EQ(w.Players[1].Life,
                       w.Players[1].MaxLife - w.Book.Spells.Spell[SpellRow("Earthquake")].Amount);
             EXPECT_EQ(game.Live1->caption(), QString::number(w.Players[1].Life));
         }},
        {"Storm Call", [&] { return goblin; },
         [&] {
             EXPECT_EQ(w.Players[1].Monsters[0].Life, w.Players[1].Monsters[0].MaxLife - 2);
             EXPECT_EQ(w.Players[1].Monsters[1].Life, w.Players[1].Monsters[1].MaxLife - 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        SetUp();
        w.SpellCast = 0;
        w.Players[1].Life = w.Players[1].MaxLife;
        Put(1, "Militia", goblin + QPoint(1, 0)); // a second enemy, for a spell on them all
        game.RedrawAll();
        const QPoint target = c.target();
        game.RedrawAll();
        ChooseSpell(c.spell);
        ASSERT_EQ(w.CastZoneValid, 1);
        ASSERT_EQ(w.CastZone[target.y()][target.x()], 1);
        Press(target);
        EXPECT_EQ(w.SpellCast, 1);
        c.check();
        EXPECT_EQ(Captions(0), Purse(0));
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

TEST_F(SpellsAtWindow, AClosedCellLooksClosedSaysForHowLongAndOpensAgain)
{
    WorldType& w = world();
    const QPoint land = OwnLand(0);
    ASSERT_TRUE(BoardGeometry::OnBoard(land));
    const int terrain = w.Map[land.y()][land.x()];
    const QImage open = Shot(land);
    // A plain void cell of the map, to tell the closed one from.
    QPoint voidCell(-1, -1);
    for (int y = 0; y < BoardHeight && voidCell.x() < 0; ++y)
        for (int x = 0; x < BoardWidth && voidCell.x() < 0; ++x)
            if (w.Map[y][x] == VoidTerrain && CastleAt(w, x, y) == 0)
                voidCell = {x, y};
    ASSERT_TRUE(BoardGeometry::OnBoard(voidCell));

    ChooseSpell("Wind Wall");
    Press(land);
    ASSERT_EQ(w.Map[land.y()][land.x()], VoidTerrain);
    // The cell cast on is selected: the panel names the spell that closes it, with its wall.
    EXPECT_EQ(game.InfoL[1]->caption(), QStringLiteral("Wind Wall"));
    EXPECT_TRUE(game.I[1]->isVisible());
    EXPECT_EQ(game.I[1]->picture(), MakeClosedCellStamp(game.I[1]->size(), game.I[1]->devicePixelRatioF())
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    Press(knight); // the selection's marker away from the cell
    game.HideCellBox();
    EXPECT_TRUE(Shows(*game.Layer_Map, game.Geometry, land));
    EXPECT_FALSE(Shows(*game.Layer_Map, game.Geometry, voidCell));
    EXPECT_NE(Shot(land), open);
    const int turns = w.Book.Spells.Spell[SpellRow("Wind Wall")].Turns;
    Hover(land);
    EXPECT_TRUE(
        game.CellBox->text().startsWith(QStringLiteral("Closed by Wind Wall: %1 turns left").arg(turns)))
        << game.CellBox->text().toStdString();

    for (int left = turns - 1; left >= 1; --left) {
        Click(game.ButtonEndTurn);
        ASSERT_EQ(w.Map[land.y()][land.x()], VoidTerrain) << left;
        Hover(knight);
        Hover(land);
        EXPECT_TRUE(game.CellBox->text().startsWith(
            QStringLiteral("Closed by Wind Wall: %1").arg(QString::fromStdString(TurnsLeftText(left)))))
            << game.CellBox->text().toStdString();
    }
    Click(game.ButtonEndTurn);
    EXPECT_EQ(w.Map[land.y()][land.x()], terrain);
    game.HideCellBox();
    EXPECT_EQ(Shot(land), open);
    Hover(knight);
    Hover(land);
    EXPECT_TRUE(game.CellBox->text().startsWith(QStringLiteral("Land of ")))
        << game.CellBox->text().toStdString();
}

TEST_F(SpellsAtWindow, TheInfoPanelShowsEachLastingSpellWithItsTurnsLeft)
{
    WorldType& w = world();
    // The tooltips of the panel's icons in slot order; the monster's abilities come first, its
    // lasting spells after them.
    const auto icons = [this] {
        QStringList tips;
        for (int i = 1; i <= MaxAbilityIcons; ++i)
            if (game.Pic[i]->isVisible())
                tips << game.Pic[i]->toolTip();
        return tips;
    };
    Press(knight);
    const QStringList abilities = icons();
    ASSERT_FALSE(abilities.isEmpty());

    ChooseSpell("Stone Skin");
    Press(knight);
    ASSERT_EQ(w.Players[0].Monsters[0].LastingCount, 1);
    EXPECT_EQ(icons(), abilities + QStringList{"Stone Skin: Blows against it are halved; 2 turns left"});
    ImageControl* stoneSkin = game.Pic[abilities.size() + 1];
    EXPECT_TRUE(stoneSkin->hasPicture());

    // Morwen's turn: her spell on the knight shows beside Aldric's, which has a turn less.
    Click(game.ButtonEndTurn);
    ChooseSpell("Weakness");
    Press(knight);
    ASSERT_EQ(w.Players[0].Monsters[0].LastingCount, 2);
    const QStringList both{"Stone Skin: Blows against it are halved; 1 turn left",
                           "Weakness: Power -2; 2 turns left"};
    EXPECT_EQ(icons(), abilities + both);
    // The two icons tell their spells apart.
    EXPECT_NE(stoneSkin->picture(), game.Pic[abilities.size() + 2]->picture());

    Click(game.ButtonEndTurn); // Stone Skin ends
    Press(knight);
    const QStringList now = icons();
    ASSERT_FALSE(now.isEmpty());
    EXPECT_EQ(now.last(), QStringLiteral("Weakness: Power -2; 1 turn left"));
    EXPECT_FALSE(now.join(QLatin1Char('\n')).contains(QStringLiteral("Stone Skin")));
}

TEST_F(SpellsAtWindow, TheCellBoxForeseesTheCastThatThePressThenMakes)
{
    WorldType& w = world();
    const QString morwen = GameText(w.Players[1].Name);
    const QString aldric = GameText(w.Players[0].Name);
    ChooseSpell("Frost Bolt");
    Hover(goblin);
    const QString foreseen = game.CellBox->text();
    const MonType& target = w.Players[1].Monsters[0];
    const int speed = target.Speed;
    Press(goblin);
    EXPECT_TRUE(foreseen.contains(
        QStringLiteral("Cast:\nGoblin (%1): speed %2 \u2192 %3").arg(morwen).arg(speed).arg(target.Speed)))
        << foreseen.toStdString();
    EXPECT_LT(target.Speed, speed);

    // The next turn: Aldric's spell on his own knight, and ground it does not reach.
    Click(game.ButtonEndTurn);
    Click(game.ButtonEndTurn);
    ChooseSpell("Mirror Image");
    Hover(goblin);
    EXPECT_TRUE(
        game.CellBox->text().endsWith(QStringLiteral("Not a target: a left press here cancels the spell")))
        << game.CellBox->text().toStdString();
    Hover(knight);
    EXPECT_TRUE(game.CellBox->text().contains(
        QStringLiteral("Cast:\nKnight (%1): blows against it take nothing (2 turns left)").arg(aldric)))
        << game.CellBox->text().toStdString();
}

TEST_F(SpellsAtWindow, TheComputersSpellIsShownInTheBookBeforeItIsCast)
{
    WorldType& w = world();
    const int row = SpellRow("Storm Call");
    game.Pace = 1 << 30; // the computer's actions come only when hurried
    game.ComputerPlan = {Action::ChooseSpell(row), Action::Press(MouseButton::Left, goblin.x(), goblin.y())};
    game.HurryComputer();
    EXPECT_EQ(w.BookOpen, 1);
    EXPECT_FALSE(game.Book->isHidden());
    EXPECT_EQ(w.Book.Table, SpellsTable);
    EXPECT_EQ(game.BookRN->caption(), QStringLiteral("Storm Call"));
    EXPECT_EQ(w.CastZoneValid, 0);

    game.HurryComputer();
    EXPECT_TRUE(game.Book->isHidden());
    EXPECT_EQ(w.CastZoneValid, 1);
    EXPECT_TRUE(Marked(goblin));

    game.HurryComputer();
    EXPECT_EQ(w.SpellCast, 1);
    EXPECT_EQ(w.Players[1].Monsters[0].Life, w.Players[1].Monsters[0].MaxLife - 2);
    EXPECT_FALSE(game.ComputerPlaying());
    EXPECT_TRUE(Free());
}

} // namespace
