// Suggestions for a misspelt word of the command line: the known words nearest to it.
#pragma once

#include <string>
#include <vector>

// The candidates nearest to word by edit distance, ignoring letter case, in their given order;
// empty when none is near enough to be a likely typing mistake.
std::vector<std::string> NearestWords(const std::string& word, const std::vector<std::string>& candidates);

// "; did you mean 'A'?" or "; did you mean 'A' or 'B'?" for the nearest candidates, quoted with
// prefix before each (for example "--"); empty when there is none.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates,
                       const std::string& prefix = "");
