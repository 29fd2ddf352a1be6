/*
 * Tests SpeedButton's group behaviour, its clicks, its glyph count and the sub-picture it draws
 * for each state. The Buttons fixture puts five buttons side by side on one parent, and its down()
 * lists the held-down buttons by name. The test checks these rules. In a group a click holds one
 * button down and releases the others. allowAllUp lets a second click release a button. A button
 * in no group never stays down, and the game's own setHeldDown keeps the same rules. The glyph is
 * a strip of up to four sub-pictures, and fewer sub-pictures fall back to earlier ones.
 */
#include "data/data_error.h"
#include "toolkit/speed_button.h"
#include "toolkit_fixtures.h"

#include <QTest>

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Buttons of one parent: A, B and C in group 1, D in group 2, E in no group.
struct Buttons {
    explicit Buttons(bool allowAllUp)
    {
        const char* names[] = {"A", "B", "C", "D", "E"};
        const int groups[] = {1, 1, 1, 2, 0};
        for (int i = 0; i < 5; ++i) {
            // The parent owns each button, so the buttons are destroyed with the fixture's parent
            // and are never deleted here.
            auto* button = new SpeedButton(&parent, names[i]);
            // Buttons are 20 pixels wide and side by side across the 100-pixel parent, so each
            // click lands on exactly one button.
            button->setGeometry(i * 20, 0, 20, 20);
            button->setGroupIndex(groups[i]);
            button->setAllowAllUp(allowAllUp);
            all.push_back(button);
        }
        parent.show();
    }
    // The held-down buttons' names, in order.
    std::string down() const
    {
        std::string names;
        for (const SpeedButton* button : all)
            if (button->isHeldDown())
                names += button->objectName().toStdString();
        return names;
    }
    // Maps 'A' to 'E' to indices 0 to 4; any other letter is out of range.
    SpeedButton* named(char name) const { return all[size_t(name - 'A')]; }

    ColouredParent parent{0xFF808080, QSize(100, 20)};
    std::vector<SpeedButton*> all;
};

