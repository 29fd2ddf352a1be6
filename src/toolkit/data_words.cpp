/*
 * LoadDataWords fills the file-wide words table from each language's lang file, and DataText reads
 * from it. Until a load has found a file for the current language, DataText falls back to decoding
 * the data's own bytes with GameText.
 */
#include "toolkit/data_words.h"

#include "data/game_path.h"
#include "toolkit/game_text.h"
#include "toolkit/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace
{

// language code -> data text (Windows-1251) -> the text in that language
QHash<QString, QHash<QByteArray, QString>> words;

} // namespace

QString DataWordsProblemText()
{
    return QCoreApplication::translate("DataWords", "wants the data's text, a tab and its translation");
}

std::vector<DataWordsProblem> LoadDataWords(const std::string& baseDirectory)
{
    words.clear();
    std::vector<DataWordsProblem> problems;
    for (const QString& code : Language::Codes()) {
        // A game path with a backslash separator, the same form the problems report.
        const std::string name = "lang\\" + code.toStdString() + ".txt";
        const std::string path = GamePath(baseDirectory + name);
        QFile file(QFile::decodeName(path.c_str()));
        if (!file.open(QIODevice::ReadOnly))
            continue; // no translation into this language: the data's own words
        QHash<QByteArray, QString>& table = words[code];
        // Counts every line, blank ones included, so a reported number matches the line in the
        // file.
        int number = 0;
        while (!file.atEnd()) {
            ++number;
            QByteArray line = file.readLine();
            // Removes both CR and LF so that a file with Windows line endings does not leave a CR
            // at the end of its translations.
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            if (line.trimmed().isEmpty())
                continue;
            const qsizetype tab = line.indexOf('\t');
            // A tab at position 0 leaves no data text, and a tab as the last byte leaves no
            // translation: in "Orc" followed by a tab, the tab is at 3 and the size is 4, so 3 + 1
            // >= 4 and the line is reported.
            if (tab <= 0 || tab + 1 >= line.size()) {
                problems.push_back({name, number});
                continue;
            }
            // The key stays as raw Windows-1251 bytes, to match the data exactly. When a key
            // appears twice, insert keeps the later line.
            table.insert(line.left(tab), GameText(line.mid(tab + 1).toStdString()));
        }
    }
    return problems;
}

QString DataText(const std::string& cp1251)
{
    // The lookup uses the language current at the time of the call, so a change of language takes
    // effect without reloading.
    const auto language = words.constFind(Language::Current());
    if (language != words.constEnd()) {
        const auto found = language->constFind(QByteArray::fromStdString(cp1251));
        if (found != language->constEnd())
            return *found;
    }
    return GameText(cp1251);
}
