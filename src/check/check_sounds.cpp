// The sound files of a game folder: each one the game plays, there and playable.
#include "check/folder_check.h"
#include "sound/sound.h"

void CheckSounds(FolderCheck& check)
{
    for (Sound sound : AllSounds()) {
        const std::string gamePath = "sound\\" + SoundFileName(sound);
        const std::string problem = SoundFileProblem(check.Found(gamePath));
        if (!problem.empty())
            check.Report(check.Relative(gamePath), 0, problem);
    }
}
