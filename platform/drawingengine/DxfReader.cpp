/*
 * Turns a byte source into group pairs through one 64 KiB buffer that is refilled as it empties.
 * The first Next looks at the opening block to refuse empty and DWG files and to choose binary or
 * ASCII reading. Each call then yields a pair, END or FAILED: in ASCII from a code line and a
 * value line, in binary from a code of one or two bytes and a value whose layout ValueTypeOf
 * fixes. A pair's text points into the buffer or into m_strLine, so it holds only until the next
 * call, and after one failure every call fails.
 */
#include "DxfReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace dxf {

namespace {

const char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";
// Equal to sizeof kBinarySentinel, so the comparison also requires a zero byte in the file right
// after the 21 visible characters.
const size_t kSentinelLength = 22;  // with its closing NUL

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void Trim(const char*& text, size_t& length) {
  while (length > 0 && IsBlank(*text)) ++text, --length;
  while (length > 0 && IsBlank(text[length - 1])) --length;
}

// The last byte is the most significant; the result is sign-extended from the top bit. Bytes FE FF
// with count 2 give 0xFFFE, whose bit 15 is set, so -2.
long long LittleEndian(const char* bytes, int count) {
  unsigned long long value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  // Sign-extend values of fewer than eight bytes.
  if (count < 8 && (value >> (8 * count - 1)) & 1) value |= ~0ull << (8 * count);
  return static_cast<long long>(value);
}

// At most 40 characters, any byte outside printable ASCII shown as '?', and '...' when cut, so an
// error message stays one short line.
std::string Printable(const char* text, size_t length) {
  std::string out;
  for (size_t i = 0; i < length && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  return length > 40 ? out + "..." : out;
}

}  // namespace

// Tested in order, so 1004 is a chunk although the range after it covers it. Codes in no range,
// negative ones included, are UNKNOWN, which binary reading refuses because it cannot tell how
// many bytes the value takes.
EValueType ValueTypeOf(int code) {
  if (code >= 0 && code <= 9) return EValueType::STRING;
  if (code >= 10 && code <= 59) return EValueType::DOUBLE;
  if (code >= 60 && code <= 79) return EValueType::INT16;
  if (code >= 90 && code <= 99) return EValueType::INT32;
  if (code >= 100 && code <= 109) return EValueType::STRING;
  if (code >= 110 && code <= 149) return EValueType::DOUBLE;
  if (code >= 160 && code <= 169) return EValueType::INT64;
  if (code >= 170 && code <= 179) return EValueType::INT16;
  if (code >= 210 && code <= 239) return EValueType::DOUBLE;
  if (code >= 270 && code <= 289) return EValueType::INT16;
  if (code >= 290 && code <= 299) return EValueType::BOOL;
  if (code >= 300 && code <= 309) return EValueType::STRING;
  if (code >= 310 && code <= 319) return EValueType::CHUNK;
  if (code >= 320 && code <= 369) return EValueType::STRING;
  if (code >= 370 && code <= 389) return EValueType::INT16;
  if (code >= 390 && code <= 399) return EValueType::STRING;
  if (code >= 400 && code <= 409) return EValueType::INT16;
  if (code >= 410 && code <= 419) return EValueType::STRING;
  if (code >= 420 && code <= 429) return EValueType::INT32;
  if (code >= 430 && code <= 439) return EValueType::STRING;
  if (code >= 440 && code <= 459) return EValueType::INT32;
  if (code >= 460 && code <= 469) return EValueType::DOUBLE;
  if (code >= 470 && code <= 481) return EValueType::STRING;
  if (code == 999) return EValueType::STRING;
  if (code == 1004) return EValueType::CHUNK;
  if (code >= 1000 && code <= 1009) return EValueType::STRING;
  if (code >= 1010 && code <= 1059) return EValueType::DOUBLE;
  if (code >= 1060 && code <= 1070) return EValueType::INT16;
  if (code == 1071) return EValueType::INT32;
  return EValueType::UNKNOWN;
}

// from_chars takes no leading '+', so one is dropped here; a second sign after it is refused,
// since "-1" alone would then parse. The whole trimmed text must be consumed: "1.5m" fails.
bool ParseDouble(const char* text, size_t length, double& value) {
  Trim(text, length);
  if (length > 0 && *text == '+') {
    ++text, --length;
    if (length > 0 && (*text == '+' || *text == '-')) return false;
  }
  if (length == 0) return false;
  const auto result = std::from_chars(text, text + length, value, std::chars_format::general);
  return result.ec == std::errc() && result.ptr == text + length;
}

// An exact integer first; when that fails, as for "3.0" or on overflow, the text is read as a real
// and kept only when whole and within 9e18, so the cast fits: "3.0" gives 3, "3.5" fails.
bool ParseInteger(const char* text, size_t length, long long& value) {
  Trim(text, length);
  if (length > 0 && *text == '+') ++text, --length;
  if (length == 0) return false;
  const auto result = std::from_chars(text, text + length, value);
  if (result.ec == std::errc() && result.ptr == text + length) return true;
  double real = 0.0;
  if (!ParseDouble(text, length, real) || real != std::floor(real) || std::fabs(real) > 9.0e18) return false;
  value = static_cast<long long>(real);
  return true;
}

// Clamped to the bytes left; at the end it returns 0, the end signal of CByteSource.
size_t CMemorySource::Read(char* buffer, size_t size) {
  const size_t count = size < m_nSize - m_nPos ? size : m_nSize - m_nPos;
  std::memcpy(buffer, m_pData + m_nPos, count);
  m_nPos += count;
  return count;
}

bool TPair::Is(const char* value) const {
  const size_t n = std::strlen(value);
  const char* t = text;
  size_t len = length;
  Trim(t, len);
  return len == n && std::memcmp(t, value, n) == 0;
}

bool TPair::GetDouble(double& value) const {
  if (binaryNumber) {
    value = real;
    return true;
  }
  return ParseDouble(text, length, value);
}

bool TPair::GetInteger(long long& value) const {
  if (binaryNumber) {
    value = integer;
    return true;
  }
  return ParseInteger(text, length, value);
}

// Only trailing spaces and tabs are cut, unlike Trim, so leading blanks are kept.
std::string Text(const TPair& pair) {
  const char* text = pair.text;
  size_t length = pair.length;
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
  return std::string(text, length);
}

// Only ASCII letters are raised, whatever the locale.
std::string Key(const std::string& raw) {
  std::string key = raw;
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

CDxfReader::CDxfReader(CByteSource& source) : m_source(source) {}

// m_nOffset grows by the block just used, so m_nOffset + m_nPos stays a file position. The new
// block overwrites m_buffer, so text pointing into the old one must be copied first.
bool CDxfReader::Refill() {
  m_nOffset += m_nEnd;
  m_nPos = 0;
  m_nEnd = m_source.Read(m_buffer, sizeof m_buffer);
  return m_nEnd > 0;
}

CDxfReader::EStatus CDxfReader::Fail(const std::string& why) {
  m_bFailed = true;
  m_strError = why;
  return FAILED;
}

// Tests the opening block in order: empty, DWG, binary sentinel, otherwise ASCII. Fail records any
// refusal, so Next keeps reporting FAILED.
bool CDxfReader::Start() {
  m_bStarted = true;
  // The first block of the file, at least as long as the binary sentinel when the file is.
  m_nEnd = 0;
  for (size_t got;
       m_nEnd < sizeof m_buffer && (got = m_source.Read(m_buffer + m_nEnd, sizeof m_buffer - m_nEnd));)
    m_nEnd += got;
  if (m_nEnd == 0) {
    Fail("the file is empty");
    return false;
  }
  if (m_nEnd >= 4 && std::memcmp(m_buffer, "AC10", 4) == 0) {
    m_bDwg = true;
    Fail("a DWG drawing: only drawing exchange files (DXF) are read; save the drawing as DXF");
    return false;
  }
  if (m_nEnd >= kSentinelLength && std::memcmp(m_buffer, kBinarySentinel, kSentinelLength) == 0) {
    m_bBinary = true;
    m_nPos = kSentinelLength;
    // The first pair is (0, "SECTION"): a two-byte code puts a second zero before the text.
    m_bTwoByteCodes = m_nEnd > kSentinelLength + 1 && m_buffer[kSentinelLength + 1] == 0;
    return true;
  }
  if (m_nEnd >= 3 && std::memcmp(m_buffer, "\xEF\xBB\xBF", 3) == 0) m_nPos = 3;
  return true;
}

CDxfReader::EStatus CDxfReader::Next() {
  if (m_bFailed) return FAILED;
  if (!m_bStarted && !Start()) return FAILED;
  return m_bBinary ? NextBinary() : NextAscii();
}

// A line wholly in the buffer is returned in place; one crossing a refill is gathered in
// m_strLine, kept to kMaxValue characters while the rest is still read past. One trailing carriage
// return is dropped, and m_nLine counts only lines returned.
bool CDxfReader::ReadLine(const char*& text, size_t& length) {
  m_strLine.clear();
  bool any = false;
  for (;;) {
    if (m_nPos < m_nEnd) {
      any = true;
      const char* start = m_buffer + m_nPos;
      const char* newline = static_cast<const char*>(std::memchr(start, '\n', m_nEnd - m_nPos));
      if (newline) {
        m_nPos = static_cast<size_t>(newline - m_buffer) + 1;
        if (m_strLine.empty()) {
          text = start;
          length = static_cast<size_t>(newline - start);
        } else {
          const size_t room = kMaxValue - m_strLine.size();
          const size_t part = static_cast<size_t>(newline - start);
          m_strLine.append(start, part < room ? part : room);
          text = m_strLine.data();
          length = m_strLine.size();
        }
        break;
      }
      const size_t room = kMaxValue - m_strLine.size();
      const size_t part = m_nEnd - m_nPos;
      m_strLine.append(start, part < room ? part : room);
      m_nPos = m_nEnd;
    }
    if (!Refill()) {
      if (!any) return false;
      // A last line without its line end.
      text = m_strLine.data();
      length = m_strLine.size();
      break;
    }
  }
  ++m_nLine;
  if (length > 0 && text[length - 1] == '\r') --length;
  return true;
}

namespace {
// A group code: a few digits, perhaps signed, between blanks. False for anything else.
bool ParseCode(const char* text, size_t length, long long& code) {
  size_t i = 0;
  while (i < length && IsBlank(text[i])) ++i;
  const bool negative = i < length && text[i] == '-';
  if (negative) ++i;
  const size_t first = i;
  long long value = 0;
  // Up to six digits are read here; anything else, such as "+5", "5.0" or seven digits, goes to
  // ParseInteger.
  while (i < length && i - first < 6 && text[i] >= '0' && text[i] <= '9')
    value = value * 10 + (text[i++] - '0');
  if (i == first) return ParseInteger(text, length, code);
  while (i < length && IsBlank(text[i])) ++i;
  if (i != length) return ParseInteger(text, length, code);
  code = negative ? -value : value;
  return true;
}
}  // namespace

// Blank lines are skipped only before a code; the value line is kept as it stands, so an empty
// value is a valid empty string.
CDxfReader::EStatus CDxfReader::NextAscii() {
  const char* text = nullptr;
  size_t length = 0;
  // Blank lines between pairs are passed over.
  do {
    if (!ReadLine(text, length)) return END;
    Trim(text, length);
  } while (length == 0);
  long long code = 0;
  if (!ParseCode(text, length, code) || code < -32768 || code > 32767)
    return Fail("line " + std::to_string(m_nLine) + ": a group code was expected, not '" +
                Printable(text, length) + "'");
  const unsigned long long codeLine = m_nLine;
  if (!ReadLine(text, length))
    return Fail("line " + std::to_string(codeLine) + ": the file ends after a group code: it is cut short");
  m_pair.code = static_cast<int>(code);
  m_pair.text = text;
  m_pair.length = length;
  m_pair.binaryNumber = false;
  return PAIR;
}

// Copies across refills; false when the source ends first.
bool CDxfReader::ReadBytes(char* out, size_t count) {
  while (count > 0) {
    if (m_nPos == m_nEnd && !Refill()) return false;
    const size_t part = count < m_nEnd - m_nPos ? count : m_nEnd - m_nPos;
    std::memcpy(out, m_buffer + m_nPos, part);
    out += part;
    m_nPos += part;
    count -= part;
  }
  return true;
}

// Always copied into m_strLine, as a string may span refills; past kMaxValue characters the rest
// is read but dropped, and the terminating zero is consumed.
bool CDxfReader::ReadString() {
  m_strLine.clear();
  for (;;) {
    if (m_nPos == m_nEnd && !Refill()) return false;
    const char* start = m_buffer + m_nPos;
    const char* nul = static_cast<const char*>(std::memchr(start, 0, m_nEnd - m_nPos));
    const size_t part = nul ? static_cast<size_t>(nul - start) : m_nEnd - m_nPos;
    const size_t room = kMaxValue - m_strLine.size();
    m_strLine.append(start, part < room ? part : room);
    m_nPos += part;
    if (nul) {
      ++m_nPos;
      return true;
    }
  }
}

CDxfReader::EStatus CDxfReader::NextBinary() {
  // The file offset of the code, taken before any read, for error messages; the file may end
  // cleanly only where a code would begin.
  const unsigned long long at = m_nOffset + m_nPos;
  char bytes[8];
  if (m_nPos == m_nEnd && !Refill()) return END;
  int code = 0;
  if (m_bTwoByteCodes) {
    if (!ReadBytes(bytes, 2))
      return Fail("byte " + std::to_string(at) + ": the file ends inside a group code");
    code = static_cast<int>(LittleEndian(bytes, 2));
  } else {
    if (!ReadBytes(bytes, 1)) return END;
    code = static_cast<unsigned char>(bytes[0]);
    // In one-byte mode 255 is an escape: a two-byte code follows.
    if (code == 255) {
      if (!ReadBytes(bytes, 2))
        return Fail("byte " + std::to_string(at) + ": the file ends inside a group code");
      code = static_cast<int>(LittleEndian(bytes, 2));
    }
  }
  m_pair.code = code;
  m_pair.binaryNumber = true;
  m_pair.text = "";
  m_pair.length = 0;
  const auto cut = [at, code] {
    return "byte " + std::to_string(at) + ": the file ends inside the value of group code " +
           std::to_string(code) + ": it is cut short";
  };
  int size = 0;
  switch (ValueTypeOf(code)) {
    case EValueType::STRING:
      if (!ReadString()) return Fail(cut());
      m_pair.binaryNumber = false;
      m_pair.text = m_strLine.data();
      m_pair.length = m_strLine.size();
      return PAIR;
    // A length byte, then up to 255 bytes read into a local buffer and discarded; the text stays
    // empty.
    case EValueType::CHUNK: {
      if (!ReadBytes(bytes, 1)) return Fail(cut());
      char chunk[256];
      if (!ReadBytes(chunk, static_cast<unsigned char>(bytes[0]))) return Fail(cut());
      m_pair.binaryNumber = false;
      return PAIR;
    }
    case EValueType::DOUBLE: {
      if (!ReadBytes(bytes, 8)) return Fail(cut());
      // The bytes are assembled into an integer and copied bit for bit into the double,
      // independent of host byte order; integer gets the value cut toward zero when it fits,
      // otherwise 0.
      const unsigned long long raw = static_cast<unsigned long long>(LittleEndian(bytes, 8));
      std::memcpy(&m_pair.real, &raw, 8);
      m_pair.integer = std::isfinite(m_pair.real) && std::fabs(m_pair.real) < 9.0e18
                           ? static_cast<long long>(m_pair.real)
                           : 0;
      return PAIR;
    }
    case EValueType::INT16:
      size = 2;
      break;
    case EValueType::INT32:
      size = 4;
      break;
    case EValueType::INT64:
      size = 8;
      break;
    case EValueType::BOOL:
      size = 1;
      break;
    case EValueType::UNKNOWN:
      return Fail("byte " + std::to_string(at) + ": group code " + std::to_string(code) +
                  " is not one of a drawing exchange file");
  }
  if (!ReadBytes(bytes, static_cast<size_t>(size))) return Fail(cut());
  // Sign-extended, and mirrored in real so GetDouble works on integer codes: an INT16 of bytes FF
  // FF gives -1 and -1.0.
  m_pair.integer = LittleEndian(bytes, size);
  m_pair.real = static_cast<double>(m_pair.integer);
  return PAIR;
}

}  // namespace dxf
