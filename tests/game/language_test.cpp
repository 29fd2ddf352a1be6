// The game in English and in Russian: which language is chosen, every screen in one language,
// the Russian captions as the game has always shown them, the turn log and the data's keys kept
// as data, and the fonts that show the translations.
#include "data/parameters.h"
#include "game/default_game.h"
#include "game/spell_text.h"
#include "rules/rules.h"
#include "save/save_file.h"
#include "shell/game_window.h"
#include "shell/new_game_dialog.h"
#include "toolkit/data_words.h"
#include "toolkit/fonts.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/language.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"
#include "view/battle_log_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Every test leaves the game speaking English, as the tests' main set it.
struct SpeakingEnglishAfter {
    ~SpeakingEnglishAfter()
    {
        Language::Apply(QStringLiteral("en"));
        QSettings().remove(QStringLiteral("language"));
    }
};

void Click(QWidget* control)
{
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
}

// Every text a player can read on a widget and the visible widgets inside it.
QStringList TextsOf(const QWidget& top)
{
    QStringList texts;
    QList<const QWidget*> widgets{&top};
    for (const QWidget* child : top.findChildren<const QWidget*>())
        if (child->isVisibleTo(&top))
            widgets << child;
    for (const QWidget* w : widgets) {
        texts << w->windowTitle() << w->toolTip();
        if (const auto* label = qobject_cast<const LabelControl*>(w))
            texts << label->caption();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        if (const auto* box = qobject_cast<const QGroupBox*>(w))
            texts << box->title();
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            texts << edit->placeholderText();
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            texts << combo->placeholderText();
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
    }
    texts.removeAll(QString());
    return texts;
}

const QRegularExpression Cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// The words a Russian screen keeps in Latin letters: the names of the default game's data (its
// players, creatures, spells, styles and maps), the game's name and the keys' names.
QStringList LatinAllowed(const TGame& game)
{
    QStringList allowed = {QStringLiteral("Quillmoor"), QStringLiteral("Ctrl"),   QStringLiteral("Esc"),
                           QStringLiteral("English"),   QStringLiteral("qmsave"), QStringLiteral("OK"),
                           QStringLiteral("Page"),      QStringLiteral("Up"),     QStringLiteral("Down")}; // keys
    const WorldType& world = *game.World;
    for (const PlayerType& player : world.Players)
        allowed << GameText(player.Name).split(QLatin1Char(' '));
    static const QRegularExpression notLetter(QStringLiteral("[^A-Za-z]+"));
    const auto words = [&](const std::string& text) { allowed << GameText(text).split(notLetter); };
    for (int i = 0; i < MaxCatalogue; ++i) {
        words(world.Catalogue.Monsters[i].Name);
        words(world.Catalogue.Notes[i]);
    }
    for (const Book1Type* table : {&world.Book.Spells, &world.Book.Creatures})
        for (int i = 0; i < MaxBookEntries; ++i) {
            words(table->Name[i]);
            words(table->Description[i]);
        }
    allowed << GameText(game.StyleName) << QStringLiteral("S1") << QStringLiteral("S2");
    for (const QString& map :
         QDir(QString::fromStdString(GameDir + "map")).entryList({QStringLiteral("*.map")}))
        allowed << QFileInfo(map).completeBaseName();
    return allowed;
}

// The words of two or more Latin letters in a text that are none of the allowed ones.
QStringList Untranslated(const QString& text, const QStringList& allowed)
{
    QStringList found;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (!allowed.contains(w, Qt::CaseInsensitive))
            found << w;
    }
    return found;
}

} // namespace

