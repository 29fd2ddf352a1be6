/*
 * Tests the toolkit's text and look helpers. GameText and GameBytes convert between QString and
 * Windows-1251 bytes, and MessageText reads error text as UTF-8 or else as Windows-1251.
 * GameColour turns stored colour numbers into QColors, and ShowMessage goes through a replaceable
 * handler or a real modal QMessageBox. InstallFontSubstitutions maps design faces to Linux ones.
 * The palette and the application name are changed only within a test and put back afterwards.
 */
#include "toolkit/fonts.h"
#include "toolkit/game_colour.h"
#include "toolkit/game_text.h"
#include "toolkit/message_box.h"
#include "toolkit_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QPalette>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

TEST(GameText, Windows1251RoundTrip)
{
    struct Case {
        const char* text; // UTF-8
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"Конец хода", "\xCA\xEE\xED\xE5\xF6 \xF5\xEE\xE4\xE0"},
        {"Опции", "\xCE\xEF\xF6\xE8\xE8"},
        {"Ёж и ёлка", "\xA8\xE6 \xE8 \xB8\xEB\xEA\xE0"},
        {"Non stop!!!", "Non stop!!!"},
        {"", ""},
    };
    // Each case is checked in both directions, so the conversion round-trips; plain ASCII and the
    // empty string pass through unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameText(c.bytes), QString::fromUtf8(c.text));
        EXPECT_EQ(GameBytes(QString::fromUtf8(c.text)), c.bytes);
    }
    // Characters the code page lacks (one beyond 16 bits among them) become '?'.
    EXPECT_EQ(GameBytes(QString::fromUtf8("a\xE4\xB8\xAD\xF0\x9F\x98\x80\xE2\x82\xAC\x1A")), "a??\x88\x1A");
}

TEST(GameText, ErrorMessagesAreUtf8OrElseWindows1251)
{
    EXPECT_EQ(MessageText("Cannot open file \"/g/map/field.map\"."),
              QStringLiteral("Cannot open file \"/g/map/field.map\"."));
    // Bytes that are valid UTF-8 are read as UTF-8. The next case gives the same name as bytes
    // that are not valid UTF-8, which are read as Windows-1251 instead.
    EXPECT_EQ(MessageText("/g/pic/mon/\xD0\x93\xD0\xBE\xD0\xB1.bmp"),
              QString::fromUtf8("/g/pic/mon/Гоб.bmp"));
    // A picture name from a Windows-1251 catalogue.
    EXPECT_EQ(MessageText("/g/pic/mon/\xC3\xEE\xE1.bmp"), QString::fromUtf8("/g/pic/mon/Гоб.bmp"));
}

// Sets a palette whose roles all differ, and puts the old one back.
class DistinctPalette
{
  public:
    DistinctPalette() : saved_(QApplication::palette())
    {
        QPalette palette;
        // Each role gets its own colour (10+role, 100+role, 200-role), so a value mapped to the
        // wrong role shows up as the wrong colour.
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorRole(role), QColor(10 + role, 100 + role, 200 - role));
        QApplication::setPalette(palette);
    }
    ~DistinctPalette() { QApplication::setPalette(saved_); }

  private:
    QPalette saved_;
};

TEST(GameColour, NumbersAreRgbAndNegativesAreSystemColours)
{
    // The palette must be installed before the cases are built, because role() reads the colours
    // at that moment.
    DistinctPalette palette;
    const auto role = [](QPalette::ColorRole r) { return QApplication::palette().color(r).rgb(); };
    struct Case {
        const char* name;
        int value;
        QRgb colour;
    };
    // Non-negative values hold red in the low byte, green next and blue above: navy 128*65536
    // gives 0x000080, and grey 128+128*256+128*65536 gives 0x808080. Values with the top bit set
    // are negative ints that name palette roles, and an unknown one falls back to WindowText.
    const std::vector<Case> cases{
        {"red", 255, 0xFFFF0000},
        {"navy", 128 * 65536, 0xFF000080},
        {"grey", 128 + 128 * 256 + 128 * 65536, 0xFF808080},
        {"black", 0, 0xFF000000},
        {"button face", int(0x8000000F), role(QPalette::Button)},
        {"window background", int(0x80000005), role(QPalette::Base)},
        {"window text", int(0x80000008), role(QPalette::Text)},
        {"button highlight", int(0x80000014), role(QPalette::Light)},
        {"active border", int(0x8000000A), role(QPalette::Window)},
        {"tooltip background", int(0x80000018), role(QPalette::ToolTipBase)},
        {"unknown system colour", int(0x800000F0), role(QPalette::WindowText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameColour(c.value).rgb(), c.colour);
    }
}

TEST(MessageBox, RecorderCollectsMessagesAndRestoresTheHandlerBefore)
{
    // Recorders nest. The inner one takes the message shown while it lives and the outer gets none
    // of it, then the outer records again once the inner is gone.
    MessageRecorder outer;
    ShowMessage("Error!");
    {
        MessageRecorder inner;
        ShowMessage(QString::fromUtf8("Игрок 1 wins"));
        EXPECT_EQ(inner.messages, QStringList{QString::fromUtf8("Игрок 1 wins")});
    }
    ShowMessage("Draw");
    EXPECT_EQ(outer.messages, (QStringList{"Error!", "Draw"}));

    QStringList seen;
    // SetMessageHandler returns the handler it replaces, so setting that one back restores the
    // outer recorder, as "back" shows.
    const MessageHandler before = SetMessageHandler([&](const QString& text) { seen << text; });
    ShowMessage("direct");
    EXPECT_EQ(seen, QStringList{"direct"});
    SetMessageHandler(before);
    ShowMessage("back");
    EXPECT_EQ(outer.messages.last(), "back");
}

// The real box: modal, titled with the application's name, the text and one OK button.
TEST(MessageBox, ShowsAModalBoxWithOneOkButton)
{
    const QString savedName = QApplication::applicationName();
    QApplication::setApplicationName("Quillmoor");
    QString title, text;
    QList<QAbstractButton*> buttons;
    bool modal = false;
    // ShowMessage blocks in the box's modal loop. This zero-delay timer runs inside that loop,
    // reads the box and clicks OK so the call returns; an ASSERT failing here leaves only the
    // lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = box->buttons();
        modal = box->isModal();
        box->button(QMessageBox::Ok)->click();
    });
    // Should the box not be found, it is closed all the same, so that the run goes on.
    QTimer::singleShot(3000, [] {
        // If the box was already closed normally, this timer still fires later, finds no box and
        // does nothing.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->reject();
    });
    ShowMessage("Cannot read the picture");
    QApplication::setApplicationName(savedName);

    EXPECT_EQ(title, "Quillmoor");
    EXPECT_EQ(text, "Cannot read the picture");
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_TRUE(modal);
}

TEST(Fonts, DesignFacesMapToLinuxFaces)
{
    InstallFontSubstitutions();
    // Qt keeps the substitutes in lower case, and matches faces without regard to it.
    EXPECT_EQ(QFont::substitute("Century Gothic"), "urw gothic");
    EXPECT_EQ(QFont::substitute("MS Sans Serif"), "dejavu sans");
    EXPECT_EQ(QFont::substitute("Calisto MT"), "c059");
}

} // namespace
