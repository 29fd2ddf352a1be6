// Loading a style: scale, window size, board geometry and the controls' places and looks.
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Members are built in declaration order, so the seed and recorder exist before the game, and the
// folder exists before the game reads folder.base().
struct StyleTest : ::testing::Test {
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    TGame game{folder.base()};

    // Writes Styles\<name>\Size.txt and makes that style current.
    void load(const std::string& name, const std::string& layout)
    {
        // The file has to be written before LoadStyle, which reads it from the style's folder.
        folder.write("Styles/" + name + "/Size.txt", layout);
        game.LoadStyle(name);
    }
};

TEST_F(StyleTest, ScaledKeepsTheLow32BitsAndTruncatesTowardZero)
{
    struct Case {
        const char* name;
        int set, normal, value, expected;
    };
    // Cases: 25*3=75 and 75/2=37. -5*3=-15 and -15/2=-7, toward zero. 2*1500000000=3000000000
    // keeps its low 32 bits as 3000000000-4294967296=-1294967296. 65536*65536=2^32 keeps 0.
    // INT_MIN/-1 wraps back to INT_MIN.
    const std::vector<Case> cases = {
        {"default 2/1", 2, 1, 20, 40},
        {"3/2 truncates", 3, 2, 25, 37},
        {"3/2 truncates a negative toward zero", 3, 2, -5, -7},
        {"product wraps to negative", 2, 1, 1500000000, -1294967296},
        {"product wraps to zero", 65536, 1, 65536, 0},
        {"multiplier 0", 0, 1, 123, 0},
        {"negative denominator", 1, -1, 7, -7},
        {"quotient of the lowest number by -1 wraps", 1, -1, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The multipliers are set directly with no style loaded, so only Scaled's arithmetic is
        // under test.
        game.MultiplierSet = c.set;
        game.MultiplierNormal = c.normal;
        EXPECT_EQ(game.Scaled(c.value), c.expected);
    }
}

// Each case loads its layout file into a window fresh from a style that sets nothing.
TEST(StyleKeys, ActInFileOrderOnEveryFamily)
{
    struct Case {
        const char* name;
        std::string layout;
        std::function<void(TGame&)> check;
    };
    const std::vector<Case> cases = {
        {"scale 2/1 by default", "SizeX=20\nLocationLive0X=10\nLocationLive0Y=-3\n",
         [](TGame& g) {
             // At the default 2/1 scale, 20 becomes 40 and -3 becomes -6; negative places are
             // scaled like positive ones.
             EXPECT_EQ(g.Geometry.SizeX, 40);
             EXPECT_EQ(g.Live0->pos(), QPoint(20, -6));
         }},
        {"scale 3/2 set on the first lines",
         "MultiplierSet=3\nMultiplierNormal=2\nSizeX=25\nStartX=-5\n"
         "LocationBookLN0Size=12\nLocationPic3W=11\n",
         [](TGame& g) {
             // At 3/2, 25 gives 37 and -5 gives -7, truncated toward zero.
             EXPECT_EQ(g.Geometry.SizeX, 37);
             EXPECT_EQ(g.Geometry.StartX, -7);
             EXPECT_EQ(g.BookLN[0]->gameFont().pixelSize(), 24); // 18 points at 96 dots to the inch
             // 11*3=33, and 33/2=16.
             EXPECT_EQ(g.Pic[3]->width(), 16);
         }},
        {"a line before the multipliers uses the old scale",
         "SizeX=25\nMultiplierSet=3\nMultiplierNormal=2\nSizeY=25\n",
         [](TGame& g) {
             // SizeX is read while the scale is still 2/1, giving 50; SizeY comes after the
             // multiplier lines and gets 37.
             EXPECT_EQ(g.Geometry.SizeX, 50);
             EXPECT_EQ(g.Geometry.SizeY, 37);
         }},
        {"book-relative places follow the book's place at that line",
         "LocationBookBLX=5\nLocationBookBLY=1\nLocationBookX=100\nLocationBookY=10\nLocationBookBRX=5\n"
         "LocationBookLN3Y=7\nLocationBookRInfoW=100\n",
         [](TGame& g) {
             // BookBL is placed relative to the book's default place, 206,143: 5*2+206=216 and
             // 1*2+143=145. The book then moves to 200,20, so BookBR gets 10+200=210 and BookLN3
             // gets y 14+20=34. Its x stays at its earlier 295, since no line moved it.
             EXPECT_EQ(g.BookBL->pos(), QPoint(216, 145));
             EXPECT_EQ(g.Book->pos(), QPoint(200, 20));
             EXPECT_EQ(g.BookBR->x(), 210);
             EXPECT_EQ(g.BookLN[3]->pos(), QPoint(295, 34));
             EXPECT_EQ(g.BookRInfo->width(), 200);
         }},
        {"speed buttons take width and height unscaled",
         "LocationButtonEndTurnW=113\nLocationButtonEndTurnH=30\nLocationBookW=356\nLocationButtonInfoPX="
         "400\n",
         [](TGame& g) {
             // Only the speed button's size is taken as written. The book's width (356 gives 712)
             // and the button's place (400 gives 800) are still scaled.
             EXPECT_EQ(g.ButtonEndTurn->size(), QSize(113, 30));
             EXPECT_EQ(g.Book->width(), 712);
             EXPECT_EQ(g.ButtonInfoP->x(), 800);
         }},
        {"label looks",
         "LocationBookLN0Color=255\nLocationL1Name= Century Gothic\nLocationRes03Color=abc\n"
         "LocationL2Size=9\nLocationName1Color=-8\n",
         [](TGame& g) {
             // Colour 255 comes out as pure red, "abc" as black, and -8 as the palette's text
             // colour. The font name keeps its leading space. Size 9 scales to 18 points, 24
             // pixels. Res02, which no line names, keeps its grey.
             EXPECT_EQ(g.BookLN[0]->fontColour().rgb(), qRgb(255, 0, 0));
             EXPECT_EQ(g.InfoL[1]->gameFont().family(), QStringLiteral(" Century Gothic"));
             EXPECT_EQ(g.Res0[3]->fontColour().rgb(), qRgb(0, 0, 0));
             EXPECT_EQ(g.InfoL[2]->gameFont().pixelSize(), 24);
             EXPECT_EQ(g.Name1->fontColour().rgb(), g.palette().color(QPalette::Text).rgb());
             EXPECT_EQ(g.Res0[2]->fontColour().rgb(), qRgb(128, 128, 128));
         }},
        {"window size", "WindowX=512\nWindowY=300\n",
         [](TGame& g) {
             // The maximum size follows the scaled window size, so the window stays fixed at the
             // new size.
             EXPECT_EQ(g.size(), QSize(1024, 600));
             EXPECT_EQ(g.maximumSize(), QSize(1024, 600));
         }},
        {"MultiplierNormal 0 skips the scaled keys only",
         "MultiplierNormal=0\nSizeX=20\nWindowX=100\nLocationLive0X=7\nLocationL2Size=9\n"
         "LocationButtonExitW=50\nLocationLive0Color=255\nLocationButtonExitNumberGlyph=2\n",
         [](TGame& g) {
             // With MultiplierNormal 0, the scaled keys SizeX, WindowX, LocationLive0X and
             // LocationL2Size leave their defaults 40, 1024, 34 and 20. The unscaled width, the
             // colour and the picture count still apply, and the 0 itself is stored.
             EXPECT_EQ(g.Geometry.SizeX, 40);
             EXPECT_EQ(g.width(), 1024);
             EXPECT_EQ(g.Live0->x(), 34);
             EXPECT_EQ(g.InfoL[2]->gameFont().pixelSize(), 20);
             EXPECT_EQ(g.ButtonExit->width(), 50);
             EXPECT_EQ(g.Live0->fontColour().rgb(), qRgb(255, 0, 0));
             EXPECT_EQ(g.ButtonExit->numGlyphs(), 2);
             EXPECT_EQ(g.MultiplierNormal, 0);
         }},
        {"MultiplierSet 0 makes scaled values 0", "MultiplierSet=0\nStartX=30\nLocationI2Y=40\n",
         [](TGame& g) {
             // Any value times 0 is 0, so StartX 30 and I2's y 40 both become 0.
             EXPECT_EQ(g.Geometry.StartX, 0);
             EXPECT_EQ(g.I[2]->y(), 0);
         }},
        {"a value that is not a number counts as 0", "StartX=abc\nLocationLive1Y=x\nHoleX=\n",
         [](TGame& g) {
             // A value that is empty or not a number reads as 0, which then scales to 0.
             EXPECT_EQ(g.Geometry.StartX, 0);
             EXPECT_EQ(g.Live1->y(), 0);
             EXPECT_EQ(g.Geometry.HoleX, 0);
         }},
        {"book colours are not scaled", "LocationColorPossible=255\nLocationColorImpossible=-5\n",
         [](TGame& g) {
             // Colour keys are stored as the numbers written, negatives included, without scaling.
             EXPECT_EQ(g.ColorPossible, 255);
             EXPECT_EQ(g.ColorImpossible, -5);
         }},
        {"sub-picture counts",
         "LocationButtonSpellsNumberGlyph=9\nLocationButtonExitNumberGlyph=0\n"
         "LocationButtonInfoMNumberGlyph=258\nLocationButtonInfoCNumberGlyph=256\n"
         "LocationButtonInfoLNumberGlyph=-1\n",
         [](TGame& g) {
             // The expected counts fit keeping the value's low byte and then clamping it to 1..4:
             // 9 gives 4, 0 gives 1, 258 gives 2, 256 gives 0 and then 1, and -1 gives 255 and
             // then 4.
             EXPECT_EQ(g.ButtonSpells->numGlyphs(), 4);
             EXPECT_EQ(g.ButtonExit->numGlyphs(), 1);
             EXPECT_EQ(g.ButtonInfoM->numGlyphs(), 2);
             EXPECT_EQ(g.ButtonInfoC->numGlyphs(), 1);
             EXPECT_EQ(g.ButtonInfoL->numGlyphs(), 4);
         }},
        {"CR LF line ends", "SizeX=20\r\nHoleX=4\r\n\r\nStartY=7\r\n",
         [](TGame& g) {
             // The CR before each LF and the blank line in between must not change any value: 20,
             // 4 and 7 double to 40, 8 and 14.
             EXPECT_EQ(g.Geometry.SizeX, 40);
             EXPECT_EQ(g.Geometry.HoleX, 8);
             EXPECT_EQ(g.Geometry.StartY, 14);
         }},
    };
    // One seed serves all cases. Each case builds a fresh folder and window, then writes style U
    // after construction and loads it over the start-up style T. Joining the messages with "|"
    // shows any unexpected one in full when the check fails.
    FixedSeed seed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        GameFolder folder;
        TGame game(folder.base());
        folder.write("Styles/U/Size.txt", c.layout);
        game.LoadStyle("U");
        c.check(game);
        EXPECT_EQ(messages.messages.join("|").toStdString(), "");
    }
}