// --lang over the setting over the system's languages over English; unknown values passed over.
TEST(Language, IsChosenByTheCommandLineTheSettingTheSystemThenEnglish)
{
    struct Case {
        const char* name;
        QString commandLine, setting;
        QStringList system;
        QString chosen;
    };
    const std::vector<Case> cases = {
        {"a Russian system", {}, {}, {"ru-RU"}, "ru"},
        {"an English system", {}, {}, {"en-US"}, "en"},
        {"a German system", {}, {}, {"de-DE", "de"}, "en"},
        {"the first language the game speaks", {}, {}, {"uk-UA", "ru-RU", "en-US"}, "ru"},
        {"a POSIX locale name", {}, {}, {"ru_RU.UTF-8"}, "ru"},
        {"no system language", {}, {}, {}, "en"},
        {"the setting over the system", {}, "en", {"ru-RU"}, "en"},
        {"a Russian setting", {}, "ru", {"en-US"}, "ru"},
        {"--lang over the setting", "ru", "en", {"en-US"}, "ru"},
        {"--lang en over a Russian system", "en", {}, {"ru-RU"}, "en"},
        {"an unknown setting is passed over", {}, "xx", {"ru-RU"}, "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Language::Choose(c.commandLine, c.setting, c.system), c.chosen);
    }
}

// The Russian window reads exactly as the game has always shown it in Russian.
TEST(Language, RussianCaptionsAreTheGamesOwn)
{
    SpeakingEnglishAfter restore;
    Language::Apply(QStringLiteral("ru"));
    TGame game(GameDir);
    game.TurnNoticeTime = 0;
    Click(game.ButtonEndTurn);
    NewGameDialog dialog(GameDir, DefaultParameters(), game.Play.Seats);
    const auto* resources = dialog.findChild<QComboBox*>(QStringLiteral("NewGameResources"));
    ASSERT_NE(resources, nullptr);
    const std::vector<std::pair<QString, QString>> captions = {
        {game.OptionsPanel->title(), QStringLiteral("Опции")},
        {game.OptStr[1]->caption(), QStringLiteral("Игрок 1")},
        {game.OptStr[2]->caption(), QStringLiteral("Игрок 2")},
        {game.OptAccept->text(), QStringLiteral("Принять")},
        {game.ListPanel->placeholderText(), QStringLiteral("Последние ходы")},
        {game.ListPanel->itemText(0), QStringLiteral("Конец хода 1 игока Aldric.")},
        {resources->itemText(0), QStringLiteral("Много (36)")},
        {resources->itemText(1), QStringLiteral("Средне (18)")},
        {resources->itemText(2), QStringLiteral("Мало (6)")},
    };
    for (const auto& [shown, expected] : captions)
        EXPECT_EQ(shown, expected);
}

// The options panel's language applies at once, is kept between runs, and the whole window
// (the log of turns already played included) follows it.
TEST(Language, TheOptionsPanelChangesTheLanguageAtOnce)
{
    SpeakingEnglishAfter restore;
    TGame game(GameDir);
    game.TurnNoticeTime = 0;
    Click(game.ButtonEndTurn);
    ASSERT_EQ(game.ListPanel->itemText(0), QStringLiteral("End of turn 1 of Aldric."));
    Click(game.ButtonOptions);
    EXPECT_EQ(game.OptName1->text(), QStringLiteral("Aldric")); // the fields show the game's own
    EXPECT_EQ(game.OptName2->text(), QStringLiteral("Morwen"));
    EXPECT_EQ(game.OptStyle->text(), GameText(game.StyleName));

    const int russian = game.OptLanguage->findData(QStringLiteral("ru"));
    ASSERT_GE(russian, 0);
    game.OptLanguage->setCurrentIndex(russian);
    emit game.OptLanguage->activated(russian);
    EXPECT_EQ(Language::Current(), QStringLiteral("ru"));
    EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("ru"));
    EXPECT_EQ(Language::Choose({}, Language::Setting(), {QStringLiteral("en-US")}), QStringLiteral("ru"));
    EXPECT_EQ(game.OptionsPanel->title(), QStringLiteral("Опции"));
    EXPECT_EQ(game.ListPanel->itemText(0), QStringLiteral("Конец хода 1 игока Aldric."));
    // The battle log is written again at once, the turns before as well as the last one.
    const QStringList log = game.LogPanel->texts();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().contains(Cyrillic)) << log.join('\n').toStdString();
    EXPECT_TRUE(game.TurnCount->caption().contains(Cyrillic)) << game.TurnCount->caption().toStdString();
    EXPECT_EQ(game.OptSeat1->itemText(0), QStringLiteral("Человек"));
    EXPECT_EQ(game.OptLanguage->currentData().toString(), QStringLiteral("ru"));
    EXPECT_TRUE(game.ButtonEndTurn->toolTip().contains(Cyrillic));

    const int system = game.OptLanguage->findData(QString());
    emit game.OptLanguage->activated(system);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("language")));
}

