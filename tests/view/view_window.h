// A window for the view tests: the background, the ten board layers and the info panel's
// controls in the main window's order, over a small game folder whose board pictures are flat
// colours with the key colour in their bottom-left pixel.
#pragma once

#include "rules/rules.h"
#include "support/game_folder.h"
#include "support/layout_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/picture_loader.h"
#include "toolkit/speed_button.h"
#include "view/board_view.h"
#include "view/info_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace colour
{
constexpr QRgb Key = 0xFFFF00FF; // every board picture's bottom-left pixel
constexpr QRgb PlaceC = 0xFFC8C800;
constexpr QRgb PlaceA = 0xFFC86400;
constexpr QRgb PlaceB = 0xFF0064C8;
constexpr QRgb Castle0 = 0xFF960000;
constexpr QRgb Castle1 = 0xFF000096;
constexpr QRgb Corpse = 0xFF5A5A5A;
constexpr QRgb Orc = 0xFFFA8C0A;
constexpr QRgb Troll = 0xFF1E8C46;
constexpr QRgb MoveS = 0xFF00FFFF;
constexpr QRgb MoveS2 = 0xFF00C0C0;
constexpr QRgb MoveG = 0xFFFFFF00;
constexpr QRgb MoveG2 = 0xFFC0C000;
constexpr QRgb Cast = 0xFF8000FF;
constexpr QRgb AttackS = 0xFFFF0000;
constexpr QRgb AttackS2 = 0xFFC00000;
constexpr QRgb Select = 0xFFFFFFFF;
constexpr QRgb Live = 0xFF102030;
constexpr QRgb Speed = 0xFF203040;
constexpr QRgb Attac = 0xFF304050;
constexpr QRgb Range = 0xFF405060;
} // namespace colour

// Writes a BMP of one colour whose bottom-left pixel has the key colour. With a hole, the
// middle quarter has the key colour too, so what lies below shows through it.
inline void WriteStamp(const GameFolder& folder, const std::string& relative, QRgb body, bool hole = false,
                       QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(QColor::fromRgb(body));
    if (hole)
        for (int y = size.height() * 3 / 8; y < size.height() * 5 / 8; ++y)
            for (int x = size.width() * 3 / 8; x < size.width() * 5 / 8; ++x)
                image.setPixelColor(x, y, QColor::fromRgb(colour::Key));
    image.setPixelColor(0, size.height() - 1, QColor::fromRgb(colour::Key));
    const QString path = QString::fromStdString(folder.base() + relative);
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(image.save(path, "BMP")) << relative;
}

// The icon colour of the ability at `order` (0 for "MonMagic") in the info panel's table.
inline QRgb SkillColour(int order)
{
    return qRgb(40 + 9 * order, 250 - 9 * order, 3 * order);
}

class ViewWindow
{
  public:
    explicit ViewWindow(BoardGeometry g = BoardGeometry{}) : geometry(g)
    {
        WritePictures();
        world = std::make_unique<WorldType>();
        const int none[ResourceCount] = {};
        InitPlayer(world->Players[0], Ivan1251, 0, none, 20, "red");
        InitPlayer(world->Players[1], "Olga", 1, none, 20, "blue");
        for (auto& row : world->Map)
            for (int& cell : row)
                cell = 1;
        ClearSelection(*world);
        MakeControls();
        blank = LoadPicture(base + "pic\\nill.bmp", Keying::Opaque);
    }

    // The window as drawn.
    QImage shot()
    {
        if (!window.isVisible())
            window.show();
        return window.grab().toImage();
    }
    // The pixel of a shot at `offset` inside cell (x, y).
    QRgb at(const QImage& image, int x, int y, QPoint offset) const
    {
        const QPoint p =
            QPoint(geometry.StartX, geometry.StartY) + geometry.CellRect(x, y).topLeft() + offset;
        return LayoutPixel(image, p);
    }
    QPoint centre() const { return QPoint(geometry.SizeX / 2, geometry.SizeY / 2); }

    // A monster of the player with the given picture name, placed on (x, y).
    MonType& place(int player, int x, int y, const std::string& name)
    {
        PlayerType& owner = world->Players[player];
        MonType& monster = owner.Monsters[owner.MonsterCount++];
        const unsigned char none[AbilityBytes] = {};
        InitMonster(monster, 5, 1, 0, 10, 2, x, y, none, name, 0);
        return monster;
    }

    void drawBoard()
    {
        DrawMapLayer(view, *world);
        DrawCastZoneLayer(view, *world);
        DrawMoveZoneLayer(view, *world);
        DrawAttackZoneLayer(view, *world);
        DrawCastles(view, *world);
        DrawCorpseLayer(view, *world);
        DrawMonsterLayer(view, *world);
    }

    GameFolder folder;
    std::string base = folder.base();
    std::string style = base + "Styles\\T\\";
    BoardGeometry geometry;
    QImage blank;
    std::unique_ptr<WorldType> world;
    QWidget window;
    BoardView view;
    InfoPanel info;
    ImageControl* click = nullptr;
    LabelControl* live0 = nullptr;
    LabelControl* res15 = nullptr;

