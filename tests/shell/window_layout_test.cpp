// The main window as its design lays it out, with a style that sets no keys.
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Members are built in declaration order, so the seed, recorder and folder exist before the
// window's constructor uses them.
struct WindowTest : ::testing::Test {
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    TGame game{folder.base()};
};

QString Where(const QRect& r)
{
    // The rectangle is formatted as "x,y wxh", so a mismatch prints as readable text.
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST_F(WindowTest, ControlsStandWhereTheDesignPutsThem)
{
    struct Case {
        const char* name;
        const char* kind;
        const char* parent;
        QRect place;
        bool hidden;
        bool sized; // labels that fit their text are checked by their place only
    };
    // The start of the game closes the book and empties the info panel's place view.
    const std::vector<Case> cases = {
        {"Book", "ImageControl", "Game", {206, 143, 712, 486}, true, true},
        {"BookBL", "ImageControl", "Game", {214, 570, 59, 59}, true, true},
        {"BookBC", "ImageControl", "Game", {629, 594, 36, 29}, true, true},
        {"BookRR0", "LabelControl", "Game", {656, 234, 0, 0}, true, false},
        {"BookRR5", "LabelControl", "Game", {789, 272, 0, 0}, true, false},
        {"BookRN", "LabelControl", "Game", {608, 190, 0, 0}, true, false},
        {"BookRIR1", "ImageControl", "Game", {684, 234, 24, 24}, true, true},
        {"BookRIR5", "ImageControl", "Game", {751, 272, 23, 24}, true, true},
        {"BookRInfo", "LabelControl", "Game", {608, 428, 257, 62}, true, true},
        {"BookRI1", "ImageControl", "Game", {798, 314, 48, 47}, true, true},
        {"BookRI4", "ImageControl", "Game", {722, 310, 24, 24}, true, true},
        {"BookR5", "LabelControl", "Game", {751, 348, 0, 0}, true, false},
        {"BookLP", "LabelControl", "Game", {380, 542, 0, 0}, true, false},
        {"BookLN0", "LabelControl", "Game", {295, 238, 0, 0}, true, false},
        {"BookLN9", "LabelControl", "Game", {295, 494, 0, 0}, true, false},
        {"Live0", "LabelControl", "Game", {34, 10, 0, 0}, false, false},
        {"Res00", "LabelControl", "Game", {32, 55, 0, 0}, false, false},
        {"Res05", "LabelControl", "Game", {32, 247, 0, 0}, false, false},
        {"Res10", "LabelControl", "Game", {40, 369, 0, 0}, false, false},
        {"Res15", "LabelControl", "Game", {40, 599, 0, 0}, false, false},
        {"Live1", "LabelControl", "Game", {27, 318, 0, 0}, false, false},
        {"Name0", "LabelControl", "Game", {120, 15, 0, 0}, false, false},
        {"Name1", "LabelControl", "Game", {112, 713, 0, 0}, false, false},
        {"ButtonInfoP", "SpeedButton", "Game", {897, 8, 22, 23}, false, true},
        {"ButtonInfoR", "SpeedButton", "Game", {992, 8, 23, 23}, false, true},
        {"I1", "ImageControl", "Game", {918, 97, 40, 40}, false, true},
        {"I4", "ImageControl", "Game", {907, 213, 20, 19}, true, true},
        {"Pic1", "ImageControl", "Game", {898, 280, 20, 20}, true, true},
        {"Pic8", "ImageControl", "Game", {939, 300, 21, 19}, true, true},
        {"Pic15", "ImageControl", "Game", {980, 321, 20, 20}, true, true},
        {"L1", "LabelControl", "Game", {916, 43, 0, 0}, false, false},
        {"L5", "LabelControl", "Game", {936, 242, 0, 0}, false, false},
        {"L6", "LabelControl", "Game", {916, 67, 0, 0}, false, false},
        {"L", "LabelControl", "Game", {560, 4, 0, 0}, false, false},
        {"ButtonEndTurn", "SpeedButton", "Game", {888, 496, 113, 41}, false, true},
        {"ButtonOptions", "SpeedButton", "Game", {888, 576, 113, 42}, false, true},
        {"ButtonExit", "SpeedButton", "Game", {888, 616, 113, 41}, false, true},
        {"ListPanel", "QComboBox", "Game", {441, 718, 237, 40}, true, true},
        {"OptionsPanel", "QGroupBox", "Game", {258, 62, 448, 347}, true, true}, // grows when first shown
        {"OptSeat1", "QComboBox", "OptionsPanel", {240, 57, 180, 27}, false, true},
        {"OptSeat2", "QComboBox", "OptionsPanel", {240, 124, 180, 27}, false, true},
        {"OptStr4", "LabelControl", "OptionsPanel", {67, 238, 0, 0}, false, false},
        {"OptAccept", "QPushButton", "OptionsPanel", {86, 270, 96, 48}, false, true},
        {"OptName2", "QLineEdit", "OptionsPanel", {38, 124, 191, 27}, false, true},
        {"NonStopAttack", "QCheckBox", "OptionsPanel", {38, 238, 20, 20}, false, true},
        {"OptStyle", "QLineEdit", "OptionsPanel", {38, 188, 191, 27}, false, true},
        {"Button1", "QPushButton", "Game", {408, 8, 49, 25}, true, true},
    };
    // findChild searches all descendants, so controls inside OptionsPanel are found by name too.
    // The class name must match exactly, so a subclass fails, and the parent is compared by its
    // object name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = game.findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), c.kind);
        EXPECT_EQ(control->parentWidget()->objectName().toStdString(), c.parent);
        // Labels that fit their text are compared only by top-left, and their table width and
        // height are not used.
        if (c.sized)
            EXPECT_EQ(Where(control->geometry()), Where(c.place));
        else
            EXPECT_EQ(control->pos(), c.place.topLeft());
        // isHidden is used rather than isVisible because the window is never shown here. isHidden
        // is true only for a widget that was hidden itself, so it separates hidden controls from
        // shown ones even inside an unshown window.
        EXPECT_EQ(control->isHidden(), c.hidden);
    }
}