// Every screen in each language: no Cyrillic letter in English beyond the players' names and the
// game's data, and no English word left in Russian beyond the names of the game's data.
TEST(Language, EveryScreenSpeaksOneLanguage)
{
    SpeakingEnglishAfter restore;
    for (const QString language : {QStringLiteral("en"), QStringLiteral("ru")}) {
        SCOPED_TRACE(language.toStdString());
        Language::Apply(language);
        MessageRecorder messages;
        TGame game(GameDir);
        game.TurnNoticeTime = 0;
        game.show();
        std::vector<std::pair<QString, QStringList>> screens;
        const auto take = [&](const char* name, const QWidget& widget) {
            screens.push_back({QString::fromLatin1(name), TextsOf(widget)});
        };
        take("main window", game);
        Click(game.ButtonEndTurn);
        Click(game.ButtonEndTurn);
        game.ListPanel->show();
        take("log", game);
        game.DescribeCell(2, 2);
        screens.push_back({QStringLiteral("cell box"), {game.CellBox->text()}});
        game.DescribeCell(9, 8);
        screens.push_back({QStringLiteral("cell box of open ground"), {game.CellBox->text()}});
        Click(game.ButtonOptions);
        take("options panel", game);
        game.KeyPressed(Qt::Key_Escape);
        Click(game.ButtonSpells);
        for (int page = 0; page < 3; ++page) {
            take("book of creatures", game);
            Click(game.BookBR);
        }
        Click(game.BookBS);
        for (int page = 0; page < 3; ++page) {
            for (int line = 0; line < 10; ++line) {
                QTest::mousePress(game.BookLN[line], Qt::LeftButton, {}, QPoint(2, 2));
                take("book of spells", game);
            }
            Click(game.BookBR);
        }
        game.KeyPressed(Qt::Key_Escape);
        NewGameDialog dialog(GameDir, DefaultParameters(), game.Play.Seats);
        dialog.show();
        take("new game dialog", dialog);
        for (bool saving : {true, false}) {
            QFileDialog files(&game, saving ? TGame::tr("Save the game") : TGame::tr("Load a game"));
            files.setOption(QFileDialog::DontUseNativeDialog);
            files.setDirectory(QDir::rootPath()); // a folder's own name is no text of the game
            files.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            files.show();
            take(saving ? "save dialog" : "load dialog", files);
        }
        QMessageBox box(QMessageBox::Information, QStringLiteral("Quillmoor"), QString(),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        take("message box buttons", box);
        game.World->Players[1].Life = 0;
        messages.answers = {1};
        game.Timer1Timer();
        screens.push_back({QStringLiteral("victory"), messages.messages});
        const QStringList allowed = LatinAllowed(game);
        for (const auto& [screen, texts] : screens) {
            SCOPED_TRACE(screen.toStdString());
            ASSERT_FALSE(texts.isEmpty());
            for (const QString& text : texts) {
                if (language == QLatin1String("en"))
                    EXPECT_TRUE(!text.contains(Cyrillic) ||
                                text == Language::NativeName(QStringLiteral("ru")))
                        << text.toStdString(); // each language is offered by its own name
                else
                    EXPECT_EQ(Untranslated(text, allowed), QStringList()) << text.toStdString();
            }
        }
    }
}

// Where one side is the computer the end says whether the person won, naming the winner.
TEST(Language, TheEndTellsThePersonWhetherTheyWon)
{
    struct Case {
        const char* name;
        bool computer0, computer1;
        int fallen;
        QString en, ru;
    };
    const std::vector<Case> cases = {
        {"people on both sides", false, false, 1, "Aldric wins!", "Победил Aldric!"},
        {"the person beats the computer", false, true, 1, "You won, Aldric!", "Вы победили, Aldric!"},
        {"the computer beats the person", false, true, 0, "You lost: Morwen wins.",
         "Вы проиграли: победил Morwen."},
        {"computers on both sides", true, true, 0, "Morwen wins!", "Победил Morwen!"},
    };
    SpeakingEnglishAfter restore;
    TGame game(GameDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Play.Seats[0].Computer = c.computer0;
        game.Play.Seats[1].Computer = c.computer1;
        game.World->Players[c.fallen].Life = 0;
        game.World->Players[1 - c.fallen].Life = 5;
        const Victory victory = CheckVictory(*game.World);
        Language::Apply(QStringLiteral("en"));
        EXPECT_EQ(game.VictoryText(victory), c.en);
        Language::Apply(QStringLiteral("ru"));
        EXPECT_EQ(game.VictoryText(victory), c.ru);
    }
}

// The starting resources' words are keys: each names its amount and goes back as its very bytes,
// whichever language the dialog is shown in.
TEST(Language, ResourceWordsAreKeysWrittenBackByteForByte)
{
    SpeakingEnglishAfter restore;
    const std::vector<std::pair<std::string, StartingResources>> words = {
        {"\xCC\xED\xEE\xE3\xEE", StartingResources::Plenty},
        {"\xD1\xF0\xE5\xE4\xED\xE5", StartingResources::Middling},
        {"\xCC\xE0\xEB\xEE", StartingResources::Few},
        {"\xEC\xE0\xEB\xEE", StartingResources::None}, // another letter case is another word
        {"Plenty", StartingResources::None},
    };
    for (const auto& [word, amount] : words) {
        EXPECT_EQ(ResourcesOf(word), amount) << word;
        if (amount != StartingResources::None)
            EXPECT_EQ(ResourceWord(amount), word);
    }
    for (const QString language : {QStringLiteral("en"), QStringLiteral("ru")}) {
        Language::Apply(language);
        Seat seats[PlayerCount];
        NewGameDialog dialog(GameDir, DefaultParameters(), seats);
        auto* resources = dialog.findChild<QComboBox*>(QStringLiteral("NewGameResources"));
        ASSERT_NE(resources, nullptr);
        for (int row = 0; row < 3; ++row) {
            resources->setCurrentIndex(row);
            EXPECT_EQ(dialog.Choice().Settings.Resorses, words[std::size_t(row)].first)
                << language.toStdString() << " row " << row;
        }
    }
}

// An older save's Russian log lines are read as turns and shown in the player's language; a line
// of another form stays as it was; saves write the lines as they always have.
TEST(Language, AnOlderSavesLogLinesLoadAndShowInEitherLanguage)
{
    const std::string ending = "\xCA\xEE\xED\xE5\xF6 \xF5\xEE\xE4\xE0 ";
    const std::string ofPlayer = " \xE8\xE3\xEE\xEA\xE0 ";
    struct Case {
        std::string line;
        TurnEntry read;
    };
    const std::vector<Case> cases = {
        {ending + "3" + ofPlayer + "Aldric.", {3, "Aldric", {}}},
        {ending + "12" + ofPlayer + "\xC8\xE2\xE0\xED J. R..", {12, "\xC8\xE2\xE0\xED J. R.", {}}},
        {ending + "1" + ofPlayer + ".", {1, "", {}}},
        {ending + "01" + ofPlayer + "Aldric.", {0, "", ending + "01" + ofPlayer + "Aldric."}},
        {ending + "1" + ofPlayer + "Aldric", {0, "", ending + "1" + ofPlayer + "Aldric"}},
        {"The bridge fell.", {0, "", "The bridge fell."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadTurnLogLine(c.line), c.read);
        EXPECT_EQ(TurnLogLine(ReadTurnLogLine(c.line)), c.line);
    }

    SpeakingEnglishAfter restore;
    MessageRecorder messages;
    TGame game(GameDir);
    game.TurnNoticeTime = 0;
    Click(game.ButtonEndTurn);
    std::string save = game.SaveText();
    const std::string stored = ending + "1" + ofPlayer + "Aldric.";
    ASSERT_NE(save.find(Utf8OfGameText(stored)), std::string::npos) << "saves keep the line as before";
    const std::string older = ",\"" + Utf8OfGameText("The bridge fell.") + "\"";
    save.insert(save.find(Utf8OfGameText(stored)) + Utf8OfGameText(stored).size() + 1, older);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.qmsave"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(save.data(), qint64(save.size()));
    file.close();
    ASSERT_TRUE(game.LoadGameFrom(path)) << messages.messages.join('\n').toStdString();
    ASSERT_EQ(game.ListPanel->count(), 2);
    EXPECT_EQ(game.ListPanel->itemText(0), QStringLiteral("End of turn 1 of Aldric."));
    EXPECT_EQ(game.ListPanel->itemText(1), QStringLiteral("The bridge fell."));
    Language::Apply(QStringLiteral("ru"));
    EXPECT_EQ(game.ListPanel->itemText(0), QStringLiteral("Конец хода 1 игока Aldric."));
    EXPECT_EQ(game.ListPanel->itemText(1), QStringLiteral("The bridge fell."));
}

namespace
{

// The translations of the .ts file, every plural form included.
QStringList Translations()
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/i18n/quillmoor_ru.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform")))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return texts;
}

} // namespace

// The faces the window shows its words in have a letter for every character of the translation.
TEST(Language, EveryTranslatedTextIsCoveredByTheFontsThatShowIt)
{
    InstallFontSubstitutions();
    const QStringList texts = Translations();
    ASSERT_GT(texts.size(), 100);
    for (const QString& family :
         {QStringLiteral("Century Gothic"), QStringLiteral("MS Sans Serif"), QApplication::font().family()}) {
        const QFontMetrics metrics{QFont(family)};
        for (const QString& text : texts)
            for (const uint c : text.toUcs4())
                if (c > ' ')
                    EXPECT_TRUE(metrics.inFontUcs4(c)) << family.toStdString() << " lacks U+" << std::hex << c
                                                       << " of " << text.toStdString();
    }
}

// The .ts file is current: lupdate over the sources changes nothing and leaves nothing unfinished.
TEST(Language, TheTranslationFileIsCurrentAndFinished)
{
    const QString ts = QStringLiteral(QM_SOURCE_DIR "/i18n/quillmoor_ru.ts");
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("quillmoor_ru.ts"));
    ASSERT_TRUE(QFile::copy(ts, copy));
    QProcess lupdate;
    lupdate.start(QStringLiteral(QM_LUPDATE),
                  {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(QM_SOURCE_DIR "/src"), QStringLiteral("-ts"), copy});
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile before(ts);
    QFile after(copy);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly));
    const QByteArray current = after.readAll();
    EXPECT_EQ(before.readAll(), current) << "run: cmake --build build --target update_translations";
    EXPECT_FALSE(current.contains("type=\"unfinished\"")) << "a text has no Russian yet";
    EXPECT_FALSE(current.contains("type=\"vanished\"") || current.contains("type=\"obsolete\""));
}

