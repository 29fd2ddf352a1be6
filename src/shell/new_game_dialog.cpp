#include "shell/new_game_dialog.h"

#include "data/data_error.h"
#include "data/game_path.h"
#include "data/map_file.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/picture_loader.h"
#include "view/board_view.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace
{

// Pixels a cell: the map chosen, and each row of the list.
constexpr int LargeCell = 16;
constexpr int ListCell = 4;

// The plain colours of a picture that cannot be read.
const QColor VoidColour(24, 26, 32);
const QColor OpenGroundColour(92, 150, 68);
const QColor LandColours[PlayerCount] = {QColor(170, 104, 64), QColor(64, 124, 156)};
const QColor CastleColours[PlayerCount] = {QColor(204, 56, 48), QColor(56, 92, 212)};

QColor PlainColour(int code)
{
    if (code == VoidTerrain)
        return VoidColour;
    if (code == 2 || code == 3)
        return LandColours[code - 2];
    return OpenGroundColour;
}

// The starting amounts the game knows, most first.
const StartingResources Amounts[] = {StartingResources::Plenty, StartingResources::Middling,
                                     StartingResources::Few};

int UnitsOf(const std::string& word)
{
    Parameters parameters;
    parameters.Resorses = word;
    return StartingResourceUnits(parameters);
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The row of the name the parameters give: as it is written, else as the game finds it (in any
// letter case); -1 when there is none.
int RowNamed(const std::vector<std::string>& names, const std::string& wanted)
{
    auto found = std::find(names.begin(), names.end(), wanted);
    if (found == names.end())
        found = std::find_if(names.begin(), names.end(),
                             [&wanted](const std::string& name) { return EqualIgnoringCase(name, wanted); });
    return found == names.end() ? -1 : int(found - names.begin());
}

// The names of the entries of a game folder (its name in any letter case); none when it cannot
// be read.
std::vector<fs::path> Entries(const std::string& gameFolder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    fs::directory_iterator it(GamePath(gameFolder), error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    return entries;
}

void SortWithoutRepeats(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

// A picture of the game folder smoothly scaled to size, or a null picture when it cannot be read.
QImage ScaledPicture(const std::string& baseDirectory, const std::string& relative, QSize size)
{
    try {
        return LoadPicture(baseDirectory + relative, Keying::Keyed)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const DataError&) {
        return {};
    }
}

// The cells of a player's castle, as a rectangle of cells (empty when the board has none).
QRect CastleCells(const WorldType& world, int player)
{
    QRect cells;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (CastleAt(world, x, y) == player + 1)
                cells = cells.united(QRect(x, y, 1, 1));
    return cells;
}

QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::string StringOf(const QVariant& bytes)
{
    return bytes.toByteArray().toStdString();
}

// The icon of a map that cannot be read: an empty board's outline.
QPixmap MissingMapIcon(QSize size)
{
    QPixmap icon(size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return icon;
}

} // namespace

std::vector<std::string> GameMaps(const std::string& baseDirectory)
{
    static const std::string Extension = ".map";
    std::vector<std::string> maps;
    for (const fs::path& entry : Entries(baseDirectory + "map")) {
        const std::string name = entry.filename().string();
        std::error_code error;
        if (name.size() > Extension.size() &&
            EqualIgnoringCase(name.substr(name.size() - Extension.size()), Extension) &&
            fs::is_regular_file(entry, error))
            maps.push_back(name.substr(0, name.size() - Extension.size()));
    }
    SortWithoutRepeats(maps);
    return maps;
}

std::vector<std::string> GameStyles(const std::string& baseDirectory)
{
    std::vector<std::string> styles;
    for (const fs::path& entry : Entries(baseDirectory + "Styles")) {
        std::error_code error;
        if (fs::is_directory(entry, error) &&
            fs::is_regular_file(GamePath(entry.string() + "/Size.txt"), error))
            styles.push_back(entry.filename().string());
    }
    SortWithoutRepeats(styles);
    return styles;
}

// Drawn in the board's order: the castles under the terrain, the void left as the ground.
QImage MapPreview(const std::string& baseDirectory, const std::string& map, int cellSize,
                  const std::string& castle0, const std::string& castle1)
{
    cellSize = std::max(cellSize, 1);
    const auto world = std::make_unique<WorldType>();
    LoadMap(*world, baseDirectory + "map\\" + map);

    QImage preview(BoardWidth * cellSize, BoardHeight * cellSize, QImage::Format_ARGB32_Premultiplied);
    preview.fill(VoidColour);
    QPainter painter(&preview);
    const std::string* castles[PlayerCount] = {&castle0, &castle1};
    for (int player = 0; player < PlayerCount; ++player) {
        const QRect cells = CastleCells(*world, player);
        if (castles[player]->empty() || cells.isEmpty())
            continue;
        const QRect area(cells.topLeft() * cellSize, cells.size() * cellSize);
        const QImage picture =
            ScaledPicture(baseDirectory, "pic\\castle\\" + *castles[player] + ".bmp", area.size());
        if (picture.isNull())
            painter.fillRect(area, CastleColours[player]);
        else
            painter.drawImage(area.topLeft(), picture);
    }

    std::map<std::string, QImage> terrain; // each picture read once
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            const int code = world->Map[y][x];
            const std::string file = TerrainPicture(code);
            if (file.empty())
                continue;
            auto found = terrain.find(file);
            if (found == terrain.end())
                found = terrain.emplace(file, ScaledPicture(baseDirectory, file, QSize(cellSize, cellSize)))
                            .first;
            const QPoint at(x * cellSize, y * cellSize);
            if (found->second.isNull())
                painter.fillRect(QRect(at, QSize(cellSize, cellSize)), PlainColour(code));
            else
                painter.drawImage(at, found->second);
        }
    return preview;
}

NewGameDialog::NewGameDialog(const std::string& baseDirectory, const Parameters& defaults,
                             const Seat seats[PlayerCount], QWidget* parent)
    : QDialog(parent), base_(baseDirectory), defaults_(defaults)
{
    setObjectName(QStringLiteral("NewGame"));
    setWindowTitle(tr("New game"));

    maps_ = new QListWidget;
    maps_->setObjectName(QStringLiteral("NewGameMaps"));
    maps_->setIconSize(QSize(BoardWidth * ListCell, BoardHeight * ListCell));
    maps_->setSpacing(2);
    maps_->setMinimumWidth(BoardWidth * ListCell + 150);
    mapPicture_ = new QLabel;
    mapPicture_->setObjectName(QStringLiteral("NewGameMapPicture"));
    mapPicture_->setAlignment(Qt::AlignCenter);
    mapPicture_->setWordWrap(true);
    mapPicture_->setFixedSize(BoardWidth * LargeCell + 8, BoardHeight * LargeCell + 8);
    mapPicture_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* mapBox = new QGroupBox(tr("Map"));
    auto* mapLayout = new QHBoxLayout(mapBox);
    mapLayout->addWidget(maps_, 1);
    mapLayout->addWidget(mapPicture_);

    auto* playersBox = new QGroupBox(tr("Players"));
    auto* players = new QGridLayout(playersBox);
    players->addWidget(new QLabel(tr("Name")), 0, 1);
    players->addWidget(new QLabel(tr("Plays")), 0, 2);
    const QString sides[PlayerCount] = {tr("First player (top left)"), tr("Second player (bottom right)")};
    const std::string* defaultNames[PlayerCount] = {&defaults.Name1, &defaults.Name2};
    for (int player = 0; player < PlayerCount; ++player) {
        const QString number = QString::number(player + 1);
        names_[player] = new QLineEdit(GameText(*defaultNames[player]));
        names_[player]->setObjectName(QStringLiteral("NewGameName") + number);
        names_[player]->setMaxLength(LongestPlayerName);
        names_[player]->setPlaceholderText(GameText(*defaultNames[player]));
        seats_[player] = new QComboBox;
        seats_[player]->setObjectName(QStringLiteral("NewGameSeat") + number);
        seats_[player]->addItems(SeatNames());
        ShowSeat(*seats_[player], seats[player]);
        auto* side = new QLabel(sides[player]);
        side->setBuddy(names_[player]);
        players->addWidget(side, player + 1, 0);
        players->addWidget(names_[player], player + 1, 1);
        players->addWidget(seats_[player], player + 1, 2);
    }
    players->setColumnStretch(1, 1);

    style_ = new QComboBox;
    style_->setObjectName(QStringLiteral("NewGameStyle"));
    const std::vector<std::string> styles = GameStyles(baseDirectory);
    for (const std::string& style : styles)
        style_->addItem(GameText(style), Bytes(style));
    style_->setCurrentIndex(std::max(RowNamed(styles, defaults.Style), 0));

    resources_ = new QComboBox;
    resources_->setObjectName(QStringLiteral("NewGameResources"));
    // Shown in the player's language; the item keeps the file's word, written back as it was.
    for (StartingResources amount : Amounts) {
        const QString name = amount == StartingResources::Plenty     ? tr("Plenty (%1)")
                             : amount == StartingResources::Middling ? tr("Middling (%1)")
                                                                     : tr("Few (%1)");
        resources_->addItem(name.arg(ResourceUnits(amount)), QByteArray::fromStdString(ResourceWord(amount)));
    }
    // An unknown word counts as none, and is kept while the player keeps none.
    const int defaultUnits = StartingResourceUnits(defaults);
    resources_->addItem(tr("None (0)"), defaultUnits == 0 ? Bytes(defaults.Resorses) : QByteArray());
    for (int row = 0; row < resources_->count(); ++row)
        if (UnitsOf(StringOf(resources_->itemData(row))) == defaultUnits)
            resources_->setCurrentIndex(row);

    life_ = new QSpinBox;
    life_->setObjectName(QStringLiteral("NewGameLife"));
    life_->setRange(LeastCastleLife, MostCastleLife);
    life_->setValue(CastleLife(defaults));
    life_->setToolTip(tr("%1 to %2").arg(LeastCastleLife).arg(MostCastleLife));

    auto* gameBox = new QGroupBox(tr("Game"));
    auto* game = new QHBoxLayout(gameBox);
    const std::pair<QString, QWidget*> settings[] = {
        {tr("&Style"), style_}, {tr("Starting &resources"), resources_}, {tr("Castle &life"), life_}};
    for (const auto& [text, control] : settings) {
        auto* label = new QLabel(text);
        label->setBuddy(control);
        if (game->count() > 0)
            game->addSpacing(16);
        game->addWidget(label);
        game->addWidget(control);
    }
    game->addStretch(1);

    auto* buttons = new QDialogButtonBox;
    start_ = buttons->addButton(tr("Start"), QDialogButtonBox::AcceptRole);
    start_->setObjectName(QStringLiteral("NewGameStart"));
    start_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("NewGameCancel"));
    QPushButton* network = buttons->addButton(tr("&Network game…"), QDialogButtonBox::ActionRole);
    network->setObjectName(QStringLiteral("NewGameNetwork"));
    network->setToolTip(tr("Play against a person on another machine: host a game or join one"));
    connect(network, &QPushButton::clicked, this, [this] {
        network_ = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mapBox, 1);
    layout->addWidget(playersBox);
    layout->addWidget(gameBox);
    layout->addWidget(buttons);

    AddMaps();
    connect(maps_, &QListWidget::currentRowChanged, this, [this] { ShowMap(); });
    connect(maps_, &QListWidget::itemDoubleClicked, this, [this] {
        if (start_->isEnabled())
            accept();
    });
    ShowMap();
    maps_->setFocus();
}

// The pictures are drawn for the screen the dialog opens on, at its full resolution.
void NewGameDialog::AddMaps()
{
    const qreal ratio = devicePixelRatioF();
    const QSize iconSize = maps_->iconSize();
    const QPixmap missing = MissingMapIcon(iconSize);
    const std::vector<std::string> maps = GameMaps(base_);
    int first = -1; // the first map that can be played
    for (const std::string& map : maps) {
        auto* item = new QListWidgetItem(GameText(map), maps_);
        item->setData(Qt::UserRole, Bytes(map));
        QImage picture;
        const int cellPixels = int(std::ceil(LargeCell * ratio));
        try {
            picture = MapPreview(base_, map, cellPixels, defaults_.Castle1, defaults_.Castle2);
        } catch (const DataError& error) {
            item->setText(GameText(map) + tr("\ncannot be read"));
            item->setToolTip(MessageText(error.what()));
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            item->setIcon(missing);
            pictures_.emplace_back();
            continue;
        }
        QImage small = picture.scaled(iconSize * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        small.setDevicePixelRatio(ratio);
        // The picture as it is on the selected row too, not tinted with the selection's colour.
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(small), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(small), QIcon::Selected);
        item->setIcon(icon);
        picture.setDevicePixelRatio(qreal(cellPixels) / LargeCell);
        pictures_.push_back(picture);
        if (first < 0)
            first = maps_->count() - 1;
    }
    const int named = RowNamed(maps, defaults_.Map);
    const int chosen = Playable(named) ? named : first;
    if (chosen >= 0)
        maps_->setCurrentRow(chosen);
}

bool NewGameDialog::Playable(int row) const
{
    return row >= 0 && row < int(pictures_.size()) && !pictures_[std::size_t(row)].isNull();
}

void NewGameDialog::ShowMap()
{
    const int row = maps_->currentRow();
    if (!Playable(row) && Playable(shownRow_)) {
        // A map that cannot be read is not chosen, even when set from outside: the last one stays.
        maps_->setCurrentRow(shownRow_);
        return;
    }
    const bool playable = Playable(row);
    if (playable)
        mapPicture_->setPixmap(QPixmap::fromImage(pictures_[std::size_t(row)]));
    else
        mapPicture_->setText(tr("This game has no map that can be played."));
    shownRow_ = playable ? row : -1;
    start_->setEnabled(playable);
}

NewGameChoice NewGameDialog::Choice() const
{
    NewGameChoice choice;
    choice.Network = network_;
    Parameters& settings = choice.Settings;
    settings = defaults_;
    if (Playable(maps_->currentRow()))
        settings.Map = StringOf(maps_->currentItem()->data(Qt::UserRole));
    if (style_->currentIndex() >= 0)
        settings.Style = StringOf(style_->currentData());
    std::string* names[PlayerCount] = {&settings.Name1, &settings.Name2};
    for (int player = 0; player < PlayerCount; ++player) {
        const QString name = names_[player]->text().trimmed();
        if (!name.isEmpty())
            *names[player] = GameBytes(name);
        choice.Seats[player] = SeatChoice(*seats_[player]);
    }
    settings.Resorses = StringOf(resources_->currentData());
    if (life_->value() != CastleLife(defaults_))
        settings.Life = std::to_string(life_->value());
    return choice;
}
