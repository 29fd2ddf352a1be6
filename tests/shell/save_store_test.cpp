// Save files on disk: autosaves kept per game, writes that never lose the previous file.
#include "shell/save_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{

QByteArray Contents(const QString& path)
{
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(ReadSaveFile(path, bytes, error)) << error.toStdString();
    return bytes;
}

QStringList ContentsOf(const QStringList& paths)
{
    QStringList contents;
    for (const QString& path : paths)
        contents.append(QString::fromUtf8(Contents(path)));
    return contents;
}

void PutFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What the system says of an error, in the language it speaks.
QString SystemMessage(int error)
{
    return QString::fromLocal8Bit(std::system_category().message(error));
}

// Every name in folder, the player's files and anything a write left behind alike.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(SaveStore, KeepsTheNewestAutosavesOfEachGame)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("saves"));
    const QString gameA = QStringLiteral("0b6f3c1e-5a2d-4c7e-9f10-2d3e4f5a6b7c");
    const QString gameB = QStringLiteral("game_B");
    // The player's own files beside the autosaves of A.
    const QStringList others = {QStringLiteral("autosave-000003.qmsave.Ab12Cd"),
                                QStringLiteral("autosave-old.qmsave"), QStringLiteral("notes.txt")};
    for (const QString& name : others)
        PutFile(root + QLatin1Char('/') + gameA + QLatin1Char('/') + name, name.toUtf8());

    // 13 autosaves of A, with B's three among them; each by a store of its own, as after a restart.
    QStringList written; // "A 1", "A 2", "B 1", ... in the order written
    int a = 0;
    int b = 0;
    for (int step = 0; step < 16; ++step) {
        const bool ofB = step == 2 || step == 7 || step == 15;
        const QString content = ofB ? QStringLiteral("B %1").arg(++b) : QStringLiteral("A %1").arg(++a);
        ASSERT_EQ(SaveStore(root).Autosave(ofB ? gameB : gameA, content.toUtf8()), QString())
            << content.toStdString();
        written.append(content);
    }
    ASSERT_EQ(a, 13);

    // What should be left: every one written, less the three oldest of A, newest first.
    QStringList expected;
    for (auto it = written.crbegin(); it != written.crend(); ++it) {
        if (*it != QLatin1String("A 1") && *it != QLatin1String("A 2") && *it != QLatin1String("A 3"))
            expected.append(*it);
    }
    const auto ofGame = [&](QChar game) {
        QStringList list;
        for (const QString& content : expected) {
            if (content.front() == game)
                list.append(content);
        }
        return list;
    };

    const SaveStore store(root);
    EXPECT_EQ(ContentsOf(store.Autosaves()), expected);
    EXPECT_EQ(ContentsOf(store.AutosavesOf(gameA)), ofGame(QLatin1Char('A')));
    EXPECT_EQ(ContentsOf(store.AutosavesOf(gameB)), ofGame(QLatin1Char('B')));
    EXPECT_EQ(store.AutosavesOf(gameA).size(), SaveStore::AutosavesKept);
    EXPECT_EQ(store.AutosavesOf(QStringLiteral("never-saved")), QStringList());

    for (const QString& path : store.AutosavesOf(gameA)) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(root).filePath(gameA));
        EXPECT_TRUE(path.endsWith(QLatin1String(".qmsave"))) << path.toStdString();
    }
    for (const QString& name : others)
        EXPECT_EQ(Contents(root + QLatin1Char('/') + gameA + QLatin1Char('/') + name), name.toUtf8());
    EXPECT_EQ(Entries(root + QLatin1Char('/') + gameA).size(), SaveStore::AutosavesKept + others.size());
}

