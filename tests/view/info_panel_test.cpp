// The info panel: the place, monster and corpse views, the ability icons and the info buttons.
#include "data/data_error.h"
#include "view_window.h"

#include <array>
#include <vector>

namespace
{

// The abilities in the order their icons fill the slots.
const std::array<const char*, 21> AbilityNames{
    "MonMagic", "Attack",     "Attacking",         "AttackOnBuild",
    "BeDead",   "DrinkBlood", "Extract",           "Fly",
    "InOut",    "ItIsWall",   "MagicalProtection", "PhysicalProtection",
    "Poison",   "Poisoner",   "Resurection",       "Shield",
    "Steal",    "Stone",      "SunAttack",         "TakeForse",
    "WallWalk"};
// Parallel to AbilityNames, one entry per icon slot order; order 0 is an empty Ability{} because
// MonMagic is given through MonMagicCount rather than an ability bit.
const std::array<Ability, 21> AbilityBits{
    Ability{},        Ability::Attack,     Ability::Attacking,         Ability::AttackOnBuild,
    Ability::BeDead,  Ability::DrinkBlood, Ability::Extract,           Ability::Fly,
    Ability::InOut,   Ability::ItIsWall,   Ability::MagicalProtection, Ability::PhysicalProtection,
    Ability::Poison,  Ability::Poisoner,   Ability::Resurection,       Ability::Shield,
    Ability::Steal,   Ability::Stone,      Ability::SunAttack,         Ability::TakeForse,
    Ability::WallWalk};

// Gives the monster the ability at `order` in the two tables: order 0 sets MonMagicCount to 1, any
// other order sets its bit, so order 7 sets Ability::Fly.
void GiveAbility(MonType& monster, int order)
{
    if (order == 0)
        monster.MonMagicCount = 1;
    else
        SetAbility(monster, AbilityBits[std::size_t(order)]);
}

// The colour of the picture a control was given.
QRgb Shown(const ImageControl* control)
{
    // Reads the top-left pixel; the board stamps keep the key colour only in their bottom-left
    // pixel and the icons are flat, so this is the body colour.
    return control->picture().pixel(0, 0);
}

// One flag per info button, in the order Enabled reads them; the defaulted == lets EXPECT_EQ
// compare all five at once.
struct Buttons {
    bool P, M, C, L, R;
    bool operator==(const Buttons&) const = default;
};

// Lets gtest print a failing Buttons as "P1 M0 C0 L0 R0".
void PrintTo(const Buttons& b, std::ostream* out)
{
    *out << "P" << b.P << " M" << b.M << " C" << b.C << " L" << b.L << " R" << b.R;
}

// Field order P, M, C, L, R must match Buttons, or comparisons would check the wrong button.
Buttons Enabled(const InfoPanel& panel)
{
    return {panel.ButtonInfoP->isEnabled(), panel.ButtonInfoM->isEnabled(), panel.ButtonInfoC->isEnabled(),
            panel.ButtonInfoL->isEnabled(), panel.ButtonInfoR->isEnabled()};
}

// One 4x4 icon per ability, coloured by its order, so a shown icon's colour tells which ability it
// is; order 7 (Fly) gets qRgb(103, 187, 21).
void WriteSkillIcons(const GameFolder& folder)
{
    for (std::size_t i = 0; i < AbilityNames.size(); ++i)
        folder.writePicture(std::string("Styles/T/skill/") + AbilityNames[i] + ".bmp", {4, 4},
                            QColor::fromRgb(SkillColour(int(i))));
}

// Each test builds its own window and folder; `panel` is declared after `w`, so the reference is
// bound to an already built InfoPanel.
struct InfoPanelTest : ::testing::Test {
    ViewWindow w;
    const InfoPanel& panel = w.info;

    InfoPanelTest() { WriteSkillIcons(w.folder); }

    WorldType& world() { return *w.world; }

    // An Orc of player 0 on (8, 8) with magic and one ability, a corpse under it; the panel
    // shows it, so that every control of the panel is filled.
    void fillPanel()
    {
        MonType& orc = w.place(0, 8, 8, "Orc");
        orc.MonMagicCount = 1;
        SetAbility(orc, Ability::Fly);
        AddCorpse(world(), 8, 8, "lone");
        SelectCell(world(), 8, 8);
        ShowInfo(panel, world());
        // A second visible icon proves both the magic and the Fly icons were placed.
        ASSERT_FALSE(panel.Pic[2]->isHidden());
        // The owner's name in L6 shows that the monster view filled the last label, so later views
        // can be checked for clearing it.
        ASSERT_EQ(panel.L[6]->caption(), QStringLiteral("Иван"));
    }

