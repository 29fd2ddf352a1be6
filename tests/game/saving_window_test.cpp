// Keeping games through the real window: a save loaded later shows the game as it was saved,
// every end of turn leaves an autosave, a file that is not a sound save changes nothing, and a
// new game begins from the window, also after a victory.
#include "game/default_game.h"
#include "game/start.h"
#include "shell/game_window.h"
#include "shell/load_dialog.h"
#include "shell/new_game_dialog.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <QPushButton>

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// Pumps the event loop in 5 ms slices until done() holds or 30 seconds pass. It returns nothing,
// so a caller that needs the condition must check it again itself.
void WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Two easy computers play the window's game until turn is reached; then people take both sides.
void PlayUpToTurn(TGame& game, int turn)
{
    game.Pace = 0;
    game.SetSeat(0, {true, Level::Easy});
    game.SetSeat(1, {true, Level::Easy});
    // Stops while the computers still hold the seats, at turn number `turn` or later with side 1
    // on turn. Clearing both seats then leaves a mid-game position for people to take over. A
    // timeout here is not reported; only the ASSERT after the seats are cleared is checked.
    WaitUntil(
        [&] { return game.TurnNumber >= turn && game.World->CurrentPlayer == 1 && game.ComputerPlaying(); });
    // An empty seat value takes the computer off that side. The ASSERT below confirms that neither
    // side is still computer-played.
    game.SetSeat(0, {});
    game.SetSeat(1, {});
    ASSERT_FALSE(game.ComputerPlaying());
}

// Reads the battle log as the window shows it, item by item in list order. This lets the log
// before a save be compared with the log after a load.
QStringList LogShown(const TGame& game)
{
    QStringList lines;
    for (int i = 0; i < game.ListPanel->count(); ++i)
        lines << game.ListPanel->itemText(i);
    return lines;
}

TEST(SavingWindow, ALoadedSaveShowsTheGameAsItWasSavedAndEveryTurnLeftAnAutosave)
{
    MessageRecorder messages;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("evening.qmsave"));
    TGame game(GameDir);
    game.show();
    PlayUpToTurn(game, 4);
    ASSERT_GT(game.World->Players[1].MonsterCount, 0);
    // Player 1 (on turn) has selected a monster of its own: its zones are on the board.
    const MonType& own = game.World->Players[1].Monsters[0];
    // Left press a few pixels inside the top-left of the monster's cell, so side 1 has a selection
    // to save. For example, with StartX 10, SizeX 40 and X 3, it presses at 10 + 120 + 2 = 132.
    game.Layer_ClickMouseDown(Qt::LeftButton, game.Geometry.StartX + own.X * game.Geometry.SizeX + 2,
                              game.Geometry.StartY + own.Y * game.Geometry.SizeY + 2);

    // The autosave count is capped by the store. For instance, if 5 turns had ended and
    // AutosavesKept were 3, the expected count is min(5, 3) = 3.
    const int turnsEnded = int(game.TurnLog.size());
    EXPECT_EQ(game.Saves.AutosavesOf(QString::fromStdString(game.Saving.GameId)).size(),
              std::min(turnsEnded, int(SaveStore::AutosavesKept)));

    // The hook stands in for the file dialog; saving is true for a save. The returned name has no
    // suffix, and the exists() check on path proves that ".qmsave" was added.
    game.ChooseSaveFile = [&](bool saving) {
        EXPECT_TRUE(saving);
        return folder.filePath(QStringLiteral("evening")); // the suffix is added
    };
    game.SaveCommand();
    ASSERT_TRUE(QFile::exists(path));
    // The game, the picture of the window and the log are all taken right after saving. The load
    // must bring back all three.
    const ::Game saved = game.Play;
    const QImage shown = game.grab().toImage();
    const QStringList log = LogShown(game);

    // Play on: two more turns, a new name, and the other side selected.
    game.SpeedButton1Click();
    game.SpeedButton1Click();
    // The name is changed both in the world and in the caption, so the load has to restore both.
    game.World->Players[0].Name = "Someone else";
    game.Name0->setCaption(QStringLiteral("Someone else"));
    // Guards the test: if playing on had left the game equal to the save, the load check below
    // would prove nothing.
    ASSERT_FALSE(game.Play == saved);

    // For the load the hook must be called with saving false, and it returns the exact saved path.
    game.ChooseSaveFile = [&](bool saving) {
        EXPECT_FALSE(saving);
        return path;
    };
    game.LoadCommand();
    EXPECT_TRUE(game.Play == saved);
    EXPECT_EQ(LogShown(game), log);
    EXPECT_EQ(game.Name0->caption(), GameText(saved.World->Players[0].Name));
    const QImage loaded = game.grab().toImage();
    // On a mismatch both pictures are written to /tmp for inspection. The outcome is still decided
    // by the EXPECT below.
    if (loaded != shown) {
        shown.save(QStringLiteral("/tmp/saving_shown.png"));
        loaded.save(QStringLiteral("/tmp/saving_loaded.png"));
    }
    EXPECT_TRUE(loaded == shown) << "the window does not show the game as it was saved";
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST(SavingWindow, AFileThatIsNoSoundSaveIsToldAndChangesNothing)
{
    MessageRecorder messages;
    QTemporaryDir folder;
    TGame game(GameDir);
    game.show();
    game.SpeedButton1Click();
    const ::Game before = game.Play;
    const QString good = folder.filePath(QStringLiteral("good.qmsave"));
    // A real save of the current game is read whole, and the spoilt variants in the cases are
    // derived from its bytes.
    ASSERT_TRUE(game.SaveGameTo(good));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();

    // Each case gives a file name, its bytes, and a phrase the single error message must contain.
    // The "newer" case only works if the save holds `"version": N` with exactly that spacing.
    // Otherwise the replace changes nothing, the file loads, and the EXPECT_FALSE fails.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty.qmsave", QByteArray(), "empty"},
        {"cut.qmsave", whole.left(whole.size() / 2), "cut short"},
        {"picture.qmsave", QByteArray("BM\x36\x00\x00\x00 not a save"), "not a saved game"},
        {"newer.qmsave",
         QByteArray(whole).replace("\"version\": " + QByteArray::number(SaveFormatVersion),
                                   "\"version\": 99"),
         "newer version"},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        // Messages are cleared per case so the size check counts only this load's message.
        messages.messages.clear();
        EXPECT_FALSE(game.LoadGameFrom(path)) << c.name;
        ASSERT_EQ(messages.messages.size(), 1) << c.name;
        EXPECT_TRUE(messages.messages[0].contains(QString::fromLatin1(c.name)))
            << messages.messages[0].toStdString();
        EXPECT_TRUE(messages.messages[0].contains(QString::fromLatin1(c.says)))
            << messages.messages[0].toStdString();
        EXPECT_TRUE(game.Play == before) << c.name;
    }
    messages.messages.clear();
    // A path that does not exist also gives exactly one message and leaves the game as it was. Its
    // wording is not checked.
    EXPECT_FALSE(game.LoadGameFrom(folder.filePath(QStringLiteral("missing.qmsave"))));
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(game.Play == before);
}

