// drawgame: paints every picture of the default game and writes the styles' layout files.
//
//   drawgame <game folder>                     write all pictures, each with its double
//                                              (<name>@2x.bmp), and Size.txt files, then check them
//   drawgame <game folder> --preview <folder>  also write contactsheet.png, board_S1.png, board_S2.png,
//                                              book_S1.png and book_S2.png, composed from the written files
//   drawgame --icon <folder>                   write the program's icon as <folder>/<n>/quillmoor.png
//                                              for n = 48, 128 and 256
#include "drawgame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTextStream>

#include <set>

namespace
{

// The name of a picture's double: "pic/mon/Goblin.bmp" -> "pic/mon/Goblin@2x.bmp".
QString DoubleName(const QString& path)
{
    return path.chopped(4) + "@2x.bmp";
}

// Every picture of the game at one scale, under the ordinary pictures' names.
std::vector<Picture> PaintAll(int scale)
{
    std::vector<Picture> pics;
    AddBoardPictures(pics, scale);
    AddCreatures(pics, scale);
    AddBookPictures(pics, scale);
    AddStylePictures(pics, scale);
    return pics;
}

// Reads a written picture back and checks what the game relies on. A double is checked by the
// rules of its ordinary picture and must be exactly twice its size, or the game passes it by.
QStringList CheckFile(const QString& gameDir, const Picture& pic, const QString& ordinary)
{
    QStringList faults;
    const QString file = gameDir + "/" + pic.path;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {pic.path + ": cannot be read"};
    const QByteArray head = f.read(54);
    if (head.size() < 54 || !head.startsWith("BM"))
        return {pic.path + ": not a BMP file"};
    const int bits = quint8(head[28]) | (quint8(head[29]) << 8);
    if (bits != 24)
        faults << QString("%1: %2 bits per pixel, not 24").arg(pic.path).arg(bits);
    const QImage img(file);
    if (img.size() != pic.image.size())
        faults << pic.path + ": reads back at another size";
    if (img.isNull())
        return faults;
    if (ordinary != pic.path) {
        const QSize single = QImageReader(gameDir + "/" + ordinary).size();
        if (img.size() != single * 2)
            faults << QString("%1: %2x%3, not twice the %4x%5 of %6")
                          .arg(pic.path)
                          .arg(img.width())
                          .arg(img.height())
                          .arg(single.width())
                          .arg(single.height())
                          .arg(ordinary);
    }
    const QRgb corner = img.pixel(0, img.height() - 1) & 0xFFFFFF;
    if (ordinary.contains("/place/")) {
        // opaque tiles: the key pixel must be the only one of its colour
        int same = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                same += (img.pixel(x, y) & 0xFFFFFF) == corner;
        if (same != 1)
            faults << QString("%1: the corner colour appears %2 times").arg(pic.path).arg(same);
    } else if (!ordinary.endsWith("background.bmp") && corner != (Key.rgb() & 0xFFFFFF)) {
        faults << pic.path + ": bottom-left pixel is not the key colour";
    }
    return faults;
}

bool Save(const QString& file, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "usage: drawgame <game folder> [--preview <folder>] | drawgame --icon <folder>\n";
        return 2;
    }
    if (args[1] == "--icon" && args.size() > 2) {
        for (int size : {48, 128, 256}) {
            const QString file = QString("%1/%2/quillmoor.png").arg(args[2]).arg(size);
            QDir().mkpath(QFileInfo(file).path());
            if (!AppIcon(size).save(file, "PNG")) {
                err << file << ": cannot be written\n";
                return 1;
            }
        }
        return 0;
    }
    const QString gameDir = args[1];

    // The ordinary pictures first, then their doubles; ordinaryOf names each one's ordinary.
    const std::vector<Picture> ordinary = PaintAll(1);
    std::vector<Picture> pics = ordinary;
    QStringList ordinaryOf;
    for (const Picture& pic : ordinary)
        ordinaryOf << pic.path;
    for (Picture& pic : PaintAll(2)) {
        ordinaryOf << pic.path;
        pic.path = DoubleName(pic.path);
        pics.push_back(std::move(pic));
    }

    QStringList faults;
    for (const Picture& pic : pics) {
        const QString file = gameDir + "/" + pic.path;
        QDir().mkpath(QFileInfo(file).path());
        if (!pic.image.convertToFormat(QImage::Format_RGB888).save(file, "BMP"))
            faults << pic.path + ": cannot be written";
    }
    for (const QString style : {"S1", "S2"})
        if (!Save(gameDir + "/Styles/" + style + "/Size.txt", SizeText(LayoutOf(style))))
            faults << "Styles/" + style + "/Size.txt: cannot be written";
    for (size_t i = 0; i < pics.size(); ++i)
        faults << CheckFile(gameDir, pics[i], ordinaryOf[int(i)]);
    for (const QString style : {"S1", "S2"})
        faults << CheckLayout(style);

    const int at = args.indexOf("--preview");
    if (at > 0 && at + 1 < args.size()) {
        const QString out = args[at + 1];
        QDir().mkpath(out);
        ContactSheet(ordinary).save(out + "/contactsheet.png");
        BoardPreview(gameDir, "S1", false).save(out + "/board_S1.png");
        BoardPreview(gameDir, "S2", false).save(out + "/board_S2.png");
        BoardPreview(gameDir, "S1", true).save(out + "/book_S1.png");
        BoardPreview(gameDir, "S2", true).save(out + "/book_S2.png");
    }

    for (const QString& fault : faults)
        err << fault << "\n";
    err << pics.size() << " pictures, " << faults.size() << " faults\n";
    return faults.isEmpty() ? 0 : 1;
}