TEST_F(WindowTest, TheOptionsPanelGrowsToHoldItsRowsWhenShown)
{
    // The click shows the options panel, whose height must then grow from the 347 it had at
    // start-up to 420.
    game.SpeedButton3Click();
    ASSERT_FALSE(game.OptionsPanel->isHidden());
    EXPECT_EQ(Where(game.OptionsPanel->geometry()), QStringLiteral("258,62 448x420"));
    auto* rows = game.OptionsPanel->findChild<QWidget*>(QStringLiteral("OptRows"));
    ASSERT_NE(rows, nullptr);
    // The rows' bottom edge must fit within the panel's new height.
    EXPECT_LE(rows->geometry().bottom(), game.OptionsPanel->height());
    // The rows were laid out with their words: words given again change nothing.
    game.Retranslate();
    EXPECT_EQ(Where(game.OptionsPanel->geometry()), QStringLiteral("258,62 448x420"));
}

TEST_F(WindowTest, WindowIsFixedAtItsDesignSize)
{
    // Minimum and maximum size both equal the window's size, so the window can't be resized.
    EXPECT_EQ(game.size(), QSize(1024, 768));
    EXPECT_EQ(game.minimumSize(), QSize(1024, 768));
    EXPECT_EQ(game.maximumSize(), QSize(1024, 768));
    EXPECT_EQ(game.windowTitle(), QStringLiteral("Quillmoor"));
    // At its design place when the screen holds it there (tests/shell/fitting_screen_test.cpp
    // has the smaller screens, where the program draws the window smaller).
    const QRect available = game.screen()->availableGeometry();
    // The design place 186,143 is checked only when the screen's available area holds the whole
    // frame there. On a screen at least as large as the window, the frame must at least lie inside
    // the area. On a smaller screen nothing is checked.
    if (available.contains(QRect(QPoint(186, 143), game.frameGeometry().size()))) {
        EXPECT_EQ(game.pos(), QPoint(186, 143));
    } else if (available.width() >= game.width() && available.height() >= game.height()) {
        EXPECT_TRUE(available.contains(game.frameGeometry()));
    }
    EXPECT_FALSE(game.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(game.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(game.font().family(), QStringLiteral("Century Gothic"));
    EXPECT_EQ(game.font().pixelSize(), 14);

    // Timer1 already runs every 100 ms after construction, without the window being shown.
    auto* timer = game.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(timer->isActive());
}

// Pictures and labels lie over each other in creation order; the windowed controls lie above all.
TEST_F(WindowTest, ControlsAreStackedInCreationOrder)
{
    const std::vector<const char*> order = {"BackGround",
                                            "Layer_Back",
                                            "Layer_Map",
                                            "Layer_Corpse",
                                            "Layer_Mon",
                                            "Layer_ZoneA",
                                            "Layer_ZoneC",
                                            "Layer_ZoneK",
                                            "Layer_Select",
                                            "Layer_Click",
                                            "L",
                                            "Book",
                                            "BookBS",
                                            "BookRR5",
                                            "BookRR0",
                                            "BookRN",
                                            "BookRIR5",
                                            "BookRIR0",
                                            "BookRInfo",
                                            "BookRI5",
                                            "BookRI1",
                                            "BookR5",
                                            "BookR2",
                                            "BookLP",
                                            "BookLN9",
                                            "BookLN0",
                                            "Live0",
                                            "Res00",
                                            "Res05",
                                            "Res15",
                                            "Res10",
                                            "Live1",
                                            "Name0",
                                            "Name1",
                                            "ButtonInfoP",
                                            "ButtonInfoR",
                                            "I1",
                                            "I5",
                                            "Pic1",
                                            "Pic15",
                                            "L5",
                                            "L1",
                                            "ButtonEndTurn",
                                            "ButtonExit",
                                            "L6",
                                            "ListPanel",
                                            "OptionsPanel",
                                            "Button1"};
    // QObject::children lists children in the order they were added, and raising or lowering a
    // widget changes that order, so the list stands for the stacking from bottom to top.
    const QObjectList& stack = game.children();
    // Only the relative order of the named controls is checked, and others may lie between them;
    // BookRR5 before BookRR0, for example, means the higher-numbered one was created first. A name
    // that isn't found gives -1 and fails EXPECT_GT.
    qsizetype previous = -1;
    for (const char* name : order) {
        SCOPED_TRACE(name);
        const qsizetype at = stack.indexOf(game.findChild<QWidget*>(name));
        EXPECT_GT(at, previous);
        previous = at;
    }
}

TEST_F(WindowTest, ControlsCarryTheirDesignLooks)
{
    struct Case {
        const char* name;
        QString caption;
        int pixels;
        bool bold;
        bool italic;
        QRgb colour;
        bool transparent;
    };
    // Controls without their own colour must use the palette's WindowText colour. An empty caption
    // in a case means the caption isn't checked, not that it must be empty.
    const std::vector<Case> cases = {
        {"Live0", "30", 30, true, false, qRgb(255, 0, 0), true},
        {"Live1", "30", 30, true, false, qRgb(0, 0, 128), true},
        {"Res12", "", 30, false, false, qRgb(128, 128, 128), true},
        {"BookLN0", "BlaBlaBlaBlaBlaBlaBla", 25, false, true, qRgb(0, 0, 0), true},
        {"BookRInfo", "Bla Bla Bla Bla Bla Bla Bla", 25, false, true,
         game.palette().color(QPalette::WindowText).rgb(), true},
        {"BookRR3", "R3", 20, false, false, game.palette().color(QPalette::WindowText).rgb(), true},
        {"BookR5", "R(D)", 20, false, false, game.palette().color(QPalette::WindowText).rgb(), true},
        {"L6", "", 20, false, false, game.palette().color(QPalette::WindowText).rgb(), true},
        {"L", "Quillmoor", 14, false, false, game.palette().color(QPalette::WindowText).rgb(), true},
        {"OptStr1", QStringLiteral("Player 1"), 14, false, false,
         game.palette().color(QPalette::WindowText).rgb(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = game.findChild<LabelControl*>(c.name);
        ASSERT_NE(label, nullptr);
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(label->caption(), c.caption);
        }
        EXPECT_EQ(label->gameFont().family(), QStringLiteral("Century Gothic"));
        EXPECT_EQ(label->gameFont().pixelSize(), c.pixels);
        EXPECT_EQ(label->gameFont().bold(), c.bold);
        EXPECT_EQ(label->gameFont().italic(), c.italic);
        EXPECT_EQ(label->fontColour().rgb(), c.colour);
        EXPECT_EQ(label->transparent(), c.transparent);
    }
    // BookRInfo keeps its designed width and wraps its text instead of growing to fit it.
    EXPECT_FALSE(game.BookRInfo->autoSize());
    EXPECT_TRUE(game.BookRInfo->wordWrap());
    EXPECT_EQ(game.Name0->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(game.Live0->backgroundColour().rgb(), qRgb(192, 192, 192));

    EXPECT_EQ(game.OptionsPanel->title(), QStringLiteral("Options"));
    EXPECT_EQ(game.OptAccept->text(), QStringLiteral("Accept"));
    EXPECT_EQ(game.ListPanel->placeholderText(), QStringLiteral("Last turns"));
    EXPECT_EQ(game.ListPanel->font().pixelSize(), 28);
    EXPECT_TRUE(game.ListPanel->font().bold());
    // One item is added so that the list's view has a row to measure; with the bold 28-pixel font
    // the row is 32 high.
    game.ListPanel->addItem(QStringLiteral("1"));
    EXPECT_EQ(game.ListPanel->view()->sizeHintForRow(0), 32);
    EXPECT_FALSE(game.NonStop->isChecked());
    EXPECT_FALSE(game.NonStopAttack->isChecked());
}

TEST_F(WindowTest, PicturesStretchAndShowThroughAsDesigned)
{
    struct Case {
        const char* name;
        bool stretch;
        bool transparent;
    };
    // Layer_Click is the only control in the table that neither stretches nor lets the controls
    // below show through.
    const std::vector<Case> cases = {
        {"Layer_Back", false, true},  {"Layer_ZoneK", false, true},
        {"Layer_Select", true, true}, {"Layer_Click", false, false},
        {"Book", true, true},         {"BookRIR2", true, true},
        {"I3", true, true},           {"Pic9", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* image = game.findChild<ImageControl*>(c.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->stretch(), c.stretch);
        EXPECT_EQ(image->transparent(), c.transparent);
    }
    EXPECT_FALSE(game.Layer_Click->hasPicture()); // it only takes the presses
}

TEST_F(WindowTest, SpeedButtonsFormTheirGroups)
{
    struct Case {
        const char* name;
        int group;
        bool allowAllUp;
        int glyphs;
        bool enabled; // the first info panel, of a place without monster or corpse
    };
    // Only the first info button starts enabled among the five info buttons. All three in group 2
    // allow every button up, and the three buttons after EndTurn have a single picture each.
    const std::vector<Case> cases = {
        {"ButtonInfoP", 1, false, 4, true},  {"ButtonInfoM", 1, false, 4, false},
        {"ButtonInfoC", 1, false, 4, false}, {"ButtonInfoL", 0, false, 4, false},
        {"ButtonInfoR", 0, false, 4, false}, {"ButtonEndTurn", 2, true, 4, true},
        {"ButtonSpells", 2, true, 1, true},  {"ButtonOptions", 2, true, 1, true},
        {"ButtonExit", 2, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = game.findChild<SpeedButton*>(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->groupIndex(), c.group);
        EXPECT_EQ(button->allowAllUp(), c.allowAllUp);
        EXPECT_EQ(button->numGlyphs(), c.glyphs);
        EXPECT_EQ(button->isEnabled(), c.enabled);
    }
}

} // namespace
