// Actions shown as they happen: the animation's layer over the board, the settings of its speed,
// and an applied action handed to it.
#include "shell/game_window.h"
#include "toolkit/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>

namespace
{

const AnimationSpeed SpeedRows[] = {AnimationSpeed::Off, AnimationSpeed::Normal, AnimationSpeed::Fast};

int RowOf(AnimationSpeed speed)
{
    for (int row = 0; row < int(std::size(SpeedRows)); ++row)
        if (SpeedRows[row] == speed)
            return row;
    return 1;
}

} // namespace

void TGame::CreateAnimation()
{
    Layer_Animation = new AnimationLayer(this, Board);
    Animation = std::make_unique<Animator>(*Layer_Animation, std::make_unique<RealClock>());

    // A row of the options panel: the speed, and whether the computer's actions are animated.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    OptAnimation = MakeComboBox(row, "OptAnimation");
    OptAnimation->addItems({QString(), QString(), QString()});
    OptAnimateComputer = MakeCheckBox(row, "OptAnimateComputer", QString());
    line->addWidget(OptAnimation, 1);
    line->addWidget(OptAnimateComputer);
    AddOptionRow("OptAnimationLabel", row);
    RetranslateAnimation();

    QSettings settings;
    settings.beginGroup(QStringLiteral("animation"));
    AnimationSpeed speed = DefaultAnimationSpeed;
    SpeedFromName(settings.value(QStringLiteral("speed")).toString().toStdString(), speed);
    SetAnimation(speed, settings.value(QStringLiteral("computer"), true).toBool(), false);

    connect(OptAnimation, &QComboBox::activated, this,
            [this](int index) { SetAnimation(SpeedRows[std::clamp(index, 0, 2)], AnimateComputer, true); });
    connect(OptAnimateComputer, &QCheckBox::toggled, this,
            [this](bool on) { SetAnimation(Speed, on, true); });
}

void TGame::RetranslateAnimation()
{
    if (OptAnimation == nullptr)
        return;
    const QStringList speeds = {tr("Off"), tr("Normal"), tr("Fast")};
    for (int i = 0; i < OptAnimation->count() && i < speeds.size(); ++i)
        OptAnimation->setItemText(i, speeds[i]);
    OptAnimation->setToolTip(tr("How moves, blows and spells are shown on the board"));
    OptAnimateComputer->setText(tr("The computer's too"));
    OptAnimateComputer->setToolTip(tr("Whether the computer's actions are animated too"));
    if (auto* label = qobject_cast<QLabel*>(OptRows->labelForField(OptAnimation->parentWidget())))
        label->setText(tr("Animation"));
}

void TGame::SetAnimation(AnimationSpeed speed, bool computer, bool keep)
{
    Speed = speed;
    AnimateComputer = computer;
    const QSignalBlocker quietSpeed(OptAnimation);
    const QSignalBlocker quietComputer(OptAnimateComputer);
    OptAnimation->setCurrentIndex(RowOf(speed));
    OptAnimateComputer->setChecked(computer);
    if (!keep)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("animation"));
    settings.setValue(QStringLiteral("speed"), QString::fromLatin1(SpeedName(speed)));
    settings.setValue(QStringLiteral("computer"), computer);
}

void TGame::FinishAnimation()
{
    if (Animation)
        Animation->Finish();
}

void TGame::Animate(const Action& action, const Change& change, const Timeline& timeline)
{
    // The animated monsters leave the board for the layer over it; the rest of the board and the
    // panels stay as they were until the blows land.
    Board.HiddenCells.clear();
    for (const BoardCell& cell : timeline.HiddenCells())
        Board.HiddenCells.emplace_back(cell.X, cell.Y);
    for (const Timeline::Shake& shake : timeline.Shakes)
        Board.HiddenCastles[shake.Player % PlayerCount] = true;
    const std::vector<BoardCell> touched = timeline.TouchedCells();
    const bool castles = !timeline.Shakes.empty();
    const auto drawTouched = [this, touched, castles] {
        for (const BoardCell& cell : touched)
            DrawMonsterCell(Board, *World, cell.X, cell.Y);
        if (castles)
            DrawCastles(Board, *World);
    };
    Handle(drawTouched);
    const std::string castleNames[PlayerCount] = {World->Players[0].Castle, World->Players[1].Castle};
    Animation->Play(
        timeline, castleNames,
        [this, action, change] {
            Handle([&] { ShowChange(action, change); });
            ShowBattleLog(); // the log tells what happened as the panels show it
            if (NetworkGame())
                ShowNetState(); // the other player's turn keeps its commands held
        },
        [this, change, drawTouched] {
            Board.HiddenCells.clear();
            for (bool& hidden : Board.HiddenCastles)
                hidden = false;
            Handle(drawTouched);
            RefreshCellBox();
            if (change.TurnEnded)
                StartComputerTurn();
            else if (ComputerPlaying() && !ComputerTimer->isActive())
                ComputerTimer->start(Pace); // the computer's pace counts from the end of its animation
        });
}
