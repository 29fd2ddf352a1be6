/*
 * Tests LabelControl's click signals, its auto-sizing and its background painting, with the label
 * placed on a ColouredParent. SignalLog writes clicked and doubleClicked into one string, so each
 * case checks the order of the signals and not only how many arrived. The double-click cases send
 * raw press, release and double-click events in the order a platform delivers them. They reuse one
 * label and cut its connections after each case. The sizing tests check three things: auto-size
 * grows with the caption and the font, a right-aligned label keeps its right edge, and a fixed
 * size is never changed.
 */
#include "toolkit/label_control.h"
#include "toolkit_fixtures.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

// The label's signals in the order they came.
struct SignalLog {
    // The lambdas capture this, so the label's connections have to be cut before the log is
    // destroyed; the case loop below does this with label.disconnect().
    explicit SignalLog(LabelControl& label)
    {
        QObject::connect(&label, &LabelControl::clicked, [this] { events += "click "; });
        QObject::connect(&label, &LabelControl::doubleClicked, [this] { events += "double "; });
    }
    std::string events;
};

TEST(LabelControl, DoubleClickArrivesAsAClickThenADoubleClick)
{
    ColouredParent parent(0xFFC0C0C0, QSize(200, 40));
    LabelControl label(&parent, "BookLN3");
    label.setCaption("Goblin");
    parent.show();
    const QPoint at(3, 3);

    struct Step {
        // Each kind is one raw mouse event; Double becomes a QTest::mouseDClick, which arrives
        // after the second press in the same way a platform delivers it.
        enum Kind { Press, Release, Double } kind;
    };
    struct Case {
        const char* name;
        std::vector<Step::Kind> events;
        const char* expected;
    };
    using S = Step;
    // The last case leaves out the release after the double click, and the next press and release
    // must still count as a plain click.
    const std::vector<Case> cases{
        {"click", {S::Press, S::Release}, "click "},
        {"double click", {S::Press, S::Release, S::Press, S::Double, S::Release}, "click double "},
        {"double click, then a click",
         {S::Press, S::Release, S::Press, S::Double, S::Release, S::Press, S::Release},
         "click double click "},
        {"two clicks", {S::Press, S::Release, S::Press, S::Release}, "click click "},
        {"a double click whose release is lost, then a click",
         {S::Press, S::Release, S::Press, S::Double, S::Press, S::Release},
         "click double click "},
    };
    // One label serves every case, so a new log is made for each case and the old connections are
    // removed at the end of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignalLog log(label);
        for (Step::Kind kind : c.events) {
            if (kind == S::Press)
                QTest::mousePress(&label, Qt::LeftButton, {}, at);
            else if (kind == S::Release)
                QTest::mouseRelease(&label, Qt::LeftButton, {}, at);
            else
                QTest::mouseDClick(&label, Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(log.events, c.expected);
        // This drops every connection of the label, including the one to this case's log, which is
        // about to be destroyed; otherwise the next case's events would also reach a dead log.
        label.disconnect();
    }
}

TEST(LabelControl, ReleaseOutsideIsNoClick)
{
    ColouredParent parent(0xFFC0C0C0, QSize(200, 40));
    LabelControl label(&parent, "BookLN0");
    label.setCaption("Goblin");
    parent.show();
    SignalLog log(label);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(2, 2));
    // The release lands 50 pixels past the label's right edge, so the press has no matching
    // release inside the control.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(label.width() + 50, 2));
    EXPECT_EQ(log.events, "");
}

TEST(LabelControl, AutoSizeFollowsTheTextAndFixedSizeKeepsItsOwn)
{
    LabelControl label(nullptr, "Res00");
    // A pixel height of 30 means the auto-sized height must be at least 30.
    label.setFontPixelHeight(30);
    label.setCaption("0");
    const QSize one = label.size();
    EXPECT_GT(one.width(), 0);
    EXPECT_GE(one.height(), 30);

    // Adding digits only widens the label; with the same font the height stays as it was.
    label.setCaption("100");
    EXPECT_GT(label.width(), one.width());
    EXPECT_EQ(label.height(), one.height());

    label.setFontPixelHeight(15);
    EXPECT_LT(label.height(), one.height());

    // A right-aligned auto-size label grows to the left. geometry().right() is x + width - 1, and
    // it must stay put while x falls below 100.
    LabelControl right(nullptr, "Res10");
    right.setAlignment(Qt::AlignRight | Qt::AlignTop);
    right.setCaption("0");
    right.move(100, 5);
    const int rightEdge = right.geometry().right();
    right.setCaption("1000");
    EXPECT_EQ(right.geometry().right(), rightEdge);
    EXPECT_LT(right.x(), 100);

    // With auto-size off, neither wrapping nor a new caption nor a larger font may change the
    // 257x62 size.
    LabelControl info(nullptr, "BookRInfo");
    info.setAutoSize(false);
    info.resize(257, 62);
    info.setWordWrap(true);
    info.setCaption("Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla Bla");
    info.setFontPixelHeight(25);
    EXPECT_EQ(info.size(), QSize(257, 62));
}

TEST(LabelControl, WrappingAutoSizedLabelKeepsItsWidthAndGrowsDown)
{
    // Auto-size is switched off to set the width to 60 and then switched back on, so the 60
    // becomes the width the wrapped text must keep.
    LabelControl label(nullptr, "L1");
    label.setWordWrap(true);
    label.setAutoSize(false);
    label.resize(60, 10);
    label.setAutoSize(true);
    label.setCaption("word");
    const int oneLine = label.height();
    label.setCaption("word word word word word word word word word word");
    EXPECT_EQ(label.width(), 60);
    // A height above two single-line heights means the caption was wrapped onto at least three
    // lines.
    EXPECT_GT(label.height(), 2 * oneLine);
}

TEST(LabelControl, BackgroundIsDrawnUnlessSeeThrough)
{
    constexpr QRgb kBack = 0xFF0000FF;
    constexpr QRgb kSilver = 0xFFC0C0C0;
    struct Case {
        const char* name;
        bool transparent;
        QRgb corner;
    };
    const std::vector<Case> cases{{"see-through", true, kBack}, {"filled", false, kSilver}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColouredParent parent(kBack);
        LabelControl label(&parent, "Live0");
        label.setAutoSize(false);
        label.setGeometry(0, 0, 20, 20);
        label.setBackgroundColour(QColor::fromRgb(kSilver));
        label.setTransparent(c.transparent);
        // (10,10) is the middle of the 20x20 label, so it shows either the silver background or
        // the parent's blue through the label.
        EXPECT_EQ(Pixel(parent, 10, 10), c.corner); // no caption: nothing but the background
    }
}

} // namespace
