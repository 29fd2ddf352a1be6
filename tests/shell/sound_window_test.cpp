// The window's sound: the player's setting (options panel, M, kept between runs), --no-sound,
// and which sounds the window plays for a refused press and the end of a battle. The output is
// a recorder: no test makes a multimedia object.
#include "shell/play_fixture.h"

#include <QCheckBox>
#include <QSettings>
#include <QSlider>

namespace
{

// What the window played, and how often it made an output, with which setting.
struct Heard {
    std::vector<Sound> played;
    std::vector<std::pair<bool, int>> made; // (on, volume) of each output made
    int volume = -1;
};

class RecordingSound : public SoundOut
{
  public:
    explicit RecordingSound(Heard& heard, bool on) : heard_(heard), on_(on) {}
    void Play(Sound sound) override
    {
        if (on_)
            heard_.played.push_back(sound);
    }
    void SetVolume(int percent) override { heard_.volume = percent; }
    bool Audible() const override { return on_; }

  private:
    Heard& heard_;
    bool on_;
};

struct SoundWindowTest : PlayTest {
    Heard heard;

    void SetUp() override
    {
        QSettings().remove(QStringLiteral("sound"));
        PlayTest::SetUp();
        listen();
    }
    void TearDown() override { QSettings().remove(QStringLiteral("sound")); }

    void listen()
    {
        game->SetSoundMaker([this](bool on, const std::string&, int volume) {
            heard.made.emplace_back(on, volume);
            return std::make_unique<RecordingSound>(heard, on);
        });
    }
};

} // namespace

TEST_F(SoundWindowTest, TheSettingChangesFromThePanelAndMAndIsKeptBetweenRuns)
{
    // A player's first run: on, at 80.
    EXPECT_TRUE(game->OptSound->isChecked());
    EXPECT_EQ(80, game->OptVolume->value());
    ASSERT_EQ((std::vector<std::pair<bool, int>>{{true, 80}}), heard.made);

    EXPECT_TRUE(game->KeyPressed(Qt::Key_M));
    EXPECT_FALSE(game->SoundOn);
    EXPECT_FALSE(game->OptSound->isChecked());
    EXPECT_FALSE(game->OptVolume->isEnabled());
    EXPECT_EQ((std::pair<bool, int>{false, 80}), heard.made.back());
    game->PlaySound(Sound::Strike);
    EXPECT_TRUE(heard.played.empty());

    game->OptSound->click(); // on again from the panel
    EXPECT_TRUE(game->SoundOn);
    game->OptVolume->setValue(35);
    EXPECT_EQ(35, heard.volume);
    game->PlaySound(Sound::Strike);
    EXPECT_EQ(std::vector<Sound>{Sound::Strike}, heard.played);

    // The next run starts as this one left it.
    EXPECT_TRUE(game->KeyPressed(Qt::Key_M));
    start();
    EXPECT_FALSE(game->SoundOn);
    EXPECT_EQ(35, game->SoundVolume);
    EXPECT_FALSE(game->OptSound->isChecked());
    EXPECT_EQ(35, game->OptVolume->value());
}

TEST_F(SoundWindowTest, NoSoundForThisRunMakesNoOutputAndKeepsTheSetting)
{
    game->SilenceForRun();
    const std::size_t made = heard.made.size();
    EXPECT_FALSE(game->OptSound->isChecked());
    EXPECT_FALSE(game->OptSound->isEnabled());
    game->KeyPressed(Qt::Key_M);
    game->PlaySound(Sound::Victory);
    EXPECT_EQ(made, heard.made.size());
    EXPECT_TRUE(heard.played.empty());
    EXPECT_TRUE(QSettings().value(QStringLiteral("sound/on"), true).toBool());
}

TEST_F(SoundWindowTest, APressTheRulesDoNotTakeSoundsRefusedAndOneTheyTakeDoesNot)
{
    // Find a right press the rules refuse and a left press they take, as the game stands.
    std::optional<QPoint> refused;
    std::optional<QPoint> taken;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            if (!refused && !Accepts(game->Play, Action::Press(MouseButton::Right, x, y)))
                refused = QPoint(x, y);
            if (!taken && Accepts(game->Play, Action::Press(MouseButton::Left, x, y)))
                taken = QPoint(x, y);
        }
    ASSERT_TRUE(refused && taken);
    pressAt(cellMiddle(taken->x(), taken->y()));
    EXPECT_EQ(std::vector<Sound>{}, heard.played);
    pressAt(cellMiddle(refused->x(), refused->y()), Qt::RightButton);
    EXPECT_EQ(std::vector<Sound>{Sound::Refused}, heard.played);
}

TEST_F(SoundWindowTest, AnActionSoundsWhatItDid)
{
    // The turn passes with its bell; a creature bought then placed arrives with its sound.
    EXPECT_TRUE(game->KeyPressed(Qt::Key_E));
    EXPECT_EQ(std::vector<Sound>{Sound::TurnEnd}, heard.played);
    heard.played.clear();
    Apply(game->Play, Action::Choose(0)); // a wolf, which the second player can pay for
    ASSERT_EQ(1, world().CastZoneValid);
    std::optional<QPoint> zone;
    for (int y = 0; y < BoardHeight && !zone; ++y)
        for (int x = 0; x < BoardWidth && !zone; ++x)
            if (world().CastZone[y][x] != 0)
                zone = QPoint(x, y);
    ASSERT_TRUE(zone);
    pressAt(cellMiddle(zone->x(), zone->y()));
    EXPECT_EQ(std::vector<Sound>{Sound::Place}, heard.played);
}

TEST_F(SoundWindowTest, TheEndOfABattleIsAVictoryUnlessTheComputerBeatAPerson)
{
    const struct {
        Outcome outcome;
        bool computer0, computer1;
        Sound sound;
    } rows[] = {
        {Outcome::Player0Wins, false, false, Sound::Victory},
        {Outcome::Player1Wins, false, true, Sound::Defeat},
        {Outcome::Player0Wins, false, true, Sound::Victory},
        {Outcome::Player1Wins, true, true, Sound::Victory},
        {Outcome::Draw, false, false, Sound::Defeat},
    };
    for (const auto& row : rows) {
        heard.played.clear();
        game->Play.Seats[0].Computer = row.computer0;
        game->Play.Seats[1].Computer = row.computer1;
        game->PlayEnding(row.outcome);
        EXPECT_EQ(std::vector<Sound>{row.sound}, heard.played) << static_cast<int>(row.outcome);
    }
}
