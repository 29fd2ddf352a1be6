// The game's texts: every file of the game stores its words as Windows-1251 bytes.
#pragma once

#include <QString>

#include <string>

// Decodes Windows-1251 bytes into a text for the screen.
QString GameText(const std::string& cp1251);

// The text of an error message: UTF-8 when it is valid UTF-8, else Windows-1251 (a message
// may carry a file name built from the game's Windows-1251 data).
QString MessageText(const std::string& message);

// Encodes a text back into Windows-1251 bytes; characters the code page lacks become '?'.
std::string GameBytes(const QString& text);
