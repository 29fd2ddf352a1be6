// make_sounds FOLDER: writes the game's sound effects into FOLDER (game/sound of the source tree
// by default use), one WAV file each, the same bytes on every run.
#include "recipes.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\nWrites the game's sound effects into FOLDER as WAV files.\n",
                     argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const recipes::Recipe& recipe : recipes::All()) {
        const std::string path = folder + "/" + recipe.Name + ".wav";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << recipes::WaveFile(recipes::Render(recipe.Name));
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