// A game folder's own translation of its words shows in its language; the data's own words show
// in any other and wherever the file names none; a line that cannot be read is told.
TEST(Language, AFoldersOwnTranslationOfItsWordsShowsInItsLanguage)
{
    SpeakingEnglishAfter restore;
    QTemporaryDir dir;
    const std::string folder = CopyOfDefaultGame(dir, QStringLiteral("S1"));
    std::string first;
    {
        TGame probe(GameDir);
        first = probe.World->Book.Creatures.Name[0];
    }
    ASSERT_FALSE(first.empty());
    QDir().mkpath(dir.filePath(QStringLiteral("lang")));
    QFile ru(dir.filePath(QStringLiteral("lang/ru.txt")));
    ASSERT_TRUE(ru.open(QIODevice::WriteOnly));
    // "Дракон" in Windows-1251, a line without a tab, and an empty line.
    ru.write(QByteArray::fromStdString(first) + "\t\xC4\xF0\xE0\xEA\xEE\xED\r\nno tab here\r\n\r\n");
    ru.close();

    MessageRecorder messages;
    TGame game(folder);
    game.TurnNoticeTime = 0;
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].contains(QStringLiteral("lang/ru.txt:2:")))
        << messages.messages[0].toStdString();
    Click(game.ButtonSpells);
    EXPECT_EQ(game.BookLN[0]->caption(), GameText(first));
    game.KeyPressed(Qt::Key_Escape);
    Language::Apply(QStringLiteral("ru"));
    Click(game.ButtonSpells);
    EXPECT_EQ(game.BookLN[0]->caption(), QStringLiteral("Дракон"));
    EXPECT_EQ(DataText(game.World->Book.Creatures.Name[1]), GameText(game.World->Book.Creatures.Name[1]));
}
