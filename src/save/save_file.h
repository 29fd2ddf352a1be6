// A saved game: one file of readable JSON text that is the whole of one game.
//
// The file holds everything a Game holds that play changes (the world's players, monsters,
// corpses, board grids, selection and book page; the turn, the creature waiting to be placed,
// the turn log, the play options, who plays each side, and the game's random source, so a
// continued game draws exactly what the uninterrupted one would), and names its game folder.
// What the folder's data files say (the monster catalogue, the book's tables) is read from the
// folder again; a fingerprint of those files, taken when the game began, makes sure they are
// the same files. A save whose files changed since continues on the files as they are now where
// everything it names is still there, with a notice of what changed; else it is refused, saying why.
//
//     {
//      "format": "quillmoor-save",
//      "version": 3,
//      "game": {"folder": "/usr/share/games/quillmoor/", "map": "ruins", "style": "S1", "id": "...",
//               "fingerprint": "fnv1a64:..."},
//      "turn": 3, "options": {...}, "seats": [...], "placing": {...}, "log": [...],
//      "random": [...], "seed": 20261215, "world": {...}
//     }
//
// Texts are UTF-8 in the file and Windows-1251 bytes in the game. The same game always gives
// the same bytes. A change of the format raises "version"; the reader keeps reading every
// earlier version (see docs/manual.md, "Saved games").
#pragma once

#include "game/game.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// The version of the format this program writes, and the newest it reads.
// Version 2 added the spells: the lasting spells on monsters ("spells"), the closed cells
// ("closed"), whether the player on turn has cast ("spellCast") and a waiting spell
// ("placing.spell"). A save of version 1 reads as a game where no spell has been cast.
// Version 3 gives the fingerprint a part for each data file (so a load can say which changed) and
// each lasting spell the amount it asked for ("amount").
constexpr int SaveFormatVersion = 3;
// A save longer than this is not one of ours; the writer never writes a longer one.
constexpr std::size_t LargestSave = 64u << 20;

// What a save says about its game besides the Game value.
struct SaveHeader {
    std::string Folder;      // the game folder, ending in a separator (the file system's bytes)
    std::string Map;         // the map's name without ".map" (Windows-1251)
    std::string Style;       // the style the window shows (Windows-1251)
    std::string GameId;      // names the game among the autosaves: 1 to 64 of [A-Za-z0-9_-]
    std::string Fingerprint; // of the folder's data files, from GameFingerprint
    // The seed the game was dealt from ("seed"; saves from before it was kept lack it).
    std::optional<std::uint32_t> Seed;
    bool operator==(const SaveHeader&) const = default;
};

struct SavedGame {
    SaveHeader Header;
    Game Play;
    int Version = SaveFormatVersion; // of the format the save was written in
    // Set by ResolveSave when the game's data changed since the save was made: what changed,
    // said once for the player (UTF-8). Empty otherwise.
    std::string Notice;
};

// What is wrong with a save, said for the player (the caller names the file).
class SaveError : public std::runtime_error
{
  public:
    explicit SaveError(const std::string& message) : std::runtime_error(message) {}
};

// The fingerprint of the data files of a game on a map: "parameters.par", the map, the monster
// catalogue and the book's two tables, one part for each. Raises SaveError naming a file that
// cannot be read.
std::string GameFingerprint(const std::string& folder, const std::string& map);

// The text of a save of the game. Raises SaveError when the header cannot be written (a game
// id of other characters, a folder whose name is not UTF-8).
std::string WriteSave(const Game& game, const SaveHeader& header);

// Reads a save's text without looking at its folder: the format, the version, the presence and
// type of every value and its range. The catalogue and the book's tables stay empty. Raises
// SaveError saying what is wrong.
SavedGame ParseSave(const std::string& text);

// Completes a parsed save from its game folder: the folder must exist; the catalogue and the book's
// tables are read from it; every monster must be a creature of the catalogue, the creature waiting
// to be placed too, every spell in play a spell of the same kind in its row of the book, and the
// book's page one of its table. When the folder's data changed since the save was made (its
// fingerprint differs), the game continues on the data as it is now: the header takes the new
// fingerprint and Notice says what changed. Raises SaveError saying what is wrong (and, when the
// data changed, that it did).
void ResolveSave(SavedGame& saved);

// ParseSave, then ResolveSave.
SavedGame ReadSave(const std::string& text);

// Windows-1251 bytes as UTF-8 and back. Every byte has a character (0x98, which the code page
// leaves out, stands for U+0098), so any text of the game survives the round trip.
// GameTextOfUtf8 returns false for a text that is not UTF-8 or has a character the code page
// lacks.
std::string Utf8OfGameText(const std::string& cp1251);
bool GameTextOfUtf8(const std::string& utf8, std::string& cp1251);
