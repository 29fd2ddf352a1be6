#include "support/game_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>

GameFolder::GameFolder() : base_(dir_.path().toStdString() + "/")
{
    writeParameters({});
    std::string map;
    for (int row = 0; row < 16; ++row)
        map += row < 2     ? "222111111111111111\r\n"
               : row >= 14 ? "111111111111111333\r\n"
                           : "111111111111111111\r\n";
    write("map/field.map", map);
    write("Data/SPELL.myp", "");
    write("Data/CREATE.myp", "");
    writePicture("pic/nill.bmp", {4, 4}, NillColour);
    write("Styles/T/Size.txt", "");
    writePicture("Styles/T/background.bmp", {16, 12}, BackgroundColour);
}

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
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    if (!image.save(path, "BMP"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void GameFolder::remove(const std::string& relative) const
{
    QFile::remove(QString::fromStdString(base_ + relative));
}

void GameFolder::writeParameters(const Parameters& p) const
{
    write("parameters.par", p.name1 + "\r\n" + p.name2 + "\r\nMap=field\r\n" + p.style + "\r\n" + p.life +
                                "\r\n" + p.resources + "\r\nCastle1=red\r\nCastle2=blue\r\n");
}
