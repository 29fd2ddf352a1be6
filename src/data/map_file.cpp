// The map file, read one character at a time, and the set-up of a new world.
#include "data/map_file.h"

#include "data/book_catalogue.h"
#include "data/data_error.h"
#include "data/game_path.h"
#include "data/nearest_word.h"
#include "data/text_file.h"
#include "rules/rules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <istream>

namespace
{

constexpr int EndOfFile = std::char_traits<char>::eof();

// The map's characters as a text stream hands them over: carriage returns are dropped,
// so CR LF and LF read alike, and a Ctrl-Z ends the file.
class MapCharacters
{
  public:
    explicit MapCharacters(std::istream& in) : buffer_(in.rdbuf()) {}

    int Peek()
    {
        if (!buffer_ || ended_)
            return EndOfFile;
        int c = buffer_->sgetc();
        while (c == '\r')
            c = buffer_->snextc();
        if (c == '\x1a' || c == EndOfFile) {
            ended_ = true;
            return EndOfFile;
        }
        return c;
    }

    int Take()
    {
        const int c = Peek();
        if (c != EndOfFile)
            buffer_->sbumpc();
        return c;
    }

  private:
    std::streambuf* buffer_;
    bool ended_ = false;
};

bool IsWhiteSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the rows into the map and tells how many cells took a terrain code; -1 when the
// stream holds no character at all, in which case the map is left as it was.
int ReadMap(WorldType& world, std::istream& in)
{
    MapCharacters characters(in);
    if (characters.Peek() == EndOfFile)
        return -1;
    int cells = 0;
    int last = EndOfFile;
    for (int y = 0; y < BoardHeight; ++y) {
        for (int x = 0; x < BoardWidth; ++x) {
            // Past the end of the file the character last taken counts again.
            const int c = characters.Take();
            if (c != EndOfFile)
                last = c;
            if (last >= '0' && last <= '8') {
                world.Map[y][x] = last - '0';
                ++cells;
            }
        }
        while (IsWhiteSpace(characters.Peek()))
            characters.Take();
    }
    return cells;
}

} // namespace

void LoadMap(WorldType& world, std::istream& in)
{
    ReadMap(world, in);
}

void LoadMap(WorldType& world, const std::string& pathWithoutExtension)
{
    std::string fileName;
    GameTextFile in = OpenGameFile(pathWithoutExtension + ".map", &fileName);
    const int cells = ReadMap(world, in);
    if (cells < 0)
        throw DataError("The map file \"" + fileName + "\" is empty.");
    // A file without a single terrain digit would give a board without ground.
    if (cells == 0)
        throw DataError("The map file \"" + fileName + "\" holds no cells (digits 0 to 8).");
}

void NewWorld(WorldType& world, int firstPlayer, const std::string& name0, const std::string& name1,
              const std::string& castle0, const std::string& castle1, const std::string& mapPath,
              const std::string& baseDirectory)
{
    constexpr int StartingLife = 20;
    const int noResources[ResourceCount] = {};
    world.CurrentPlayer = firstPlayer;
    InitPlayer(world.Players[0], name0, 0, noResources, StartingLife, castle0);
    InitPlayer(world.Players[1], name1, 1, noResources, StartingLife, castle1);
    LoadMap(world, mapPath);
    ClearSelection(world);
    LoadBook(world.Book, baseDirectory + "Data\\SPELL", baseDirectory + "Data\\CREATE");
}

std::vector<std::string> MapNames(const std::string& baseDirectory)
{
    std::vector<std::string> maps;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GamePath(baseDirectory + "map"), error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".map" && entry.is_regular_file(error))
            maps.push_back(entry.path().stem().string());
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}


std::string MissingMapMessage(const std::string& map, const std::vector<std::string>& maps)
{
    std::string message =
        "Map=" + map + " names no map (there is no file \"map/" + map + ".map\"): the game cannot start.";
    if (maps.empty())
        return message + " The folder map/ holds no maps at all: a map is a file \"map/NAME.map\".";
    const std::string nearest = NearestKey(map, maps);
    message += " The maps of this game are ";
    for (std::size_t i = 0; i < maps.size(); ++i)
        message += (i == 0 ? "" : i + 1 == maps.size() ? " and " : ", ") + maps[i];
    if (!nearest.empty())
        message += "; did you mean Map=" + nearest + "?";
    else
        message += ": write one of them after Map= in parameters.par.";
    return message;
}
