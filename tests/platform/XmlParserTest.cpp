/*
 * Checks the token reader. DoInitialize opens a path, or a CTextFile given to the constructor,
 * detects the encoding and reads up to the root, returning OK, CANNOT_OPEN or BAD_CONTENT.
 * ReadToken then yields a name, attribute text and element text per start, end or empty tag, until
 * the end or a fault that sets HasFailed; TakeToken does the same but gives up held texts. The
 * static writers render markup that ReadAttrib reads back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFile.h"
#include "XmlParser.h"
#include "support/TestSupport.h"

namespace {

// One token in UTF-8 so gtest can compare it and, through PrintTo, print it.
struct Tok {
  std::string name, attribs, text;
  bool operator==(const Tok& o) const { return name == o.name && attribs == o.attribs && text == o.text; }
};
void PrintTo(const Tok& t, std::ostream* os) {
  *os << "{" << t.name << " | " << t.attribs << " | " << t.text << "}";
}

// Converts all of s, by its length, to UTF-8 bytes.
std::string Utf8(const CQelString& s) {
  std::string out;
  qel_cp::Utf16ToEncoding("UTF-8", s, static_cast<size_t>(s.GetLength()), out);
  return out;
}

// Drains ReadToken, so a failed or finished parser gives the tokens up to that point.
std::vector<Tok> AllTokens(CXmlParserBase& parser) {
  std::vector<Tok> out;
  CQelString name, attribs, text;
  while (parser.ReadToken(name, attribs, text)) out.push_back({Utf8(name), Utf8(attribs), Utf8(text)});
  return out;
}

class XmlParserTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Rewrites doc.xml and returns DoInitialize's result, so one fixture can parse several documents
  // in turn.
  int Init(const std::string& bytes, CXmlParser& parser) {
    dir.Write("doc.xml", bytes);
    return CXmlParserBase::DoInitialize(dir.WPath("doc.xml"), parser);
  }
};

// Holds a declaration, a comment and a processing instruction, which give no tokens. It also has
// quotes of both kinds, entities in attributes and text, empty elements in both spellings, and
// text on both sides of a child.
const char kDoc[] =
    "<?xml version=\"1.0\"?>\n"
    "<!-- a comment -->\n"
    "<root version='1.6' name=\"a&amp;b\">\n"
    "  <item id=\"1\">Größe &lt;5&gt;</item>\n"
    "  <?pi ignored?>\n"
    "  <flag/>\n"
    "  <none x=\"y\" />\n"
    "  <pair></pair>\n"
    "  <mixed>one<child/>two</mixed>\n"
    "</root>\n";

// An end tag repeats its start tag's attributes and text, and empty elements end their name with a
// slash. Attribute text keeps a&amp;b raw and gets double quotes, while element text is decoded.
// The start tag of mixed already carries both pieces, onetwo, and blank text between children is
// empty.
const std::vector<Tok> kDocTokens = {
    {"root", "version=\"1.6\" name=\"a&amp;b\"", ""},
    {"item", "id=\"1\"", "Größe <5>"},
    {"/item", "id=\"1\"", "Größe <5>"},
    {"flag/", "", ""},
    {"none/", "x=\"y\"", ""},
    {"pair", "", ""},
    {"/pair", "", ""},
    {"mixed", "", "onetwo"},
    {"child/", "", ""},
    {"/mixed", "", "onetwo"},
    {"/root", "version=\"1.6\" name=\"a&amp;b\"", ""},
};

}  // namespace

// After the last token ReadToken keeps returning false, and a complete document leaves HasFailed
// false.
TEST_F(XmlParserTest, TokensOfADocument) {
  CXmlParser parser;
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(kDoc, parser));
  EXPECT_TRUE(parser.IsUTF8());
  EXPECT_FALSE(parser.IsUTF16());
  EXPECT_EQ(kDocTokens, AllTokens(parser));
  EXPECT_FALSE(parser.HasFailed());
  CQelString a, b, c;
  EXPECT_FALSE(parser.ReadToken(a, b, c));
}

TEST_F(XmlParserTest, SameTokensInEveryEncoding) {
  // kDoc from its second line on, so the first row is a document without a declaration.
  std::string body(kDoc + std::string(kDoc).find('\n') + 1);  // without the declaration
  const std::string decl16 = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
  struct Case {
    const char* label;
    std::string bytes;
    bool utf8, utf16;
  } cases[] = {
      {"UTF-8", body, true, false},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + std::string(kDoc), true, false},
      {"UTF-16LE with BOM", "\xFF\xFE" + TempDir::Utf16Bytes(decl16 + body, true), false, true},
      {"UTF-16BE with BOM", "\xFE\xFF" + TempDir::Utf16Bytes(decl16 + body, false), false, true},
      {"UTF-16LE without BOM", TempDir::Utf16Bytes(body, true), false, true},
      {"UTF-16BE without BOM", TempDir::Utf16Bytes(body, false), false, true},
      {"UTF-16LE, blank first", TempDir::Utf16Bytes("\n" + body, true), false, true},
      {"UTF-16LE declaring utf-8", TempDir::Utf16Bytes("<?xml version='1.0' encoding='utf-8'?>" + body, true),
       false, true},
  };
  // The last row declares utf-8 inside a UTF-16 file and is still read as UTF-16, so the byte
  // layout decides over the declaration.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CXmlParser parser;
    ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(c.bytes, parser));
    EXPECT_EQ(c.utf8, parser.IsUTF8());
    EXPECT_EQ(c.utf16, parser.IsUTF16());
    EXPECT_EQ(kDocTokens, AllTokens(parser));
  }
}

// A declared single-byte encoding is used to decode the text, as the expected tokens show, yet
// neither IsUTF8 nor IsUTF16 is true.
TEST_F(XmlParserTest, OtherDeclaredEncodingIsReadButNotReportedAsUtf) {
  CXmlParser parser;
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init("<?xml version='1.0' encoding='ISO-8859-1'?><a>Gr\xF6\xDF"
                                              "e</a>",
                                              parser));
  EXPECT_FALSE(parser.IsUTF8());
  EXPECT_FALSE(parser.IsUTF16());
  std::vector<Tok> expected = {{"a", "", "Größe"}, {"/a", "", "Größe"}};
  EXPECT_EQ(expected, AllTokens(parser));
}

// Every row fails inside DoInitialize, before any token. The causes are no root, a root cut short,
// an unknown encoding, any document type declaration with or without entities, UTF-32, and UTF-16
// with an odd count of 7 bytes.
TEST_F(XmlParserTest, UnusableFilesAreRefused) {
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"white space only", "  \n"},
      {"binary", std::string("\x7F"
                             "ELF\x02\x01\x01\x00\x00\x00\xFF\xFE\x00",
                             13)},
      {"plain text", "hello world"},
      {"declaration only", "<?xml version='1.0'?>"},
      {"comment only", "<!-- nothing -->"},
      {"cut inside the root tag", "<?xml version='1.0'?><roo"},
      {"cut inside an attribute", "<root a=\"1"},
      {"malformed before root", "<<root/>"},
      {"unknown encoding", "<?xml version='1.0' encoding='x-unknown-42'?><a/>"},
      {"document type", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
      {"external document type", "<!DOCTYPE a SYSTEM \"/etc/passwd\"><a/>"},
      {"billion laughs",
       "<?xml version='1.0'?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]><l>&d;&d;&d;</l>"},
      {"UTF-32", std::string("\xFF\xFE\x00\x00<\x00\x00\x00"
                             "a\x00\x00\x00/\x00\x00\x00>\x00\x00\x00",
                             20)},
      {"odd UTF-16", std::string("<\x00"
                                 "a\x00/\x00>",
                                 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CXmlParser parser;
    EXPECT_EQ(CXmlParserBase::XML_INIT_BAD_CONTENT, Init(c.bytes, parser));
    CQelString a, b, t;
    EXPECT_FALSE(parser.ReadToken(a, b, t));
  }
}

// Unlike BAD_CONTENT, CANNOT_OPEN comes from a missing file, a folder and an empty path.
TEST_F(XmlParserTest, FilesThatCannotBeOpened) {
  CXmlParser parser;
  EXPECT_EQ(CXmlParserBase::XML_INIT_CANNOT_OPEN,
            CXmlParserBase::DoInitialize(dir.WPath("missing.xml"), parser));
  EXPECT_EQ(CXmlParserBase::XML_INIT_CANNOT_OPEN,
            CXmlParserBase::DoInitialize(TempDir::Wide(dir.Path()), parser));
  EXPECT_EQ(CXmlParserBase::XML_INIT_CANNOT_OPEN, CXmlParserBase::DoInitialize(CQelString(), parser));
}

// A fault after the root has started keeps the tokens already given. An element whose content is
// cut or holds an undefined entity still gives its start tag with empty text, and a second root
// ends the tokens after the first.
TEST_F(XmlParserTest, FaultAfterTheRootStartedEndsTheTokens) {
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<Tok> tokens;
  } cases[] = {
      {"truncated",
       "<root><a>x</a><b>cut",
       {{"root", "", ""}, {"a", "", "x"}, {"/a", "", "x"}, {"b", "", ""}}},
      {"mismatched end", "<root><a></b></root>", {{"root", "", ""}, {"a", "", ""}}},
      {"junk after the root", "<root/>junk", {{"root/", "", ""}}},
      {"second root", "<r></r><r/>", {{"r", "", ""}, {"/r", "", ""}}},
      {"undefined entity", "<root><a>&nbsp;</a></root>", {{"root", "", ""}, {"a", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CXmlParser parser;
    ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(c.bytes, parser));
    EXPECT_EQ(c.tokens, AllTokens(parser));
    EXPECT_TRUE(parser.HasFailed());
  }
}

// Every document is bounded: a file larger than the document bound is refused before parsing;
// an element's text, an attribute value or a nesting beyond its bound ends the tokens there.
TEST_F(XmlParserTest, BoundsRefuseOrEndTheDocument) {
  // kMaxDocumentBytes blanks plus the root tags exceed the bound, so DoInitialize reports bad
  // content and IsTooLarge agrees; a missing file is not too large.
  dir.Write("large.xml", "<root>" + std::string(CXmlParserBase::kMaxDocumentBytes, ' ') + "</root>");
  CXmlParser parser;
  EXPECT_EQ(CXmlParserBase::XML_INIT_BAD_CONTENT,
            CXmlParserBase::DoInitialize(dir.WPath("large.xml"), parser));
  EXPECT_TRUE(CXmlParserBase::IsTooLarge(dir.WPath("large.xml")));
  EXPECT_FALSE(CXmlParserBase::IsTooLarge(dir.WPath("missing.xml")));
  // Read from a text file, whose size is not known at the start, the bound ends the document.
  CTextFile file;
  ASSERT_TRUE(file.OpenRead(dir.WPath("large.xml")));
  CXmlParser fromFile(&file);
  // The path is empty because the given file is read. The oversize document passes DoInitialize,
  // and only the root start token comes out before the bound sets HasFailed.
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, CXmlParserBase::DoInitialize(CQelString(), fromFile));
  EXPECT_EQ(1u, AllTokens(fromFile).size());
  EXPECT_TRUE(fromFile.HasFailed());

  // Depth d gives d start and d end tokens; at kMaxDepth + 1 only the first kMaxDepth start tokens
  // come out.
  auto nested = [](size_t depth) {
    std::string bytes;
    for (size_t i = 0; i < depth; ++i) bytes += "<e>";
    for (size_t i = 0; i < depth; ++i) bytes += "</e>";
    return bytes;
  };
  // A full-length attribute gives root, e/ and /root, three tokens; one byte more leaves only
  // root. Full-length text gives root, s, /s, e, /e and /root, six tokens; one byte more stops
  // after e, at four.
  auto attribute = [](size_t bytes) { return "<root><e a='" + std::string(bytes, 'x') + "'/></root>"; };
  auto text = [](size_t bytes) { return "<root><s>s</s><e>" + std::string(bytes, 'x') + "</e></root>"; };
  // The blanks between the children of a large root add up beyond the text bound.
  auto blanksBetween = [](size_t children) {
    std::string bytes = "<root>";
    for (size_t i = 0; i < children; ++i) bytes += "<s/>" + std::string(1024, '\n');
    return bytes + "</root>";
  };
  // kMaxTextBytes / 1024 + 8 children, each followed by 1024 newlines, pass the text bound by
  // about 8 KiB without a fault. That gives root, the children and /root, kMaxTextBytes / 1024 +
  // 10 tokens. The same amount of blanks before an x fails after root, so blanks are held against
  // the bound once text follows them.
  const struct {
    const char* name;
    std::string bytes;
    size_t tokens;
    bool failed;
  } cases[] = {
      {"deepest nesting", nested(CXmlParserBase::kMaxDepth), 2 * CXmlParserBase::kMaxDepth, false},
      {"one level deeper", nested(CXmlParserBase::kMaxDepth + 1), CXmlParserBase::kMaxDepth, true},
      {"longest attribute", attribute(CXmlParserBase::kMaxAttributeBytes), 3, false},
      {"one byte longer", attribute(CXmlParserBase::kMaxAttributeBytes + 1), 1, true},
      {"longest text", text(CXmlParserBase::kMaxTextBytes), 6, false},
      {"one text byte more", text(CXmlParserBase::kMaxTextBytes + 1), 4, true},
      {"blanks beyond the text bound", blanksBetween(CXmlParserBase::kMaxTextBytes / 1024 + 8),
       CXmlParserBase::kMaxTextBytes / 1024 + 10, false},
      {"text after blanks beyond the bound",
       "<root>" + std::string(CXmlParserBase::kMaxTextBytes + 1, ' ') + "x</root>", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(c.bytes, parser));
    // Each document stays under kMaxDocumentBytes, so the depth, attribute and text bounds are
    // what end it.
    EXPECT_FALSE(CXmlParserBase::IsTooLarge(dir.WPath("doc.xml")));
    const std::vector<Tok> tokens = AllTokens(parser);
    EXPECT_EQ(c.tokens, tokens.size());
    EXPECT_EQ(c.failed, parser.HasFailed());
    // An element left open by the fault stays a start tag, not an empty element.
    if (c.failed && !tokens.empty()) {
      EXPECT_NE('/', tokens.back().name.back());
    }
  }
}

// A copy made after the first token continues from the second, and reading the original does not
// move it. Assigning an exhausted parser gives an exhausted one.
TEST_F(XmlParserTest, CopiesReadOnIndependently) {
  CXmlParser parser;
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(kDoc, parser));
  CQelString n, a, t;
  ASSERT_TRUE(parser.ReadToken(n, a, t));
  CXmlParser copy(parser);
  EXPECT_EQ(std::vector<Tok>(kDocTokens.begin() + 1, kDocTokens.end()), AllTokens(parser));
  EXPECT_EQ(std::vector<Tok>(kDocTokens.begin() + 1, kDocTokens.end()), AllTokens(copy));
  CXmlParser assigned;
  assigned = copy;
  EXPECT_FALSE(assigned.ReadToken(n, a, t));
}

// Taking tokens gives end tags by name alone; a parser that shares its tokens with a copy still
// leaves them to the copy, one that does not hands the texts over.
TEST_F(XmlParserTest, TakenTokensGiveEndTagsByNameAlone) {
  // TakeToken's expected result: kDoc's tokens with end tags stripped of attributes and text.
  std::vector<Tok> taken = kDocTokens;
  for (Tok& t : taken)
    if (t.name[0] == '/') t.attribs = t.text = "";
  auto takeAll = [](CXmlParserBase& parser) {
    std::vector<Tok> out;
    CQelString name, attribs, text;
    while (parser.TakeToken(name, attribs, text)) out.push_back({Utf8(name), Utf8(attribs), Utf8(text)});
    return out;
  };
  CXmlParser parser;
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(kDoc, parser));
  {
    // While this copy lives, taking from the parser must not empty what the copy reads, so the
    // copy still sees end tags with their texts.
    CXmlParser copy(parser);
    EXPECT_EQ(taken, takeAll(parser));
    EXPECT_EQ(kDocTokens, AllTokens(copy));
  }
  // With the copy gone, a fresh initialise takes the same list, and after its last token TakeToken
  // returns false.
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(kDoc, parser));
  EXPECT_EQ(taken, takeAll(parser));
  CQelString a, b, c;
  EXPECT_FALSE(parser.TakeToken(a, b, c));

  // A copy made after tokens were taken reads on from there; the end tag of a start tag taken
  // has no texts left to repeat.
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, Init(kDoc, parser));
  ASSERT_TRUE(parser.TakeToken(a, b, c));
  ASSERT_TRUE(parser.TakeToken(a, b, c));
  CXmlParser later(parser);
  std::vector<Tok> rest(kDocTokens.begin() + 2, kDocTokens.end());
  // rest starts at /item and ends at /root, the ends of the two start tags taken before the copy,
  // so only those two lose their texts.
  for (Tok* end : {&rest.front(), &rest.back()}) end->attribs = end->text = "";
  EXPECT_EQ(rest, AllTokens(later));
  EXPECT_EQ(std::vector<Tok>(taken.begin() + 2, taken.end()), takeAll(parser));
}

TEST_F(XmlParserTest, ReadsFromAGivenTextFile) {
  dir.Write("doc.xml", kDoc);
  CTextFile file;
  ASSERT_TRUE(file.OpenRead(dir.WPath("doc.xml")));
  CXmlParser parser(&file);
  // The given file is read instead of the path, which names no file, and still gives OK and every
  // token.
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, CXmlParserBase::DoInitialize(dir.WPath("not-used.xml"), parser));
  EXPECT_EQ(kDocTokens, AllTokens(parser));
}

// OpenTag with true leaves the tag open for attributes. FormAttrib puts a blank before the name
// and writes the five markup characters as entities, and tab, LF and CR as numeric references.
TEST(XmlWriters, RenderTags) {
  EXPECT_EQ(CQelString(u"<IEFormats>"), CXmlParserBase::OpenTag(u"IEFormats"));
  EXPECT_EQ(CQelString(u"<IEFormat"), CXmlParserBase::OpenTag(u"IEFormat", true));
  EXPECT_EQ(CQelString(u"</IEFormat>"), CXmlParserBase::CloseTag(u"IEFormat"));
  EXPECT_EQ(CQelString(u"<METERS/>"), CXmlParserBase::TagTypeFlag(u"METERS", CXmlParserBase::TAG_EMPTY));
  EXPECT_EQ(CQelString(u"<a>"), CXmlParserBase::TagTypeFlag(u"a", CXmlParserBase::TAG_START));
  EXPECT_EQ(CQelString(u" v=\"a&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;\""),
            CXmlParserBase::FormAttrib(u"v", u"a&<>\"'\t\n\r"));
}

// What the writers render, ReadToken and ReadAttrib give back unchanged, in both encodings.
TEST_F(XmlParserTest, WrittenAttributesReadBackUnchanged) {
  const char16_t* values[] = {
      u"",
      u"plain",
      u"a & b < c > d",
      u"\"double\" and 'single'",
      u"line one\nline two\r\nthree\tfour",
      u"  leading and trailing  ",
      u"&amp; is not an entity here; nor &#65;",
      u"]]> and <!-- -->",
      u"Größe, Ångström, 測量",
      u"pin \U0001F4CD and \U0001F600",
      u"x=\"y\" z='w'",
  };
  for (CTextFile::EEncoding encoding : {CTextFile::ENCODING_UTF16LE, CTextFile::ENCODING_UTF8}) {
    SCOPED_TRACE(encoding);
    CTextFile out;
    ASSERT_TRUE(out.Create(dir.WPath("round.xml"), encoding));
    // The declaration names the encoding the file is actually written in.
    out.WriteLine(u"<?xml version=\"1.0\" encoding=\"" +
                  CQelString(encoding == CTextFile::ENCODING_UTF8 ? u"utf-8" : u"utf-16") + u"\"?>");
    out.WriteLine(CXmlParserBase::OpenTag(u"root"));
    for (const char16_t* v : values) {
      out.WriteLine(CXmlParserBase::OpenTag(u"item", true) + CXmlParserBase::FormAttrib(u"value", v) +
                    CXmlParserBase::FormAttrib(u"other", u"o") + u"/>");
    }
    out.Write(CXmlParserBase::TagTypeFlag(u"empty", CXmlParserBase::TAG_EMPTY));
    out.WriteLine(CXmlParserBase::CloseTag(u"root"));
    ASSERT_TRUE(out.Close());

    CXmlParser parser;
    ASSERT_EQ(CXmlParserBase::XML_INIT_OK, CXmlParserBase::DoInitialize(dir.WPath("round.xml"), parser));
    EXPECT_EQ(encoding == CTextFile::ENCODING_UTF16LE, parser.IsUTF16());
    CQelString name, attribs, text;
    ASSERT_TRUE(parser.ReadToken(name, attribs, text));
    EXPECT_EQ(CQelString(u"root"), name);
    for (const char16_t* v : values) {
      ASSERT_TRUE(parser.ReadToken(name, attribs, text));
      EXPECT_EQ(CQelString(u"item/"), name);
      // ReadAttrib undoes FormAttrib exactly, including blanks at both ends and CR LF inside the
      // value, and a neighbouring attribute is unaffected.
      EXPECT_EQ(CQelString(v), CXmlParserBase::ReadAttrib(attribs, u"value"));
      EXPECT_EQ(CQelString(u"o"), CXmlParserBase::ReadAttrib(attribs, u"other"));
    }
    ASSERT_TRUE(parser.ReadToken(name, attribs, text));
    EXPECT_EQ(CQelString(u"empty/"), name);
    ASSERT_TRUE(parser.ReadToken(name, attribs, text));
    EXPECT_EQ(CQelString(u"/root"), name);
    EXPECT_FALSE(parser.ReadToken(name, attribs, text));
    EXPECT_FALSE(parser.HasFailed());
  }
}

// U+0001, a lone high surrogate and U+FFFF cannot appear in XML. The value reads back with U+FFFD
// in place of each, and the file still parses.
TEST_F(XmlParserTest, CharactersXmlCannotHoldAreReplacedSoTheFileStaysReadable) {
  CTextFile out;
  ASSERT_TRUE(out.Create(dir.WPath("ctl.xml"), CTextFile::ENCODING_UTF16LE));
  // UTF-16 units ending in 0, so the lone surrogate can be spelled; a u string literal cannot hold
  // one.
  const unsigned short raw[] = {'a', 0x01, 'b', 0xD800, 'c', 0xFFFF, 0};
  out.Write(CXmlParserBase::OpenTag(u"r", true) + CXmlParserBase::FormAttrib(u"v", CQelString(raw)) + u"/>");
  ASSERT_TRUE(out.Close());
  CXmlParser parser;
  ASSERT_EQ(CXmlParserBase::XML_INIT_OK, CXmlParserBase::DoInitialize(dir.WPath("ctl.xml"), parser));
  CQelString name, attribs, text;
  ASSERT_TRUE(parser.ReadToken(name, attribs, text));
  EXPECT_EQ(CQelString(u"a\uFFFDb\uFFFDc\uFFFD"), CXmlParserBase::ReadAttrib(attribs, u"v"));
}

// A name matches only whole and with the same case, so SigX is not X and Name is not name. Blanks
// may surround the equals sign, and either quote works. A name inside another value is skipped,
// and an unquoted value earlier does not stop the search. An unterminated value gives nothing,
// though an earlier complete one is still found. The five entities and in-range references decode
// once, so &amp;amp; gives &amp;, and anything else stays literal.
TEST(XmlReadAttrib, FindsValuesInAttributeAndElementText) {
  struct Case {
    const char16_t* text;
    const char16_t* name;
    const char16_t* expected;
  } cases[] = {
      {u"Name=\"A\" X=\"1.5\" Y=\"2\"", u"X", u"1.5"},
      {u"SigX=\"9\" X=\"1\"", u"X", u"1"},
      {u"SigX=\"9\"", u"X", u""},
      {u"X = '7'  Y='8'", u"Y", u"8"},
      {u"a=\"Y='no'\" Y=\"yes\"", u"Y", u"yes"},
      {u"Name=\"x\"", u"name", u""},
      {u"", u"X", u""},
      {u"word X=\"1\"", u"X", u"1"},
      {u"X=1 Y=\"2\"", u"Y", u"2"},
      {u"X=\"unterminated", u"X", u""},
      {u"Y=\"1\" X=\"open", u"Y", u"1"},
      {u"v=\"&lt;&amp;&gt;&quot;&apos;\"", u"v", u"<&>\"'"},
      {u"v=\"&#65;&#x42;&#x1F4CD;\"", u"v", u"AB\U0001F4CD"},
      {u"v=\"&#0; &#xD800; &bogus; &#x110000; & ;\"", u"v", u"&#0; &#xD800; &bogus; &#x110000; & ;"},
      {u"v=\"&amp;amp;\"", u"v", u"&amp;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(CQelString(c.text)));
    EXPECT_EQ(CQelString(c.expected), CXmlParserBase::ReadAttrib(c.text, c.name));
  }
}
