/*
 * Tests the qel_cp conversions between UTF-16 and byte encodings. This covers UTF-8 decoding with
 * replacement of malformed bytes, decoding and encoding of single characters, lone surrogates, a
 * CP1252 ANSI code page set through AnsiCodePageScope, refusal of unknown encoding names, and byte
 * counts per character. The helpers wrap the converters and report a failed conversion through
 * EXPECT_TRUE at the call. The ANSI code page is UTF-8 by default, which the tests check before
 * and after changing it.
 */
#include <gtest/gtest.h>

#include <string>

#include "CodePage.h"
#include "support/TestSupport.h"

namespace {
// Decodes bytes as UTF-8 into UTF-16 text. Because the byte count is passed explicitly, an
// embedded zero byte is kept.
std::u16string FromUtf8(const std::string& bytes) {
  std::u16string out;
  EXPECT_TRUE(qel_cp::EncodingToUtf16("UTF-8", bytes.data(), bytes.size(), out));
  return out;
}
// Encodes UTF-16 text into the named encoding, passing its units as unsigned short.
std::string ToEncoding(const char* encoding, const std::u16string& text) {
  std::string out;
  EXPECT_TRUE(qel_cp::Utf16ToEncoding(encoding, reinterpret_cast<const unsigned short*>(text.data()),
                                      text.size(), out));
  return out;
}
}  // namespace

