// The language the game speaks: English, the language its texts are written in, or Russian
// from the translation built into the program. Qt's own dialogs (file dialogs, message box
// buttons) follow through Qt's translation of itself.
#pragma once

#include <QString>
#include <QStringList>

namespace Language
{

// The languages the game speaks, as two-letter codes, English first.
const QStringList& Codes();
// The language code of a name such as "ru", "ru_RU", "ru-RU" or "ru_RU.UTF-8"; empty when
// the game does not speak it.
QString CodeOf(const QString& name);
// The language to speak: the command line's (--lang), else the player's setting, else the
// first of the system's languages the game speaks, else English. Empty or unknown values are
// passed over.
QString Choose(const QString& commandLine, const QString& setting, const QStringList& systemLanguages);
// The player's setting as it is kept between runs (QSettings key "language"): a language code,
// or empty for the system's language.
QString Setting();
void SetSetting(const QString& code);
// The language chosen without a command line: the setting, else the system's, else English.
QString Preferred();
// Makes code the language of every window at once (an unknown code gives English): the game's
// translation and Qt's own are installed, and every widget is told the language changed.
// False when a translation the language needs could not be loaded (the game's own then still
// speaks what it could).
bool Apply(const QString& code);
// The language applied last ("en" before any).
QString Current();
// The name of a language in that language, as the options panel offers it.
QString NativeName(const QString& code);

} // namespace Language
