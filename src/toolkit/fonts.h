// Font faces named by the game's data, mapped to faces a Linux desktop has.
#pragma once

// "Century Gothic" -> "URW Gothic", "MS Sans Serif" -> "DejaVu Sans", "Calisto MT" -> "C059".
void InstallFontSubstitutions();
