// The whole check of a game folder and the way its findings are written.
#include "check/game_check.h"

#include "check/folder_check.h"
#include "data/data_error.h"
#include "data/text_file.h"
#include "toolkit/game_text.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace
{

namespace fs = std::filesystem;

// The text files the game reads, relative to the folder with "/", in a fixed order.
std::vector<std::string> TextFiles(const std::string& base)
{
    std::vector<std::string> files;
    std::error_code error;
    const fs::path root = fs::path(base);
    for (auto it =
             fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it.depth() > 3 || !it->is_regular_file(error))
            continue;
        std::string name = it->path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string extension = fs::path(name).extension().string();
        if (extension == ".par" || extension == ".map" || extension == ".myp" || name == "size.txt")
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A plainer character for one Windows-1251 has not, or empty: the Latin letter of an accented
// one (Windows-1251 has no accents), a hyphen for the other dashes.
std::string PlainFor(unsigned codePoint)
{
    // U+00C0..U+00FF; "" where there is no plain letter (the multiplication and division signs).
    static const char* const latin[64] = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "Th", "ss",
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
    if (codePoint >= 0xC0 && codePoint <= 0xFF)
        return latin[codePoint - 0xC0];
    if (codePoint == 0x2212 || (codePoint >= 0x2010 && codePoint <= 0x2012))
        return "-";
    return {};
}

// Every text file the game reads can be turned into its texts; a file that cannot is reported at
// its line, once. Returns the files reported.
std::vector<std::string> CheckEncodings(FolderCheck& check)
{
    std::vector<std::string> failed;
    for (const std::string& file : TextFiles(check.Base())) {
        std::ifstream in(check.Base() + file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string text;
        TextEncoding encoding = TextEncoding::Ascii;
        TextDecodeFailure failure;
        if (DecodeGameText(bytes, text, encoding, &failure))
            continue;
        failed.push_back(file);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", failure.CodePoint);
        if (failure.Character.empty()) {
            check.Report(
                file, failure.Line,
                std::string("the file starts with the UTF-8 byte-order mark, but this line is not UTF-8 "
                            "(byte ") +
                    code + "): the game stops at start-up. Save the file again as UTF-8");
            continue;
        }
        std::string message =
            std::string("the character ") + code +
            " is not one of the game's letters (Windows-1251: plain Latin and Cyrillic "
            "letters and common signs): the game stops at start-up. Replace it";
        if (const std::string plain = PlainFor(failure.CodePoint); !plain.empty())
            message += " with " + plain;
        check.Report(file, failure.Line, message);
    }
    return failed;
}

} // namespace

std::vector<QString> EncodingNotes(const std::string& base)
{
    std::vector<QString> notes;
    for (const std::string& file : TextFiles(base)) {
        std::ifstream in(base + file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string text;
        TextEncoding encoding = TextEncoding::Ascii;
        if (!DecodeGameText(bytes, text, encoding) || encoding == TextEncoding::Ascii)
            continue;
        notes.push_back(QFile::decodeName(file.c_str()) + QStringLiteral(": read as ") +
                        QString::fromLatin1(EncodingName(encoding)) +
                        (encoding == TextEncoding::Windows1251
                             ? QString()
                             : QStringLiteral(" (converted to Windows-1251)")));
    }
    return notes;
}

std::vector<Problem> CheckGameFolder(const std::string& base)
{
    FolderCheck check(base);
    if (!check.IsFolder("")) {
        check.Report("", 0,
                     "there is no folder " + base +
                         ": give the path of a game folder (the one "
                         "that holds parameters.par)");
        return check.Problems();
    }
    const std::vector<std::string> undecoded = CheckEncodings(check);
    // A file that is there but cannot be read ends its own check only.
    for (void (*part)(FolderCheck&) : {CheckParametersFile, CheckMaps, CheckMonsterCatalogue, CheckBookTables,
                                       CheckStyles, CheckNameWidths, CheckBoardPictures, CheckDataWords,
                                       CheckSounds}) {
        try {
            part(check);
        } catch (const DataError& error) {
            // A file told above as one the game cannot decode is not told again.
            const std::string message = check.WithoutFolder(error.what());
            const bool told = std::any_of(undecoded.begin(), undecoded.end(), [&](const std::string& file) {
                return message.find(file) != std::string::npos;
            });
            if (!told)
                check.Report("", 0, message);
            // Its names are unknown, not missing: the book's entries are not blamed for them.
            check.CatalogueUnread = check.CatalogueUnread || part == CheckMonsterCatalogue;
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
