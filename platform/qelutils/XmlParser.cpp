/*
 * Reads an XML document from a path or from an already open CTextFile in 64 KB chunks and feeds
 * them to expat. Expat calls back into CXmlTokenSink, which builds a deque of start, end and
 * empty-element tokens, holding each element's own text and its re-escaped attribute text, and
 * enforces the size, text, attribute and depth bounds. Run then hands that deque to the
 * CXmlParserBase through a shared pointer. ReadToken and TakeToken walk it by index, ReadAttrib
 * parses attribute text back, and the writer helpers build tags and escaped pairs in the same
 * format. DoInitialize must run before any token is read.
 */
#include "XmlParser.h"

// The system's expat is built with DTD support; declaring it makes the amplification limits visible.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CodePage.h"
#include "SystemPath.h"
#include "TextFile.h"

namespace {

// 65536 bytes per read, held in a buffer on Run's stack.
constexpr size_t kChunkBytes = 64u << 10;

// ASCII-only input of at most INT_MAX bytes is copied byte by byte into UTF-16 units, so "ab"
// becomes the units 0x61 0x62. Any byte of 0x80 or above sends the whole text through the UTF-8
// converter.
CQelString FromUtf8(const char* s, size_t n) {
  // Most names and texts of a document are ASCII: widened in place, without a detour.
  size_t ascii = 0;
  while (ascii < n && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
  // The INT_MAX test keeps the int casts below valid; longer input also goes to the converter.
  if (ascii == n && n <= static_cast<size_t>(INT_MAX)) {
    CQelString out;
    if (n == 0) return out;
    unsigned short* p = out.GetBufferSetLength(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(s[i]);
    out.ReleaseBuffer(static_cast<int>(n));
    return out;
  }
  std::u16string w;
  qel_cp::EncodingToUtf16("UTF-8", s, n, w);
  return CQelString(reinterpret_cast<const unsigned short*>(w.data()), static_cast<int>(w.size()));
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Zero length counts as blank, so an element without character data keeps empty text.
bool IsBlank(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!IsXmlSpace(s[i])) return false;
  return true;
}

bool IsBlank(const std::string& s) { return IsBlank(s.data(), s.size()); }

// First byte of a document in UTF-16 without byte-order mark: '<' or white space.
bool IsXmlStartByte(unsigned char b) { return b == '<' || IsXmlSpace(static_cast<char>(b)); }

// A character that an XML 1.0 document cannot carry, not even as a character reference.
bool IsForbiddenUnit(const CQelString& s, int i) {
  // GetAt gives 0 outside the string. A high surrogate in the last position therefore sees 0 as
  // its successor and is forbidden, and a low surrogate at position 0 sees 0 as its predecessor
  // and is forbidden too.
  unsigned c = s.GetAt(i);
  if (c < 0x20) return c != '\t' && c != '\n' && c != '\r';
  if (c == 0xFFFE || c == 0xFFFF) return true;
  if (c >= 0xD800 && c <= 0xDBFF) {
    unsigned next = s.GetAt(i + 1);
    return !(next >= 0xDC00 && next <= 0xDFFF);
  }
  if (c >= 0xDC00 && c <= 0xDFFF) {
    unsigned prev = i > 0 ? s.GetAt(i - 1) : 0u;
    return !(prev >= 0xD800 && prev <= 0xDBFF);
  }
  return false;
}

// Attribute value text: markup characters as entities, tab/LF/CR as character references (a
// parser would otherwise turn them into blanks), and characters XML cannot hold as U+FFFD.
CQelString EscapeValue(const CQelString& value) {
  // For example, a<b, a tab, then c comes out as a&lt;b&#9;c.
  CQelString out;
  for (int i = 0; i < value.GetLength(); ++i) {
    unsigned short c = value.GetAt(i);
    switch (c) {
      case '&':
        out += u"&amp;";
        break;
      case '<':
        out += u"&lt;";
        break;
      case '>':
        out += u"&gt;";
        break;
      case '"':
        out += u"&quot;";
        break;
      case '\'':
        out += u"&apos;";
        break;
      case '\t':
        out += u"&#9;";
        break;
      case '\n':
        out += u"&#10;";
        break;
      case '\r':
        out += u"&#13;";
        break;
      default:
        // Each half of a valid surrogate pair checks its neighbour, so the pair is kept as two
        // units; a lone half becomes U+FFFD.
        out += IsForbiddenUnit(value, i) ? static_cast<unsigned short>(0xFFFD) : c;
    }
  }
  return out;
}

// The reference starting at s[i] ('&'); appends what it stands for and returns its length, or 0
// when it is not one of the predefined entities or a valid character reference.
int DecodeReference(const CQelString& s, int i, CQelString& out) {
  // At most 12 units may lie between '&' and ';'. "&#x10FFFF;" needs 9, so every valid reference
  // fits.
  int semi = s.Find(static_cast<unsigned short>(';'), i);
  if (semi < 0 || semi - i > 12) return 0;
  CQelString ref = s.Mid(i + 1, semi - i - 1);
  static const struct {
    const char16_t* name;
    unsigned short ch;
  } kEntities[] = {{u"amp", '&'}, {u"lt", '<'}, {u"gt", '>'}, {u"quot", '"'}, {u"apos", '\''}};
  for (const auto& e : kEntities)
    if (ref == e.name) {
      out += e.ch;
      return semi - i + 1;
    }
  // For "&;" the reference is empty, GetAt(0) gives 0 and not '#', and the '&' is not decoded.
  if (ref.GetAt(0) != '#' || ref.GetLength() < 2) return 0;
  // Only a lowercase 'x' selects hex. In "&#X41;" the 'X' is not a decimal digit, so the reference
  // is rejected.
  bool hex = ref.GetAt(1) == 'x';
  int first = hex ? 2 : 1;
  if (first >= ref.GetLength()) return 0;
  unsigned long cp = 0;
  for (int k = first; k < ref.GetLength(); ++k) {
    unsigned c = ref.GetAt(k);
    int d = c >= '0' && c <= '9'          ? static_cast<int>(c - '0')
            : hex && c >= 'a' && c <= 'f' ? static_cast<int>(c - 'a' + 10)
            : hex && c >= 'A' && c <= 'F' ? static_cast<int>(c - 'A' + 10)
                                          : -1;
    if (d < 0) return 0;
    cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    // The value is checked after every digit, so a long run of digits cannot overflow cp. For
    // example, "&#x41;" yields 0x41, appends 'A' and returns 6.
    if (cp > 0x10FFFF) return 0;
  }
  // A reference to zero or to a surrogate is rejected, and Unescape then copies it as literal
  // text.
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  // EncodeUtf16 returns how many units it wrote, one or two, and that count is the length
  // appended.
  char16_t units[2];
  out.Append(reinterpret_cast<const unsigned short*>(units),
             static_cast<int>(qel_cp::EncodeUtf16(static_cast<char32_t>(cp), units)));
  return semi - i + 1;
}

// An '&' that does not start a decodable reference is copied as it is, so "a&b" stays "a&b" while
// "&lt;" becomes "<".
CQelString Unescape(const CQelString& s) {
  CQelString out;
  for (int i = 0; i < s.GetLength();) {
    int used = s.GetAt(i) == '&' ? DecodeReference(s, i, out) : 0;
    if (used) {
      i += used;
    } else {
      out += s.GetAt(i);
      ++i;
    }
  }
  return out;
}

bool IsSpaceUnit(unsigned short c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Receives expat's events and turns them into tokens.
class CXmlTokenSink {
 public:
  // m_parser stays null until Run creates the parser, and the destructor frees it only if it was
  // created.
  CXmlTokenSink() : m_parser(nullptr) {}
  ~CXmlTokenSink() {
    if (m_parser) XML_ParserFree(m_parser);
  }
  // The sink owns a raw expat handle whose user data points at this object, so it can be neither
  // copied nor moved.
  CXmlTokenSink(const CXmlTokenSink&) = delete;
  CXmlTokenSink& operator=(const CXmlTokenSink&) = delete;
  CXmlTokenSink(CXmlTokenSink&&) = delete;
  CXmlTokenSink& operator=(CXmlTokenSink&&) = delete;

  // Parses everything source delivers. read(buffer, size) returns the bytes read, or -1 on a
  // read error. Returns an XML_INIT_* result and fills parser on success.
  template <class Read>
  int Run(Read read, CXmlParserBase& target) {
    unsigned char head[2];
    char buf[kChunkBytes];
    // The first chunk is read before the parser exists so that its first two bytes can choose the
    // encoding.
    long got = read(buf, sizeof buf);
    if (got < 0) return CXmlParserBase::XML_INIT_CANNOT_OPEN;
    if (got == 0) return CXmlParserBase::XML_INIT_BAD_CONTENT;
    head[0] = static_cast<unsigned char>(buf[0]);
    head[1] = got > 1 ? static_cast<unsigned char>(buf[1]) : 0;
    const char* encoding = nullptr;
    // A byte-order mark or a '<' or blank followed by a zero byte selects little-endian; for
    // example "<\0" gives UTF-16LE. Without a match, encoding stays null and expat works out the
    // encoding itself.
    if (got > 1 && ((head[0] == 0xFF && head[1] == 0xFE) || (IsXmlStartByte(head[0]) && head[1] == 0)))
      encoding = "UTF-16LE";
    else if (got > 1 && ((head[0] == 0xFE && head[1] == 0xFF) || (head[0] == 0 && IsXmlStartByte(head[1]))))
      encoding = "UTF-16BE";
    m_bUtf16 = encoding != nullptr;
    m_parser = XML_ParserCreate(encoding);
    if (!m_parser) return CXmlParserBase::XML_INIT_BAD_CONTENT;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(m_parser, &OnText);
    XML_SetStartDoctypeDeclHandler(m_parser, &OnDoctype);
    XML_SetXmlDeclHandler(m_parser, &OnXmlDecl);
    // No parameter entities are read, so an external DTD subset is never loaded.
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    // Expansion is limited to 100 times the input once output passes 1 MiB (1 << 20).
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, 100.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(m_parser, 1u << 20);
#endif
    // The first iteration parses the chunk already read; total counts every byte delivered.
    size_t total = 0;
    bool readError = false;
    while (!m_bFailed) {
      total += static_cast<size_t>(got);
      // The bound is tested before a chunk is parsed. Passing it only marks a failure, and the
      // tokens built so far are kept.
      if (total > target.m_nMaxDocumentBytes) {
        m_bFailed = true;
        break;
      }
      // A read of 0 bytes marks the end; XML_Parse is still called with the final flag so that
      // expat can finish.
      bool last = got == 0;
      if (XML_Parse(m_parser, buf, static_cast<int>(got), last) == XML_STATUS_ERROR) m_bFailed = true;
      if (last) break;
      got = read(buf, sizeof buf);
      if (got < 0) {
        readError = true;
        break;
      }
    }
    // A read error throws away every token built so far.
    if (readError) return CXmlParserBase::XML_INIT_CANNOT_OPEN;
    // Without a root start tag the result is BAD_CONTENT, even after a failure. A failure after
    // the root started returns OK with the failed flag set.
    if (!m_bRootSeen) return CXmlParserBase::XML_INIT_BAD_CONTENT;
    // The sink's deque is moved into the shared one, so nothing is copied.
    target.m_pTokens = std::make_shared<std::deque<CXmlParserBase::Token>>(std::move(m_tokens));
    target.m_nNext = 0;
    target.m_nDropped = 0;
    target.m_bFailed = m_bFailed;
    target.m_bUtf16 = m_bUtf16;
    // UTF-8 is reported only without UTF-16 and when the declaration is absent or names UTF-8, in
    // any letter case.
    target.m_bUtf8 = !m_bUtf16 && m_bDeclaredUtf8;
    return CXmlParserBase::XML_INIT_OK;
  }

 private:
  // token is the index of the element's start token in m_tokens; text collects the raw UTF-8 bytes
  // of the element's own character data.
  struct OpenElement {
    size_t token;
    std::string text;
    // The element's text passed the bound while all of it was blank: blank text counts as empty,
    // so it is dropped rather than failing the document (the blanks between the children of a
    // large root add up); text that follows it fails it.
    bool blankOverflow = false;
  };
  XML_Parser m_parser;
  // A deque: a large document's tokens grow without being copied to larger storage.
  std::deque<CXmlParserBase::Token> m_tokens;
  // Stack of the open elements; its size is the current depth.
  std::vector<OpenElement> m_open;
  bool m_bFailed = false;
  bool m_bRootSeen = false;
  bool m_bUtf16 = false;
  // Starts true so that a document without an XML declaration counts as UTF-8.
  bool m_bDeclaredUtf8 = true;

  // Stops the parser for good. Every callback tests m_bFailed first, because expat may still
  // deliver an event.
  void Fail() {
    m_bFailed = true;
    XML_StopParser(m_parser, XML_FALSE);
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    auto* self = static_cast<CXmlTokenSink*>(data);
    if (self->m_bFailed) return;
    // Up to 256 elements may be open; the start of a 257th fails.
    if (self->m_open.size() >= CXmlParserBase::kMaxDepth) {
      self->Fail();
      return;
    }
    // Every value is checked before a token is built, so a failing start tag adds nothing.
    for (const XML_Char** a = atts; a[0] && a[1]; a += 2) {
      if (std::strlen(a[1]) > CXmlParserBase::kMaxAttributeBytes) {
        self->Fail();
        return;
      }
    }
    CXmlParserBase::Token token;
    token.name = FromUtf8(name, std::strlen(name));
    CQelString attribs;
    for (const XML_Char** a = atts; a[0] && a[1]; a += 2)
      attribs +=
          CXmlParserBase::FormAttrib(FromUtf8(a[0], std::strlen(a[0])), FromUtf8(a[1], std::strlen(a[1])));
    // Mid(1) drops the leading blank of the first pair. For x='1' y="a&b" this gives x="1"
    // y="a&amp;b".
    token.attribs = attribs.Mid(1);
    self->m_bRootSeen = true;
    // Its size before the push is the index the new token will have.
    self->m_open.push_back(OpenElement{self->m_tokens.size(), std::string()});
    self->m_tokens.push_back(std::move(token));
  }

  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto* self = static_cast<CXmlTokenSink*>(data);
    // After a fault expat may still end the tag it was in ("<a x='...'/>" whose start failed):
    // that end belongs to no element of ours, and the open elements stay open.
    if (self->m_bFailed || self->m_open.empty()) return;
    OpenElement element = std::move(self->m_open.back());
    self->m_open.pop_back();
    CXmlParserBase::Token& start = self->m_tokens[element.token];
    // Text is converted only once, when the element ends; blank text stays empty.
    if (!IsBlank(element.text)) start.text = FromUtf8(element.text.data(), element.text.size());
    // expat reports the end of "<a/>" without consuming any bytes of its own.
    if (XML_GetCurrentByteCount(self->m_parser) == 0) {
      start.name += static_cast<unsigned short>('/');
      return;
    }
    CXmlParserBase::Token end;
    // The end token keeps only its name and its start index; ReadToken takes the texts from the
    // start token.
    end.name = CQelString(u"/") + start.name;
    end.start = element.token;
    self->m_tokens.push_back(std::move(end));
  }

  static void XMLCALL OnText(void* data, const XML_Char* s, int len) {
    auto* self = static_cast<CXmlTokenSink*>(data);
    // Character data outside any element, such as after the root ends, is ignored.
    if (self->m_bFailed || self->m_open.empty() || len <= 0) return;
    OpenElement& element = self->m_open.back();
    const size_t size = static_cast<size_t>(len);
    if (element.blankOverflow) {
      if (!IsBlank(s, size)) self->Fail();
      return;
    }
    std::string& text = element.text;
    // For example, with 1 MiB minus 10 bytes stored and 20 more arriving, the text is cleared and
    // flagged if all of it is blank; otherwise the document fails.
    if (text.size() + size > CXmlParserBase::kMaxTextBytes) {
      if (IsBlank(text) && IsBlank(s, size)) {
        text.clear();
        element.blankOverflow = true;
      } else {
        self->Fail();
      }
      return;
    }
    text.append(s, size);
  }

  // Any document type declaration fails the document, whatever it contains.
  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<CXmlTokenSink*>(data)->Fail();
  }

  static void XMLCALL OnXmlDecl(void* data, const XML_Char*, const XML_Char* encoding, int) {
    auto* self = static_cast<CXmlTokenSink*>(data);
    // encoding is null when the declaration has no encoding attribute.
    self->m_bDeclaredUtf8 = !encoding || strcasecmp(encoding, "UTF-8") == 0;
  }
};

int CXmlParserBase::DoInitialize(const CQelString& path, CXmlParserBase& parser) {
  // The state is reset first, so a failed call leaves none of the previous tokens behind.
  parser.m_pTokens.reset();
  parser.m_nNext = 0;
  parser.m_nDropped = 0;
  parser.m_bFailed = false;
  parser.m_bUtf8 = parser.m_bUtf16 = false;
  CXmlTokenSink sink;
  // The open-file path gets no size check up front; only Run's running total bounds it.
  if (parser.m_pTextFile && parser.m_pTextFile->IsOpen()) {
    CTextFile* file = parser.m_pTextFile;
    return sink.Run(
        [file](char* buf, size_t size) {
          return static_cast<long>(file->ReadBytes(buf, static_cast<int>(size)));
        },
        parser);
  }
  std::string name = qel_path::ToSystemPath(path);
  FILE* f = qel_path::OpenRegularStreamForReading(name);
  if (!f) return XML_INIT_CANNOT_OPEN;
  struct stat st;
  int result = XML_INIT_CANNOT_OPEN;
  // Once opened, the file is closed at the end on every path.
  if (fstat(fileno(f), &st) != 0) {
    result = XML_INIT_CANNOT_OPEN;
  } else if (static_cast<uint64_t>(st.st_size) > parser.m_nMaxDocumentBytes) {
    // Refused before any of it is parsed.
    result = XML_INIT_BAD_CONTENT;
  } else {
    result = sink.Run(
        [f](char* buf, size_t size) {
          size_t n = std::fread(buf, 1, size, f);
          // The reader gives -1 only for zero bytes with the stream's error flag set; zero bytes
          // without it means end of file.
          return n == 0 && std::ferror(f) ? -1L : static_cast<long>(n);
        },
        parser);
  }
  std::fclose(f);
  return result;
}

// Uses the class-wide bound rather than any parser's own bound. An empty system path or a failed
// stat gives false.
bool CXmlParserBase::IsTooLarge(const CQelString& path) {
  struct stat st;
  const std::string name = qel_path::ToSystemPath(path);
  return !name.empty() && stat(name.c_str(), &st) == 0 &&
         static_cast<uint64_t>(st.st_size) > kMaxDocumentBytes;
}

bool CXmlParserBase::ReadToken(CQelString& tagName, CQelString& attribText, CQelString& text) {
  // Tokens popped by TakeToken move the rest to the front, so the deque index is m_nNext -
  // m_nDropped. With five taken, m_nNext is 5, m_nDropped is 5, and the next token is at index 0.
  if (!m_pTokens || m_nNext - m_nDropped >= m_pTokens->size()) return false;
  const Token& t = (*m_pTokens)[m_nNext++ - m_nDropped];
  tagName = t.name;
  if (t.start == kNoStart) {
    attribText = t.attribs;
    text = t.text;
  } else if (t.start >= m_nDropped) {
    const Token& start = (*m_pTokens)[t.start - m_nDropped];
    attribText = start.attribs;
    text = start.text;
  } else {
    attribText.Empty();
    text.Empty();
  }
  return true;
}

bool CXmlParserBase::TakeToken(CQelString& tagName, CQelString& attribText, CQelString& text) {
  if (!m_pTokens || m_nNext - m_nDropped >= m_pTokens->size()) return false;
  Token& t = (*m_pTokens)[m_nNext++ - m_nDropped];
  // While another parser shares the deque, the token is copied and left in place. An end token's
  // own texts are empty, so it yields its name alone.
  if (m_pTokens.use_count() > 1) {
    tagName = t.name;
    attribText = t.attribs;
    text = t.text;
    return true;
  }
  tagName = std::move(t.name);
  attribText = std::move(t.attribs);
  text = std::move(t.text);
  // m_nDropped is increased with each pop_front so that later indices stay aligned.
  m_pTokens->pop_front();
  ++m_nDropped;
  return true;
}

// For x="1" y='a&amp;b' and the name y, this returns "a&b".
CQelString CXmlParserBase::ReadAttrib(const CQelString& attribText, const CQelString& name) {
  const int len = attribText.GetLength();
  int i = 0;
  while (i < len) {
    while (i < len && IsSpaceUnit(attribText.GetAt(i))) ++i;
    int nameStart = i;
    while (i < len && attribText.GetAt(i) != '=' && !IsSpaceUnit(attribText.GetAt(i))) ++i;
    CQelString found = attribText.Mid(nameStart, i - nameStart);
    while (i < len && IsSpaceUnit(attribText.GetAt(i))) ++i;
    // GetAt past the end gives 0, so text that ends after a word also falls to continue and the
    // loop then stops.
    if (attribText.GetAt(i) != '=') continue;  // a word without a value: skip it
    ++i;
    while (i < len && IsSpaceUnit(attribText.GetAt(i))) ++i;
    unsigned short quote = attribText.GetAt(i);
    if (quote != '"' && quote != '\'') continue;
    int valueStart = ++i;
    int close = attribText.Find(quote, valueStart);
    // A missing closing quote ends the search with an empty result, even if the name appears
    // further on.
    if (close < 0) return CQelString();
    if (found == name) return Unescape(attribText.Mid(valueStart, close - valueStart));
    i = close + 1;
  }
  return CQelString();
}

CQelString CXmlParserBase::OpenTag(const CQelString& name, bool leaveOpen) {
  return TagTypeFlag(name, leaveOpen ? TAG_START_OPEN : TAG_START);
}

CQelString CXmlParserBase::CloseTag(const CQelString& name) { return TagTypeFlag(name, TAG_END); }

CQelString CXmlParserBase::FormAttrib(const CQelString& name, const CQelString& value) {
  // For example, the name id with the value a"b becomes id="a&quot;b" with one leading blank.
  return CQelString(u" ") + name + u"=\"" + EscapeValue(value) + u"\"";
}

CQelString CXmlParserBase::TagTypeFlag(const CQelString& name, ETagType type) {
  switch (type) {
    case TAG_START_OPEN:
      return CQelString(u"<") + name;
    case TAG_EMPTY:
      return CQelString(u"<") + name + u"/>";
    case TAG_END:
      return CQelString(u"</") + name + u">";
    case TAG_START:
    // Any value outside the enum also renders as "<name>".
    default:
      return CQelString(u"<") + name + u">";
  }
}
