// CJsonWriter: writes JSON to a stream while it is being produced, keeping only the nesting, so
// that a model of any size is printed in constant memory. Containers opened as "inline" are
// written on one line, which puts each object of a long list on a line of its own.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The shortest text that reads back as the same double, with '.' whatever the locale.
std::string NumberText(double value);

class CJsonWriter {
 public:
  explicit CJsonWriter(std::ostream& out) : m_out(out) {}
  CJsonWriter(const CJsonWriter&) = delete;
  CJsonWriter& operator=(const CJsonWriter&) = delete;
  // Writes what is still buffered.
  ~CJsonWriter() { Flush(); }

  void BeginObject(bool inlined = false) { Open('{', inlined); }
  void EndObject() { Close('}'); }
  void BeginArray(bool inlined = false) { Open('[', inlined); }
  void EndArray() { Close(']'); }

  // The name of the next member of the open object.
  CJsonWriter& Key(const char* name);
  CJsonWriter& Key(const std::string& name) { return Key(name.c_str()); }
  // Text in UTF-8.
  void String(const std::string& text);
  // The shortest text that reads back as the same double; null for a value JSON cannot hold
  // (infinity, NaN).
  void Number(double value);
  void Integer(int64_t value);
  void Bool(bool value);
  void Null();

  // Ends the document with a line end and hands everything to the stream.
  void Finish();

 private:
  struct TLevel {
    bool inlined;
    bool empty;
  };
  void Open(char bracket, bool inlined);
  void Close(char bracket);
  // What goes before a value: the comma and line break after the previous one.
  void BeforeValue();
  void NewLine();
  void Raw(const char* text, size_t size);
  void Flush();

  std::ostream& m_out;
  std::string m_buffer;
  std::vector<TLevel> m_levels;
  bool m_bAfterKey = false;
};
