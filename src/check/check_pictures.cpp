// The pictures of the board and the book that every game needs, whatever its data names.
#include "check/folder_check.h"

namespace
{

// Path is relative to the game folder, with backslashes as the game writes it; What is the wording
// a report uses for the picture.
struct BoardPicture {
    const char* Path;
    const char* What;
};

// These are checked for every folder, whatever its style or map names.
const BoardPicture BoardPictures[] = {
    {"pic\\nill.bmp", "the erase pattern of the board"},
    {"pic\\select.bmp", "the selection marker"},
    {"pic\\place\\C.bmp", "the picture of open ground"},
    {"pic\\place\\A.bmp", "the picture of the first player's land"},
    {"pic\\place\\B.bmp", "the picture of the second player's land"},
    {"pic\\corpse\\1.bmp", "the picture of a corpse"},
    {"pic\\ZoneA\\S.bmp", "the marker of a cell to move to"},
    {"pic\\ZoneA\\S2.bmp", "the marker of a cell to pass over"},
    {"pic\\ZoneA\\G.bmp", "the marker of a cell the other player's monster can move to"},
    {"pic\\ZoneA\\G2.bmp", "the marker of a cell the other player's monster can pass over"},
    {"pic\\ZoneC\\S.bmp", "the marker of a cell to place a creature on"},
    {"pic\\ZoneK\\S.bmp", "the marker of a monster to strike"},
    {"pic\\ZoneK\\S2.bmp", "the marker of a castle to strike"},
    {"pic\\book\\book.bmp", "the book"},
    {"pic\\book\\bookleft.bmp", "the book's page back corner"},
    {"pic\\book\\bookright.bmp", "the book's page forward corner"},
    {"pic\\book\\bookspell.bmp", "the book's spells tab"},
    {"pic\\book\\bookcreate.bmp", "the book's creatures tab"},
    {"pic\\res\\S.bmp", "the Sun resource"},
    {"pic\\res\\F.bmp", "the Fire resource"},
    {"pic\\res\\A.bmp", "the Air resource"},
    {"pic\\res\\W.bmp", "the Water resource"},
    {"pic\\res\\E.bmp", "the Earth resource"},
    {"pic\\res\\D.bmp", "the Dark resource"},
};

} // namespace

void CheckBoardPictures(FolderCheck& check)
{
    for (const BoardPicture& picture : BoardPictures)
        check.CheckPicture(picture.Path, std::nullopt, picture.What);
}
