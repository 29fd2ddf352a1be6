// The choice of the sound output: with sound off, or with no audio device to play on, the game
// makes no multimedia object and Qt Multimedia prints nothing.
#include "sound/sound.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> printed;

// Keeps every message Qt prints while it lives.
struct PrintedMessages {
    PrintedMessages()
    {
        printed.clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            printed.push_back(text.toStdString());
        });
    }
    ~PrintedMessages() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

const std::string Game = std::string(QM_SOURCE_DIR) + "/game/";

} // namespace

TEST(SoundOutput, OffMakesTheSilentOutputAndPrintsNothing)
{
    const PrintedMessages messages;
    const std::unique_ptr<SoundOut> out = MakeSoundOut(false, Game, 80);
    ASSERT_NE(nullptr, dynamic_cast<NullSound*>(out.get()));
    EXPECT_FALSE(out->Audible());
    out->SetVolume(100);
    for (Sound sound : AllSounds())
        out->Play(sound);
    EXPECT_EQ(std::vector<std::string>{}, printed);
}

// A machine whose sound server is not there: Qt Multimedia would print its failure to connect.
TEST(SoundOutput, OnWithoutAnAudioDevicePlaysInSilenceAndPrintsNothing)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/quillmoor-test-no-pulse");
    const PrintedMessages messages;
    EXPECT_FALSE(AudioDeviceAvailable());
    const std::unique_ptr<SoundOut> out = MakeSoundOut(true, Game, 80);
    ASSERT_NE(nullptr, dynamic_cast<NullSound*>(out.get()));
    out->Play(Sound::Strike);
    EXPECT_EQ(std::vector<std::string>{}, printed);
}
