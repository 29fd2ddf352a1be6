// A style's layout file: the reader and the matching of its 437 keys. Every call must be a
// key the line holds, in the keys' order within a line and in file order across lines, and
// its value what follows the line's first "=".
#include "data/style_file.h"

#include "data/text_file.h"
#include "fuzz_input.h"

#include <vector>

namespace
{

struct Match {
    const StyleKey* key;
    std::string value;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<Match> matches;
    std::istringstream in = InputStream(data, size);
    ReadStyleFile(in, [&](const StyleKey& key, const std::string& value) {
        IntOrDefault(value, 0);
        matches.push_back({&key, value});
    });

    // The same file told plainly: each line against each key.
    const std::vector<StyleKey>& keys = StyleKeys();
    std::size_t next = 0;
    std::istringstream again = InputStream(data, size);
    ReadTextLines(again, [&](const std::string& line) {
        const std::size_t equals = line.find('=');
        const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
        for (const StyleKey& key : keys) {
            if (line.find(key.Text) == std::string::npos)
                continue;
            FUZZ_REQUIRE(next < matches.size());
            FUZZ_REQUIRE(matches[next].key == &key);
            FUZZ_REQUIRE(matches[next].value == value);
            ++next;
        }
    });
    FUZZ_REQUIRE(next == matches.size());
    return 0;
}
