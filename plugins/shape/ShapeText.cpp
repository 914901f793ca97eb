/*
 * Converts between the process code page and the program's UTF-16 text, decodes dBASE table bytes
 * with the encoding a table declares, and reads and writes numbers with '.' whatever the locale.
 * TextToAnsi and AnsiLength share OneBytePerCharacter, which lets text of only 7-bit characters
 * under a UTF-8 process code page be copied unit by unit instead of converted.
 * EncodingOfDeclaredCodePage turns a .cpg text or "LDID/n" into an encoding name that
 * CDbfTextDecoder keeps. Its constructor then tests once whether that encoding reads bytes 1 to
 * 127 as themselves, so Decode and Reads can skip conversion for pure ASCII bytes. The number
 * parsers narrow wide text with Narrow and all end in std::from_chars.
 */
#include "ShapeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "CodePage.h"
#include "IEUtils.h"
#include "qel_formats.h"

namespace {

// One entry of the language-driver table: id is matched against the number after "LDID/", and
// encoding is returned as it stands.
struct TLanguageDriver {
  int id;
  const char* encoding;
};

// The dBASE language drivers that name a code page unambiguously.
constexpr TLanguageDriver kLanguageDrivers[] = {
    {0x01, "CP437"},  {0x02, "CP850"},  {0x03, "CP1252"}, {0x08, "CP865"}, {0x09, "CP437"},  {0x0A, "CP850"},
    {0x0B, "CP437"},  {0x0D, "CP437"},  {0x0E, "CP850"},  {0x0F, "CP437"}, {0x10, "CP850"},  {0x11, "CP437"},
    {0x12, "CP850"},  {0x13, "CP932"},  {0x14, "CP850"},  {0x15, "CP437"}, {0x16, "CP850"},  {0x17, "CP865"},
    {0x18, "CP437"},  {0x19, "CP437"},  {0x1A, "CP850"},  {0x1B, "CP437"}, {0x1C, "CP863"},  {0x1D, "CP850"},
    {0x1F, "CP852"},  {0x22, "CP852"},  {0x23, "CP852"},  {0x24, "CP860"}, {0x25, "CP850"},  {0x26, "CP866"},
    {0x37, "CP850"},  {0x40, "CP852"},  {0x4D, "CP936"},  {0x4E, "CP949"}, {0x4F, "CP950"},  {0x50, "CP874"},
    {0x57, "CP1252"}, {0x58, "CP1252"}, {0x59, "CP1252"}, {0x64, "CP852"}, {0x65, "CP866"},  {0x66, "CP865"},
    {0x67, "CP861"},  {0x6A, "CP737"},  {0x6B, "CP857"},  {0x7C, "CP874"}, {0x7D, "CP1255"}, {0x7E, "CP1256"},
    {0xC8, "CP1250"}, {0xC9, "CP1251"}, {0xCA, "CP1254"}, {0xCB, "CP1253"}};

// Empty text is not all digits, so a bare "CP" or "8859" with nothing after it is never taken as a
// number.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Upper-cases ASCII letters only; bytes of other characters pass unchanged.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// Skips spaces and tabs only; a leading newline is not skipped, and std::from_chars then fails on
// it.
const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

// True for zero bytes, and for bytes that are all below 0x80.
bool IsAscii(const char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

// The text up to its first zero character as bytes, other than ASCII characters as 0x7f, which
// no number holds; n is their count. Numbers are short: they are narrowed into the buffer, longer
// texts into heap.
constexpr size_t kNarrowBuffer = 64;
const char* Narrow(const CQelString& text, char (&buffer)[kNarrowBuffer], std::string& heap, size_t& n) {
  const unsigned short* units = text.c_str();
  const size_t length = static_cast<size_t>(text.GetLength());
  char* out = buffer;
  // A text of exactly 64 characters still fits the buffer; only longer ones use heap, which the
  // caller owns, so the returned pointer lives as long as heap does. No zero byte is appended, so
  // callers must use n.
  if (length > kNarrowBuffer) {
    heap.resize(length);
    out = &heap[0];
  }
  size_t i = 0;
  // Stops at the first zero unit even when GetLength counts more, so n can be smaller than length.
  for (; i < length && units[i] != 0; ++i) out[i] = units[i] < 0x80 ? static_cast<char>(units[i]) : '\x7f';
  n = i;
  return out;
}

}  // namespace

// A count of zero or less gives empty text without calling the converter.
CQelString AnsiBytesToText(const char* bytes, int count) {
  std::u16string wide;
  if (count > 0) qel_cp::AnsiToUtf16(bytes, static_cast<size_t>(count), wide);
  return CQelString(reinterpret_cast<const unsigned short*>(wide.data()), static_cast<int>(wide.size()));
}

namespace {

// True when the text is its own UTF-8 and the code page is UTF-8: one byte per character. length
// is the number of characters up to the first zero character, where the text ends for the
// library's converters.
bool OneBytePerCharacter(const CQelString& text, size_t& length) {
  const unsigned short* units = text.c_str();
  // Units are ORed together, so the result is below 0x80 only when every unit is: for example 0x41
  // | 0xE9 gives 0xE9, and the text fails the test.
  unsigned short any = 0;
  for (length = 0; units[length] != 0; ++length) any |= units[length];
  return any < 0x80 && qel_cp::IsAnsiUtf8();
}

}  // namespace

size_t TextToAnsi(const CQelString& text, char* out, size_t maxBytes) {
  size_t length = 0;
  if (!OneBytePerCharacter(text, length)) return IEUtils::tcs2mbs(out, text, maxBytes);
  const unsigned short* units = text.c_str();
  // With maxBytes 3, "abcd" writes "abc" and returns 3 with no zero byte, since there is no room
  // for one; "ab" writes "ab" plus a zero and returns 2.
  const size_t n = std::min(length, maxBytes);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(units[i]);
  if (n < maxBytes) out[n] = 0;
  return n;
}

size_t AnsiLength(const CQelString& text, int maxBytes, std::string& scratch) {
  size_t length = 0;
  if (OneBytePerCharacter(text, length))
    return std::min(length, static_cast<size_t>(maxBytes > 0 ? maxBytes : 0));
  // Otherwise the length is that of the real conversion, which is left in scratch.
  TextToAnsi(text, maxBytes, scratch);
  return scratch.size();
}

void TextToAnsi(const CQelString& text, int maxBytes, std::string& out) {
  const size_t room = maxBytes > 0 ? static_cast<size_t>(maxBytes) : 0;
  // Text of one byte per character is copied at its length, without first making room for the
  // most bytes that its characters could take.
  size_t length = 0;
  if (OneBytePerCharacter(text, length)) {
    const unsigned short* units = text.c_str();
    out.assign(units, units + std::min(length, room));
    return;
  }
  // One byte beyond room leaves space for a zero byte after the converted bytes; the next resize
  // drops it along with any unused bytes.
  out.resize(room + 1);
  out.resize(TextToAnsi(text, &out[0], room));
}

std::string CodePageForNewTable() {
  std::string name = Upper(qel_cp::GetAnsiCodePage());
  if (name == "UTF8") return "UTF-8";
  for (const char* prefix : {"CP", "WINDOWS-"}) {
    size_t n = std::strlen(prefix);
    // For example, "cp1252" becomes "1252" and "Windows-1251" becomes "1251"; "CPX" is not
    // stripped, because its rest is not all digits.
    if (name.compare(0, n, prefix) == 0 && AllDigits(name.substr(n))) return name.substr(n);
  }
  // Any other name is returned as the process reports it, not upper-cased.
  return qel_cp::GetAnsiCodePage();
}

std::string EncodingOfDeclaredCodePage(const char* declared) {
  if (!declared) return std::string();
  std::string text(declared);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
  size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first);
  if (text.empty()) return std::string();
  std::string upper = Upper(text);
  // The number is read from the trimmed text. An id that is not in the table, or text that atoi
  // reads as 0, gives empty, so the process code page applies.
  if (upper.compare(0, 5, "LDID/") == 0) {
    int id = std::atoi(text.c_str() + 5);
    for (const TLanguageDriver& driver : kLanguageDrivers)
      if (driver.id == id) return driver.encoding;
    return std::string();
  }
  // These tests run before the all-digits one, so "65001" gives UTF-8 and "88591" gives
  // "ISO-8859-1" rather than a CP name; "1252" gives "CP1252" and "ANSI 1251" gives "CP1251".
  if (upper == "UTF-8" || upper == "UTF8" || upper == "65001") return "UTF-8";
  if (upper.compare(0, 4, "8859") == 0 && AllDigits(upper.substr(4))) return "ISO-8859-" + upper.substr(4);
  if (AllDigits(upper)) return "CP" + upper;
  if (upper.compare(0, 5, "ANSI ") == 0 && AllDigits(upper.substr(5))) return "CP" + upper.substr(5);
  // Any other name is kept, in its given case, only if the library accepts it as an encoding when
  // asked to convert no bytes.
  std::u16string probe;
  return qel_cp::EncodingToUtf16(text.c_str(), "", 0, probe) ? text : std::string();
}

