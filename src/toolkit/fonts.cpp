/*
 * Registers three Qt font substitutions, so that a face the game's data names resolves to the
 * listed face.
 */
#include "toolkit/fonts.h"

#include <QFont>

void InstallFontSubstitutions()
{
    QFont::insertSubstitution("Century Gothic", "URW Gothic");
    QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
    QFont::insertSubstitution("Calisto MT", "C059");
}
