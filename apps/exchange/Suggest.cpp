/*
 * Suggests known words for a misspelt one. NearestWords lowercases the word and each candidate,
 * scores each candidate by edit distance, or as 1 when the word abbreviates it, and keeps every
 * candidate tied at the lowest score. DidYouMean formats up to three of them into a message tail.
 */
#include "Suggest.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Levenshtein distance of two short words.
size_t EditDistance(const std::string& a, const std::string& b) {
  // Only one row of the table is kept; diagonal holds the previous row's value at j-1 before it is
  // overwritten. For example, "tpyes" against "types" gives 2.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string> NearestWords(const std::string& word, const std::vector<std::string>& candidates) {
  const std::string lower = Lower(word);
  // A third of the word's letters may be wrong, at least one and at most three.
  const size_t allowed = std::min<size_t>(3, std::max<size_t>(1, lower.size() / 3));
  size_t best = allowed + 1;
  std::vector<std::string> nearest;
  for (const std::string& candidate : candidates) {
    const std::string other = Lower(candidate);
    // A word that starts the candidate is an abbreviation of it ("--over" for "--overwrite").
    const size_t distance =
        other.compare(0, lower.size(), lower) == 0 && lower.size() >= 3 ? 1 : EditDistance(lower, other);
    if (distance > best) continue;
    // A closer candidate drops those kept so far. An equal one joins them unless the same
    // candidate is already kept.
    if (distance < best) nearest.clear();
    best = distance;
    if (std::find(nearest.begin(), nearest.end(), candidate) == nearest.end()) nearest.push_back(candidate);
  }
  return nearest;
}

std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates,
                       const std::string& prefix) {
  const std::vector<std::string> nearest = NearestWords(word, candidates);
  if (nearest.empty()) return std::string();
  std::string text = "; did you mean ";
  // With nearest A, B, C and D, the result is "; did you mean 'A', 'B' or 'C'?".
  const size_t shown = std::min<size_t>(nearest.size(), 3);
  for (size_t i = 0; i < shown; ++i)
    text += (i == 0 ? "" : i + 1 == shown ? " or " : ", ") + ("'" + prefix + nearest[i] + "'");
  return text + "?";
}
