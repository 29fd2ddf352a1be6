// The shared part of the checks: the folder, the problems, and the pictures.
#include "check/folder_check.h"

#include "data/data_error.h"
#include "data/game_path.h"
#include "data/text_file.h"
#include "toolkit/picture_loader.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{

// Why the loader refused a picture: what follows the quoted file name in its message.
std::string LoaderReason(std::string message)
{
    // For a message such as `cannot read "x.bmp": bad header.` the text through the closing quote,
    // colon and space is cut and the final period dropped, leaving "bad header". A message without
    // that pattern is kept whole.
    const std::size_t quoteEnd = message.find("\": ");
    if (quoteEnd != std::string::npos)
        message.erase(0, quoteEnd + 3);
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    return message;
}

} // namespace

// Problems are only appended, in the order reported; nothing here merges duplicates.
void FolderCheck::Report(const Place& place, std::string message)
{
    problems_.push_back({place.File, place.Line, std::move(message)});
}

std::string FolderCheck::WithoutFolder(std::string message) const
{
    // The search restarts from the beginning after each erase, so every occurrence of the folder
    // prefix is removed.
    for (std::size_t at = message.find(base_); at != std::string::npos; at = message.find(base_))
        message.erase(at, base_.size());
    return message;
}

std::string FolderCheck::Found(const std::string& gamePath) const
{
    return GamePath(base_ + gamePath);
}

// When the resolved file exists under base_, the report names it as Found resolved it; otherwise
// the requested path is shown with forward slashes.
std::string FolderCheck::Relative(const std::string& gamePath) const
{
    const std::string found = Found(gamePath);
    // The error_code overloads make a filesystem failure count as absent instead of throwing.
    std::error_code error;
    if (fs::exists(found, error) && found.starts_with(base_))
        return found.substr(base_.size());
    return Slashed(gamePath);
}

bool FolderCheck::IsFile(const std::string& gamePath) const
{
    std::error_code error;
    return fs::is_regular_file(Found(gamePath), error);
}

bool FolderCheck::IsFolder(const std::string& gamePath) const
{
    std::error_code error;
    return fs::is_directory(Found(gamePath), error);
}

// An unopenable folder gives an empty list, and an error partway stops with the names read so far.
// Sorting by byte order fixes the order of reports and of OtherFormatBeside's first match.
std::vector<std::string> FolderCheck::Entries(const std::string& gameFolder) const
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(Found(gameFolder), error);
    if (error)
        return names;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Returns true whenever the picture loads, even if its size mismatch was reported. With at given,
// the problem goes to the naming line and the path is added to the message; without it, to the
// picture's own file.
bool FolderCheck::CheckPicture(const std::string& gamePath, const std::optional<Place>& at,
                               const std::string& what, std::optional<QSize> wanted)
{
    const Place place = at ? *at : Place{Relative(gamePath), 0};
    const std::string named = at ? " " + Slashed(gamePath) : std::string();
    if (!IsFile(gamePath)) {
        Report(place, what + named + " is missing" + OtherFormatBeside(gamePath));
        return false;
    }
    try {
        const QImage picture = LoadPicture(base_ + gamePath);
        if (wanted && picture.size() != *wanted)
            Report(place, what + named + " is " + std::to_string(picture.width()) + " x " +
                              std::to_string(picture.height()) + " pixels, " +
                              std::to_string(wanted->width()) + " x " + std::to_string(wanted->height()) +
                              " wanted: it does not match the others, the book shows it at its own size and "
                              "the board fits it into its cell. Draw it " +
                              std::to_string(wanted->width()) + " x " + std::to_string(wanted->height()));
        // The double is checked only once the picture itself has loaded, since its size is needed
        // for the comparison.
        CheckDouble(gamePath, picture.size(), what);
        return true;
    } catch (const DataError& error) {
        // Only DataError is turned into a report; any other exception leaves this method.
        Report(place, what + named + " cannot be read: " + LoaderReason(WithoutFolder(error.what())));
        return false;
    }
}

// ", but there is pic/mon/Treant.png beside it: ..." when a picture of the same name in another
// format lies beside the missing one; else empty.
std::string FolderCheck::OtherFormatBeside(const std::string& gamePath) const
{
    // For "pic\\mon\\Treant.bmp", folder is "pic/mon", file "Treant.bmp" and stem "Treant". An
    // entry "treant.PNG" matches the stem ignoring case and differs from the file, so it is named.
    // Entries without a dot, or equal to the file ignoring case, are skipped.
    const std::string slashed = Slashed(gamePath);
    const std::size_t slash = slashed.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : slashed.substr(0, slash);
    const std::string file = slash == std::string::npos ? slashed : slashed.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    if (!IsFolder(folder))
        return {};
    for (const std::string& entry : Entries(folder)) {
        const std::size_t entryDot = entry.rfind('.');
        if (entryDot == std::string::npos || lower(entry.substr(0, entryDot)) != lower(stem) ||
            lower(entry) == lower(file))
            continue;
        return ", but " + (folder.empty() ? entry : folder + "/" + entry) +
               " lies beside it: the game reads only BMP pictures named " + Quoted(file) +
               ". Save the picture as a BMP (24-bit, or 32-bit with transparency) of that name";
    }
    return {};
}

// A double the game would pass over is reported at its own file.
void FolderCheck::CheckDouble(const std::string& gamePath, QSize size, const std::string& what)
{
    const std::string twice = DoublePicturePath(gamePath);
    if (!IsFile(twice))
        return;
    const Place place{Relative(twice), 0};
    const std::string passedOver = ": the game draws the picture instead on screens above 100 %";
    try {
        const QImage picture = LoadPicture(base_ + twice);
        std::error_code error;
        // Both timestamps share one error_code and reach DoubleProblem as nanosecond counts from
        // the clock's epoch.
        const auto modified = [&](const std::string& path) {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       fs::last_write_time(Found(path), error).time_since_epoch())
                .count();
        };
        const std::string problem = DoubleProblem(size, modified(gamePath), picture.size(), modified(twice));
        if (!problem.empty())
            Report(place, "the double of " + what + ": " + problem + passedOver);
    } catch (const DataError& error) {
        Report(place, "the double of " + what +
                          " cannot be read: " + LoaderReason(WithoutFolder(error.what())) + passedOver);
    }
}

bool IsNumber(const std::string& text)
{
    // Text counts as a number when its result does not depend on the fallback. If IntOrDefault
    // returns the fallback only for unreadable text, "0" gives 0 both times and counts, while
    // "abc" gives 0 and then 1 and does not.
    return !(IntOrDefault(text, 0) == 0 && IntOrDefault(text, 1) == 1);
}

std::string Slashed(const std::string& gamePath)
{
    std::string slashed = gamePath;
    // Only the separators change; letter case and the rest of the path stay as given.
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return slashed;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}