TEST_F(StyleTest, ButtonPictureThatCannotBeReadKeepsTheOldOneAndIsNamedOnce)
{
    // The key below names the picture without extension and with a backslash. Reading it must give
    // the 40x10 picture written here, with no message.
    folder.writePicture("Styles/U/buttons/endturn.bmp", {40, 10}, Qt::red);
    load("U", "LocationButtonEndTurnGlyph=buttons\\endturn\n");
    ASSERT_EQ(game.ButtonEndTurn->glyph().size(), QSize(40, 10));
    EXPECT_EQ(messages.messages.size(), 0);

    // The file begins like a bitmap but holds no valid picture.
    folder.write("Styles/V/broken.bmp", "BM-not-a-picture");
    load("V", "LocationButtonEndTurnGlyph=buttons\\missing\nLocationButtonInfoPGlyph=broken\n"
              "LocationButtonEndTurnNumberGlyph=3\nSizeX=21\n");
    // A missing picture keeps the button's earlier glyph. A broken one leaves InfoP with no glyph,
    // since it had none before. The other lines in the same file still apply: the count becomes 3,
    // and SizeX 21 becomes 42.
    EXPECT_EQ(game.ButtonEndTurn->glyph().size(), QSize(40, 10));
    EXPECT_TRUE(game.ButtonInfoP->glyph().isNull());
    EXPECT_EQ(game.ButtonEndTurn->numGlyphs(), 3);
    EXPECT_EQ(game.Geometry.SizeX, 42);
    const QString base = QString::fromStdString(folder.base());
    // One message names both unreadable files in the file's line order, with ".bmp" added and
    // forward slashes in the paths.
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("Style \"V\": cannot read \"%1Styles/V/buttons/missing.bmp\", "
                                         "\"%1Styles/V/broken.bmp\".")
                              .arg(base)});
}

