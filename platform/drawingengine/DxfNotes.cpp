/*
 * Keeps notes in a fixed array in order of first use: Count adds to the counted entry with that
 * text, Say appends a sentence that is never merged, and once all 48 slots are used the last one
 * is relabelled to collect the rest.
 */
#include "DxfNotes.h"

#include <cstring>

namespace dxf {

namespace {
const char kOthers[] = "further notes left out";
}

CDxfNotes::TNote& CDxfNotes::Entry(const std::string& text, bool counted) {
  // Cut to 159 characters so the text and its terminator fit the field; counted texts that agree
  // up to there share an entry.
  const std::string kept = text.substr(0, kMaxText - 1);
  for (int i = 0; counted && i < m_nCount; ++i)
    if (m_notes[i].count > 0 && kept == m_notes[i].text) return m_notes[i];
  if (m_nCount == kMaxNotes) {
    TNote& last = m_notes[kMaxNotes - 1];
    std::strcpy(last.text, kOthers);
    return last;
  }
  TNote& note = m_notes[m_nCount++];
  std::memcpy(note.text, kept.c_str(), kept.size() + 1);
  note.count = 0;
  return note;
}

void CDxfNotes::Count(const std::string& what, long count) {
  TNote& note = Entry(what, true);
  note.count += count;
}

void CDxfNotes::Say(const std::string& sentence) { Entry(sentence, false); }

bool CDxfNotes::Get(int index, const char** text, long* count) const {
  if (index < 0 || index >= m_nCount) return false;
  if (text) *text = m_notes[index].text;
  if (count) *count = m_notes[index].count;
  return true;
}

long CDxfNotes::CountOf(const std::string& what) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_notes[i].count > 0 && what == m_notes[i].text) return m_notes[i].count;
  return 0;
}

}  // namespace dxf
