// The real message box fits the screen, whatever the length of what it says.
#include "toolkit/message_box.h"
#include "toolkit_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// What the test reads off the box while it is open: its frame including the title bar, the area of
// its screen that windows may use, and the text it shows.
struct ShownBox {
    QRect frame;
    QRect screen;
    QString text;
};

// Shows the text in the real box and looks at it before pressing OK.
ShownBox Show(const QString& text)
{
    ShownBox shown;
    // The zero-delay timer fires inside the event loop that runs while ShowMessage is waiting, so
    // at that point the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // An ASSERT here only leaves the lambda; the box then stays open until the three-second
        // timer below closes it.
        ASSERT_NE(box, nullptr);
        shown.frame = box->frameGeometry();
        shown.screen = box->screen()->availableGeometry();
        shown.text = box->text();
        // Pressing OK ends ShowMessage, so Show can return with what was recorded.
        box->button(QMessageBox::Ok)->click();
    });
    // Should the box not be found, it is closed all the same, so that the run goes on.
    QTimer::singleShot(3000, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->reject();
    });
    ShowMessage(text);
    // shown is captured by reference and filled by the zero-delay timer, which has run by the time
    // ShowMessage returns.
    return shown;
}

TEST(MessageBox, FitsTheScreenKeepingTheStartAndTheFileName)
{
    // One path segment of 10,000 characters, far wider than any screen.
    const QString name(10000, QLatin1Char('w'));
    const QString path = "/home/player/game/Styles/" + name + "/Size.txt";
    QStringList manyLines;
    for (int i = 0; i < 400; ++i)
        manyLines << QStringLiteral("Line %1 of a long report.").arg(i);

    struct Case {
        const char* name;
        QString text;
        std::function<void(const QString& shown)> check;
    };
    const std::vector<Case> cases{
        {"a style name of 10,000 characters", "Style \"" + name + "\": cannot read \"" + path + "\".",
         [](const QString& shown) {
             // The long name must be shortened in the middle: the text keeps its opening, the
             // words around the path and the trailing file name, and ends up under 1000
             // characters.
             EXPECT_TRUE(shown.startsWith("Style \"www")) << shown.toStdString();
             EXPECT_TRUE(shown.endsWith("/Size.txt\".")) << shown.toStdString();
             EXPECT_TRUE(shown.contains(": cannot read \"/home/player/game/Styles/")) << shown.toStdString();
             EXPECT_LT(shown.size(), 1000);
         }},
        {"400 lines", manyLines.join('\n'),
         [](const QString& shown) {
             EXPECT_TRUE(shown.startsWith("Line 0 of a long report.\nLine 1 of")) << shown.toStdString();
             // U+2026 is the horizontal ellipsis; it marks where the 400 lines were cut off, so
             // the last line is not shown.
             EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
             EXPECT_FALSE(shown.contains("Line 399")) << shown.toStdString();
         }},
        {"a short text stays whole", "Cannot open file \"/home/player/game/map/field.map\".",
         [](const QString& shown) {
             EXPECT_EQ(shown, "Cannot open file \"/home/player/game/map/field.map\".");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownBox shown = Show(c.text);
        ASSERT_FALSE(shown.frame.isEmpty());
        // The whole frame, title bar included, must lie inside the screen's available area.
        EXPECT_TRUE(shown.screen.contains(shown.frame))
            << shown.frame.x() << "," << shown.frame.y() << " " << shown.frame.width() << "x"
            << shown.frame.height() << " on a screen of " << shown.screen.width() << "x"
            << shown.screen.height();
        c.check(shown.text);
    }
}

} // namespace
