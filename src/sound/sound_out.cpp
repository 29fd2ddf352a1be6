// Playing the game's sounds with Qt Multimedia, and choosing not to.
#include "sound/sound.h"

#include <QAudio>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <array>
#include <map>

namespace
{

// Swallows every message while it lives: asking for the audio devices connects to the sound
// server, and Qt Multimedia prints its failure when there is none.
class QuietMessages
{
  public:
    QuietMessages()
    {
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
    ~QuietMessages() { qInstallMessageHandler(previous_); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

  private:
    QtMessageHandler previous_ = nullptr;
};

// Each sound twice, taken in turn, so that a sound can start again while it still plays.
class QtSound : public SoundOut
{
  public:
    QtSound(const std::string& base, const QAudioDevice& device, int volume)
    {
        for (Sound sound : AllSounds()) {
            const std::string path = SoundPath(base, sound);
            // A file the game cannot play is left out, before Qt Multimedia complains of it.
            if (!SoundFileProblem(path).empty())
                continue;
            Voices& voices = sounds_[sound];
            for (auto& voice : voices.Effects) {
                voice = std::make_unique<QSoundEffect>(device);
                voice->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
            }
        }
        SetVolume(volume);
    }

    void Play(Sound sound) override
    {
        const auto found = sounds_.find(sound);
        if (found == sounds_.end() || volume_ <= 0)
            return;
        Voices& voices = found->second;
        voices.Effects[voices.Next]->play();
        voices.Next = (voices.Next + 1) % voices.Effects.size();
    }

    void SetVolume(int percent) override
    {
        volume_ = std::clamp(percent, 0, 100);
        const float linear = QAudio::convertVolume(volume_ / 100.0f, QAudio::LogarithmicVolumeScale,
                                                   QAudio::LinearVolumeScale);
        for (auto& [sound, voices] : sounds_)
            for (auto& voice : voices.Effects)
                voice->setVolume(linear);
    }

    bool Audible() const override { return true; }

  private:
    struct Voices {
        std::array<std::unique_ptr<QSoundEffect>, 2> Effects;
        std::size_t Next = 0;
    };
    std::map<Sound, Voices> sounds_;
    int volume_ = 0;
};

QAudioDevice DefaultOutput()
{
    const QuietMessages quiet;
    return QMediaDevices::defaultAudioOutput();
}

} // namespace

bool AudioDeviceAvailable()
{
    return !DefaultOutput().isNull();
}

std::unique_ptr<SoundOut> MakeSoundOut(bool on, const std::string& base, int volume)
{
    if (!on)
        return std::make_unique<NullSound>();
    const QAudioDevice device = DefaultOutput();
    if (device.isNull())
        return std::make_unique<NullSound>();
    return std::make_unique<QtSound>(base, device, volume);
}
