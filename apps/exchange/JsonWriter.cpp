/*
 * Formats numbers with std::to_chars, which is independent of the locale, and lays out
 * CJsonWriter's output. A stack of levels records, for each open container, whether it is inline
 * and still empty; BeforeValue uses it through NextInLevel to write the comma and indentation
 * before each value, except right after a key. Text goes through a fixed buffer that Flush hands
 * to the stream.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>

#include "HostText.h"

namespace {

// The shortest digits of the value into digits; returns their end.
char* ShortestDigits(double value, char (&digits)[32]) {
  // 32 characters hold any shortest double, the longest of which, such as
  // -1.7976931348623157e+308, takes 24.
  return std::to_chars(digits, digits + sizeof digits, value).ptr;
}

}  // namespace

std::string NumberText(double value) {
  char digits[32];
  return std::string(digits, ShortestDigits(value, digits));
}

std::string FixedText(double value, int decimals) {
  char digits[400];  // the largest double has 309 digits before the point
  const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  // When the text does not fit, as for 1e308 with hundreds of decimals, the shortest form is used
  // instead.
  return written.ec == std::errc() ? std::string(digits, written.ptr) : NumberText(value);
}

void CJsonWriter::NewLine() {
  Append('\n');
  // Two spaces per open level; Close pops its level before calling this, so the closing bracket
  // aligns with its parent.
  for (size_t i = 0; i < m_levels.size(); ++i) Append("  ", 2);
}

void CJsonWriter::NextInLevel() {
  TLevel& level = m_levels.back();
  // The first value of a level gets no comma; inline levels separate values with ", ", the others
  // with "," and a line break.
  if (!level.empty) {
    if (level.inlined)
      Append(", ", 2);
    else
      Append(',');
  }
  if (!level.inlined) NewLine();
  level.empty = false;
}

void CJsonWriter::Open(char bracket, bool inlined) {
  BeforeValue();
  Append(bracket);
  // A container opened inside an inline one is inline too, since a line break would split the
  // one-line layout; every level starts empty.
  m_levels.push_back({inlined || (!m_levels.empty() && m_levels.back().inlined), true});
}

void CJsonWriter::Close(char bracket) {
  const TLevel level = m_levels.back();
  m_levels.pop_back();
  // An empty container closes on its own line as "{}" or "[]"; a non-empty one that is not inline
  // puts its bracket on a new line.
  if (!level.inlined && !level.empty) NewLine();
  Append(bracket);
}

CJsonWriter& CJsonWriter::Key(const std::string& name) {
  BeforeValue();
  Quoted(name.data(), name.size());
  Append(": ", 2);
  m_bAfterKey = true;
  return *this;
}

CJsonWriter& CJsonWriter::Key(const CQelString& name) {
  ToUtf8(name, m_utf8);
  return Key(m_utf8);
}

void CJsonWriter::String(const char* text) {
  BeforeValue();
  Quoted(text, std::strlen(text));
}

void CJsonWriter::String(const std::string& text) {
  BeforeValue();
  Quoted(text.data(), text.size());
}

void CJsonWriter::String(const CQelString& text) {
  ToUtf8(text, m_utf8);
  String(m_utf8);
}

void CJsonWriter::Quoted(const char* text, size_t size) {
  Append('"');
  size_t plain = 0;  // start of the characters not yet appended
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    Append(text + plain, i - plain);
    plain = i + 1;
    if (byte >= 0x20) {
      const char escaped[] = {'\\', static_cast<char>(byte)};
      Append(escaped, sizeof escaped);
    } else {
      static const char kHex[] = "0123456789abcdef";
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
      Append(escaped, sizeof escaped);
    }
  }
  Append(text + plain, size - plain);
  Append('"');
}

void CJsonWriter::Number(double value) {
  // JSON has no text for infinity or NaN.
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  BeforeValue();
  char digits[32];
  Append(digits, static_cast<size_t>(ShortestDigits(value, digits) - digits));
}

void CJsonWriter::Integer(int64_t value) {
  BeforeValue();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Append(digits, static_cast<size_t>(end - digits));
}

void CJsonWriter::Bool(bool value) {
  BeforeValue();
  if (value)
    Append("true", 4);
  else
    Append("false", 5);
}

void CJsonWriter::Null() {
  BeforeValue();
  Append("null", 4);
}

void CJsonWriter::Finish() {
  // After this the buffer is empty, so the destructor's Flush writes nothing more.
  Append('\n');
  Flush();
  m_out.flush();
}

void CJsonWriter::Flush() {
  m_out.write(m_buffer.get(), static_cast<std::streamsize>(m_used));
  m_used = 0;
}
