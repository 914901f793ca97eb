// CDxfNotes: what an import could not deliver, counted by cause, and the sentences that say why a
// file was refused. Fixed storage of plain values, so that it can live in thread-local memory of
// a library that is unloaded after each import.
#pragma once

#include <string>

namespace dxf {

class CDxfNotes {
 public:
  static const int kMaxNotes = 48;
  static const int kMaxText = 160;

  void Clear() { m_nCount = 0; }
  // One more of what text names in the plural ("TEXT entities skipped").
  void Count(const std::string& what, long count = 1);
  // A sentence of its own.
  void Say(const std::string& sentence);
  // The entries in the order they were first noted; false past the last.
  bool Get(int index, const char** text, long* count) const;
  long CountOf(const std::string& what) const;

 private:
  struct TNote {
    char text[kMaxText];
    long count;
  };
  // The entry of that text, made when missing; the last entry collects the rest when all are used.
  TNote& Entry(const std::string& text, bool counted);

  TNote m_notes[kMaxNotes];
  int m_nCount = 0;
};

}  // namespace dxf