CDbfTextDecoder::CDbfTextDecoder(const char* declaredCodePage)
    : m_strEncoding(EncodingOfDeclaredCodePage(declaredCodePage)) {
  // The member initializer runs before this body, so Convert already sees the encoding; bytes 1 to
  // 127 are decoded both ways once.
  char ascii[127];
  for (size_t i = 0; i < sizeof ascii; ++i) ascii[i] = static_cast<char>(i + 1);
  m_bAsciiAsIs = Convert(ascii, sizeof ascii) == qel_formats::AsciiToString(ascii, sizeof ascii);
}

CQelString CDbfTextDecoder::Decode(const char* bytes) const {
  return bytes ? Decode(bytes, std::strlen(bytes)) : CQelString();
}

CQelString CDbfTextDecoder::Decode(const char* bytes, size_t n) const {
  // Null or empty input gives empty text without any conversion.
  if (!bytes || n == 0) return CQelString();
  if (m_bAsciiAsIs && IsAscii(bytes, n)) return qel_formats::AsciiToString(bytes, n);
  return Convert(bytes, n);
}

bool CDbfTextDecoder::Reads(const char* bytes, const char16_t* text) const {
  // Null bytes count as empty, so they match only empty text.
  return bytes ? Reads(bytes, std::strlen(bytes), text) : Reads("", 0, text);
}

