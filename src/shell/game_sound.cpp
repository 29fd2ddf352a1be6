// The window's sounds: the player's setting, its controls in the options panel, and the sounds
// of what happens.
#include "shell/game_window.h"
#include "toolkit/controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace
{

// Saved under these keys; a missing "on" reads as true, a missing volume as DefaultVolume.
const QString OnKey = QStringLiteral("sound/on");
const QString VolumeKey = QStringLiteral("sound/volume");
constexpr int DefaultVolume = 80;

} // namespace

void TGame::CreateSoundControls()
{
    const QSettings settings;
    SoundOn = settings.value(OnKey, true).toBool();
    // The saved volume is clamped before any control shows it: a stored 150 becomes 100, and -5
    // becomes 0.
    SoundVolume = std::clamp(settings.value(VolumeKey, DefaultVolume).toInt(), 0, 100);

    // A row of the options panel: the switch, then the volume.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    OptSound = MakeCheckBox(row, QStringLiteral("OptSound"), QString());
    OptVolume = new QSlider(Qt::Horizontal, row);
    OptVolume->setObjectName(QStringLiteral("OptVolume"));
    OptVolume->setRange(0, 100);
    OptVolume->setPageStep(10);
    line->addWidget(OptSound);
    line->addWidget(OptVolume, 1);
    // The row has to be in OptRows before RetranslateSound, which finds its label through
    // labelForField on the row.
    AddOptionRow("OptSoundLabel", row);
    RetranslateSound();
    // The player's changes reach SetSoundOn and SetSoundVolume, which save them; ShowSoundSetting
    // blocks these signals, so setting the controls from code never calls back.
    connect(OptSound, &QCheckBox::toggled, this, &TGame::SetSoundOn);
    connect(OptVolume, &QSlider::valueChanged, this, &TGame::SetSoundVolume);
}

void TGame::RetranslateSound()
{
    // Before CreateSoundControls there are no controls to name or set.
    if (OptSound == nullptr)
        return;
    OptSound->setText(tr("On"));
    OptVolume->setAccessibleName(tr("Volume"));
    if (auto* label = qobject_cast<QLabel*>(OptRows->labelForField(OptSound->parentWidget())))
        label->setText(tr("Sound"));
    ShowSoundSetting();
}

void TGame::ShowSoundSetting()
{
    // Without the blockers, setChecked and setValue would emit toggled and valueChanged and
    // re-enter SetSoundOn or SetSoundVolume, saving and rebuilding the sound from inside this
    // method.
    const QSignalBlocker blockSwitch(OptSound);
    const QSignalBlocker blockVolume(OptVolume);
    // While silenced, the switch shows off and is disabled, but the saved SoundOn is left as it
    // was.
    OptSound->setChecked(SoundOn && !SoundSilenced);
    OptSound->setEnabled(!SoundSilenced);
    OptVolume->setValue(SoundVolume);
    OptVolume->setEnabled(SoundOn && !SoundSilenced);
    // Silence for the run outranks a missing device; the device is only reported when sound is on
    // and a maker exists.
    if (SoundSilenced)
        OptSound->setToolTip(tr("Sound is off for this run (--no-sound)"));
    else if (SoundOn && MakeSound && !Sounds->Audible())
        OptSound->setToolTip(tr("No audio device: the game plays in silence"));
    else
        OptSound->setToolTip(tr("Sound effects on or off (M)"));
    OptVolume->setToolTip(tr("Volume: %1 %").arg(SoundVolume));
}

void TGame::SetSoundMaker(SoundMaker maker)
{
    MakeSound = std::move(maker);
    SoundSilenced = false;
    // With no maker, a NullSound plays nothing, so Sounds is never null after this.
    Sounds = MakeSound ? MakeSound(SoundOn, BaseDirectory, SoundVolume) : std::make_unique<NullSound>();
    ShowSoundSetting();
}

void TGame::SilenceForRun()
{
    // Clearing MakeSound means only a later SetSoundMaker can bring sound back; SetSoundOn returns
    // early while SoundSilenced is set.
    MakeSound = nullptr;
    SoundSilenced = true;
    Sounds = std::make_unique<NullSound>();
    ShowSoundSetting();
}

void TGame::SetSoundOn(bool on)
{
    if (SoundSilenced)
        return;
    SoundOn = on;
    QSettings().setValue(OnKey, on);
    // Off lets every multimedia object go; on makes them again.
    Sounds.reset();
    // The old object is released before the new one is built, so the two never exist at once.
    Sounds = MakeSound ? MakeSound(SoundOn, BaseDirectory, SoundVolume) : std::make_unique<NullSound>();
    ShowSoundSetting();
}

void TGame::SetSoundVolume(int percent)
{
    // The volume is saved and applied even while silenced, and it does not rebuild the sound
    // object.
    SoundVolume = std::clamp(percent, 0, 100);
    QSettings().setValue(VolumeKey, SoundVolume);
    Sounds->SetVolume(SoundVolume);
    ShowSoundSetting();
}

void TGame::PlaySound(Sound sound)
{
    Sounds->Play(sound);
}

void TGame::PlayCues(const std::vector<Cue>& cues)
{
    for (const Cue& cue : cues) {
        // A cue with Ms 0 or less plays at once; others wait on a single-shot timer tied to this
        // window. The lambda reads Sounds when it fires, so it plays through whatever sound object
        // exists then.
        if (cue.Ms <= 0)
            Sounds->Play(cue.What);
        else
            QTimer::singleShot(cue.Ms, this, [this, sound = cue.What] { Sounds->Play(sound); });
    }
}

void TGame::PlayEnding(Outcome outcome)
{
    // Example: Player0Wins with seat 0 a computer and seat 1 a person gives winner 0 and Defeat;
    // two people or two computers hear Victory; any other outcome plays Defeat.
    bool won = outcome == Outcome::Player0Wins || outcome == Outcome::Player1Wins;
    if (won) {
        const int winner = outcome == Outcome::Player0Wins ? 0 : 1;
        // A person beaten by the computer hears a defeat; any other winner, a victory.
        won = !(Play.Seats[winner].Computer && !Play.Seats[1 - winner].Computer);
    }
    PlaySound(won ? Sound::Victory : Sound::Defeat);
}
