// CJsonWriter: writes JSON to a stream while it is being produced, keeping only the nesting and a
// buffer of fixed size, so that a model of any size is printed in constant memory. Containers
// opened as "inline" are written on one line, which puts each object of a long list on a line of
// its own.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "qel_text.h"

// The shortest text that reads back as the same double, with '.' whatever the locale.
std::string NumberText(double value);
// The value in fixed notation with that many decimals, never with an exponent, with '.' whatever
// the locale: for coordinates, which a survey holds to a fixed resolution.
std::string FixedText(double value, int decimals);

class CJsonWriter {
 public:
  explicit CJsonWriter(std::ostream& out) : m_out(out), m_buffer(new char[kBufferSize]) {}
  CJsonWriter(const CJsonWriter&) = delete;
  CJsonWriter& operator=(const CJsonWriter&) = delete;
  // Writes what is still buffered.
  ~CJsonWriter() { Flush(); }

  void BeginObject(bool inlined = false) { Open('{', inlined); }
  void EndObject() { Close('}'); }
  void BeginArray(bool inlined = false) { Open('[', inlined); }
  void EndArray() { Close(']'); }

  // The name of the next member of the open object. A name given as char* is one of the
  // document's own, plain ASCII without quotes or backslashes, and is written as it stands; other
  // names are escaped as text is.
  CJsonWriter& Key(const char* name) {
    BeforeValue();
    Append('"');
    Append(name, std::strlen(name));
    Append("\": ", 3);
    m_bAfterKey = true;
    return *this;
  }
  CJsonWriter& Key(const std::string& name);
  CJsonWriter& Key(const CQelString& name);
  // Text in UTF-8.
  void String(const char* text);
  void String(const std::string& text);
  void String(const CQelString& text);
  // The shortest text that reads back as the same double; null for a value JSON cannot hold
  // (infinity, NaN).
  void Number(double value);
  void Integer(int64_t value);
  void Bool(bool value);
  void Null();

  // Ends the document with a line end and hands everything to the stream.
  void Finish();

 private:
  static constexpr size_t kBufferSize = 1 << 16;
  struct TLevel {
    bool inlined;
    bool empty;
  };

  void Append(char c) {
    if (m_used == kBufferSize) Flush();
    m_buffer[m_used++] = c;
  }
  void Append(const char* text, size_t size) {
    if (size > kBufferSize - m_used) {
      Flush();
      if (size > kBufferSize) {
        m_out.write(text, static_cast<std::streamsize>(size));
        return;
      }
    }
    std::memcpy(m_buffer.get() + m_used, text, size);
    m_used += size;
  }
  void Open(char bracket, bool inlined);
  void Close(char bracket);
  // What goes before a value: the comma and line break after the previous one.
  void BeforeValue() {
    if (m_bAfterKey) {
      m_bAfterKey = false;
    } else if (!m_levels.empty()) {
      NextInLevel();
    }
  }
  void NextInLevel();
  void NewLine();
  // The text in quotes, with what JSON cannot hold as it is escaped.
  void Quoted(const char* text, size_t size);
  void Flush();

  std::ostream& m_out;
  std::unique_ptr<char[]> m_buffer;
  size_t m_used = 0;
  std::string m_utf8;  // the last UTF-16 text, converted
  std::vector<TLevel> m_levels;
  bool m_bAfterKey = false;
};
