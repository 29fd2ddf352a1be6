// Walking distances over the default game's board, for its tests.
#include "game/default_game.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <queue>

#include <utility>

// The bounds tests come before the Map lookup, so callers may pass neighbours that fall off the
// edge of the board. Castle cells count as blocked, so walkers go around castles.
bool Open(const WorldType& world, int x, int y)
{
    return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight && world.Map[y][x] != 0 &&
           CastleAt(world, x, y) == 0;
}

// A breadth-first search. Every open cell that touches a castle cell of code owner + 1 starts at
// distance 0, and each queued cell hands its value plus one to unreached open neighbours. A cell
// one step from a castle-side cell gets 1, and one two steps away gets 2.
StepGrid StepsToCastle(const WorldType& world, int owner)
{
    StepGrid steps;
    // -1 means unreached. It is also the visited mark tested while spreading, so each cell is
    // queued at most once.
    for (auto& row : steps)
        row.fill(-1);
    std::queue<std::pair<int, int>> open;
    const int dx[] = {-1, 1, 0, 0};
    const int dy[] = {0, 0, -1, 1};
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            if (!Open(world, x, y))
                continue;
            for (int d = 0; d < 4; ++d) {
                const int nx = x + dx[d], ny = y + dy[d];
                if (nx >= 0 && nx < BoardWidth && ny >= 0 && ny < BoardHeight &&
                    CastleAt(world, nx, ny) == owner + 1) {
                    steps[y][x] = 0;
                    open.push({x, y});
                    // A cell touching two castle cells is seeded and queued only once.
                    break;
                }
            }
        }
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop();
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            // The queue holds cells in order of distance, so the first value written is the least
            // one.
            if (Open(world, nx, ny) && steps[ny][nx] < 0) {
                steps[ny][nx] = steps[y][x] + 1;
                open.push({nx, ny});
            }
        }
    }
    return steps;
}

// Copies every file under GameDir with its relative path kept. The mid() call drops GameDir's
// prefix, which ends in a separator. mkpath creates the subfolders first because QFile::copy does
// not, and QFile::copy also leaves existing files alone, so dir should start empty.
std::string CopyOfDefaultGame(const QTemporaryDir& dir, const QString& style, const QByteArray& styleLines)
{
    const QString from = QString::fromStdString(GameDir);
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString to = dir.filePath(file.mid(from.size()));
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
    }
    QFile parameters(dir.filePath(QStringLiteral("parameters.par")));
    parameters.open(QIODevice::ReadOnly);
    QByteArray text = parameters.readAll();
    parameters.close();
    // Only the literal "Style=S1" is replaced, so this takes effect only while the default
    // parameters name S1.
    text.replace("Style=S1", "Style=" + style.toLatin1());
    parameters.open(QIODevice::WriteOnly | QIODevice::Truncate);
    parameters.write(text);
    parameters.close();
    if (!styleLines.isEmpty()) {
        QFile size(dir.filePath(QStringLiteral("Styles/%1/Size.txt").arg(style)));
        size.open(QIODevice::Append);
        // The leading line break makes the extra lines start on a line of their own even when
        // Size.txt lacks a final newline.
        size.write("\r\n" + styleLines);
    }
    // Given in the same form as GameDir, an absolute folder with a trailing "/", so paths can be
    // built by appending.
    return QDir(dir.path()).absolutePath().toStdString() + "/";
}

