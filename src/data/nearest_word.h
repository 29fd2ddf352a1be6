// The word of a list closest to a misspelt one, for the messages that say "did you mean".
#pragma once

#include <string>
#include <vector>

// The word of words closest to a misspelt one, letter case ignored: a third of its letters may
// be wrong, at least two and at most four. Empty when none is that close.
std::string NearestKey(const std::string& written, const std::vector<std::string>& words);
