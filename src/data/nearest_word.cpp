// The word of a list closest to a misspelt one.
#include "data/nearest_word.h"

#include <algorithm>
#include <cstddef>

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

} // namespace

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
