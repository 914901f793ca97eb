// CXmlParserBase, CXmlParser: a pull tokenizer over an XML file (UTF-8 or UTF-16) and the helpers
// that render tags and attributes it reads back unchanged.
//
// Tokens, in document order:
//   - a start tag "<a x='1'>": name "a", attribute text `x="1"`, text = the element's text;
//   - an end tag "</a>": name "/a", the same attribute text and text as its start tag;
//   - an empty-element tag "<a x='1'/>": one token, name "a/" (the '/' goes last; callers strip
//     it), its attribute text, empty text. "<a></a>" is a start and an end token instead.
// An element's text is its own character data (that of child elements excluded) with entities
// and character references resolved; text made only of blanks, tabs, CR and LF counts as empty.
// Attribute text lists the attributes in document order as `name="value"` pairs separated by one
// blank, values escaped as FormAttrib escapes them, so ReadAttrib gives the values back exactly.
// Comments, processing instructions and the XML declaration yield no token; a tag name is
// never empty.
//
// The file is parsed completely by DoInitialize (with expat). Hardening: a document type
// declaration makes the content unusable, so no DTD, external entity or entity expansion
// beyond the five predefined entities is ever processed; expat's amplification protection stays
// on. Every document is bounded, whatever reads it: a file larger than kMaxDocumentBytes (or the
// parser's own bound, SetMaxDocumentBytes) is refused before it is parsed, and the text of one element, the
// value of one attribute and the depth of nesting are bounded as well (kMaxTextBytes, kMaxAttributeBytes,
// kMaxDepth), so that a small hostile file can cost neither gigabytes nor minutes. A file that turns
// malformed, or passes a bound, after its root element started yields the tokens before the fault (elements
// left open by the fault have empty text), then ReadToken gives false and HasFailed() true.
#pragma once

#include <deque>
#include <memory>

#include "QelAlloc.h"
#include "qel_text.h"

class CTextFile;

class CXmlParserBase {
 public:
  // DoInitialize results.
  enum { XML_INIT_OK = 0, XML_INIT_CANNOT_OPEN = 1, XML_INIT_BAD_CONTENT = 2 };
  // The bounds of every document. The formats catalogue written whole is about 100 KB.
  static constexpr size_t kMaxDocumentBytes = 16u << 20;
  static constexpr size_t kMaxTextBytes = 1u << 20;
  static constexpr size_t kMaxAttributeBytes = 1u << 20;
  static constexpr size_t kMaxDepth = 256;
  // Kinds of tag that TagTypeFlag renders.
  enum ETagType {
    TAG_START = 0,       // "<name>"
    TAG_START_OPEN = 1,  // "<name", for attributes; the caller ends it with ">" or "/>"
    TAG_EMPTY = 2,       // "<name/>"
    TAG_END = 3          // "</name>"
  };

  CXmlParserBase() = default;
  virtual ~CXmlParserBase() = default;
  CXmlParserBase(const CXmlParserBase&) = default;
  CXmlParserBase& operator=(const CXmlParserBase&) = default;
  CXmlParserBase(CXmlParserBase&&) = default;
  CXmlParserBase& operator=(CXmlParserBase&&) = default;

  // Reads and tokenizes the file at path into parser, replacing what parser held. When parser
  // was made with a CTextFile that is open, the document is read from that file (from its
  // current position) and path is not used. Returns XML_INIT_OK (0); XML_INIT_CANNOT_OPEN (1)
  // when the file cannot be opened or read; XML_INIT_BAD_CONTENT (2) when it is empty, not XML,
  // in an encoding expat does not know, has a document type declaration, exceeds a size cap, or
  // turns malformed before its root element's start tag.
  static int DoInitialize(const CQelString& path, CXmlParserBase& parser);
  // True when the file at path is larger than kMaxDocumentBytes, so that DoInitialize refuses it;
  // false also when the file cannot be examined.
  static bool IsTooLarge(const CQelString& path);
  // The largest file DoInitialize reads into this parser: kMaxDocumentBytes, unless a reader of
  // documents that grow with the work they log (a job history) gives a bound of its own. The
  // bounds of text, attributes and depth stay.
  void SetMaxDocumentBytes(size_t bytes) noexcept { m_nMaxDocumentBytes = bytes; }
  size_t GetMaxDocumentBytes() const noexcept { return m_nMaxDocumentBytes; }