TEST_F(StyleTest, StyleFileThatCannotBeOpenedChangesNothing)
{
    load("U", "SizeX=10\nLocationLive0X=3\nWindowX=400\n");
    game.LoadStyle("Nope");
    // StyleDirectory still moves to the new name, but every value loaded from U stays as it was:
    // 10*2=20, 3*2=6 and 400*2=800.
    EXPECT_EQ(game.StyleDirectory, folder.base() + "Styles\\Nope\\");
    EXPECT_EQ(game.Geometry.SizeX, 20);
    EXPECT_EQ(game.Live0->x(), 6);
    EXPECT_EQ(game.width(), 800);
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("Style \"Nope\": cannot read \"%1Styles/Nope/Size.txt\".")
                              .arg(QString::fromStdString(folder.base()))});
}

TEST_F(StyleTest, EmptyStyleNameReadsTheStylesFolderItself)
{
    folder.write("Styles/Size.txt", "SizeX=30\n");
    game.LoadStyle("");
    // An empty name gives "Styles\" followed by another separator, two backslashes in all, so the
    // Size.txt directly under Styles is read.
    EXPECT_EQ(game.StyleDirectory, folder.base() + "Styles\\\\");
    EXPECT_EQ(game.Geometry.SizeX, 60);
}

TEST_F(StyleTest, SecondStyleKeepsWhatTheFirstSetAndItsScale)
{
    // Style A sets MultiplierSet 3, and style B sets no multiplier, so B's lines are still scaled
    // by 3.
    load("A", "MultiplierSet=3\nHoleY=2\nLocationLive0X=5\nLocationColorPossible=255\nLocationBookX=10\n");
    load("B", "SizeX=10\nLocationBookBLX=1\n");
    EXPECT_EQ(game.StyleDirectory, folder.base() + "Styles\\B\\");
    EXPECT_EQ(game.MultiplierSet, 3);
    // A's HoleY 2*3=6 survives B. B's SizeX gives 10*3=30, and BookBL gives 1*3 plus A's book x of
    // 10*3=30, which is 33.
    EXPECT_EQ(game.Geometry.HoleY, 6);
    EXPECT_EQ(game.Geometry.SizeX, 30);
    EXPECT_EQ(game.Live0->x(), 15);
    EXPECT_EQ(game.ColorPossible, 255);
    EXPECT_EQ(game.BookBL->x(), 33);
    EXPECT_EQ(messages.messages.size(), 0);
}