    // Only I1 and L1 show something.
    void expectOnlyTheName()
    {
        // After fillPanel's monster view, a view that shows only a name must hide every other
        // image, empty every other label and hide all ability icons.
        for (int i = 2; i <= 5; ++i)
            EXPECT_TRUE(panel.I[i]->isHidden()) << "I" << i;
        for (int i = 2; i <= 6; ++i)
            EXPECT_EQ(panel.L[i]->caption(), QString()) << "L" << i;
        for (int i = 1; i <= MaxAbilityIcons; ++i)
            EXPECT_TRUE(panel.Pic[i]->isHidden()) << "Pic" << i;
    }
};

// Codes 0, 1, 4 and 8 all fall to the PlaceC picture, while 2 and 3 pick PlaceA and PlaceB with
// their own names.
TEST_F(InfoPanelTest, PlaceViewShowsTheGroundByItsCode)
{
    fillPanel();
    struct Case {
        int code;
        QRgb picture;
        const char* name;
    };
    const std::vector<Case> cases{
        {0, colour::PlaceC, "Non"},  {1, colour::PlaceC, "Green"}, {2, colour::PlaceA, "Red"},
        {3, colour::PlaceB, "Blue"}, {4, colour::PlaceC, "Green"}, {8, colour::PlaceC, "Green"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The map is indexed [y][x], so this is cell (5, 3), the one selected next.
        world().Map[3][5] = c.code;
        SelectCell(world(), 5, 3);
        ShowInfo(panel, world());
        EXPECT_FALSE(panel.I[1]->isHidden());
        EXPECT_EQ(Shown(panel.I[1]), c.picture);
        EXPECT_EQ(panel.L[1]->caption(), QString::fromLatin1(c.name));
        expectOnlyTheName();
        // Only P is on: the cell has no monster for M and no corpse for C.
        EXPECT_EQ(Enabled(panel), (Buttons{true, false, false, false, false}));
    }
}

// A castle's cell (void on the map under it) names the castle, its owner and its life, whichever
// of its four cells is chosen.
TEST_F(InfoPanelTest, PlaceViewOfACastleCellNamesTheCastleItsOwnerAndLife)
{
    fillPanel();
    world().Players[0].Life = 7;
    world().Players[0].MaxLife = 20;
    world().Players[1].Life = 12;
    world().Players[1].MaxLife = 30;
    const struct {
        int x, y;
        QRgb picture;
        int player;
        const char* life;
    } cases[] = {{1, 1, colour::Castle0, 0, "7/20"},
                 {0, 0, colour::Castle0, 0, "7/20"},
                 {16, 15, colour::Castle1, 1, "12/30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Only void ground lets the castle be named; (1, 1) and (0, 0) both belong to player 0's
        // castle and (16, 15) to player 1's.
        world().Map[c.y][c.x] = VoidTerrain;
        SelectCell(world(), c.x, c.y);
        ShowInfo(panel, world());
        EXPECT_EQ(Shown(panel.I[1]), c.picture);
        EXPECT_EQ(panel.L[1]->caption(),
                  c.player == 0 ? QStringLiteral("Castle of Иван") : QStringLiteral("Castle of Olga"));
        EXPECT_FALSE(panel.I[2]->isHidden());
        // Life is shown as "Life/MaxLife", so 7 and 20 give "7/20".
        EXPECT_EQ(panel.L[2]->caption(), QString::fromLatin1(c.life));
        EXPECT_EQ(panel.L[3]->caption(), QString());
    }
}

TEST_F(InfoPanelTest, MonsterViewShowsItsValuesIconsAndOwner)
{
    MonType& orc = w.place(0, 4, 4, "Orc");
    orc.Life = 7;
    orc.MaxLife = 10;
    orc.MovesLeft = 3;
    orc.Speed = 4;
    orc.Power = 5;
    orc.Range = 1;
    orc.LineRange = 3;
    orc.MonMagicCount = 2;
    SetAbility(orc, Ability::WallWalk);
    SetAbility(orc, Ability::Attack);
    SetAbility(orc, Ability::Fly);
    SelectCell(world(), 4, 4);
    ShowInfo(panel, world());

    // I1..I5 with L1..L5: picture and name, life as 7/10, moves left over speed as 3/4, power, and
    // range with the line range in brackets as "1 (3)".
    const std::vector<std::pair<QRgb, QString>> values{
        {colour::Orc, "Orc"}, {colour::Live, "7/10"},   {colour::Speed, "3/4"},
        {colour::Attac, "5"}, {colour::Range, "1 (3)"},
    };
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(panel.I[i]->isHidden());
        EXPECT_EQ(Shown(panel.I[i]), values[std::size_t(i - 1)].first);
        EXPECT_EQ(panel.L[i]->caption(), values[std::size_t(i - 1)].second);
    }
    EXPECT_EQ(panel.L[6]->caption(), QStringLiteral("Иван"));
    // Packed in table order, whatever order they were given in.
    const std::vector<int> icons{0, 1, 7, 20}; // MonMagic, Attack, Fly, WallWalk
    // Slots after the fourth used one stay hidden.
    for (int slot = 1; slot <= MaxAbilityIcons; ++slot) {
        SCOPED_TRACE(slot);
        const bool used = slot <= int(icons.size());
        EXPECT_EQ(panel.Pic[slot]->isHidden(), !used);
        if (used) {
            EXPECT_EQ(Shown(panel.Pic[slot]), SkillColour(icons[std::size_t(slot - 1)]));
        }
    }
    // M is on for the monster; C stays off as no corpse lies on (4, 4).
    EXPECT_EQ(Enabled(panel), (Buttons{true, true, false, false, false}));
}

// The bracketed line range appears only when LineRange is above 1, whatever Range is: -1, 0 and 1
// give "2", 2 gives "2 (2)".
TEST_F(InfoPanelTest, RangeNamesTheLineOnlyBeyondOneCell)
{
    MonType& monster = w.place(1, 4, 4, "Orc");
    monster.Range = 2;
    SelectCell(world(), 4, 4);
    const std::vector<std::pair<int, QString>> cases{
        {-1, "2"}, {0, "2"}, {1, "2"}, {2, "2 (2)"}, {12, "2 (12)"}};
    for (const auto& [lineRange, text] : cases) {
        SCOPED_TRACE(lineRange);
        monster.LineRange = lineRange;
        ShowInfo(panel, world());
        EXPECT_EQ(panel.L[5]->caption(), text);
        EXPECT_EQ(panel.L[6]->caption(), QStringLiteral("Olga"));
        for (int i = 1; i <= MaxAbilityIcons; ++i)
            EXPECT_TRUE(panel.Pic[i]->isHidden()) << "a monster without abilities shows no icon, Pic" << i;
    }
}

TEST_F(InfoPanelTest, EachAbilityAloneTakesTheFirstSlot)
{
    for (int order = 0; order < int(AbilityNames.size()); ++order) {
        SCOPED_TRACE(AbilityNames[std::size_t(order)]);
        // Resetting the count makes place reinitialise Monsters[0] each round instead of adding
        // another Orc on (4, 4).
        world().Players[0].MonsterCount = 0;
        GiveAbility(w.place(0, 4, 4, "Orc"), order);
        SelectCell(world(), 4, 4);
        ShowInfo(panel, world());
        EXPECT_FALSE(panel.Pic[1]->isHidden());
        EXPECT_EQ(Shown(panel.Pic[1]), SkillColour(order));
        EXPECT_TRUE(panel.Pic[2]->isHidden());
    }
}

// Giving all 21 abilities fills every slot; slot n shows order n - 1, so slot 15 shows order 14,
// Resurection.
TEST_F(InfoPanelTest, MoreThanFifteenAbilitiesShowTheFirstFifteen)
{
    // The icons beyond the fifteenth are never read: without their files nothing fails.
    for (std::size_t i = MaxAbilityIcons; i < AbilityNames.size(); ++i)
        w.folder.remove(std::string("Styles/T/skill/") + AbilityNames[i] + ".bmp");
    MonType& orc = w.place(0, 4, 4, "Orc");
    for (int order = 0; order < int(AbilityNames.size()); ++order)
        GiveAbility(orc, order);
    SelectCell(world(), 4, 4);
    ShowInfo(panel, world());
    for (int slot = 1; slot <= MaxAbilityIcons; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(panel.Pic[slot]->isHidden());
        EXPECT_EQ(Shown(panel.Pic[slot]), SkillColour(slot - 1));
    }
}

TEST_F(InfoPanelTest, CorpseViewAndTheButtonsFollowTheSelection)
{
    fillPanel(); // the Orc with a corpse under it on (8, 8)
    AddCorpse(world(), 6, 6, "first");
    // The player 0 name, so the caption is expected in its decoded form.
    AddCorpse(world(), 6, 6, Ivan1251);
    AddCorpse(world(), 6, 6, "third");
    AddCorpse(world(), 9, 9, "alone");
    struct Case {
        const char* name;
        QPoint cell;
        int kind;
        int cursor;
        QString l1;
        Buttons buttons;
    };
    // C is on for any cell with a corpse, L only when the cursor is past the first corpse, R only
    // when another corpse follows it, and M whenever a monster stands on the cell.
    const std::vector<Case> cases{
        {"first of three", {6, 6}, 2, 0, "first", {true, false, true, false, true}},
        {"second of three", {6, 6}, 2, 1, QStringLiteral("Иван"), {true, false, true, true, true}},
        {"third of three", {6, 6}, 2, 2, "third", {true, false, true, true, false}},
        {"a single corpse", {9, 9}, 2, 0, "alone", {true, false, true, false, false}},
        {"corpse under a monster", {8, 8}, 2, 0, "lone", {true, true, true, false, false}},
        {"place under a monster", {8, 8}, 0, 0, "Green", {true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The monster view is shown first, so expectOnlyTheName checks that the corpse or place
        // view clears what it left.
        SelectCell(world(), 8, 8);
        ShowInfo(panel, world()); // the monster view fills the panel
        SelectCell(world(), c.cell.x(), c.cell.y());
        // Kind 2 picks the corpse view and 0 the place view; CorpseCursor counts the cell's
        // corpses from 0.
        world().Selection.Kind = c.kind;
        world().Selection.CorpseCursor = c.cursor;
        ShowInfo(panel, world());
        EXPECT_EQ(panel.L[1]->caption(), c.l1);
        EXPECT_EQ(Shown(panel.I[1]), c.kind == 2 ? colour::Corpse : colour::PlaceC);
        expectOnlyTheName();
        EXPECT_EQ(Enabled(panel), c.buttons);
    }
}

TEST(InfoPanel, APictureThatCannotBeReadStopsThePanelThere)
{
    struct Case {
        const char* name;
        const char* monster;
        std::string missing; // removed from the folder
        const char* file;    // named in the error
        int shown;           // I1.. and L1.. filled before the failure
    };
    // No Ghost picture is written, so the first case fails at once; the second fails after the
    // name and life rows, leaving two filled.
    const std::vector<Case> cases{
        {"the monster's picture", "Ghost", "", "Ghost.bmp", 0},
        {"the moves icon", "Orc", "Styles/T/icon/speed.bmp", "speed.bmp", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow w;
        WriteSkillIcons(w.folder);
        const InfoPanel& panel = w.info;
        if (!c.missing.empty())
            w.folder.remove(c.missing);
        MonType& monster = w.place(0, 4, 4, c.monster);
        SetAbility(monster, Ability::Fly);
        monster.MonMagicCount = 1;
        SelectCell(*w.world, 4, 4);
        // Turned off first so the test can see that a failing ShowInfo leaves them as they were.
        for (SpeedButton* button :
             {panel.ButtonInfoP, panel.ButtonInfoM, panel.ButtonInfoC, panel.ButtonInfoL, panel.ButtonInfoR})
            button->setEnabled(false);

        try {
            ShowInfo(panel, *w.world);
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            // The error message must name the file that could not be read.
            EXPECT_NE(std::string(error.what()).find(c.file), std::string::npos) << error.what();
        }
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(panel.I[i]->isHidden(), i > c.shown) << "I" << i;
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(panel.L[i]->caption().isEmpty(), i > c.shown) << "L" << i;
        for (int i = 1; i <= MaxAbilityIcons; ++i)
            EXPECT_TRUE(panel.Pic[i]->isHidden()) << "Pic" << i;
        EXPECT_EQ(Enabled(panel), (Buttons{false, false, false, false, false}))
            << "the buttons keep their state";
    }
}

} // namespace
