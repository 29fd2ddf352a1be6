// The saved-game reader, and a loaded game in play: a save that is read must describe a world
// the rules can play on (selecting, moving, striking and ending turns keep it whole), and must
// be written back to the same text.
//
// The saves of the corpus name a folder of another machine and the files it had then; every
// input is read against the default game beside this program as it is now instead (the
// fingerprint's own check is a test of the save reader).
#include "fuzz_input.h"
#include "game/action.h"
#include "save/save_file.h"
#include "world_checks.h"

namespace
{

const std::string GameDir = std::string(QM_GAME_DIR) + "/";

void Check(const Game& game)
{
    CheckWorld(*game.World);
    FUZZ_REQUIRE(game.TurnNumber >= 1);
    FUZZ_REQUIRE(ValidPlayer(game.World->CurrentPlayer));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SavedGame saved;
    try {
        saved = ParseSave(InputText(data, size));
        saved.Header.Folder = GameDir;
        saved.Header.Fingerprint = GameFingerprint(GameDir, saved.Header.Map);
        ResolveSave(saved);
    } catch (const SaveError& error) {
        FUZZ_REQUIRE(*error.what() != 0);
        return 0;
    }
    Game& game = saved.Play;
    Check(game);
    const std::string text = WriteSave(game, saved.Header);
    FUZZ_REQUIRE(WriteSave(ParseSave(text).Play, saved.Header) == text);

    // Play on from the save: the selected cell pressed with each button, a press on every cell
    // of the selected monster's row, a creature chosen, a spell chosen, then the turn ended,
    // twice.
    for (int round = 0; round < 2; ++round) {
        const Selection selection = game.World->Selection;
        for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
            Apply(game, Action::Press(button, selection.X, selection.Y));
            Check(game);
        }
        for (int x = 0; x < BoardWidth; ++x) {
            Apply(game, Action::Press(MouseButton::Right, x, selection.Y));
            Check(game);
        }
        Apply(game, Action::Choose(0));
        Check(game);
        // The first spell the player can cast, cast on the first of its targets (the first
        // round) or left waiting (the second).
        for (int row = 0; row < MaxBookEntries; ++row) {
            if (!Accepts(game, Action::ChooseSpell(row)))
                continue;
            Apply(game, Action::ChooseSpell(row));
            Check(game);
            for (int cell = 0; cell < BoardWidth * BoardHeight && round == 0; ++cell)
                if (game.World->CastZone[cell / BoardWidth][cell % BoardWidth] == 1) {
                    Apply(game, Action::Press(MouseButton::Left, cell % BoardWidth, cell / BoardWidth));
                    Check(game);
                    break;
                }
            break;
        }
        Apply(game, Action::EndTurn());
        Check(game);
    }
    return 0;
}
