#include "shell/save_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

const QString AutosavePrefix = QStringLiteral("autosave-");
const QString SaveSuffix = QStringLiteral(".qmsave");

QString Quoted(const QString& path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// The number of an autosave's file name, or nothing for any other file.
std::optional<qulonglong> AutosaveNumber(const QString& fileName)
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("autosave-([0-9]{1,18})\\.qmsave")));
    const QRegularExpressionMatch match = name.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.capturedView(1).toULongLong();
}

QString AutosaveName(qulonglong number)
{
    return AutosavePrefix + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + SaveSuffix;
}

struct AutosaveFile {
    QString path;
    QString gameId;
    qulonglong number;
    QDateTime written;
};

// The autosaves under root, of one game or (gameId empty) of every game, newest first. Two
// programs saving at once can give two games the same number; the time of writing and then the
// game's identifier order those.
std::vector<AutosaveFile> FindAutosaves(const QString& root, const QString& gameId = {})
{
    std::vector<AutosaveFile> found;
    const QStringList games =
        gameId.isEmpty() ? QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot) : QStringList{gameId};
    for (const QString& game : games) {
        if (!SaveStore::IsGameId(game))
            continue;
        const QFileInfoList files =
            QDir(root + QLatin1Char('/') + game)
                .entryInfoList({AutosavePrefix + QLatin1Char('*') + SaveSuffix}, QDir::Files);
        for (const QFileInfo& file : files) {
            if (const std::optional<qulonglong> number = AutosaveNumber(file.fileName()))
                found.push_back({file.filePath(), game, *number, file.lastModified()});
        }
    }
    std::sort(found.begin(), found.end(), [](const AutosaveFile& a, const AutosaveFile& b) {
        if (a.number != b.number)
            return a.number > b.number;
        if (a.written != b.written)
            return a.written > b.written;
        return a.gameId < b.gameId;
    });
    return found;
}

QStringList Paths(const std::vector<AutosaveFile>& autosaves)
{
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(autosaves.size()));
    for (const AutosaveFile& autosave : autosaves)
        paths.append(autosave.path);
    return paths;
}

} // namespace

QString WriteSaveFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), failure);
    if (failure) {
        return QCoreApplication::translate(
                   "SaveStore", "The game could not be saved: the folder %1 could not be made (%2).")
            .arg(Quoted(folder), QString::fromLocal8Bit(failure.message()));
    }
    // An unfinished QSaveFile removes what it wrote and leaves the file at path as it was.
    const auto failed = [&](const QString& why) {
        return QCoreApplication::translate("SaveStore",
                                           "The game could not be saved as \"%1\" in the folder %2: %3.")
            .arg(target.fileName(), Quoted(folder), why);
    };
    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // A full disk first takes part of a write without an error; the error comes with the next one.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return failed(file.errorString());
        written += step;
    }
    // QSaveFile flushes to the disk before it moves the file, but it does not tell whether the
    // disk took everything; a file the disk has not taken whole must not replace the previous one.
    if (fsync(file.handle()) != 0)
        return failed(QString::fromLocal8Bit(std::system_category().message(errno)));
    if (!file.commit())
        return failed(file.errorString());
    return {};
}

bool ReadSaveFile(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    const auto failed = [&](const QString& why) {
        error = QCoreApplication::translate("SaveStore", "The saved game %1 could not be read: %2.")
                    .arg(Quoted(path), why);
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    if (file.isSequential())
        return failed(QCoreApplication::translate("SaveStore", "it is not a file"));
    if (file.size() > SaveFileLimit) {
        return failed(
            QCoreApplication::translate("SaveStore", "it is larger than %1 MB, too large to be a saved game")
                .arg(SaveFileLimit / (1024 * 1024)));
    }
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    bytes = std::move(read);
    error.clear();
    return true;
}

SaveStore::SaveStore(QString root) : root_(std::move(root)) {}

QString SaveStore::DefaultRoot()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return data + QStringLiteral("/quillmoor/saves");
}

bool SaveStore::IsGameId(const QString& gameId)
{
    static const QRegularExpression id(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    return id.match(gameId).hasMatch();
}

QString SaveStore::Autosave(const QString& gameId, const QByteArray& bytes)
{
    if (!IsGameId(gameId)) {
        return QCoreApplication::translate(
                   "SaveStore",
                   "The game could not be saved: \"%1\" is not a game's identifier (letters, digits, "
                   "'-' and '_' only).")
            .arg(gameId);
    }
    if (root_.isEmpty()) {
        return QCoreApplication::translate(
            "SaveStore", "The game could not be saved: the system names no folder for the player's data.");
    }

    // The folder is read once: the new autosave is the newest of all, so what to remove after it
    // follows from what was there before.
    const std::vector<AutosaveFile> all = FindAutosaves(root_);
    const qulonglong number = all.empty() ? 1 : all.front().number + 1;
    const QString path = root_ + QLatin1Char('/') + gameId + QLatin1Char('/') + AutosaveName(number);
    if (QString error = WriteSaveFile(path, bytes); !error.isEmpty())
        return error;

    // An old autosave that cannot be removed now is harmless and goes at the next autosave.
    std::size_t mine = 1; // the one just written
    for (const AutosaveFile& autosave : all)
        if (autosave.gameId == gameId && ++mine > std::size_t(AutosavesKept))
            QFile::remove(autosave.path);

    // The games in the order of their newest autosave (this one first); those past the most
    // recent GamesKept go.
    QStringList games{gameId};
    for (const AutosaveFile& autosave : all) {
        if (games.contains(autosave.gameId))
            continue;
        games.append(autosave.gameId);
        if (games.size() > GamesKept) {
            for (const AutosaveFile& old : all)
                if (old.gameId == autosave.gameId)
                    QFile::remove(old.path);
            QDir(root_).rmdir(autosave.gameId); // only when nothing of the player's is left in it
        }
    }
    return {};
}

void SaveStore::Later(std::function<void()> work)
{
    if (!writer_) {
        writer_ = std::make_shared<QThreadPool>();
        writer_->setMaxThreadCount(1); // one at a time, in the order given
        writer_->setObjectName(QStringLiteral("SaveStore"));
    }
    writer_->start(std::move(work));
}

void SaveStore::Finish() const
{
    if (writer_)
        writer_->waitForDone();
}

QStringList SaveStore::Autosaves() const
{
    Finish();
    return root_.isEmpty() ? QStringList{} : Paths(FindAutosaves(root_));
}

QStringList SaveStore::AutosavesOf(const QString& gameId) const
{
    Finish();
    if (root_.isEmpty() || !IsGameId(gameId))
        return {};
    return Paths(FindAutosaves(root_, gameId));
}
