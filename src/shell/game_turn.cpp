// Whose turn it is: the marks over the status bars and the notice at a change of turn.
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/speed_button.h"
#include "view/battle_log_view.h"
#include "view/turn_mark.h"

#include <QComboBox>
#include <QTimer>

#include <algorithm>

// The rectangles of the turn mark for one player are built from the visible name, life and six
// resource labels. There are three cases: one row gets a single bar, a block clear of the board
// gets one rectangle, and a block that touches the board gets a small frame per label.
QVector<QRect> TGame::StatusParts(int player) const
{
    QVector<QRect> labels;
    LabelControl* const* resources = player == 0 ? Res0 : Res1;
    for (LabelControl* label : {player == 0 ? Name0 : Name1, player == 0 ? Live0 : Live1, resources[0], resources[1],
                                resources[2], resources[3], resources[4], resources[5]})
        if (label && !label->isHidden())
            labels.append(label->geometry());
    QRect bounds;
    int tallest = 0;
    for (const QRect& label : labels) {
        bounds |= label;
        tallest = std::max(tallest, label.height());
    }
    // With no visible label there are no parts, and ShowTurn hides the mark.
    if (labels.isEmpty())
        return {};
    // Example: labels 20 pixels tall whose bounds are 35 tall count as one row, since 35 <= 40.
    if (bounds.height() <= 2 * tallest) {
        // One row: a bar under the labels, as wide as the board where it is wider.
        const int boardLeft = Geometry.StartX;
        // The -1 makes this the last pixel column, matching QRect::right.
        const int boardRight = Geometry.StartX + Geometry.LayerSize().width() - 1;
        if (boardLeft < bounds.right() && boardRight > bounds.left()) {
            bounds.setLeft(std::min(bounds.left() - 6, boardLeft));
            bounds.setRight(std::max(bounds.right() + 6, boardRight));
        } else {
            bounds.adjust(-6, 0, 6, 0);
        }
        return {bounds.adjusted(0, -3, 0, 3) & rect()};
    }
    const QRect board(QPoint(Geometry.StartX, Geometry.StartY), Geometry.LayerSize());
    const QRect block = bounds.adjusted(-6, -4, 6, 4) & rect();
    // A block that overlaps the board is split into one frame per label instead, so the mark does
    // not cover the cells.
    if (!block.intersects(board))
        return {block}; // a block of its own beside the board
    QVector<QRect> parts;
    for (const QRect& label : labels)
        parts.append(label.adjusted(-3, -2, 3, 2) & rect());
    return parts;
}

void TGame::ShowTurn(bool announce)
{
    const int current = World->CurrentPlayer;
    SetStatusToolTips(); // they name the players
    for (int player = 0; player < PlayerCount; ++player) {
        TurnMark* mark = StatusMark[player];
        const QVector<QRect> parts = StatusParts(player);
        mark->setParts(parts);
        mark->setLook(player == current, Board.Owners[player].Colour);
        mark->setVisible(!parts.isEmpty());
        mark->stackUnder(ListPanel); // over the status labels, under the panels
    }
    // The notice shows only when asked for, with a positive time, while the game goes on and a
    // person is to play.
    if (!announce || TurnNoticeTime <= 0 || GameOver(Play) || Play.ComputerOnTurn()) {
        // The computer's side is announced by its own notice, for the whole of its turn.
        TurnNoticeTimer->stop();
        TurnNotice->hide();
        return;
    }
    TurnNotice->setCaption(tr("  %1 to play  ").arg(GameText(World->Players[current].Name)));
    const QRect board(QPoint(Geometry.StartX, Geometry.StartY), Geometry.LayerSize());
    // The notice goes over the board's vertical middle; false keeps it off the held commands.
    PlaceNotice(*TurnNotice, board.center().y() - TurnNotice->height() / 2, false);
    TurnNotice->show();
    TurnNotice->raise();
    // start restarts a running timer, so each change of turn gets the full time.
    TurnNoticeTimer->start(TurnNoticeTime);
}

