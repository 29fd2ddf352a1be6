/*
 * Builds the fixture game folder inside a QTemporaryDir. The constructor writes parameters.par, a
 * 16-row map, empty catalogues, pic/nill.bmp, the style T and every picture of GamePictures. All
 * of these go through write, writePicture and writeKeyedPicture, which resolve a relative path
 * against base_ and create missing folders first. GamePictures is built once and shared with
 * PictureColour, so a test can look up the flat colour a given picture was written in. Tests may
 * then overwrite or remove single files through the same helpers.
 */
#include "support/game_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>

// base_ is built from dir_.path(). This works only because dir_ is declared before base_ and so is
// constructed first; swapping the two members would read a directory not yet made.
GameFolder::GameFolder() : base_(dir_.path().toStdString() + "/")
{
    // The default Parameters give Name1 (Ivan in Windows-1251), Name2=Olga, Map=field, Style=T,
    // Life=30 and Castle1=red, Castle2=blue. The castle names match the pic/castle/red.bmp and
    // blue.bmp pictures written below.
    writeParameters({});
    std::string map;
    // Sixteen rows of eighteen cells, each row ending in CRLF. Rows 0 and 1 start with three 2s,
    // rows 14 and 15 end with three 3s, and every other cell is 1.
    for (int row = 0; row < 16; ++row)
        map += row < 2     ? "222111111111111111\r\n"
               : row >= 14 ? "111111111111111333\r\n"
                           : "111111111111111111\r\n";
    write("map/field.map", map);
    write("Data/SPELL.myp", "");
    write("Data/CREATE.myp", "");
    write("data/mon.myp", "");
    // nill.bmp and the background are plain pictures with no key pixel, unlike every picture of
    // GamePictures written below.
    writePicture("pic/nill.bmp", {4, 4}, NillColour);
    write("Styles/T/Size.txt", "");
    writePicture("Styles/T/background.bmp", {16, 12}, BackgroundColour);
    for (const FolderPicture& picture : GamePictures())
        writeKeyedPicture(picture.relative, {8, 8}, picture.colour);
}

const std::vector<FolderPicture>& GamePictures()
{
    // Built once, on the first call, by the static local's initializer: 29 names plus 21 skills,
    // 50 entries in all.
    static const std::vector<FolderPicture> pictures = [] {
        const char* const names[] = {
            "pic/place/C.bmp",         "pic/place/A.bmp",        "pic/place/B.bmp",
            "pic/castle/red.bmp",      "pic/castle/blue.bmp",    "pic/corpse/1.bmp",
            "pic/ZoneA/S.bmp",         "pic/ZoneA/S2.bmp",       "pic/ZoneA/G.bmp",
            "pic/ZoneA/G2.bmp",        "pic/ZoneC/S.bmp",        "pic/ZoneK/S.bmp",
            "pic/ZoneK/S2.bmp",        "pic/select.bmp",         "pic/book/book.bmp",
            "pic/book/bookleft.bmp",   "pic/book/bookright.bmp", "pic/book/bookspell.bmp",
            "pic/book/bookcreate.bmp", "pic/res/S.bmp",          "pic/res/F.bmp",
            "pic/res/A.bmp",           "pic/res/W.bmp",          "pic/res/E.bmp",
            "pic/res/D.bmp",           "Styles/T/icon/live.bmp", "Styles/T/icon/speed.bmp",
            "Styles/T/icon/attac.bmp", "Styles/T/icon/D.bmp",
        };
        const char* const skills[] = {"MonMagic", "Attack",     "Attacking",         "AttackOnBuild",
                                      "BeDead",   "DrinkBlood", "Extract",           "Fly",
                                      "InOut",    "ItIsWall",   "MagicalProtection", "PhysicalProtection",
                                      "Poison",   "Poisoner",   "Resurection",       "Shield",
                                      "Steal",    "Stone",      "SunAttack",         "TakeForse",
                                      "WallWalk"};
        std::vector<FolderPicture> all;
        for (const char* name : names)
            all.push_back({name, {}});
        for (const char* skill : skills)
            all.push_back({std::string("Styles/T/skill/") + skill + ".bmp", {}});
        // Distinct colours, none of them the key, the blank or the background.
        for (size_t i = 0; i < all.size(); ++i)
            all[i].colour = QColor(int(40 + 4 * i), int(200 - 3 * i), int(60 + 2 * (i % 50)));
        // Red rises by 4 from 40, so i=0 gives (40,200,60) and i=49 gives (236,53,158). Every
        // entry therefore differs in red, and red stays between 40 and 236, clear of PictureKey,
        // NillColour and BackgroundColour; with 50 entries, i % 50 never wraps.
        return all;
    }();
    return pictures;
}

// Linear search over GamePictures; an unknown path returns a default-constructed QColor, which is
// invalid.
QColor PictureColour(const std::string& relative)
{
    for (const FolderPicture& picture : GamePictures())
        if (picture.relative == relative)
            return picture.colour;
    return {};
}

// mkpath creates any missing parent folders first. Truncate makes a rewrite replace the whole
// file, and failing to open throws std::runtime_error naming the path.
void GameFolder::write(const std::string& relative, const std::string& bytes) const
{
    const QString path = QString::fromStdString(base_ + relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void GameFolder::writePicture(const std::string& relative, QSize size, QColor colour) const
{
    const QString path = QString::fromStdString(base_ + relative);
    QDir().mkpath(QFileInfo(path).path());
    // RGB888 has no alpha channel, so the BMP is 24-bit; a failed save throws, as in write.
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    if (!image.save(path, "BMP"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void GameFolder::writeKeyedPicture(const std::string& relative, QSize size, QColor colour, QColor key) const
{
    const QString path = QString::fromStdString(base_ + relative);
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    // (0, height-1) is the bottom-left pixel, (0,7) for the 8 by 8 pictures; every other pixel
    // keeps the flat colour.
    image.setPixelColor(0, size.height() - 1, key);
    if (!image.save(path, "BMP"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void GameFolder::remove(const std::string& relative) const
{
    // Removal goes by path only; the result of QFile::remove is not looked at, so a file that is
    // not there passes unnoticed.
    QFile::remove(QString::fromStdString(base_ + relative));
}

void GameFolder::writeParameters(const Parameters& p) const
{
    // Each field already carries its key, such as "Life=30", and is joined as given. Lines run
    // name1, name2, Map, style, life, resources, then the two castles, each ending in CRLF.
    write("parameters.par", p.name1 + "\r\n" + p.name2 + "\r\nMap=field\r\n" + p.style + "\r\n" + p.life +
                                "\r\n" + p.resources + "\r\nCastle1=red\r\nCastle2=blue\r\n");
}
