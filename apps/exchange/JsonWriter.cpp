#include "JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

constexpr size_t kFlushSize = 1 << 16;

}  // namespace

std::string NumberText(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

void CJsonWriter::NewLine() {
  m_buffer += '\n';
  m_buffer.append(2 * m_levels.size(), ' ');
}

void CJsonWriter::BeforeValue() {
  if (m_bAfterKey) {
    m_bAfterKey = false;
    return;
  }
  if (m_levels.empty()) return;
  TLevel& level = m_levels.back();
  if (!level.empty) m_buffer += level.inlined ? ", " : ",";
  if (!level.inlined) NewLine();
  level.empty = false;
}

void CJsonWriter::Open(char bracket, bool inlined) {
  BeforeValue();
  m_buffer += bracket;
  m_levels.push_back({inlined || (!m_levels.empty() && m_levels.back().inlined), true});
}

void CJsonWriter::Close(char bracket) {
  const TLevel level = m_levels.back();
  m_levels.pop_back();
  if (!level.inlined && !level.empty) NewLine();
  m_buffer += bracket;
  if (m_buffer.size() >= kFlushSize) Flush();
}

CJsonWriter& CJsonWriter::Key(const char* name) {
  String(name);
  m_buffer += ": ";
  m_bAfterKey = true;
  return *this;
}

void CJsonWriter::String(const std::string& text) {
  BeforeValue();
  m_buffer += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      m_buffer += '\\';
      m_buffer += c;
    } else if (byte < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
      m_buffer.append(escaped, sizeof escaped);
    } else {
      m_buffer += c;
    }
  }
  m_buffer += '"';
}

void CJsonWriter::Number(double value) {
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  BeforeValue();
  m_buffer += NumberText(value);
}

void CJsonWriter::Integer(int64_t value) {
  BeforeValue();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Raw(digits, static_cast<size_t>(end - digits));
}

void CJsonWriter::Bool(bool value) {
  BeforeValue();
  Raw(value ? "true" : "false", value ? 4 : 5);
}

void CJsonWriter::Null() {
  BeforeValue();
  Raw("null", 4);
}

void CJsonWriter::Raw(const char* text, size_t size) { m_buffer.append(text, size); }

void CJsonWriter::Finish() {
  m_buffer += '\n';
  Flush();
  m_out.flush();
}

void CJsonWriter::Flush() {
  m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
  m_buffer.clear();
}
