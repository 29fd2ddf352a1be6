// How the game reads a key line, against what the line says.
#include "check/key_lines.h"

#include "data/text_file.h"

#include <algorithm>

namespace
{

// Joins the quoted keys as a sentence, with ", " between them and " and " before the last: three
// keys give "A", "B" and "C", one key gives just "A", and none gives an empty string.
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
    // With "  Life = 20" the text before "=" is "  Life ", and trimming blanks and tabs from both
    // ends leaves "Life".
    return key.substr(first, key.find_last_not_of(" \t") - first + 1);
}

KeyLines::KeyLines(FolderCheck& check, std::string file, const std::vector<std::string>& keys)
    : check_(check), file_(std::move(file)), keys_(keys)
{
}

void KeyLines::Check(int lineNumber, const std::string& line, const std::vector<std::string>& matched)
{
    const std::string written = WrittenKey(line);
    // A line that matches no key returns here, so it is never recorded in setOn_ and cannot be
    // reported as set twice.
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
        // Only one key matched, but not the whole written key: the game found that key somewhere
        // inside the longer text before "=".
        check_.Report(file_, lineNumber,
                      "the game reads this line as the key " + Quoted(matched.front()) +
                          ", which stands inside " + Quoted(written));
    }
    // Every key the line matched counts as set, even on a line that set several. setOn_ keeps only
    // the latest line, so a third setting names the second line, not the first.
    for (const std::string& key : matched) {
        const auto earlier = setOn_.find(key);
        if (earlier != setOn_.end())
            check_.Report(file_, lineNumber,
                          Quoted(key) + " is set again: the value of line " +
                              std::to_string(earlier->second) + " is lost");
        setOn_[key] = lineNumber;
    }
}
