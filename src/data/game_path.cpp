// Mapping the game's backslashed, case-blind paths onto this file system.
#include "data/game_path.h"

#include "data/text_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{

char AsciiLower(char c)
{
    // Only A to Z are folded, whatever the locale, so Windows-1251 bytes above 127 compare
    // exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first, because std::equal here reads as many characters of b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The entry of directory that is called name: the name itself when it exists as written,
// else the first entry (in byte order) that differs only in letter case, else name.
std::string MatchEntry(const fs::path& directory, const std::string& name)
{
    // "." and ".." are returned as written, with no search of the directory.
    if (name == "." || name == "..")
        return name;
    std::error_code error;
    // A name that exists exactly as written wins, even when entries differing only in case exist
    // too.
    if (fs::exists(directory / name, error))
        return name;
    std::vector<std::string> candidates;
    fs::directory_iterator it(directory, error);
    if (error)
        return name;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        std::string entry = it->path().filename().string();
        // A file named in UTF-8 (as a Linux desktop names it) answers to the game's
        // Windows-1251 name of the same letters.
        std::string converted;
        // converted != entry skips names whose conversion changes nothing (plain ASCII), since the
        // first test already compared those. The entry is kept in its on-disk spelling, not in its
        // converted form.
        if (EqualIgnoringCase(entry, name) || (Windows1251FromUtf8(entry, converted) && converted != entry &&
                                               EqualIgnoringCase(converted, name)))
            candidates.push_back(std::move(entry));
    }
    if (candidates.empty())
        return name;
    // The smallest name in byte order is taken, so the choice does not depend on the order the
    // directory lists its entries.
    return *std::min_element(candidates.begin(), candidates.end());
}

} // namespace

// Each part of the path is resolved in turn against the real directory found for the parts before
// it. Once a part is not an existing directory, the parts after it are kept as written. Repeated
// slashes collapse, and a relative path starts at the current directory. "Data\SPELL.myp", beside
// a folder "data" holding "spell.myp", gives "data/spell.myp".
std::string GamePath(const std::string& path)
{
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');

    const bool absolute = !slashed.empty() && slashed.front() == '/';
    const bool trailingSlash = !slashed.empty() && slashed.back() == '/';

    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test uses <= so that the text after the last slash is taken as a part too, and std::min
    // turns npos into the end of the string.
    while (start <= slashed.size()) {
        const std::size_t slash = std::min(slashed.find('/', start), slashed.size());
        if (slash > start)
            parts.push_back(slashed.substr(start, slash - start));
        start = slash + 1;
    }

    std::string result = absolute ? "/" : "";
    fs::path directory = absolute ? fs::path("/") : fs::path(".");
    bool directoryExists = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part = directoryExists ? MatchEntry(directory, parts[i]) : parts[i];
        if (directoryExists) {
            std::error_code error;
            directory /= part;
            directoryExists = fs::is_directory(directory, error);
        }
        result += part;
        if (i + 1 < parts.size())
            result += '/';
    }
    // A trailing slash is kept only when there are parts, so "/" gives "/" and "" gives "".
    if (trailingSlash && !parts.empty())
        result += '/';
    return result;
}

std::string DirectoryOfProgram(const std::string& programPath)
{
    // The result keeps its final slash: "/usr/bin/game" gives "/usr/bin/", and a path with no
    // slash gives an empty string.
    const std::size_t slash = programPath.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return programPath.substr(0, slash + 1);
}

std::string BaseDirectory()
{
    // The directory is computed once, through the Linux /proc/self/exe link. When that link cannot
    // be read, the result is empty.
    static const std::string directory = [] {
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        return error ? std::string() : DirectoryOfProgram(program.string());
    }();
    return directory;
}

std::string DefaultGameFolder(const std::string& programDirectory)
{
    const auto holdsGame = [](const fs::path& folder) {
        std::error_code error;
        return fs::is_regular_file(GamePath((folder / "parameters.par").string()), error);
    };
    // An empty program directory is returned as it is, without any search.
    if (programDirectory.empty() || holdsGame(programDirectory))
        return programDirectory;
    // The path ends in "" so that the result keeps its final separator after lexically_normal.
    // When neither folder holds parameters.par, the program directory is returned.
    const fs::path installed =
        (fs::path(programDirectory) / ".." / "share" / "games" / "quillmoor" / "").lexically_normal();
    return holdsGame(installed) ? installed.string() : programDirectory;
}
