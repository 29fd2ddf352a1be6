// The folder's own translations of its words (lang\<language>.txt), read as the game reads them.
#include "check/folder_check.h"
#include "toolkit/data_words.h"

void CheckDataWords(FolderCheck& check)
{
    for (const DataWordsProblem& problem : LoadDataWords(check.Base()))
        check.Report(check.Relative(problem.File), problem.Line, DataWordsProblemText().toStdString());
}
