#include "soak/random_player.h"

#include "rules/rules.h"
#include "shell/game_window.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/speed_button.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

namespace
{

const char* ButtonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::RightButton:
        return "right";
    default:
        return "middle";
    }
}

// Letters a player may type into a name: Latin and Cyrillic, digits, marks the labels and the
// files treat specially, and some the game's code page lacks.
const QString NameLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "
                                           "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЖЗЮЯ"
                                           "|\\/&%.,;:-_=!?\"'€ßæł龍");
// Letters of a style name that does not exist: a name, not a path.
const QString StyleLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzXYZ0123456789абвгдеж");

struct Cell {
    int x;
    int y;
};

int Distance(Cell a, Cell b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// A press or a double press of the button at a pixel of the window, through the window as the
// platform delivers it; says what lay under the pixel.
std::string PressWindow(TGame& game, QPoint pixel, Qt::MouseButton button, bool twice)
{
    pixel.setX(std::clamp(pixel.x(), 0, game.width() - 1));
    pixel.setY(std::clamp(pixel.y(), 0, game.height() - 1));
    const QWidget* under = game.childAt(pixel);
    const std::string target = under ? under->objectName().toStdString() : std::string("the window");
    QWindow* window = game.windowHandle();
    if (twice)
        QTest::mouseDClick(window, button, {}, pixel);
    else
        QTest::mouseClick(window, button, {}, pixel);
    std::ostringstream what;
    what << ButtonName(button) << (twice ? " double click" : " click") << " at (" << pixel.x() << ", "
         << pixel.y() << ") on " << (target.empty() ? "an unnamed control" : target);
    return what.str();
}

} // namespace

RandomPlayer::RandomPlayer(std::uint32_t seed) : random_(seed) {}

// Our own reduction, so that one seed plays the same game with every standard library.
int RandomPlayer::Below(int n)
{
    return n <= 0 ? 0 : int(random_() % std::uint32_t(n));
}

bool RandomPlayer::Chance(int percent)
{
    return Below(100) < percent;
}

std::string RandomPlayer::Play(TGame& game)
{
    // A player with the book open mostly reads and buys in it, and one with a creature in hand
    // mostly puts it down; beyond that anything goes.
    const WorldType& world = *game.World;
    if (world.BookOpen == 1 && Chance(60)) {
        if (Chance(15)) {
            QWidget* corners[] = {game.BookBL, game.BookBR, game.BookBC, game.BookBS};
            return PressControl(game, corners[Below(4)], Qt::LeftButton, Chance(10));
        }
        return PressBookLine(game, Chance(70));
    }
    if (world.CastZoneValid == 1 && Chance(50))
        return PressBoard(game, false);

    // Weights in thousandths: the board most of the time, then the book, the buttons and the
    // options panel; now and then the exit.
    const int roll = Below(1000);
    int edge = 0;
    const auto next = [&](int weight) { return roll < (edge += weight); };
    const Qt::MouseButton either = Chance(50) ? Qt::LeftButton : Qt::RightButton;

    if (next(480))
        return PressBoard(game, false);
    if (next(15))
        return PressBoard(game, true);
    if (next(20))
        return PressAnywhere(game);
    if (next(60))
        return PressControl(game, game.ButtonSpells, Qt::LeftButton, false);
    if (next(30))
        return PressBookLine(game, false);
    if (next(70))
        return PressBookLine(game, true);
    if (next(45)) {
        QWidget* corners[] = {game.BookBL, game.BookBR, game.BookBC, game.BookBS};
        return PressControl(game, corners[Below(4)], Chance(90) ? Qt::LeftButton : either, Chance(10));
    }
    if (next(55)) {
        QWidget* info[] = {game.ButtonInfoP, game.ButtonInfoM, game.ButtonInfoC, game.ButtonInfoL,
                           game.ButtonInfoR};
        return PressControl(game, info[Below(5)], Chance(90) ? Qt::LeftButton : either, false);
    }
    if (next(55))
        return PressControl(game, game.ButtonEndTurn, Qt::LeftButton, false);
    if (next(15))
        return PressControl(game, game.ButtonOptions, Qt::LeftButton, false);
    if (next(25))
        return Type(game, Chance(50) ? game.OptName1 : game.OptName2, RandomName());
    if (next(15))
        return Type(game, game.OptStyle, RandomStyle());
    if (next(35))
        return PressControl(game, Chance(50) ? static_cast<QWidget*>(game.NonStop) : game.NonStopAttack,
                            Qt::LeftButton, false);
    if (next(30))
        return PressControl(game, game.OptAccept, Qt::LeftButton, false);
    if (next(5))
        return PressControl(game, game.Button1, Qt::LeftButton, false);
    if (next(1) && Chance(20))
        return PressControl(game, game.ButtonExit, Qt::LeftButton, false);
    return PressBoard(game, false);
}

