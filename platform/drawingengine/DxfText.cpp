/*
 * Decodes a drawing's 8-bit text into UTF-16, and turns UTF-16 file names into UTF-8. Configure
 * must run first, and the constructor runs it with empty strings. It either switches to the
 * built-in UTF-8 decoder or opens an iconv converter for the header's code page. Decode scans for
 * \U+ and \M+ escapes: each plain run between them goes through DecodePlain, and each escape
 * becomes a code point or a two-byte sequence for a converter opened on first use. The object owns
 * every converter it opens and closes them when Configure replaces one and in its destructor.
 */
#include "DxfText.h"

#include <strings.h>

#include <cerrno>
#include <cstring>

namespace dxf {

namespace {

// iconv_open's failure value, used everywhere as the marker for "no converter".
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const char16_t kReplacement = 0xFFFD;

// iconv names of the code pages a drawing's header may name; the names without a number.
const struct {
  const char* drawing;
  const char* iconv;
} kNamedCodePages[] = {
    {"BIG5", "BIG5"},   {"GB2312", "GB2312"},       {"KSC5601", "CP949"},
    {"JOHAB", "JOHAB"}, {"MACINTOSH", "MACINTOSH"},
};

// The code pages of \M+n escapes, n from 1.
const char* const kEscapeCodePages[5] = {"CP932", "BIG5", "CP949", "JOHAB", "CP936"};

// A text shorter than the prefix fails, because its terminator differs from the prefix's next
// character.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool AllDigits(const std::string& text, size_t from) {
  // An empty tail counts as not digits, so a bare "ANSI_" or "DOS" is rejected.
  if (from >= text.size()) return false;
  for (size_t i = from; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The iconv name of a drawing's code page, or empty when it is unknown.
std::string IconvName(std::string name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
  // Trailing spaces and carriage returns are already stripped, so "ANSI_1252\r" gives "CP1252",
  // "DOS850" gives "CP850" and "ISO8859-1" gives "ISO-8859-1".
  if (StartsWithNoCase(name, "ANSI_") && AllDigits(name, 5)) return "CP" + name.substr(5);
  if (StartsWithNoCase(name, "DOS") && AllDigits(name, 3)) return "CP" + name.substr(3);
  if (StartsWithNoCase(name, "ISO8859-") && AllDigits(name, 8)) return "ISO-8859-" + name.substr(8);
  for (const auto& page : kNamedCodePages)
    if (strcasecmp(name.c_str(), page.drawing) == 0) return page.iconv;
  return std::string();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of count hex digits at text, or -1.
long Hex(const char* text, size_t count) {
  long value = 0;
  for (size_t i = 0; i < count; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool IsHighSurrogate(long unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(long unit) { return unit >= 0xDC00 && unit < 0xE000; }
long FromSurrogates(long high, long low) {
  // Example: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// A surrogate or a value above U+10FFFF, which no text can hold, becomes U+FFFD.
void AppendCodePoint(unsigned long cp, std::u16string& out) {
  // Example: 0x1F600 minus 0x10000 is 0xF600, which splits into 0xD800 + 0x3D = 0xD83D and 0xDC00
  // + 0x200 = 0xDE00.
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else if (cp < 0xD800 || (cp > 0xDFFF && cp < 0x10000)) {
    out += static_cast<char16_t>(cp);
  } else {
    out += kReplacement;
  }
}

void AppendUtf8(unsigned long cp, std::string& out) {
  // Example: U+00E9 takes the two-byte branch, giving 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

CDxfText::CDxfText() : m_codePage(kNoConverter) {
  // Every converter must be marked absent before Configure runs, because Configure closes any
  // converter that is not the marker.
  for (iconv_t& converter : m_escapes) converter = kNoConverter;
  Configure(std::string(), std::string());
}

CDxfText::~CDxfText() {
  if (m_codePage != kNoConverter) iconv_close(m_codePage);
  for (iconv_t converter : m_escapes)
    if (converter != kNoConverter) iconv_close(converter);
}

bool CDxfText::Configure(const std::string& version, const std::string& codePage) {
  // AC1021 and later are UTF-8 whatever the code page says.
  m_bUtf8 = version.size() >= 6 && StartsWithNoCase(version, "AC") && AllDigits(version.substr(0, 6), 2) &&
            std::stoi(version.substr(2, 4)) >= 1021;
  // A UTF-8 code page also forces UTF-8 for versions before AC1021.
  const bool utf8Page = StartsWithNoCase(codePage, "UTF8") || StartsWithNoCase(codePage, "UTF-8");
  if (utf8Page) m_bUtf8 = true;
  const std::string name = IconvName(codePage);
  if (m_codePage != kNoConverter) iconv_close(m_codePage);
  m_codePage = name.empty() ? kNoConverter : iconv_open("UTF-16LE", name.c_str());
  // The result is false only for a non-empty, non-UTF-8 name that has no iconv name or that iconv
  // cannot open.
  const bool known = codePage.empty() || utf8Page || m_codePage != kNoConverter;
  // If CP1252 cannot be opened either, m_codePage stays absent and DecodeWith reads the bytes as
  // Latin-1.
  if (m_codePage == kNoConverter) m_codePage = iconv_open("UTF-16LE", "CP1252");
  return known;
}

void CDxfText::DecodeUtf8(const char* text, size_t length, std::u16string& out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  while (p < end) {
    const unsigned c = *p;
    if (c < 0x80) {
      out += static_cast<char16_t>(c);
      ++p;
      continue;
    }
    // Counts the continuation bytes the lead needs; 0 marks C0, C1, F5 to FF and stray
    // continuation bytes as invalid.
    const int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    // The range of the second byte leaves out overlong forms, surrogates and values above U+10FFFF.
    const unsigned low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    const unsigned high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    // end - p > extra requires every continuation byte to lie inside the text.
    bool valid = extra > 0 && end - p > extra && p[1] >= low && p[1] <= high;
    for (int i = 2; i <= extra && valid; ++i) valid = (p[i] & 0xC0) == 0x80;
    if (!valid) {
      out += kReplacement;
      ++p;
      continue;
    }
    // Example: E2 82 AC gives extra 2 and 0x3F >> 2 = 0x0F, so cp = 2, then 0x82, then 0x20AC.
    unsigned long cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) cp = cp << 6 | (p[i] & 0x3F);
    AppendCodePoint(cp, out);
    p += extra + 1;
  }
}

void CDxfText::DecodeWith(iconv_t converter, const char* text, size_t length, std::u16string& out) {
  if (converter == kNoConverter) {
    // Without the code page the bytes are taken as Latin-1, so that ASCII stays intact.
    for (size_t i = 0; i < length; ++i) out += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    return;
  }
  // Resets the shift state, so nothing carries over from an earlier call on the same converter.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text);
  size_t left = length;
  while (left > 0) {
    // Output goes through a 256-unit chunk; E2BIG only means the chunk filled, so the loop appends
    // it and converts on.
    char16_t chunk[256];
    char* to = reinterpret_cast<char*>(chunk);
    size_t room = sizeof chunk;
    const size_t done = iconv(converter, &in, &left, &to, &room);
    out.append(chunk, (sizeof chunk - room) / sizeof(char16_t));
    // Any result other than -1 means all input was converted.
    if (done != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or cut sequence: one replacement character for its first byte.
    out += kReplacement;
    ++in;
    --left;
    // The shift state is reset again, so the bytes after the skipped one start fresh.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
}

void CDxfText::DecodePlain(const char* text, size_t length, std::u16string& out) {
  if (m_bUtf8)
    DecodeUtf8(text, length, out);
  else
    DecodeWith(m_codePage, text, length, out);
}

iconv_t CDxfText::EscapeConverter(int digit) {
  if (digit < 1 || digit > 5) return kNoConverter;
  iconv_t& converter = m_escapes[digit - 1];
  // A failed open stays absent and is tried again on the next escape with that digit.
  if (converter == kNoConverter) converter = iconv_open("UTF-16LE", kEscapeCodePages[digit - 1]);
  return converter;
}

void CDxfText::Decode(const char* text, size_t length, std::u16string& out) {
  out.clear();
  size_t plain = 0;
  // i + 2 < length keeps text[i + 2] inside the text.
  for (size_t i = 0; i + 2 < length; ++i) {
    if (text[i] != '\\' || text[i + 2] != '+') continue;
    const char kind = text[i + 1];
    if ((kind == 'U' || kind == 'u') && i + 7 <= length) {
      long cp = Hex(text + i + 3, 4);
      // An escape with bad hex digits stays in the plain run as literal bytes.
      if (cp < 0) continue;
      size_t end = i + 7;
      // Example: "\U+0001F600" reads 0x0001 (at most 0x10), then eight digits 0x1F600, which is in
      // range, so the escape spans 11 bytes.
      const long wide = i + 11 <= length && cp <= 0x10 ? Hex(text + i + 3, 8) : -1;
      if (wide >= 0x10000 && wide <= 0x10FFFF) {
        // Some writers give a character beyond the 16-bit range as eight digits; the first four
        // are then a control character that no drawing text holds.
        cp = wide;
        end = i + 11;
      } else if (IsHighSurrogate(cp) && end + 7 <= length && text[end] == '\\' &&
                 (text[end + 1] == 'U' || text[end + 1] == 'u') && text[end + 2] == '+') {
        // A surrogate pair written as two escapes is one character.
        const long low = Hex(text + end + 3, 4);
        if (IsLowSurrogate(low)) {
          cp = FromSurrogates(cp, low);
          end += 7;
        }
      }
      // The plain run before the escape is decoded first, so the output keeps the text's order.
      DecodePlain(text + plain, i - plain, out);
      AppendCodePoint(static_cast<unsigned long>(cp), out);
      plain = end;
      // The loop's ++i then resumes at the first byte after the escape.
      i = end - 1;
    } else if ((kind == 'M' || kind == 'm') && i + 8 <= length) {
      // Example: "\M+18140" has code page digit 1 at i + 3 and bytes 0x81, 0x40 from the four hex
      // digits at i + 4.
      const long bytes = Hex(text + i + 4, 4);
      const iconv_t converter = EscapeConverter(text[i + 3] - '0');
      // An unknown digit, bad hex or a converter that cannot be opened leaves the escape as
      // literal text.
      if (bytes < 0 || converter == kNoConverter) continue;
      DecodePlain(text + plain, i - plain, out);
      const char pair[2] = {static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)};
      DecodeWith(converter, pair, 2, out);
      plain = i + 8;
      i += 7;
    }
  }
  // Decodes the run after the last escape, or the whole text when there is none.
  DecodePlain(text + plain, length - plain, out);
}

std::string Utf16ToUtf8(const unsigned short* text) {
  std::string out;
  for (const unsigned short* p = text; *p; ++p) {
    long c = *p;
    // When c is a high surrogate at the end, p[1] is the terminator, which is no low surrogate, so
    // the pair is never read past the end.
    if (IsHighSurrogate(c) && IsLowSurrogate(p[1])) {
      c = FromSurrogates(c, p[1]);
      ++p;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      out += '?';
      continue;
    }
    AppendUtf8(static_cast<unsigned long>(c), out);
  }
  return out;
}

}  // namespace dxf
