// CDxfText: the 8-bit text of a drawing as UTF-16. Drawings before version AC1021 are written in
// the code page their header names (ANSI_1252 when it names none), later ones in UTF-8; the
// escapes \U+nnnn (a Unicode character) and \M+nxxxx (a double-byte character of an East Asian
// code page) are decoded in both. This is the engine's one converter between UTF-8, UTF-16 and
// code points.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

namespace dxf {

class CDxfText {
 public:
  CDxfText();
  CDxfText(const CDxfText&) = delete;
  CDxfText& operator=(const CDxfText&) = delete;
  ~CDxfText();

  // The header's $ACADVER and $DWGCODEPAGE as they stand (either may be empty). False when the
  // code page is one this reader does not know; ANSI_1252 is then taken.
  bool Configure(const std::string& version, const std::string& codePage);
  bool IsUtf8() const { return m_bUtf8; }
  void Decode(const char* text, size_t length, std::u16string& out);

 private:
  // Each byte that is not part of a well-formed sequence (a stray continuation byte, C0, C1, F5
  // to FF, the lead of an overlong form, of a surrogate, of a value above U+10FFFF or of a cut
  // sequence) becomes one U+FFFD, and decoding goes on with the next byte.
  static void DecodeUtf8(const char* text, size_t length, std::u16string& out);
  static void DecodeWith(iconv_t converter, const char* text, size_t length, std::u16string& out);
  void DecodePlain(const char* text, size_t length, std::u16string& out);
  // The converter of an escape's code page digit (1 to 5); null when there is none.
  iconv_t EscapeConverter(int digit);

  bool m_bUtf8 = false;
  iconv_t m_codePage;
  iconv_t m_escapes[5];
};

// The zero-terminated UTF-16 text (a file name) as UTF-8 for the file system; a lone surrogate
// becomes '?'.
std::string Utf16ToUtf8(const unsigned short* text);

}  // namespace dxf