std::string RandomPlayer::PressControl(TGame& game, QWidget* aim, Qt::MouseButton button, bool twice)
{
    const QRect area = aim->rect();
    QPoint at(area.left() + Below(area.width()), area.top() + Below(area.height()));
    if (Chance(20)) // a corner pixel
        at = QPoint(Chance(50) ? area.left() : area.right(), Chance(50) ? area.top() : area.bottom());
    return "aiming at " + aim->objectName().toStdString() + ": " +
           PressWindow(game, aim->mapTo(&game, at), button, twice);
}

std::string RandomPlayer::PressAnywhere(TGame& game)
{
    const QPoint at(Below(game.width()), Below(game.height()));
    return PressWindow(game, at, Chance(50) ? Qt::LeftButton : Qt::RightButton, Chance(10));
}

std::string RandomPlayer::PressBoard(TGame& game, bool twice)
{
    const WorldType& world = *game.World;
    const BoardGeometry& g = game.Geometry;
    const QRect board = game.Layer_Click->geometry();
    const int me = world.CurrentPlayer;

    std::vector<Cell> own, enemies, moves, strikes, fights, places, others;
    for (int p = 0; p < PlayerCount; ++p)
        for (int j = 0; j < world.Players[p].MonsterCount && j < MaxMonsters; ++j) {
            const MonType& monster = world.Players[p].Monsters[j];
            (p == me ? own : enemies).push_back({monster.X, monster.Y});
        }
    others = enemies;
    for (int i = 0; i < world.CorpseCount && i < MaxCorpses; ++i)
        others.push_back({world.Corpses[i].X, world.Corpses[i].Y});
    for (const Cell castle : {Cell{0, 0}, Cell{1, 1}, Cell{16, 14}, Cell{17, 15}})
        others.push_back(castle);
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            if (MoveKindOf(world.MoveZone[y][x]) == MoveFree)
                moves.push_back({x, y});
            if (world.AttackZone[y][x] == AttackMonster || world.AttackZone[y][x] == AttackCastle)
                strikes.push_back({x, y});
            if (world.AttackZone[y][x] == AttackMonster)
                fights.push_back({x, y});
            if (world.CastZoneValid == 1 && world.CastZone[y][x] == 1)
                places.push_back({x, y});
        }

    const auto pick = [&](const std::vector<Cell>& cells) {
        return cells[std::size_t(Below(int(cells.size())))];
    };
    // Moves that bring a monster nearer an enemy, or else the enemy castle, are favoured.
    Cell goal = me == 0 ? Cell{16, 14} : Cell{1, 1};
    if (!enemies.empty() && Chance(50))
        goal = pick(enemies);
    const auto nearest = [&](const std::vector<Cell>& cells) {
        return *std::min_element(cells.begin(), cells.end(),
                                 [&](Cell a, Cell b) { return Distance(a, goal) < Distance(b, goal); });
    };

    // One roll picks what to aim at; a kind of cell that is not on the board now falls through
    // to the next. Strikes and moves come first, to bring the game to its end.
    Qt::MouseButton button = Qt::LeftButton;
    std::optional<Cell> cell;
    int roll = Below(100);
    if (!places.empty() && Chance(70))
        roll = 0; // a creature in hand
    if (roll < 10 && !places.empty()) {
        cell = pick(places);
    } else if (roll < 35 && !strikes.empty()) {
        // Monsters before castles, so that games last long enough to fill the corpse list.
        cell = !fights.empty() && Chance(75) ? pick(fights) : pick(strikes);
        button = Qt::RightButton;
    } else if (roll < 55 && !moves.empty()) {
        cell = Chance(80) ? nearest(moves) : pick(moves);
        button = Qt::RightButton;
    } else if (roll < 70 && !own.empty()) {
        cell = pick(own);
    } else if (roll < 78) {
        cell = pick(others);
        button = Chance(50) ? Qt::LeftButton : Qt::RightButton;
    } else {
        button = Chance(10) ? Qt::MiddleButton : Chance(50) ? Qt::LeftButton : Qt::RightButton;
    }

    QPoint at;
    if (!cell) {
        // Anywhere over the board, its edges and a few pixels past them included.
        at = QPoint(board.left() - 3 + Below(board.width() + 6), board.top() - 3 + Below(board.height() + 6));
    } else {
        // Mostly inside the cell, sometimes in the gaps right of and below it.
        const int across = Chance(85) ? std::max(g.SizeX, 1) : std::max(g.PitchX(), 1);
        const int down = Chance(85) ? std::max(g.SizeY, 1) : std::max(g.PitchY(), 1);
        at = board.topLeft() +
             QPoint(cell->x * g.PitchX() + Below(across), cell->y * g.PitchY() + Below(down));
        if (Chance(5))
            button = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
    }
    return "board: " + PressWindow(game, at, button, twice);
}

