/*
 * Tests that CIEJobWarnings folds repeated notes of one cause in one file into a single counted
 * line, and keeps different causes and files apart in the order they were first noted. Note takes
 * a singular text, a plural text, a tail and a record number. Add takes a finished text that
 * carries no count. GetText reads a line back by index, and Clear empties the list. The last test
 * checks that the list is reached through the CIEData root.
 */
#include "IEJobWarnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IEData.h"

namespace {
// Narrows each code unit of the warning to a char, which is enough for the ASCII texts these tests
// expect; it gives "" for an index with no warning.
std::string Text(const CIEJobWarnings& warnings, int index) {
  std::string out;
  const CQelString text = warnings.GetText(index);
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

// The expected texts use kOne when the count is 1 and kMany otherwise; kTail follows the record
// list.
const char* const kOne = "polygon record with holes imported as separate areas";
const char* const kMany = "polygon records with holes imported as separate areas";
const char* const kTail = "; holes are not kept";

// records are noted in order for the same file and cause; expected is the whole resulting line.
struct TCountCase {
  std::vector<long> records;
  const char* expected;
};

class JobWarningsCount : public testing::TestWithParam<TCountCase> {};

TEST_P(JobWarningsCount, NamesTheCountAndTheFirstRecords) {
  CIEJobWarnings warnings;
  // Each record uses the same file and texts, so all notes must fold into one warning line.
  for (long record : GetParam().records) warnings.Note(u"site.shp", kOne, kMany, kTail, record);
  ASSERT_EQ(warnings.GetCount(), 1);
  EXPECT_EQ(Text(warnings, 0), GetParam().expected);
}

// The cases are one record (singular, "record 4"), three records (plural, all listed), seven
// records (the list stops after five with "...") and two records numbered 0, which are counted but
// leave the parenthesised list out.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobWarningsCount,
    testing::Values(
        TCountCase{{4}, "site.shp: 1 polygon record with holes imported as separate areas (record 4); holes are not kept"},
        TCountCase{{4, 9, 17},
                   "site.shp: 3 polygon records with holes imported as separate areas (records 4, 9, 17); holes are not kept"},
        TCountCase{{1, 2, 3, 4, 5, 6, 7},
                   "site.shp: 7 polygon records with holes imported as separate areas (records 1, 2, 3, 4, 5, ...); holes are not "
                   "kept"},
        TCountCase{{0, 0}, "site.shp: 2 polygon records with holes imported as separate areas; holes are not kept"}));

// The note for a.shp record 8 joins the first a.shp line even though an Add came in between. The
// b.shp note stays separate, and the Add line has no count. An empty tail adds nothing after the
// list.
TEST(JobWarnings, KeepsCausesAndFilesApartInTheOrderFirstNoted) {
  CIEJobWarnings warnings;
  warnings.Note(u"a.shp", "null shape skipped", "null shapes skipped", "", 2);
  warnings.Note(u"b.shp", "null shape skipped", "null shapes skipped", "", 3);
  warnings.Add(u"a.shp", u"coordinate system not recognised");
  warnings.Note(u"a.shp", "null shape skipped", "null shapes skipped", "", 8);
  ASSERT_EQ(warnings.GetCount(), 3);
  EXPECT_EQ(Text(warnings, 0), "a.shp: 2 null shapes skipped (records 2, 8)");
  EXPECT_EQ(Text(warnings, 1), "b.shp: 1 null shape skipped (record 3)");
  EXPECT_EQ(Text(warnings, 2), "a.shp: coordinate system not recognised");
  // An index past the last warning gives an empty text rather than failing.
  EXPECT_EQ(Text(warnings, 3), "");
  warnings.Clear();
  EXPECT_EQ(warnings.GetCount(), 0);
}

// Adding through the non-const accessor must be visible through the const one, so both reach the
// same list held by the data root.
TEST(JobWarnings, BelongToTheDataRoot) {
  CIEData data{TIESettings()};
  data.GetJobWarnings().Add(u"x.dxf", u"3 TEXT entities skipped");
  EXPECT_EQ(static_cast<const CIEData&>(data).GetJobWarnings().GetCount(), 1);
}
}  // namespace
