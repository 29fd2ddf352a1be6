// How the game reads a key line, against what the line says.
#include "check/key_lines.h"

#include "data/text_file.h"

#include <algorithm>

namespace
{

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Letters to insert, delete or change to turn a into b, letter case ignored.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Listed(const std::vector<std::string>& keys)
{
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += i + 1 == keys.size() ? " and " : ", ";
        text += Quoted(keys[i]);
    }
    return text;
}

} // namespace

std::string WrittenKey(const std::string& line)
{
    const std::string key = line.substr(0, line.find('='));
    const std::size_t first = key.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return key.substr(first, key.find_last_not_of(" \t") - first + 1);
}

std::string NearestKey(const std::string& written, const std::vector<std::string>& keys)
{
    // A third of the letters may be wrong, at least two and at most four.
    const std::size_t allowed = std::clamp<std::size_t>(written.size() / 3, 2, 4);
    std::string nearest;
    std::size_t best = allowed + 1;
    for (const std::string& key : keys) {
        const std::size_t distance = EditDistance(written, key);
        if (distance < best) {
            best = distance;
            nearest = key;
        }
    }
    return nearest;
}

KeyLines::KeyLines(FolderCheck& check, std::string file, const std::vector<std::string>& keys)
    : check_(check), file_(std::move(file)), keys_(keys)
{
}

void KeyLines::Check(int lineNumber, const std::string& line, const std::vector<std::string>& matched)
{
    const std::string written = WrittenKey(line);
    if (matched.empty()) {
        std::string message = "unknown key " + Quoted(written) + ": the game ignores this line";
        const std::string nearest = NearestKey(written, keys_);
        if (!nearest.empty())
            message += "; did you mean " + Quoted(nearest) + "?";
        check_.Report(file_, lineNumber, message);
        return;
    }
    if (matched.size() > 1) {
        check_.Report(file_, lineNumber,
                      "the line holds the keys " + Listed(matched) + ": the game sets each of them to " +
                          Quoted(ValueAfterEquals(line)));
    } else if (written != matched.front()) {
        check_.Report(file_, lineNumber,
                      "the game reads this line as the key " + Quoted(matched.front()) +
                          ", which stands inside " + Quoted(written));
    }
    for (const std::string& key : matched) {
        const auto earlier = setOn_.find(key);
        if (earlier != setOn_.end())
            check_.Report(file_, lineNumber,
                          Quoted(key) + " is set again: the value of line " +
                              std::to_string(earlier->second) + " is lost");
        setOn_[key] = lineNumber;
    }
}