// Over months of play: each new game adds a folder, and only the GamesKept games autosaved most
// recently keep their autosaves. A game played again comes back to the front; a player's own
// file keeps its folder; a game's folder with nothing else in it goes with its autosaves.
TEST(SaveStore, KeepsTheAutosavesOfTheMostRecentGamesOnly)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("saves"));
    const auto game = [](int n) { return QStringLiteral("game-%1").arg(n); };
    const QString mine = root + QStringLiteral("/game-1/my-evening.qmsave");
    PutFile(mine, "the player's own");
    const int games = SaveStore::GamesKept + 5;
    for (int n = 0; n < games; ++n) {
        for (int turn = 0; turn < 2; ++turn)
            ASSERT_EQ(SaveStore(root).Autosave(game(n), QByteArray::number(n)), QString());
        if (n == 3) // game 0 is continued after game 3 began
            ASSERT_EQ(SaveStore(root).Autosave(game(0), "0 again"), QString());
    }
    const SaveStore store(root);
    QStringList kept;
    for (const QString& path : store.Autosaves())
        if (!kept.contains(QFileInfo(path).dir().dirName()))
            kept.append(QFileInfo(path).dir().dirName());
    QStringList expected;
    for (int n = games - 1; n >= games - SaveStore::GamesKept; --n)
        expected.append(game(n));
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(store.AutosavesOf(game(games - 1)).size(), 2);
    EXPECT_EQ(store.AutosavesOf(game(0)), QStringList()) << "continued, but longer ago than the 20 since";
    EXPECT_EQ(Contents(mine), QByteArray("the player's own"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/game-1")).isDir());
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/game-2")).exists());
    EXPECT_EQ(Entries(root).size(), SaveStore::GamesKept + 1);
}

TEST(SaveStore, NumbersAutosavesPastSixDigits)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    PutFile(root + QStringLiteral("/old/autosave-000009.qmsave"), "nine");
    PutFile(root + QStringLiteral("/old/autosave-999999.qmsave"), "last of six digits");

    SaveStore store(root);
    ASSERT_EQ(store.Autosave(QStringLiteral("new"), "after it"), QString());
    ASSERT_EQ(store.Autosave(QStringLiteral("old"), "newest"), QString());

    EXPECT_EQ(ContentsOf(store.Autosaves()),
              (QStringList{"newest", "after it", "last of six digits", "nine"}));
}

TEST(SaveStore, RefusesAGameIdThatIsNotOneFolderName)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("saves"));
    const QStringList ids = {QString(),
                             QStringLiteral(".."),
                             QStringLiteral("../escaped"),
                             QStringLiteral("a/b"),
                             QStringLiteral("/tmp/elsewhere"),
                             QStringLiteral("a\\b"),
                             QStringLiteral("game.1"),
                             QStringLiteral("two words"),
                             QStringLiteral("game\n"),
                             QStringLiteral("sp\u00e4t")};
    SaveStore store(root);
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_NE(store.Autosave(id, "bytes"), QString());
        EXPECT_EQ(store.AutosavesOf(id), QStringList());
    }
    EXPECT_EQ(Entries(dir.path()), QStringList());
    EXPECT_EQ(store.Autosaves(), QStringList());
}