// Whatever a style's numbers come to, the window is laid out with places and sizes that the
// toolkit can hold: a line that would go past them is left out, and the player is told which
// line of which file it was. Each case starts at scale 1/1 from the fixture's layout.
TEST(StyleKeys, LinesBeyondWhatTheWindowCanHoldAreLeftOutAndNamed)
{
    struct Case {
        const char* name;
        std::string layout;
        std::vector<std::string> refused; // "key=value" of each line left out, in file order
        std::function<void(TGame&)> check;
    };
    // In the single-line cases: the book at 8000 plus 193 would reach 8193 and is refused, while
    // -16000 plus 8000 gives -8000, within range. Window sizes of -1024, 0 and 8193 are refused,
    // and 8192 fits. ButtonExitW 8192 is unscaled even at scale 3 and fits, while H 100000 does
    // not. A font size of 2147483647 is refused, but -4 is not.
    const std::vector<Case> cases = {
        {"a cell as wide as the largest number",
         "SizeX=2147483647\nHoleX=1\n",
         {"SizeX=2147483647"},
         [](TGame& g) {
             // SizeX keeps its value from before the refused line. HoleX 1 is taken unchanged at
             // the 1/1 scale added before each layout.
             EXPECT_EQ(g.Geometry.SizeX, 40);
             EXPECT_EQ(g.Geometry.HoleX, 1);
         }},
        {"a scaled cell size that wraps to a negative one",
         "MultiplierSet=1000\nSizeX=3000000\nHoleY=0\n",
         {"SizeX=3000000"},
         [](TGame& g) {
             // 1000*3000000 is 3000000000, past the int range, so the scaled value wraps negative
             // and the line is refused.
             EXPECT_EQ(g.Geometry.SizeX, 40);
             EXPECT_EQ(g.Geometry.HoleY, 0);
         }},
        {"a board wider than the largest window",
         "SizeX=450\nSizeX=451\nHoleY=500\n",
         {"SizeX=451", "HoleY=500"},
         [](TGame& g) {
             // 18*(450+5)=8190 fits within 8192, but 18*(451+5)=8208 does not. HoleY 500 would
             // make the board 16*(40+500)=8640 high, so it is refused and the layer height stays
             // 16*43.
             EXPECT_EQ(g.Geometry.SizeX, 450);
             EXPECT_EQ(g.Geometry.LayerSize(), QSize(18 * 455, 16 * 43));
         }},
        {"the book at the largest place, and past it",
         "LocationBookX=8192\nLocationBookY=2147483647\n",
         {"LocationBookY=2147483647"},
         [](TGame& g) {
             // 8192 itself is allowed as a place, and the refused y leaves the default 143.
             EXPECT_EQ(g.Book->x(), 8192);
             EXPECT_EQ(g.Book->y(), 143);
         }},
        {"a book-relative place added to the book's",
         "LocationBookX=8000\nLocationBookBLX=193\nLocationBookBRX=-16000\n",
         {"LocationBookBLX=193"},
         [](TGame& g) { EXPECT_EQ(g.BookBR->x(), -8000); }},
        {"window of no size",
         "WindowX=-1024\nWindowY=0\n",
         {"WindowX=-1024", "WindowY=0"},
         [](TGame& g) { EXPECT_EQ(g.size(), QSize(1024, 768)); }},
        {"a negative scale",
         "MultiplierSet=-5\nWindowX=512\nWindowY=384\nStartX=8\nLocationBookW=10\n",
         {"WindowX=512", "WindowY=384", "LocationBookW=10"},
         [](TGame& g) {
             // The scale of -5 turns the window and book sizes negative, so those lines are
             // refused. StartX 8 becomes -40, which is allowed because places may be negative.
             EXPECT_EQ(g.size(), QSize(1024, 768));
             EXPECT_EQ(g.Geometry.StartX, -40);
         }},
        {"a window past the largest",
         "WindowX=8192\nWindowY=8193\n",
         {"WindowY=8193"},
         [](TGame& g) { EXPECT_EQ(g.size(), QSize(8192, 768)); }},
        {"speed button sizes, unscaled",
         "MultiplierSet=3\nLocationButtonExitW=8192\nLocationButtonExitH=100000\n",
         {"LocationButtonExitH=100000"},
         [](TGame& g) { EXPECT_EQ(g.ButtonExit->width(), 8192); }},
        {"a font past the largest size",
         "LocationL1Size=2147483647\nLocationL2Size=-4\n",
         {"LocationL1Size=2147483647"},
         [](TGame& g) { EXPECT_EQ(g.InfoL[1]->gameFont().pixelSize(), 20); }},
    };
    FixedSeed seed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        GameFolder folder;
        TGame game(folder.base());
        // The two multiplier lines come before the case's own lines, so every case starts at scale
        // 1/1; they are not in c.layout and are not searched for below.
        folder.write("Styles/U/Size.txt", "MultiplierSet=1\nMultiplierNormal=1\n" + c.layout);
        game.LoadStyle("U");
        c.check(game);
        // findChildren returns every widget below the window, at any depth. Each one's place must
        // lie within 8192 of the origin, and its width and height must be at most 8192.
        for (const QWidget* control : game.findChildren<QWidget*>()) {
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect place = control->geometry();
            EXPECT_LE(std::max(std::abs(place.left()), std::abs(place.top())), 8192);
            EXPECT_LE(std::max(place.width(), place.height()), 8192);
        }
        // All refused lines are reported together in one message, which names the style file's
        // full path with forward slashes.
        EXPECT_EQ(messages.messages.size(), 1);
        const QString message = messages.messages.join('|');
        EXPECT_TRUE(message.contains(QString::fromStdString(folder.base() + "Styles/U/Size.txt")))
            << message.toStdString();
        // Each search starts where the previous refused line was found, so the lines must appear
        // in file order. A missing line gives -1, which fails EXPECT_GE, and std::max keeps the
        // start from moving back.
        qsizetype from = 0;
        for (const std::string& line : c.refused) {
            const qsizetype at = message.indexOf(QString::fromStdString(line), from);
            EXPECT_GE(at, from) << line << " in " << message.toStdString();
            from = std::max(from, at);
        }
        // Every line of the layout that was accepted must be absent from the message, so accepted
        // lines are not reported.
        for (const QString& line : QString::fromStdString(c.layout).split('\n', Qt::SkipEmptyParts)) {
            if (std::find(c.refused.begin(), c.refused.end(), line.toStdString()) == c.refused.end()) {
                EXPECT_FALSE(message.contains(line)) << line.toStdString() << " in " << message.toStdString();
            }
        }
    }
}

// A style that would leave the window without a size at start-up still shows the game, and
// says why the window keeps the size it has.
TEST(StyleKeys, StartUpWithAWindowOfNoSizeShowsTheGameAndSaysWhy)
{
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    // Style T is the one the constructor loads, so the refused window lines come up during
    // start-up rather than from a later LoadStyle.
    folder.write("Styles/T/Size.txt", "MultiplierSet=-5\nWindowX=512\nWindowY=384\n");
    TGame game(folder.base());
    game.show();
    // The window keeps its design size, is shown anyway, and gets exactly one message that names
    // the first refused line.
    EXPECT_EQ(game.size(), QSize(1024, 768));
    EXPECT_TRUE(game.isVisible());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages.front().contains("WindowX=512")) << messages.messages.front().toStdString();
}

} // namespace
