// The whole check of a game folder and the way its findings are written.
#include "check/game_check.h"

#include "check/folder_check.h"
#include "data/data_error.h"
#include "toolkit/game_text.h"

#include <QFile>

#include <algorithm>
#include <map>

std::vector<Problem> CheckGameFolder(const std::string& base)
{
    FolderCheck check(base);
    if (!check.IsFolder("")) {
        check.Report("", 0, "there is no game folder here");
        return check.Problems();
    }
    // A file that is there but cannot be read ends its own check only.
    for (void (*part)(FolderCheck&) : {CheckParametersFile, CheckMaps, CheckMonsterCatalogue, CheckBookTables,
                                       CheckStyles, CheckBoardPictures, CheckSounds}) {
        try {
            part(check);
        } catch (const DataError& error) {
            check.Report("", 0, check.WithoutFolder(error.what()));
        }
    }

    // Each file's problems together, where the file first comes up, in the order of its lines.
    std::vector<Problem> problems = check.Problems();
    std::map<std::string, std::size_t> fileOrder;
    for (const Problem& problem : problems)
        fileOrder.emplace(problem.File, fileOrder.size());
    std::stable_sort(problems.begin(), problems.end(), [&](const Problem& a, const Problem& b) {
        return std::pair(fileOrder[a.File], a.Line) < std::pair(fileOrder[b.File], b.Line);
    });
    return problems;
}

QString FormatProblem(const Problem& problem)
{
    QString text = problem.File.empty() ? QStringLiteral(".") : QFile::decodeName(problem.File.c_str());
    if (problem.Line > 0)
        text += QLatin1Char(':') + QString::number(problem.Line);
    return text + QStringLiteral(": ") + MessageText(problem.Message);
}

QString CheckSummary(const std::vector<Problem>& problems, const QString& folder)
{
    if (problems.empty())
        return QStringLiteral("%1: no problems found").arg(folder);
    return QStringLiteral("%1: %2 %3 found")
        .arg(folder)
        .arg(problems.size())
        .arg(problems.size() == 1 ? QStringLiteral("problem") : QStringLiteral("problems"));
}