// Sets an environment variable for its lifetime.
class EnvironmentVariable
{
  public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (wasSet_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    const char* name_;
    bool wasSet_;
    QByteArray before_;
};

TEST(SaveStore, DefaultRootIsInThePlayersDataFolder)
{
    QTemporaryDir dir;
    EnvironmentVariable data("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    EXPECT_EQ(SaveStore::DefaultRoot(), dir.path() + QStringLiteral("/quillmoor/saves"));
    EXPECT_EQ(SaveStore().Root(), SaveStore::DefaultRoot());
}

TEST(SaveStoreFiles, WritesThroughMissingFoldersAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one/two/game.qmsave"));
    EXPECT_EQ(WriteSaveFile(path, "{\"turn\": 1}"), QString());
    EXPECT_EQ(WriteSaveFile(path, "{\"turn\": 2}"), QString());
    EXPECT_EQ(Contents(path), QByteArray("{\"turn\": 2}"));
    EXPECT_EQ(Entries(dir.filePath(QStringLiteral("one/two"))), QStringList{"game.qmsave"});
}

TEST(SaveStoreFiles, ReadingFailsWithTheFilesName)
{
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.qmsave"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(SaveFileLimit + 1));
    }
    struct Case {
        const char* name;
        QString path;
    };
    const std::vector<Case> cases = {
        {"missing", dir.filePath(QStringLiteral("missing.qmsave"))},
        {"a folder", dir.path()},
        {"too large", large},
        {"not a file", QStringLiteral("/dev/zero")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes("untouched");
        QString error;
        EXPECT_FALSE(ReadSaveFile(c.path, bytes, error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.path))) << error.toStdString();
        EXPECT_EQ(bytes, QByteArray("untouched"));
    }
}

// The tests run as root, whom permissions do not stop: a file where a folder should be does.
TEST(SaveStoreFiles, AFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    PutFile(blocker, "a file, not a folder");
    const QString folder = blocker + QStringLiteral("/saves");

    const QString error = WriteSaveFile(folder + QStringLiteral("/game.qmsave"), "save");
    EXPECT_TRUE(error.contains(QLatin1Char('"') + folder + QLatin1Char('"'))) << error.toStdString();
    EXPECT_TRUE(error.contains(SystemMessage(ENOTDIR))) << error.toStdString();

    const QString autosaveError = SaveStore(folder).Autosave(QStringLiteral("game"), "save");
    EXPECT_TRUE(autosaveError.contains(folder)) << autosaveError.toStdString();
    EXPECT_EQ(Contents(blocker), QByteArray("a file, not a folder"));
    EXPECT_EQ(Entries(dir.path()), QStringList{"blocker"});
}

// Holds the size a process may write to a file below limit (as a full disk would) for its lifetime.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lower = saved_;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(SaveStoreFiles, AWriteThatFailsKeepsWhatWasThere)
{
    QTemporaryDir dir;
    SaveStore store(dir.filePath(QStringLiteral("autosaves")));
    const QString game = QStringLiteral("game");
    for (int n = 1; n <= SaveStore::AutosavesKept; ++n)
        ASSERT_EQ(store.Autosave(game, QByteArray::number(n)), QString());
    const QStringList autosaves = store.AutosavesOf(game);
    const QStringList contents = ContentsOf(autosaves);
    const QString saved = dir.filePath(QStringLiteral("saved.qmsave"));
    ASSERT_EQ(WriteSaveFile(saved, "the previous save"), QString());

    QString autosaveError;
    QString error;
    {
        FileSizeLimit limit(64 * 1024);
        autosaveError = store.Autosave(game, QByteArray(256 * 1024, 'x'));
        error = WriteSaveFile(saved, QByteArray(256 * 1024, 'x'));
    }
    for (const QString& message : {autosaveError, error}) {
        EXPECT_TRUE(message.contains(SystemMessage(EFBIG))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(".qmsave\""))) << message.toStdString();
    }
    EXPECT_TRUE(
        autosaveError.contains(QLatin1Char('"') + store.Root() + QLatin1Char('/') + game + QLatin1Char('"')))
        << autosaveError.toStdString();
    EXPECT_TRUE(error.contains(QLatin1Char('"') + dir.path() + QLatin1Char('"'))) << error.toStdString();

    EXPECT_EQ(store.AutosavesOf(game), autosaves);
    EXPECT_EQ(ContentsOf(autosaves), contents);
    EXPECT_EQ(Contents(saved), QByteArray("the previous save"));
    // Nothing half written is left beside them.
    EXPECT_EQ(Entries(store.Root() + QLatin1Char('/') + game).size(), SaveStore::AutosavesKept);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"autosaves", "saved.qmsave"}));
}

// One complete save, recognisable throughout: a mix of two or a cut one is never equal to any.
QByteArray CrashSave(int n)
{
    const QByteArray number = QByteArray::number(n);
    const QByteArray line = "save " + number + " of the crash test, padding\n";
    return "save " + number + '\n' + line.repeated(256 * 1024 / line.size()) + "end of save " + number + '\n';
}