QRect TGame::HeldCommands() const
{
    QRect held;
    // isVisibleTo counts buttons that would show even while the window itself is hidden.
    for (const SpeedButton* button : {ButtonEndTurn, ButtonSpells, ButtonOptions})
        if (button->isVisibleTo(this) && !button->isEnabled())
            held = held.united(button->geometry());
    // Any enabled speed button overlapping the held area makes it empty, so a notice never covers
    // a button that still works.
    if (held.isEmpty())
        return {};
    for (const QObject* child : children()) {
        const auto* control = qobject_cast<const SpeedButton*>(child);
        if (control && control->isVisibleTo(this) && control->isEnabled() &&
            control->geometry().intersects(held))
            return {}; // Exit, say, between two held commands
    }
    return held;
}

QRect TGame::LogArea() const
{
    QRect log;
    for (const QWidget* part : std::initializer_list<const QWidget*>{LogPanel, TurnCount})
        if (part && part->isVisibleTo(this))
            log = log.united(part->geometry());
    return log;
}

// Three placements are tried in order: centred over the held commands, centred over the board when
// neither side has room, otherwise in the wider strip beside the board.
void TGame::PlaceNotice(LabelControl& notice, int overBoardTop, bool overHeld)
{
    const int gap = 4;
    notice.setAlignment(Qt::AlignCenter);
    // The padded caption is kept, so it can be restored if the held area is too small.
    const QString padded = notice.caption();
    if (const QRect held = overHeld ? HeldCommands() : QRect(); !held.isEmpty()) {
        notice.setWordWrap(false);
        QSize size = notice.sizeHint();
        if (size.width() > held.width()) {
            notice.setWordWrap(true);
            notice.setCaption(padded.trimmed());
            notice.resize(held.width(), notice.height());
            size = QSize(held.width(), notice.sizeHint().height() + 2 * gap);
        }
        // Example: a 200×30 notice in a 300×40 held area is centred there; one 50 tall falls
        // through to the board.
        if (size.height() <= held.height()) {
            notice.setGeometry(
                QRect(QPoint(0, 0), size).translated(held.center() - QRect(QPoint(0, 0), size).center()));
            return;
        }
        // The unwrapped, padded state is restored before the next placement measures the notice.
        notice.setWordWrap(false);
        notice.setCaption(padded);
    }
    const QRect board(Layer_Click->pos(), Geometry.LayerSize());
    // Each side's room leaves a gap on both of its edges: width 800 with the board's right edge at
    // 599 gives 800-599-1-8 = 192.
    const int roomRight = width() - board.right() - 1 - 2 * gap;
    const int roomLeft = board.left() - 2 * gap;
    const int room = std::max(roomRight, roomLeft);
    if (room < SmallestBesideBoard) {
        notice.setWordWrap(false);
        notice.resize(notice.sizeHint());
        notice.move(board.center().x() - notice.width() / 2, overBoardTop);
        return;
    }
    notice.setWordWrap(true);
    notice.setCaption(notice.caption().trimmed()); // the spaces that pad it on the board would wrap
    notice.resize(room, notice.height());
    notice.resize(room, notice.sizeHint().height() + 2 * gap);
    // The wider side wins, and a tie goes to the right.
    const int left = roomRight >= roomLeft ? board.right() + 1 + gap : gap;
    // Just above End turn when it stands in the strip, otherwise level with the board's middle.
    const QRect endTurn = ButtonEndTurn->geometry();
    const bool inStrip = endTurn.right() >= left && endTurn.left() < left + room;
    int bottom = inStrip ? endTurn.top() - gap : board.center().y() + notice.height() / 2;
    // Not over the log: above it, or below it where the window has room.
    const QRect log = LogArea();
    const QRect there(left, bottom - notice.height(), room, notice.height());
    if (!log.isEmpty() && there.intersects(log)) {
        // The notice goes below the log if it ends above End turn (or the window bottom),
        // otherwise above the log.
        const bool roomBelow = log.bottom() + gap + notice.height() < (inStrip ? endTurn.top() : height());
        bottom = roomBelow ? log.bottom() + gap + notice.height() : log.top() - gap;
    }
    // max(0, …) keeps the clamp's range valid when the notice is taller than the window, pinning
    // it to the top.
    notice.move(left, std::clamp(bottom - notice.height(), 0, std::max(0, height() - notice.height())));
}
