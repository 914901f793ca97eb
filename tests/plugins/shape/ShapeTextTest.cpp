// Text of the shapefile plug-in: the shortcut for 7-bit text gives exactly what the general
// conversion gives, in a UTF-8 and in an 8-bit process code page; fields read in place from a
// record read only their own bytes and agree with the readers of zero-terminated text.
#include <gtest/gtest.h>

#include <string>

#include "IEUtils.h"
#include "ShapeText.h"
#include "support/TestSupport.h"

namespace {

TEST(ShapeText, TextToAnsiAgreesWithTheGeneralConversion) {
  const CQelString texts[] = {CQelString(),
                              CQelString(u"P1"),
                              CQelString(u"exactly10c"),
                              CQelString(u"longer than ten"),
                              CQelString(u"Stra\u00dfe \u00e4\u00e4\u00e4\u00e4\u00e4"),
                              CQelString(reinterpret_cast<const unsigned short*>(u"ab\0cd"), 5)};
  for (const char* codePage : {"UTF-8", "CP1252"}) {
    AnsiCodePageScope scope(codePage);
    ASSERT_TRUE(scope.Ok());
    for (const CQelString& text : texts) {
      for (int maxBytes : {0, 3, 10, 127}) {
        SCOPED_TRACE(std::string(codePage) + " " + std::to_string(maxBytes));
        std::string expected(static_cast<size_t>(maxBytes) + 1, '\0');
        expected.resize(IEUtils::tcs2mbs(&expected[0], text, static_cast<size_t>(maxBytes)));
        std::string got = "stale";
        TextToAnsi(text, maxBytes, got);
        EXPECT_EQ(expected, got);
      }
    }
  }
}

// A field cut from a record is followed by the next field's bytes, not by a zero byte.
TEST(ShapeText, FieldsReadInPlaceStopAtTheirLength) {
  struct TCase {
    const char* record;
    size_t n;
  };
  const TCase cases[] = {{"1234", 2}, {" +7.5e1x", 6}, {"\t\t99", 2}, {"  ", 2}, {"-3.25 9", 7},
                         {"abc", 0},  {"+", 1},        {"12.5", 4},   {"T1", 1}, {"\xc3\xa4T", 2}};
  const CDbfTextDecoder decoder("UTF-8");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string field(c.record, c.n);
    double inPlace = -1.0, zeroEnded = -1.0;
    EXPECT_EQ(ParseLeadingDouble(field.c_str(), zeroEnded), ParseLeadingDouble(c.record, c.n, inPlace));
    EXPECT_EQ(zeroEnded, inPlace);
    int64_t wholeInPlace = -1, wholeZeroEnded = -1;
    EXPECT_EQ(ParseLeadingInteger(field.c_str(), wholeZeroEnded),
              ParseLeadingInteger(c.record, c.n, wholeInPlace));
    EXPECT_EQ(wholeZeroEnded, wholeInPlace);
    EXPECT_TRUE(decoder.Decode(field.c_str()) == decoder.Decode(c.record, c.n));
    EXPECT_EQ(decoder.Reads(field.c_str(), u"T"), decoder.Reads(c.record, c.n, u"T"));
    EXPECT_EQ(decoder.Reads(field.c_str(), u"\u00e4"), decoder.Reads(c.record, c.n, u"\u00e4"));
  }
}

}  // namespace