// The number of the save that path holds whole, if it holds one.
std::optional<int> WholeSave(const QString& path)
{
    const QByteArray bytes = Contents(path);
    if (!bytes.startsWith("save "))
        return std::nullopt;
    bool ok = false;
    const int n = bytes.mid(5, bytes.indexOf('\n') - 5).toInt(&ok);
    if (!ok || bytes != CrashSave(n))
        return std::nullopt;
    return n;
}

// A process that writes save after save to path, each numbered from first on, and tells through
// the pipe each time a write begins; killed by the test.
class SaveWriter
{
  public:
    SaveWriter(const QString& path, int first)
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            for (int n = first;; ++n) {
                const QByteArray save = CrashSave(n);
                const char begins = 1;
                if (write(ends[1], &begins, 1) != 1 || !WriteSaveFile(path, save).isEmpty())
                    _exit(2);
            }
        }
        close(ends[1]);
        begun_ = ends[0];
    }
    ~SaveWriter()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (begun_ >= 0)
            close(begun_);
    }
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    bool Started() const { return pid_ > 0 && begun_ >= 0; }
    // Waits until the writer has begun count more writes; false if it stopped first.
    bool AwaitWrites(int count)
    {
        for (char c; count > 0; --count) {
            if (read(begun_, &c, 1) != 1)
                return false;
            ++writes_;
        }
        return true;
    }
    // Whether the writer has a file open in folder: a save is being written there.
    bool IsWritingIn(const QString& folder) const
    {
        std::error_code failure;
        const std::filesystem::path fds = "/proc/" + std::to_string(pid_) + "/fd";
        for (const auto& fd : std::filesystem::directory_iterator(fds, failure)) {
            const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), failure);
            if (!failure &&
                target.string().starts_with(QFile::encodeName(folder + QLatin1Char('/')).toStdString()))
                return true;
        }
        return false;
    }
    // Kills the writer; true if the kill is what ended it. Returns how many writes it began.
    bool Kill(int& writesBegun)
    {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        for (char c; read(begun_, &c, 1) == 1;)
            ++writes_;
        writesBegun = writes_;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

  private:
    pid_t pid_ = -1;
    int begun_ = -1;
    int writes_ = 0;
};

TEST(SaveStoreFiles, AKilledWriteLeavesAWholeSave)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("saves"));
    const QString path = folder + QStringLiteral("/game.qmsave");
    ASSERT_EQ(WriteSaveFile(path, CrashSave(0)), QString());
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(WriteSaveFile(path, CrashSave(0)), QString());
    const qint64 writeNs = std::max<qint64>(timer.nsecsElapsed(), 100'000);

    int held = 0;
    int replaced = 0;
    int midWrite = 0;
    int before = 0; // the save the file holds
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Each kill waits for the start of its writer's first or second write, then for 0 to 5/4
        // of the time one write takes.
        const int first = (kill + 1) * 1000;
        const int awaited = 1 + kill / 6 % 2;
        const auto delay = std::chrono::nanoseconds(writeNs * (kill % 6) / 4);

        SaveWriter writer(path, first);
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.AwaitWrites(awaited));
        std::this_thread::sleep_for(delay);
        midWrite += writer.IsWritingIn(folder);
        int begun = 0;
        ASSERT_TRUE(writer.Kill(begun)) << "the writer stopped by itself";

        // Every write but the last one begun had finished: the file is that one or the last.
        const std::optional<int> after = WholeSave(path);
        ASSERT_TRUE(after) << "not one whole save after the kill";
        const int last = first + begun - 1;
        const int finished = begun == 1 ? before : last - 1;
        EXPECT_TRUE(*after == last || *after == finished)
            << "holds save " << *after << ", not " << finished << " or " << last;
        ++(*after == last ? replaced : held);
        before = *after;
    }
    // The kills fell before, during and after writes.
    EXPECT_GT(held, 0);
    EXPECT_GT(replaced, 0);
    EXPECT_GT(midWrite, 0);
}

} // namespace