std::string RandomPlayer::PressBookLine(TGame& game, bool twice)
{
    const WorldType& world = *game.World;
    const BookType& book = world.Book;
    int k = Below(BookLinesPerPage);
    // A double click buys or casts: it is aimed mostly at a creature the player can pay for, or
    // at a spell the player can cast now.
    if (twice && Chance(70)) {
        std::vector<int> affordable;
        for (int line = 0; line < BookLinesPerPage; ++line) {
            const int entry = book.Page * BookLinesPerPage + line;
            if (entry >= MaxBookEntries)
                continue;
            if (book.Table == CreaturesTable ? book.Creatures.Affordable[entry] != 0
                                             : WhyNotCast(world, entry) == SpellRefusal::None)
                affordable.push_back(line);
        }
        if (!affordable.empty())
            k = affordable[std::size_t(Below(int(affordable.size())))];
    }
    return PressControl(game, game.BookLN[k], Qt::LeftButton, twice);
}

std::string RandomPlayer::Type(TGame& game, QLineEdit* box, const QString& text)
{
    // Click into the box, select what it holds and type over it: the keys go to whatever has
    // the keyboard after that click.
    std::string what = PressControl(game, box, Qt::LeftButton, false);
    QWindow* window = game.windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(window, Qt::Key_Delete);
    for (const char32_t letter : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString::fromUcs4(&letter, 1),
                            Qt::NoModifier);
    }
    return what + ", typed \"" + text.toStdString() + "\"";
}

QString RandomPlayer::RandomName()
{
    const int length = Chance(5) ? 100 + Below(200) : Below(13);
    QString name;
    for (int i = 0; i < length; ++i)
        name += Chance(2) ? QString::fromUcs4(U"\U0001F409")
                          : QString(NameLetters[Below(int(NameLetters.size()))]);
    return name;
}

QString RandomPlayer::RandomStyle()
{
    switch (Below(6)) {
    case 0:
        return QStringLiteral("S1");
    case 1:
        return QStringLiteral("S2");
    case 2:
        return QStringLiteral("s2");
    case 3:
        return QString();
    default: {
        QString name;
        for (int i = 1 + Below(8); i > 0; --i)
            name += StyleLetters[Below(int(StyleLetters.size()))];
        return name;
    }
    }
}
