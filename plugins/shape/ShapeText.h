// Text and number helpers of the shapefile plug-in: the code page of a dBASE table, and number
// text that never follows the process locale.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "SystemPath.h"
#include "qel_text.h"

// Bytes in the process code page as text.
CQelString AnsiBytesToText(const char* bytes, int count);
// The text in the process code page, cut to at most maxBytes without splitting a character. The
// first form returns the bytes written and adds a zero byte when there is room for it.
size_t TextToAnsi(const CQelString& text, char* out, size_t maxBytes);
void TextToAnsi(const CQelString& text, int maxBytes, std::string& out);
// How many bytes TextToAnsi writes for the text with room for maxBytes; text that takes one byte
// per character is measured without being converted (scratch holds the conversion otherwise).
size_t AnsiLength(const CQelString& text, int maxBytes, std::string& scratch);

// The code page text recorded for a table created now: the process code page, with Windows code
// pages written by number ("1252") as other programs expect in a .cpg file.
std::string CodePageForNewTable();
// The encoding (an iconv name) that a table's declared code page stands for: the text of its .cpg
// file or "LDID/n" from its language byte. Empty when the table declares none or one that is
// not known, so that the process code page applies.
std::string EncodingOfDeclaredCodePage(const char* declared);

// The warning for a table that is read as Windows-1252 because it declares no code page.
constexpr char16_t kGuessedCodePage[] =
    u"the table declares no code page and its text is not UTF-8: read as Windows-1252";

// Decodes the bytes of one table: with its declared encoding, else the process code page.
class CDbfTextDecoder {
 public:
  explicit CDbfTextDecoder(const char* declaredCodePage);
  CQelString Decode(const char* bytes) const;
  CQelString Decode(const char* bytes, size_t n) const;
  // Whether the bytes decode to exactly this text.
  bool Reads(const char* bytes, const char16_t* text) const;
  bool Reads(const char* bytes, size_t n, const char16_t* text) const;

 private:
  CQelString Convert(const char* bytes, size_t n) const;

  std::string m_strEncoding;
  // The encoding reads every 7-bit byte as that character: text of such bytes needs no conversion.
  bool m_bAsciiAsIs = false;
};

// Numbers in dBASE fields and in text, with '.' as the decimal point whatever the locale.
// Leading blanks and a sign are accepted, trailing characters ignored; false when no number starts
// the text.
bool ParseLeadingDouble(const char* text, double& value);
bool ParseLeadingInteger(const char* text, int64_t& value);
// The same for the n bytes at text, which need not end at a zero byte.
bool ParseLeadingDouble(const char* text, size_t n, double& value);
bool ParseLeadingInteger(const char* text, size_t n, int64_t& value);
bool ParseLeadingDouble(const CQelString& text, double& value);
bool ParseLeadingInteger(const CQelString& text, int64_t& value);
// Whether the text is the plain decimal form of a whole number: '-' as the only sign, no leading
// zero, and at most 18 digits, which every 64-bit integer holds. Reading and writing it again
// gives the text itself.
template <typename T>
bool IsIntegerText(const T* units, size_t n) {
  size_t i = n > 0 && units[0] == '-' ? 1 : 0;
  if (n - i < 1 || n - i > 18) return false;
  if (units[i] == '0') return n == 1;
  for (; i < n; ++i)
    if (units[i] < '0' || units[i] > '9') return false;
  return true;
}

// Whether the doubles next to the value lie closer to it than a unit of the given decimal place.
inline bool IsSpacingBelow(double value, int decimals) {
  if (value == 0.0) return true;
  return std::isfinite(value) && std::ldexp(1.0, std::ilogb(value) - 52) < std::pow(10.0, -decimals);
}

// The text that FormatFieldNumber writes with the decimals (more than none) for the value of
// number text, taken from the text itself when it allows: a number with '-' as the only sign, no
// leading zero before another digit, and decimals after a point, where only zeros may follow the
// last decimal of the form and missing ones are zeros. Up to 15 digits of the form a double lies
// within less than half a unit of its last decimal from the text it was read from, so the nearest
// text of that many decimals is the form itself; with more digits, given the value read from the
// text, so is it when doubles around the value lie closer than a unit of the last decimal. False,
// with fixed unchanged, for other text and for negative zero, which is written without its sign.
template <typename T>
bool FixedNumberText(const T* units, size_t n, int decimals, std::string& fixed,
                     const double* value = nullptr) {
  const size_t first = n > 0 && units[0] == '-' ? 1 : 0;
  size_t point = first;
  while (point < n && units[point] >= '0' && units[point] <= '9') ++point;
  const size_t whole = point - first;
  const size_t places = static_cast<size_t>(decimals > 0 ? decimals : 0);
  if (places == 0 || whole < 1 || (whole > 1 && units[first] == '0')) return false;
  if (whole + places > 15 && !(value && IsSpacingBelow(*value, decimals))) return false;
  if (point < n && units[point] != '.') return false;
  bool nonzero = false;
  for (size_t i = first; i < n; ++i) {
    if (i == point) continue;
    if (units[i] < '0' || units[i] > '9' || (i > point + places && units[i] != '0')) return false;
    nonzero = nonzero || units[i] != '0';
  }
  if (first == 1 && !nonzero) return false;
  fixed.assign(units, units + std::min(n, point + 1 + places));
  if (fixed.size() == point) fixed += '.';
  fixed.append(point + 1 + places - fixed.size(), '0');
  return true;
}

// Fixed notation with the decimals when it fits into width characters, else the shortest exact
// exponent form; empty for values that are not finite.
void FormatFieldNumber(double value, int decimals, int width, std::string& out);