bool CDbfTextDecoder::Reads(const char* bytes, size_t n, const char16_t* text) const {
  if (!m_bAsciiAsIs || !IsAscii(bytes, n)) return Decode(bytes, n) == text;
  size_t i = 0;
  // The bytes and units are compared in step, and both must end together: "ab" against u"abc"
  // stops at i 2 with 'c' left over, so the result is false.
  for (; i < n && *text; ++i, ++text)
    if (static_cast<unsigned char>(bytes[i]) != *text) return false;
  return i == n && !*text;
}

CQelString CDbfTextDecoder::Convert(const char* bytes, size_t n) const {
  std::u16string wide;
  // No declared encoding, or one the library cannot convert with, falls back to the process code
  // page.
  if (m_strEncoding.empty() || !qel_cp::EncodingToUtf16(m_strEncoding.c_str(), bytes, n, wide))
    qel_cp::AnsiToUtf16(bytes, n, wide);
  return CQelString(reinterpret_cast<const unsigned short*>(wide.data()), static_cast<int>(wide.size()));
}

// Null text fails and leaves value at 0.
bool ParseLeadingDouble(const char* text, double& value) {
  value = 0.0;
  return text && ParseLeadingDouble(text, std::strlen(text), value);
}

bool ParseLeadingInteger(const char* text, int64_t& value) {
  value = 0;
  return text && ParseLeadingInteger(text, std::strlen(text), value);
}

bool ParseLeadingDouble(const char* text, size_t n, double& value) {
  value = 0.0;
  const char* end = text + n;
  const char* p = SkipBlanks(text, end);
  // std::from_chars accepts '-' but not '+' and skips no blanks, so both are handled here; for
  // example, " +2.5e3 kg" reads 2500 and ignores " kg".
  if (p < end && *p == '+') ++p;
  if (std::from_chars(p, end, value, std::chars_format::general).ec == std::errc()) return true;
  value = 0.0;
  return false;
}

bool ParseLeadingInteger(const char* text, size_t n, int64_t& value) {
  value = 0;
  const char* end = text + n;
  const char* p = SkipBlanks(text, end);
  if (p < end && *p == '+') ++p;
  // A value outside int64_t fails, and value stays 0 because from_chars leaves it unchanged.
  return std::from_chars(p, end, value).ec == std::errc();
}

bool ParseLeadingDouble(const CQelString& text, double& value) {
  char buffer[kNarrowBuffer] = {};
  std::string heap;
  size_t n = 0;
  // For example, u"3.5 m" narrows to 5 bytes and parses as 3.5.
  const char* bytes = Narrow(text, buffer, heap, n);
  return ParseLeadingDouble(bytes, n, value);
}

bool ParseLeadingInteger(const CQelString& text, int64_t& value) {
  char buffer[kNarrowBuffer] = {};
  std::string heap;
  size_t n = 0;
  const char* bytes = Narrow(text, buffer, heap, n);
  return ParseLeadingInteger(bytes, n, value);
}

void FormatFieldNumber(double value, int decimals, int width, std::string& out) {
  out.clear();
  // Infinity and NaN give empty text.
  if (!std::isfinite(value)) return;
  // At 1e40 or more in magnitude, no fixed form is tried; such values go straight to the shortest
  // form.
  if (std::fabs(value) < 1e40) {
    qel_formats::DoubleToAscii(value, decimals < 0 ? 0 : decimals, out);
    // Fixed text that fits the width is kept. Wider fixed text is dropped for the shortest form,
    // so width limits only the fixed attempt.
    if (static_cast<int>(out.size()) <= width) return;
  }
  // 32 characters hold the shortest form of any double.
  char shortest[32];
  auto result = std::to_chars(shortest, shortest + sizeof shortest, value);
  out.assign(shortest, result.ptr);
}
