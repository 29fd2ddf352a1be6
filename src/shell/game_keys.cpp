// The game played from the keyboard: the command keys, the keyboard's frame on the board and
// its presses, each doing what the button or the click it stands for does.
#include "rules/rules.h"
#include "net/match.h"
#include "netqt/net_session.h"
#include "shell/game_window.h"
#include "toolkit/image_control.h"
#include "toolkit/speed_button.h"
#include "view/battle_log_view.h"
#include "view/key_frame.h"
#include "view/player_status.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QGroupBox>
#include <QKeyEvent>

namespace
{

QPoint Step(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    default:
        return {};
    }
}

bool CanStillAct(const MonType& monster)
{
    return OnBoard(monster.X, monster.Y) && (monster.MovesLeft > 0 || HasAbility(monster, Ability::Attack));
}

} // namespace

void TGame::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool mute = event->key() == Qt::Key_M && !(event->modifiers() & chords);
    if (ComputerPlaying() && !mute) {
        HurryComputer();
        return;
    }
    if (!(event->modifiers() & chords) && KeyPressed(event->key(), event->isAutoRepeat()))
        return;
    QWidget::keyPressEvent(event);
}

bool TGame::focusNextPrevChild(bool next)
{
    if (OptionsPanel->isHidden())
        return false; // the key reaches keyPressEvent
    return QWidget::focusNextPrevChild(next);
}

bool TGame::KeyCellShown() const
{
    return KeyCellFrame && !KeyCellFrame->isHidden();
}

void TGame::HideKeyCell()
{
    if (KeyCellFrame)
        KeyCellFrame->hide();
}

void TGame::PutKeyCell(QPoint cell)
{
    KeyCell = cell;
    KeyCellFrame->frameCell(Geometry.CellRect(cell.x(), cell.y()).translated(Layer_Click->pos()));
    KeyCellFrame->show();
    // The box describes the framed cell as it would the cell under the pointer.
    DescribeCell(cell.x(), cell.y());
    if (CursorMoved)
        CursorMoved(cell.x(), cell.y());
}

void TGame::PressCell(Qt::MouseButton button, QPoint cell)
{
    Handle([&] {
        Act(Action::Press(button == Qt::RightButton ? MouseButton::Right : MouseButton::Left, cell.x(),
                          cell.y()));
    });
}

void TGame::CloseOptionsPanel()
{
    OptionsPanel->hide();
    EnableControls(*this, World->CastZoneValid != 1);
    ButtonOptions->setHeldDown(false);
    // A field of the panel may have had the focus: the keys come back to the game.
    setFocus();
}

void TGame::SelectNextMonster()
{
    const int player = World->CurrentPlayer;
    if (!ValidPlayer(player))
        return;
    const PlayerType& side = World->Players[player];
    const int count = std::min(side.MonsterCount, MaxMonsters);
    const ::Selection& sel = World->Selection;
    // After the selected monster when it is one of the player's, else from the first.
    const int start = sel.Player == player && sel.Monster >= 0 && sel.Monster < count ? sel.Monster + 1 : 0;
    for (int k = 0; k < count; ++k) {
        const MonType& monster = side.Monsters[(start + k) % count];
        if (!CanStillAct(monster))
            continue;
        const QPoint cell(monster.X, monster.Y);
        PressCell(Qt::LeftButton, cell);
        PutKeyCell(cell);
        return;
    }
}

bool TGame::KeyPressed(int key, bool autoRepeat)
{
    // M turns the sound off or on at any time, the computer's turn too.
    if (key == Qt::Key_M && !autoRepeat && !SoundSilenced) {
        SetSoundOn(!SoundOn);
        return true;
    }
    FinishAnimation();
    if (ComputerPlaying()) {
        HurryComputer();
        return true;
    }
    // Holding a key down repeats only the frame's steps.
    const QPoint step = Step(key);
    if (autoRepeat && step.isNull())
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;

    // The options panel holds the window: only Esc, which closes it as its commands do.
    if (!OptionsPanel->isHidden()) {
        if (key != Qt::Key_Escape)
            return false;
        CloseOptionsPanel();
        return true;
    }
    // T says a line to the other player of a network game, whoever is on turn.
    if (key == Qt::Key_T && NetworkGame() && !autoRepeat) {
        bool said = false;
        const QString peer = QString::fromStdString(Net->Match().PeerName());
        const QString text = QInputDialog::getText(this, tr("Say"), tr("Say to %1:").arg(peer), QLineEdit::Normal,
                                                   QString(), &said);
        if (said)
            SayToOtherPlayer(text);
        return true;
    }
    // Page Up and Page Down scroll the battle log back and forth, whatever else holds the window.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        LogPanel->scrollPages(key == Qt::Key_PageUp ? 1 : -1);
        return true;
    }
    // The book: Esc or S closes it as a press on the board does.
    if (World->BookOpen == 1) {
        if (key != Qt::Key_Escape && key != Qt::Key_S)
            return false;
        PressCell(Qt::LeftButton, {World->Selection.X, World->Selection.Y});
        return true;
    }
    const bool placing = World->CastZoneValid == 1;
    if (!step.isNull()) {
        const QPoint from = KeyCellShown() ? KeyCell : QPoint(World->Selection.X, World->Selection.Y);
        const QPoint to(std::clamp(from.x() + step.x(), 0, BoardWidth - 1),
                        std::clamp(from.y() + step.y(), 0, BoardHeight - 1));
        PutKeyCell(to);
        return true;
    }
    if (enter) {
        if (KeyCellShown())
            PressCell(Qt::LeftButton, KeyCell);
        return true;
    }
    if (placing) {
        // A creature waits: Esc cancels it as a left click outside the placing zone does.
        if (key != Qt::Key_Escape)
            return false;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (World->Map[y][x] != VoidTerrain && World->CastZone[y][x] == 0) {
                    PressCell(Qt::LeftButton, {x, y});
                    return true;
                }
        return true;
    }
    switch (key) {
    case Qt::Key_E:
        ButtonEndTurn->click();
        return true;
    case Qt::Key_S:
        ButtonSpells->click();
        return true;
    case Qt::Key_O:
        ButtonOptions->click();
        return true;
    case Qt::Key_Tab:
        SelectNextMonster();
        return true;
    case Qt::Key_Space:
        if (KeyCellShown())
            PressCell(Qt::RightButton, KeyCell);
        return true;
    default:
        return false;
    }
}
