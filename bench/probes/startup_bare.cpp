// A bare Qt window to measure the game's start-up against: a window of the game's size with as
// many controls as the game's window (as many of them hidden), which decodes the same picture
// files once and shows them on its first controls, and plain text on the others:
// startup_bare <file listing one picture path a line> <controls> <hidden>.
#include "first_paint.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bare <picture list> <controls> <hidden>\n");
        return 2;
    }
    QApplication application(argc, argv);
    std::vector<QImage> pictures;
    std::ifstream list(argv[1]);
    for (std::string path; std::getline(list, path);)
        pictures.emplace_back(QString::fromStdString(path));
    const int controls = std::atoi(argv[2]);
    const int hidden = std::atoi(argv[3]);

    QWidget window;
    window.setFixedSize(1024, 768);
    for (int i = 0; i < controls; ++i) {
        auto* label = new QLabel(&window);
        if (i < int(pictures.size()) && !pictures[std::size_t(i)].isNull()) {
            const QImage& picture = pictures[std::size_t(i)];
            label->setPixmap(QPixmap::fromImage(picture));
            label->setGeometry((i * 37) % 900, (i * 53) % 700, picture.width(), picture.height());
        } else {
            label->setText(QStringLiteral("Label %1").arg(i));
            label->move((i * 37) % 900, (i * 53) % 700);
        }
        if (i >= controls - hidden)
            label->hide();
    }
    FirstPaint probe(window);
    window.show();
    return application.exec();
}