TEST(SpeedButton, ClicksHoldOneButtonDownPerGroup)
{
    struct Case {
        const char* name;
        bool allowAllUp;
        const char* clicks;
        const char* down;
    };
    // A's and B's group is 1 and D's is 2, so "ADB" leaves B holding group 1 and D holding group
    // 2.
    const std::vector<Case> cases{
        {"a click holds a grouped button down", false, "A", "A"},
        {"another of the group releases it", false, "AB", "B"},
        {"other groups are left alone", false, "ADB", "BD"},
        {"a second click keeps it down", false, "AA", "A"},
        {"all up allowed: a second click releases", true, "AA", ""},
        {"all up allowed: a third click holds again", true, "BBB", "B"},
        {"a button of no group never stays down", true, "EAE", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Buttons buttons(c.allowAllUp);
        int clicked = 0;
        for (SpeedButton* button : buttons.all)
            QObject::connect(button, &SpeedButton::clicked, [&] { ++clicked; });
        for (const char* name = c.clicks; *name; ++name)
            QTest::mouseClick(buttons.named(*name), Qt::LeftButton);
        EXPECT_EQ(buttons.down(), c.down);
        // Every click emits clicked, even one that leaves the held-down state unchanged.
        EXPECT_EQ(clicked, int(strlen(c.clicks)));
    }
}

TEST(SpeedButton, DoubleClickIsOneClick)
{
    Buttons buttons(true);
    SpeedButton* button = buttons.named('A');
    int clicked = 0;
    QObject::connect(button, &SpeedButton::clicked, [&] { ++clicked; });
    const QPoint at(3, 3);
    QTest::mousePress(button, Qt::LeftButton, {}, at);
    QTest::mouseRelease(button, Qt::LeftButton, {}, at);
    // Since all-up is allowed, counting the double click as a second click would release A; the
    // check that A stays held down proves it counted once.
    QTest::mousePress(button, Qt::LeftButton, {}, at);
    QTest::mouseDClick(button, Qt::LeftButton, {}, at);
    QTest::mouseRelease(button, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(button->isHeldDown());
}

TEST(SpeedButton, TheGameHoldsButtonsDownItself)
{
    Buttons buttons(true);
    buttons.named('A')->setHeldDown(true);
    buttons.named('D')->setHeldDown(true);
    EXPECT_EQ(buttons.down(), "AD");
    buttons.named('C')->setHeldDown(true);
    // C is in group 1 with A, so holding C down releases A.
    EXPECT_EQ(buttons.down(), "CD");
    buttons.named('C')->setHeldDown(false);
    EXPECT_EQ(buttons.down(), "D");
    // E has no group, so setHeldDown(true) leaves it up, just as a click does.
    buttons.named('E')->setHeldDown(true); // no group
    EXPECT_EQ(buttons.down(), "D");

    // When clicked() arrives, the button already shows its new state.
    bool downAtClick = false;
    QObject::connect(buttons.named('B'), &SpeedButton::clicked,
                     [&] { downAtClick = buttons.named('B')->isHeldDown(); });
    QTest::mouseClick(buttons.named('B'), Qt::LeftButton);
    EXPECT_TRUE(downAtClick);
}

TEST(SpeedButton, CountOfSubPicturesKeepsTheLowByteAndAtMostFour)
{
    // Only the low byte counts, capped at 4 and raised to at least 1: 258 keeps 2, 256 keeps 0 and
    // so becomes 1, and -1 keeps 255 and so becomes 4.
    const std::vector<std::pair<int, int>> cases{{1, 1}, {4, 4}, {9, 4}, {0, 1}, {256, 1}, {258, 2}, {-1, 4}};
    SpeedButton button(nullptr, "ButtonSpells");
    for (const auto& [given, used] : cases) {
        SCOPED_TRACE(given);
        button.setNumGlyphs(given);
        EXPECT_EQ(button.numGlyphs(), used);
    }
}

constexpr QRgb kParts[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
constexpr QRgb kKey = 0xFFFF00FF;
constexpr QRgb kBack = 0xFF808080;

// `parts` sub-pictures of 4x5 pixels side by side: 4 rows of the part's colour over a row of the key colour.
QImage Strip(int parts)
{
    QImage strip(4 * parts, 5, QImage::Format_RGB32);
    strip.fill(kKey);
    for (int part = 0; part < parts; ++part)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                strip.setPixel(part * 4 + x, y, kParts[part]);
    return strip;
}

// Which state each case puts the button in before its pixels are read.
enum class State { Normal, Disabled, Pressed, HeldDown };

TEST(SpeedButton, DrawsTheSubPictureOfItsState)
{
    struct Case {
        const char* name;
        int parts;
        State state;
        QRgb centre;
    };
    // With fewer sub-pictures, held down falls back to part 0 when there are two; disabled keeps
    // part 1 when there are two and uses part 0 when there is only one.
    const std::vector<Case> cases{
        {"normal", 4, State::Normal, kParts[0]},
        {"disabled", 4, State::Disabled, kParts[1]},
        {"pressed", 4, State::Pressed, kParts[2]},
        {"held down", 4, State::HeldDown, kParts[3]},
        {"held down, only two pictures", 2, State::HeldDown, kParts[0]},
        {"disabled, two pictures", 2, State::Disabled, kParts[1]},
        {"pressed, three pictures", 3, State::Pressed, kParts[2]},
        {"disabled, one picture", 1, State::Disabled, kParts[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColouredParent parent(kBack);
        SpeedButton button(&parent, "ButtonInfoM");
        // The picture is centred in the button: (12 - 4) / 2 = 4 across and (11 - 5) / 2 = 3 down,
        // so it covers x 4 to 7 and y 3 to 7.
        button.setGeometry(0, 0, 12, 11); // the 4x5 picture lands at (4, 3)
        button.setGroupIndex(1);
        button.setNumGlyphs(c.parts);
        button.setGlyph(Strip(c.parts));
        if (c.state == State::Disabled)
            button.setEnabled(false);
        if (c.state == State::HeldDown)
            button.setHeldDown(true);
        if (c.state == State::Pressed)
            QTest::mousePress(&button, Qt::LeftButton);

        // (5,4) and (7,6) both lie in the four coloured rows, y 3 to 6.
        EXPECT_EQ(Pixel(parent, 5, 4), c.centre);
        EXPECT_EQ(Pixel(parent, 7, 6), c.centre);
        // y 7 is the picture's fifth row, which is the key row.
        EXPECT_EQ(Pixel(parent, 5, 7), kBack); // the key-coloured row is see-through
        // x 9 lies past the picture's right edge at x 7, where the next sub-picture of the strip
        // would show if too much were drawn.
        EXPECT_EQ(Pixel(parent, 9, 4), kBack); // beside the picture: no neighbouring part
        // The pressed case releases the button so that it does not leave the press open.
        if (c.state == State::Pressed)
            QTest::mouseRelease(&button, Qt::LeftButton);
    }
}

TEST(SpeedButton, TakesNoFocusAndLoadsItsGlyphFromAFile)
{
    TempFolder folder;
    SpeedButton button(nullptr, "ButtonEndTurn");
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    button.loadGlyph(folder.writeBmp("end.bmp", Strip(2)));
    EXPECT_EQ(button.glyph().pixel(4, 0), kParts[1]);
    // Row 4 of the strip is key-coloured, so loading the glyph from a file clears it to 0.
    EXPECT_EQ(button.glyph().pixel(0, 4), 0u); // keyed
    EXPECT_THROW(button.loadGlyph(folder.path("missing.bmp")), DataError);
}

} // namespace