  private:
    void WritePictures()
    {
        WriteStamp(folder, "pic/place/C.bmp", colour::PlaceC);
        WriteStamp(folder, "pic/place/A.bmp", colour::PlaceA);
        WriteStamp(folder, "pic/place/B.bmp", colour::PlaceB);
        WriteStamp(folder, "pic/castle/red.bmp", colour::Castle0);
        WriteStamp(folder, "pic/castle/blue.bmp", colour::Castle1);
        WriteStamp(folder, "pic/corpse/1.bmp", colour::Corpse);
        WriteStamp(folder, "pic/mon/Orc.bmp", colour::Orc, true);
        WriteStamp(folder, "pic/mon/Troll.bmp", colour::Troll);
        WriteStamp(folder, "pic/ZoneA/S.bmp", colour::MoveS);
        WriteStamp(folder, "pic/ZoneA/S2.bmp", colour::MoveS2);
        WriteStamp(folder, "pic/ZoneA/G.bmp", colour::MoveG);
        WriteStamp(folder, "pic/ZoneA/G2.bmp", colour::MoveG2);
        WriteStamp(folder, "pic/ZoneC/S.bmp", colour::Cast);
        // The attack markers have a hole, to see that the movement layer is blank below them.
        WriteStamp(folder, "pic/ZoneK/S.bmp", colour::AttackS, true);
        WriteStamp(folder, "pic/ZoneK/S2.bmp", colour::AttackS2, true);
        WriteStamp(folder, "pic/select.bmp", colour::Select, true);
        folder.writePicture("Styles/T/icon/live.bmp", {4, 4}, QColor::fromRgb(colour::Live));
        folder.writePicture("Styles/T/icon/speed.bmp", {4, 4}, QColor::fromRgb(colour::Speed));
        folder.writePicture("Styles/T/icon/attac.bmp", {4, 4}, QColor::fromRgb(colour::Attac));
        folder.writePicture("Styles/T/icon/D.bmp", {4, 4}, QColor::fromRgb(colour::Range));
    }

    ImageControl* Image(const char* name, QRect place, bool stretch, bool transparent)
    {
        auto* image = new ImageControl(&window, QString::fromLatin1(name));
        image->setGeometry(place);
        image->setStretch(stretch);
        image->setTransparent(transparent);
        return image;
    }

    void MakeControls()
    {
        window.resize(1024, 768);
        const QRect board(QPoint(geometry.StartX, geometry.StartY), geometry.LayerSize());
        view.BackGround = Image("BackGround", window.rect(), true, false);
        view.Back.Control = Image("Layer_Back", board, false, true);
        view.Map.Control = Image("Layer_Map", board, false, true);
        view.Corpse.Control = Image("Layer_Corpse", board, false, true);
        view.Mon.Control = Image("Layer_Mon", board, false, true);
        view.ZoneA.Control = Image("Layer_ZoneA", board, false, true);
        view.ZoneC.Control = Image("Layer_ZoneC", board, false, true);
        view.ZoneK.Control = Image("Layer_ZoneK", board, false, true);
        view.Select =
            Image("Layer_Select", QRect(board.topLeft(), QSize(geometry.SizeX, geometry.SizeY)), true, true);
        click = Image("Layer_Click", board, false, false);
        view.Geometry = &geometry;
        view.BaseDirectory = &base;
        view.StyleDirectory = &style;
        view.BlankPicture = &blank;
        view.Window = &window;
        // These stamps are about the layers; the owners' marks have tests of their own.
        for (OwnerLook& owner : view.Owners)
            owner.Shape = OwnerShape::None;

        // The info panel, right of the board, with its design-time captions.
        const char* const captions[] = {"", "Name", "L", "S", "A", "R(D)", "Player"};
        for (int i = 1; i <= 5; ++i)
            info.I[i] =
                Image(qPrintable(QStringLiteral("I%1").arg(i)), QRect(900, 20 * i, 20, 20), true, true);
        for (int i = 1; i <= 6; ++i) {
            info.L[i] = new LabelControl(&window, QStringLiteral("L%1").arg(i));
            info.L[i]->move(930, 20 * i);
            info.L[i]->setCaption(QString::fromLatin1(captions[i]));
        }
        for (int i = 1; i <= MaxAbilityIcons; ++i)
            info.Pic[i] =
                Image(qPrintable(QStringLiteral("Pic%1").arg(i)),
                      QRect(880 + 22 * ((i - 1) % 5), 200 + 22 * ((i - 1) / 5), 20, 20), true, true);
        SpeedButton** buttons[] = {&info.ButtonInfoP, &info.ButtonInfoM, &info.ButtonInfoC, &info.ButtonInfoL,
                                   &info.ButtonInfoR};
        const char* const names[] = {"ButtonInfoP", "ButtonInfoM", "ButtonInfoC", "ButtonInfoL",
                                     "ButtonInfoR"};
        for (int i = 0; i < 5; ++i) {
            *buttons[i] = new SpeedButton(&window, QString::fromLatin1(names[i]));
            (*buttons[i])->setGeometry(880 + 22 * i, 300, 20, 20);
        }
        info.BaseDirectory = &base;
        info.StyleDirectory = &style;

        // Two of the status labels, to see that a full redraw writes them.
        live0 = new LabelControl(&window, QStringLiteral("Live0"));
        live0->move(5, 740);
        live0->setCaption(QStringLiteral("Live"));
        res15 = new LabelControl(&window, QStringLiteral("Res15"));
        res15->move(60, 740);
        res15->setCaption(QStringLiteral("Res"));
    }
};
