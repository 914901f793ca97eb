// CDxfText: the 8-bit text of a drawing as UTF-16. Drawings before version AC1021 are written in
// the code page their header names (ANSI_1252 when it names none), later ones in UTF-8; the
// escapes \U+nnnn (a Unicode character) and \M+nxxxx (a double-byte character of an East Asian
// code page) are decoded in both.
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
  static void DecodeUtf8(const char* text, size_t length, std::u16string& out);
  static void DecodeWith(iconv_t converter, const char* text, size_t length, std::u16string& out);
  void DecodePlain(const char* text, size_t length, std::u16string& out);
  // The converter of an escape's code page digit (1 to 5); null when there is none.
  iconv_t EscapeConverter(int digit);

  bool m_bUtf8 = false;
  iconv_t m_codePage;
  iconv_t m_escapes[5];
};

}  // namespace dxf