  // The next token; false when the tokens are used up (see HasFailed).
  bool ReadToken(CQelString& tagName, CQelString& attribText, CQelString& text);
  // ReadToken for a reader that keeps what it reads once: an end tag comes with its name alone
  // (its texts are its start tag's, which the reader has), and when no copy of this parser shares
  // the tokens, the token is handed over and dropped rather than copied, so that a large document
  // is not held twice. The end tag of a start tag taken so reads without texts through ReadToken.
  bool TakeToken(CQelString& tagName, CQelString& attribText, CQelString& text);
  // True when the tokens ended early because the document is malformed or too large.
  bool HasFailed() const noexcept { return m_bFailed; }
  // The encoding the file was recognised in: UTF-8 (with or without byte-order mark, when no
  // other encoding is declared) or UTF-16 (either byte order, with or without mark). Both are
  // false before a successful DoInitialize and for other declared encodings (ISO-8859-1,
  // US-ASCII).
  bool IsUTF8() const noexcept { return m_bUtf8; }
  bool IsUTF16() const noexcept { return m_bUtf16; }

  // The value of attribute name in attribText (as ReadToken gives it, or any text of
  // name="value" / name='value' pairs, e.g. an element's text), with the five predefined
  // entities and numeric character references resolved. Names match exactly and wholly. Empty
  // when absent or when the text around it is broken (no '=' or no closing quote).
  static CQelString ReadAttrib(const CQelString& attribText, const CQelString& name);

  // Writers. Names are written as given; callers pass valid XML names.
  // "<name>" (leaveOpen false) or "<name" (leaveOpen true; add FormAttrib pairs, then ">" or "/>").
  static CQelString OpenTag(const CQelString& name, bool leaveOpen = false);
  // "</name>".
  static CQelString CloseTag(const CQelString& name);
  // ` name="value"` with a leading blank; & < > " ' are written as entities and tab, LF and CR
  // as character references, so that the value survives attribute normalisation unchanged.
  static CQelString FormAttrib(const CQelString& name, const CQelString& value);
  // The tag of the given kind; OpenTag and CloseTag are its shorthands.
  static CQelString TagTypeFlag(const CQelString& name, ETagType type);

 protected:
  // Data source for DoInitialize: when set and open it replaces the path. Not owned.
  CTextFile* m_pTextFile = nullptr;

 private:
  // An end tag keeps its name and the index of its start tag, whose texts ReadToken repeats.
  static constexpr size_t kNoStart = static_cast<size_t>(-1);
  struct Token {
    CQelString name;
    CQelString attribs;
    CQelString text;
    size_t start = kNoStart;
  };
  friend class CXmlTokenSink;
  // Shared by copies: tokens are changed after DoInitialize only by TakeToken of a parser that
  // does not share them, which drops them from the front (a deque frees its blocks as it goes).
  std::shared_ptr<std::deque<Token>> m_pTokens;
  // The index of the next token in the document, and how many tokens before it were dropped.
  size_t m_nNext = 0;
  size_t m_nDropped = 0;
  size_t m_nMaxDocumentBytes = kMaxDocumentBytes;
  bool m_bFailed = false;
  bool m_bUtf8 = false;
  bool m_bUtf16 = false;
};

class CXmlParser : public CXmlParserBase {
 public:
  // file: an optional text file, open for reading, that DoInitialize reads instead of the path;
  // the parser does not own it and the caller keeps it open until DoInitialize returned.
  explicit CXmlParser(CTextFile* file = nullptr) { m_pTextFile = file; }
  ~CXmlParser() override = default;
  CXmlParser(const CXmlParser&) = default;
  CXmlParser& operator=(const CXmlParser&) = default;
  CXmlParser(CXmlParser&&) = default;
  CXmlParser& operator=(CXmlParser&&) = default;

  QEL_DECLARE_SHARED_ALLOCATION()
};