// Each byte of a malformed or cut-short sequence becomes one U+FFFD, so the number of replacements
// equals the number of bad bytes. An ASCII byte that cuts a sequence short is then decoded on its
// own.
TEST(CodePage, Utf8ToUtf16ReplacesEveryInvalidByte) {
  struct Case {
    const char* label;
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"ASCII and two-byte", "a\xC3\xA9", u"a\u00E9"},
      {"four bytes make a surrogate pair", "\xF0\x9F\x93\x8D", u"\U0001F4CD"},
      {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"lead byte F5", "\xF5\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"lead byte FF",
       "\xFF"
       "a",
       u"\uFFFDa"},
      {"noncharacter U+FFFE is a character", "\xEF\xBF\xBE", u"\uFFFE"},
      {"cut at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"four bytes cut at the end", "a\xF0\x9F\x93", u"a\uFFFD\uFFFD\uFFFD"},
      {"cut by ASCII",
       "\xE2\x82"
       "b",
       u"\uFFFD\uFFFDb"},
      {"zero byte kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, FromUtf8(c.bytes)) << c.label;
}

// The one decoder that every UTF-8 conversion and check of the tree goes through: a character,
// or kNotUtf8 for one byte that is not part of a well-formed sequence.
TEST(CodePage, DecodeUtf8OneCharacter) {
  const char32_t bad = qel_cp::kNotUtf8;
  struct Case {
    const char* label;
    std::string bytes;
    char32_t cp;
    size_t length;
  } cases[] = {
      {"ASCII", "A", U'A', 1},
      {"zero byte", std::string(1, '\0'), 0, 1},
      {"two bytes, lowest", "\xC2\x80", 0x80, 2},
      {"two bytes, highest", "\xDF\xBF", 0x7FF, 2},
      {"three bytes, lowest", "\xE0\xA0\x80", 0x800, 3},
      {"three bytes, below the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
      {"three bytes, above the surrogates", "\xEE\x80\x80", 0xE000, 3},
      {"noncharacter U+FFFE", "\xEF\xBF\xBE", 0xFFFE, 3},
      {"four bytes, lowest", "\xF0\x90\x80\x80", 0x10000, 4},
      {"four bytes, highest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"overlong two bytes (C0)", "\xC0\xAF", bad, 1},
      {"overlong two bytes (C1)", "\xC1\xBF", bad, 1},
      {"overlong three bytes", "\xE0\x9F\xBF", bad, 1},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", bad, 1},
      {"high surrogate", "\xED\xA0\x80", bad, 1},
      {"low surrogate", "\xED\xBF\xBF", bad, 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", bad, 1},
      {"invalid lead F5", "\xF5\x80\x80\x80", bad, 1},
      {"invalid lead FF", "\xFF", bad, 1},
      {"stray continuation byte", "\x80", bad, 1},
      {"three bytes cut at the end", "\xE2\x82", bad, 1},
      {"four bytes cut at the end", "\xF0\x9F\x93", bad, 1},
      {"cut by ASCII",
       "\xE2\x82"
       "A",
       bad, 1},
      {"cut by another lead", "\xC3\xC3\xA9", bad, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // length starts at 99, so the check proves DecodeUtf8 always writes it. On failure it is 1, so
    // a caller steps past exactly one byte.
    size_t length = 99;
    EXPECT_EQ(c.cp, qel_cp::DecodeUtf8(c.bytes.data(), c.bytes.size(), &length));
    EXPECT_EQ(c.length, length);
    // IsUtf8 on the whole buffer must agree with whether its first character decodes.
    EXPECT_EQ(c.cp != bad, qel_cp::IsUtf8(c.bytes.data(), c.bytes.size()));
  }
  // An empty buffer counts as valid UTF-8.
  EXPECT_TRUE(qel_cp::IsUtf8("", 0));
  EXPECT_FALSE(qel_cp::IsUtf8("caf\xC3\xA9 \xE9", 8));  // the last byte is CP1252
}

TEST(CodePage, EncodeUtf16) {
  struct Case {
    char32_t cp;
    std::u16string units;
  } cases[] = {
      {U'A', u"A"},
      {0xFFFE, u"\uFFFE"},
      {0x10000, u"\U00010000"},
      {0x10FFFF, u"\U0010FFFF"},
      {0xD800, u"\uFFFD"},  // a surrogate is no character
      {0xDFFF, u"\uFFFD"},
      {0x110000, u"\uFFFD"},
  };
  for (const Case& c : cases) {
    // out starts as "x" to show that AppendUtf16 appends rather than replaces. Values above 0xFFFF
    // become a surrogate pair, while surrogates and values above 0x10FFFF become U+FFFD.
    std::u16string out = u"x";
    qel_cp::AppendUtf16(c.cp, out);
    EXPECT_EQ(u"x" + c.units, out) << static_cast<unsigned long>(c.cp);
  }
}

TEST(CodePage, Utf16ToUtf8MarksLoneSurrogates) {
  // When encoding to UTF-8, each lone surrogate, high or low, becomes a single '?'.
  EXPECT_EQ("\xF0\x9F\x93\x8D", ToEncoding("UTF-8", u"\U0001F4CD"));
  EXPECT_EQ("a?b", ToEncoding("UTF-8", std::u16string(u"a\xD83D"
                                                      u"b")));
  EXPECT_EQ("a?b", ToEncoding("UTF-8", std::u16string(u"a\xDCCD"
                                                      u"b")));
  EXPECT_EQ("a?", ToEncoding("UTF-8", std::u16string(u"a\xD83D")));
  EXPECT_EQ("??", ToEncoding("UTF-8", std::u16string(u"\xDCCD\xD83D")));
  EXPECT_EQ("\xE2\x82\xAC", ToEncoding("utf8", u"€"));  // spelling variants of UTF-8
}

TEST(CodePage, Cp1252AsTheAnsiCodePage) {
  // The scope switches the ANSI code page to CP1252, after checking that it starts as UTF-8.
  EXPECT_TRUE(qel_cp::IsAnsiUtf8());
  AnsiCodePageScope scope("CP1252");
  ASSERT_TRUE(scope.Ok());
  EXPECT_FALSE(qel_cp::IsAnsiUtf8());
  EXPECT_EQ("CP1252", qel_cp::GetAnsiCodePage());
  CQelStringA narrow(reinterpret_cast<const unsigned short*>(u"Größe € 測 \U0001F4CD \xD800!"));
  // Each character outside CP1252 becomes one '?', a surrogate pair counted as one character and
  // the lone surrogate included.
  EXPECT_EQ(std::string("Gr\xF6\xDF"
                        "e \x80 ? ? ?!"),
            std::string(narrow));
  EXPECT_EQ(CQelString(u"Größe €"), CQelString("Gr\xF6\xDF"
                                               "e \x80"));
  EXPECT_EQ(CQelString(u"a\uFFFDb"), CQelString("a\x81"
                                                "b"));  // a byte CP1252 leaves undefined
  size_t units = 0;
  // Under CP1252, é takes a single byte.
  EXPECT_EQ(1u, qel_cp::AnsiBytesOfChar(reinterpret_cast<const unsigned short*>(u"é"), 1, &units));
  EXPECT_EQ(1u, units);
}

TEST(CodePage, UnknownEncodingsAreRefused) {
  // A failed SetAnsiCodePage leaves the code page as UTF-8.
  EXPECT_FALSE(qel_cp::SetAnsiCodePage("x-no-such-encoding"));
  EXPECT_TRUE(qel_cp::IsAnsiUtf8());
  EXPECT_EQ("UTF-8", qel_cp::GetAnsiCodePage());
  std::string narrow = "left alone";
  // A conversion with an unknown encoding name returns false and leaves its output empty,
  // replacing the earlier content.
  EXPECT_FALSE(qel_cp::Utf16ToEncoding("x-no-such-encoding", reinterpret_cast<const unsigned short*>(u"a"), 1,
                                       narrow));
  EXPECT_TRUE(narrow.empty());
  std::u16string wide = u"left alone";
  EXPECT_FALSE(qel_cp::EncodingToUtf16("x-no-such-encoding", "a", 1, wide));
  EXPECT_TRUE(wide.empty());
  EXPECT_TRUE(qel_cp::SetAnsiCodePage(""));  // empty means UTF-8
  EXPECT_TRUE(qel_cp::IsAnsiUtf8());
}

TEST(CodePage, BytesOfOneCharacterInUtf8) {
  struct Case {
    const char16_t* text;
    size_t bytes, units;
  } cases[] = {{u"a", 1, 1}, {u"é", 2, 1}, {u"€", 3, 1}, {u"\U0001F4CD", 4, 2}, {u"\xD800", 1, 1}};
  // AnsiBytesOfChar gives the UTF-8 byte count of the first character and the UTF-16 units it
  // uses. A lone surrogate counts as one byte, matching the single '?' it is encoded as.
  for (const Case& c : cases) {
    size_t units = 0;
    const auto* p = reinterpret_cast<const unsigned short*>(c.text);
    EXPECT_EQ(c.bytes, qel_cp::AnsiBytesOfChar(p, std::char_traits<char16_t>::length(c.text), &units));
    EXPECT_EQ(c.units, units);
  }
  size_t units = 9;
  // With zero units available, the result is 0 bytes.
  EXPECT_EQ(0u, qel_cp::AnsiBytesOfChar(reinterpret_cast<const unsigned short*>(u"a"), 0, &units));
  // A high surrogate whose partner lies beyond the available units is alone.
  EXPECT_EQ(1u, qel_cp::AnsiBytesOfChar(reinterpret_cast<const unsigned short*>(u"\U0001F4CD"), 1, &units));
}