TEST(SavingWindow, ASaveOfAnotherStyleIsShownInItsStyle)
{
    MessageRecorder messages;
    QTemporaryDir folder;
    TGame game(GameDir);
    game.show();
    ASSERT_EQ(game.StyleName, "S1");
    const QString path = folder.filePath(QStringLiteral("other.qmsave"));
    // The style is switched by editing the text that SaveText produces. The pattern has no spaces,
    // so if the text were formatted differently the replace would miss and StyleName would stay
    // "S1".
    QByteArray text = QByteArray::fromStdString(game.SaveText());
    text.replace("\"style\":\"S1\"", "\"style\":\"S2\"");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(game.LoadGameFrom(path));
    EXPECT_EQ(game.StyleName, "S2");
    EXPECT_EQ(game.Saving.Style, "S2");
    const BoardGeometry& g = game.Geometry;
    // After the load the board layer must sit at the new style's start and size, so the geometry
    // has to be recomputed for the loaded style.
    EXPECT_EQ(game.Layer_Map->geometry(), QRect(QPoint(g.StartX, g.StartY), g.LayerSize()));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

// The style chosen in the options during the game is the one its save names and a load shows.
TEST(SavingWindow, ASaveNamesTheStyleOnTheScreen)
{
    MessageRecorder messages;
    QTemporaryDir folder;
    TGame game(GameDir);
    game.show();
    ASSERT_EQ(game.StyleName, "S1");
    // Typing into the options field and pressing accept changes the style the way a player would
    // during a game.
    game.OptStyle->setText(QStringLiteral("S2"));
    game.OptAcceptClick();
    ASSERT_EQ(game.StyleName, "S2");
    const QString path = folder.filePath(QStringLiteral("restyled.qmsave"));
    ASSERT_TRUE(game.SaveGameTo(path));

    // A fresh window, still in S1, loads the save, so the S2 it shows can only come from the file.
    TGame other(GameDir);
    other.show();
    ASSERT_TRUE(other.LoadGameFrom(path));
    EXPECT_EQ(other.StyleName, "S2");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

// A save made before the game's prices changed continues, and says so once; saved again and
// loaded, it says nothing more.
TEST(SavingWindow, ASaveFromBeforeAnUpdateOfTheDataContinuesSayingWhatChanged)
{
    MessageRecorder messages;
    QTemporaryDir copy;
    const QString dir = copy.filePath(QStringLiteral("game"));
    // The whole game folder is copied so its data table can be edited without touching GameDir.
    std::filesystem::copy(GameDir, dir.toStdString(), std::filesystem::copy_options::recursive);
    const std::string folder = dir.toStdString() + "/";
    TGame game(folder);
    game.show();
    game.SpeedButton1Click();
    const QString path = copy.filePath(QStringLiteral("before.qmsave"));
    ASSERT_TRUE(game.SaveGameTo(path));
    const ::Game saved = game.Play;
    game.SpeedButton1Click();

    QFile creatures(dir + QStringLiteral("/data/CREATE.myp"));
    ASSERT_TRUE(creatures.open(QIODevice::ReadWrite));
    QByteArray table = creatures.readAll();
    ASSERT_TRUE(table.contains("|Goblin|0|"));
    // Both texts have the same length, so writing over the file from offset 0 without truncating
    // leaves exactly the new table.
    table.replace("|Goblin|0|", "|Goblin|2|");
    creatures.seek(0);
    creatures.write(table);
    creatures.close();

    // Loading after the data changed must succeed with exactly one message naming what changed.
    // The turn and the players must still match the save.
    ASSERT_TRUE(game.LoadGameFrom(path));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].contains(QStringLiteral("the creatures' prices")))
        << messages.messages[0].toStdString();
    EXPECT_EQ(game.TurnNumber, saved.TurnNumber);
    EXPECT_TRUE(*game.World->Players == *saved.World->Players);
    // Saved again, the file now agrees with the current data, so the second load must be silent.
    ASSERT_TRUE(game.SaveGameTo(path));
    messages.messages.clear();
    ASSERT_TRUE(game.LoadGameFrom(path));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

// The load list: every save and autosave a row a player can read, newest first; a file that is
// not a save stays in the list greyed, saying why; the file dialog is a button away.
TEST(SavingWindow, TheLoadListShowsTheGamesAPlayerCanTellApart)
{
    MessageRecorder messages;
    QTemporaryDir folder;
    const QString own = folder.filePath(QStringLiteral("mine"));
    TGame game(GameDir);
    game.show();
    // Autosaves go to their own folder, so the list holds only the autosave from this end of turn.
    game.Saves = SaveStore(folder.filePath(QStringLiteral("autosaves")));
    game.SpeedButton1Click(); // an autosave at the end of turn 1, Aldric's
    const QStringList autosaves = game.Saves.Autosaves();
    ASSERT_EQ(autosaves.size(), 1);
    // Later turns autosave elsewhere, keeping the first store at a single file.
    game.Saves = SaveStore(folder.filePath(QStringLiteral("later")));
    game.SpeedButton1Click();
    game.SpeedButton1Click();
    game.World->Players[0].Name = "Brannoc";
    ASSERT_TRUE(game.SaveGameTo(own + QStringLiteral("/evening.qmsave")));
    QFile broken(own + QStringLiteral("/broken.qmsave"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A save cut off mid-key; the dialog must show it as not loadable, with "cut short" in its
    // tooltip.
    broken.write("{\"format\": \"quillmoor-save\", \"vers");
    broken.close();
    // Times are set to 30, 10 and 60 minutes ago. Newest first, that orders the rows as
    // evening.qmsave, then the autosave, then the broken file, which is the order checked below.
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        QString path;
        int minutesAgo;
    } times[] = {{autosaves.front(), 30}, {own + QStringLiteral("/evening.qmsave"), 10},
                 {own + QStringLiteral("/broken.qmsave"), 60}};
    for (const auto& t : times) {
        QFile file(t.path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(-60 * t.minutesAgo), QFileDevice::FileModificationTime));
    }

    QString asked;
    // The callback stands in for the file dialog: it returns asked, and an empty string means
    // cancelled.
    LoadDialog dialog(autosaves, SavesIn(own), [&] { return asked; });
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("LoadList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Row i as the texts of its first five columns. Column 3 is only checked to be non-empty.
    const auto row = [&](int i) {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    };
    EXPECT_EQ(row(0).mid(0, 3), (QStringList{QStringLiteral("Brannoc – Morwen"), QStringLiteral("2"),
                                             QStringLiteral("ruins")}));
    EXPECT_EQ(row(0)[4], QStringLiteral("evening.qmsave"));
    EXPECT_EQ(row(1).mid(0, 3), (QStringList{QStringLiteral("Aldric – Morwen"), QStringLiteral("1"),
                                             QStringLiteral("ruins")}));
    EXPECT_EQ(row(1)[4], QStringLiteral("autosave"));
    EXPECT_EQ(row(2)[0], QStringLiteral("cannot be loaded"));
    EXPECT_TRUE(list->topLevelItem(2)->toolTip(0).contains(QStringLiteral("cut short")));
    // The broken row is disabled, so it cannot be chosen for loading.
    EXPECT_FALSE(list->topLevelItem(2)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(row(0)[3].isEmpty());

    // The newest is chosen first; Load takes the row chosen.
    auto* load = dialog.findChild<QPushButton*>(QStringLiteral("LoadChosen"));
    ASSERT_NE(load, nullptr);
    // The newest row starts out chosen. Choosing row 1 and pressing Load must give the autosave's
    // path.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    list->setCurrentItem(list->topLevelItem(1));
    load->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenPath(), autosaves.front());

    // Other file: the file dialog's choice, or nothing when it is cancelled.
    LoadDialog other(autosaves, SavesIn(own), [&] { return asked; });
    auto* file = other.findChild<QPushButton*>(QStringLiteral("LoadOtherFile"));
    ASSERT_NE(file, nullptr);
    // With asked still empty the file dialog counts as cancelled, and the dialog is not accepted.
    file->click();
    EXPECT_NE(other.result(), QDialog::Accepted);
    asked = QStringLiteral("/elsewhere/old.qmsave");
    file->click();
    EXPECT_EQ(other.result(), QDialog::Accepted);
    EXPECT_EQ(other.ChosenPath(), asked);
}

// The seed a window's game was dealt from is in its saves, and stays with the game loaded in
// another window.
TEST(SavingWindow, ASaveKeepsTheSeedItsGameWasDealtFrom)
{
    MessageRecorder messages;
    QTemporaryDir folder;
    // 4000000000 is above the largest 32-bit signed value (2147483647), so this seed shows whether
    // it survives unsigned. JSON numbers are read back as doubles.
    TGame dealt(GameDir, 4000000000u);
    const QString path = folder.filePath(QStringLiteral("dealt.qmsave"));
    ASSERT_TRUE(dealt.SaveGameTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("seed")).toDouble(),
              4000000000.0);
    // Dealt from seed 5, this window can only report 4000000000 if the seed comes from the loaded
    // file.
    TGame other(GameDir, 5);
    ASSERT_TRUE(other.LoadGameFrom(path));
    EXPECT_EQ(other.Saving.Seed, std::optional<std::uint32_t>(4000000000u));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST(SavingWindow, ContinuingOffersTheAutosaveBeforeOneThatCannotBeRead)
{
    MessageRecorder messages;
    QTemporaryDir saves;
    TGame game(GameDir);
    game.show();
    // Autosaves go to an empty temporary folder, so exactly this test's three ends of turn are
    // counted.
    game.Saves = SaveStore(saves.path());
    // Three ends of turn, three autosaves; the two newest are spoilt, one cut short, one empty.
    game.SpeedButton1Click();
    const ::Game first = game.Play;
    game.SpeedButton1Click();
    game.SpeedButton1Click();
    const QStringList autosaves = game.Saves.Autosaves();
    ASSERT_EQ(autosaves.size(), 3);
    // Entries 0 and 1 of the list are spoilt, which the test takes to be the two newest. Entry 2,
    // kept whole, holds the game saved as first.
    for (const auto& [file, bytes] :
         {std::pair{autosaves[0], QByteArray()},
          std::pair{autosaves[1], QByteArray("{\"format\": \"quillmoor-save\", \"vers")}}) {
        QFile spoilt(file);
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write(bytes);
    }

    // Asked each time, the player takes the one before: the oldest autosave's game, exactly.
    messages.answers = {0, 0};
    EXPECT_TRUE(game.ContinueNewest());
    EXPECT_EQ(messages.messages.size(), 2) << messages.messages.join('\n').toStdString();
    EXPECT_TRUE(game.Play == first);

    // Declined: nothing is continued.
    messages.messages.clear();
    // Answer 1 declines the first question, so ContinueNewest returns false and the game stays as
    // it was.
    messages.answers = {1};
    const ::Game now = game.Play;
    EXPECT_FALSE(game.ContinueNewest());
    EXPECT_TRUE(game.Play == now);
}

// The choice the stubbed new-game dialog returns: the "field" map, both names, 12 life, no
// resources, and an easy computer on the second seat.
NewGameChoice FieldGame()
{
    NewGameChoice choice;
    choice.Settings = DefaultParameters();
    choice.Settings.Map = "field";
    choice.Settings.Name1 = "Brannoc";
    choice.Settings.Name2 = "\xC8\xE2\xE0\xED"; // Cyrillic, as the game's texts hold it
    choice.Settings.Life = "12";
    choice.Settings.Resorses = "none";
    choice.Seats[1] = {true, Level::Easy};
    return choice;
}

void ExpectFieldGame(const TGame& game)
{
    // The map expected is the "field" map loaded from the same folder with seed 1. The whole Map
    // array is compared byte for byte.
    const ::Game field = GameOfFolder(GameDir, "field", 1);
    EXPECT_EQ(std::memcmp(game.World->Map, field.World->Map, sizeof field.World->Map), 0);
    EXPECT_EQ(game.Saving.Map, "field");
    EXPECT_EQ(game.TurnNumber, 1);
    EXPECT_TRUE(game.TurnLog.empty());
    EXPECT_EQ(game.ListPanel->count(), 0);
    EXPECT_EQ(game.World->Players[0].Life, 12);
    EXPECT_EQ(game.World->Players[1].MaxLife, 12);
    EXPECT_EQ(game.Name0->caption(), QStringLiteral("Brannoc"));
    EXPECT_EQ(game.Name1->caption(), QStringLiteral("Иван"));
    EXPECT_TRUE(game.Play.Seats[1].Computer);
    EXPECT_TRUE(game.Timer1->isActive());
    for (const int r : game.World->Players[0].Resources)
        EXPECT_EQ(r, 0);
}

TEST(SavingWindow, ANewGameBeginsFromTheWindowOnAnotherMap)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.show();
    game.SpeedButton1Click();
    const std::string firstGame = game.Saving.GameId;

    // The first call returns false as a cancelled dialog would, and must leave the game unchanged.
    bool cancel = true;
    game.ChooseNewGame = [&](NewGameChoice& choice) {
        if (cancel)
            return false;
        choice = FieldGame();
        return true;
    };
    const ::Game before = game.Play;
    game.NewGameCommand();
    EXPECT_TRUE(game.Play == before) << "a cancelled dialog changed the game";

    cancel = false;
    game.NewGameCommand();
    ExpectFieldGame(game);
    // A new game must get a new GameId, so its autosaves are not mixed with the first game's.
    EXPECT_NE(game.Saving.GameId, firstGame);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST(SavingWindow, AfterAVictoryThePlayerChoosesANewGameOrQuits)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.show();
    int asked = 0;
    game.ChooseNewGame = [&](NewGameChoice& choice) {
        // The first dialog is cancelled: the question comes again.
        if (++asked == 1)
            return false;
        choice = FieldGame();
        return true;
    };
    // With side 1's life at 0, calling the timer handler directly makes the window see the
    // victory.
    game.World->Players[1].Life = 0;
    // The first 0 answers the victory question with a new game. That dialog is cancelled, so the
    // question comes again, and the second 0 answers it; the two messages checked below come from
    // these two questions.
    messages.answers = {0, 0};
    game.Timer1Timer();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[0], QStringLiteral("Aldric wins!"));
    EXPECT_TRUE(game.isVisible());
    ExpectFieldGame(game);

    // The next victory, and the player quits.
    game.World->Players[0].Life = -1;
    messages.answers = {1};
    game.Timer1Timer();
    EXPECT_FALSE(game.isVisible());
}

TEST(SavingWindow, TheKeysSaveAndQuit)
{
    MessageRecorder messages;
    QTemporaryDir folder;
    TGame game(GameDir);
    game.show();
    // The test waits until the window is active so its keyboard shortcuts can fire from the
    // simulated key presses.
    game.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    const QString path = folder.filePath(QStringLiteral("keys.qmsave"));
    // Whatever the save is for, the hook gives the same path, so Ctrl+S saves straight to it.
    game.ChooseSaveFile = [&](bool) { return path; };
    QTest::keyClick(&game, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(path));
    QTest::keyClick(&game, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(game.isVisible());
}

} // namespace
