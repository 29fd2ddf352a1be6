// Where saved games live on disk, and how they are written without ever losing the one before.
//
// A save is written beside its target, flushed to the disk and then moved over it in one step
// (QSaveFile), so a crash, a kill or a full disk at any moment leaves on disk either the previous
// file, whole, or the new one, whole. What a save holds is the caller's business: here it is bytes.
//
// Autosaves sit in one folder per game, named after the game's identifier:
//
//   <root>/<gameId>/autosave-000042.qmsave
//
// The number grows by one with every autosave written under the root, whichever game it belongs
// to, so it is the order of writing across games as well as within one (more digits once it
// passes 999999). Each game keeps its AutosavesKept newest autosaves, and the GamesKept games
// autosaved most recently keep theirs: an older game's autosaves go, and its folder with them
// when nothing else is in it. Any other file in these folders is the player's: it is neither
// listed nor removed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThreadPool;

// Writes bytes to path, replacing what is there only once the new file is whole on disk. Makes the
// missing folders on the way. Returns an empty string on success, else a message for the player
// that names the folder and the file and says what went wrong.
QString WriteSaveFile(const QString& path, const QByteArray& bytes);

// Reads a whole saved game. On failure returns false with a message that names the file.
bool ReadSaveFile(const QString& path, QByteArray& bytes, QString& error);

// A saved game is a few kilobytes; a file larger than this is not one.
inline constexpr qint64 SaveFileLimit = 64 * 1024 * 1024;

class SaveStore
{
  public:
    static constexpr int AutosavesKept = 10;
    static constexpr int GamesKept = 20;

    // root holds the autosaves; by default the folder of the player's data (DefaultRoot).
    explicit SaveStore(QString root = DefaultRoot());

    // $XDG_DATA_HOME/quillmoor/saves, ~/.local/share/quillmoor/saves when that is not set; empty
    // when the system knows no folder for the player's data.
    static QString DefaultRoot();
    QString Root() const { return root_; }

    // Letters, digits, '-' and '_' only, so it can only ever name one folder right under the root.
    static bool IsGameId(const QString& gameId);

    // Writes a new autosave of the game gameId, then removes that game's autosaves beyond the
    // AutosavesKept newest, and the autosaves of the games beyond the GamesKept most recent. Returns an empty string on success, else a message for the player; an
    // identifier that is not IsGameId writes nothing.
    QString Autosave(const QString& gameId, const QByteArray& bytes);

    // Runs work on the store's own thread, after the work given before it: writing an autosave
    // there keeps the disk from holding up the game. Copies of a store share that thread.
    void Later(std::function<void()> work);
    // Returns once the work given to Later has run. The lists below wait for it, and so does the
    // end of the last copy of the store.
    void Finish() const;

    // The paths of every game's autosaves, newest first.
    QStringList Autosaves() const;
    // The paths of the autosaves of one game, newest first.
    QStringList AutosavesOf(const QString& gameId) const;

  private:
    QString root_;
    std::shared_ptr<QThreadPool> writer_;
};
