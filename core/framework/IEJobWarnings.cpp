/*
 * Keeps job warnings as entries: Note folds repeated occurrences of one cause in one file into one
 * counted entry, Add appends free text, and GetText renders either as one line.
 */
#include "IEJobWarnings.h"

#include <cstring>

namespace {
CQelString Number(long value) {
  CQelString text;
  text.Format(u"%ld", value);
  return text;
}
}  // namespace

void CIEJobWarnings::Note(const CQelString& file, const char* one, const char* many, const char* tail,
                          long record) {
  TEntry* entry = nullptr;
  // Causes match by text, not pointer, and only counted entries match, so free-text entries are
  // never merged.
  for (TEntry& e : m_entries)
    if (e.one && std::strcmp(e.one, one) == 0 && e.file == file) entry = &e;
  if (!entry) {
    TEntry fresh;
    fresh.file = file;
    fresh.one = one;
    fresh.many = many;
    fresh.tail = tail;
    entry = &m_entries[m_entries.Add(std::move(fresh))];
  }
  // Only the first kListedRecords occurrences can store a number; a record of 0 leaves its slot 0,
  // which GetText skips, yet is still counted.
  if (record > 0 && entry->count < kListedRecords) entry->records[entry->count] = record;
  ++entry->count;
}

void CIEJobWarnings::Add(const CQelString& file, const CQelString& text) {
  TEntry entry;
  entry.file = file;
  entry.text = text;
  m_entries.Add(std::move(entry));
}

CQelString CIEJobWarnings::GetText(int index) const {
  if (!m_entries.IsValidIndex(index)) return CQelString();
  const TEntry& e = m_entries[index];
  CQelString text = e.file + u": ";
  if (!e.one) return text + e.text;
  text += Number(e.count) + u" " + CQelString(e.count == 1 ? e.one : e.many);
  const long listed = e.count < kListedRecords ? e.count : kListedRecords;
  CQelString list;
  for (long i = 0; i < listed; ++i) {
    if (e.records[i] <= 0) continue;
    if (!list.IsEmpty()) list += u", ";
    list += Number(e.records[i]);
  }
  if (!list.IsEmpty()) {
    text += CQelString(e.count == 1 ? u" (record " : u" (records ") + list;
    // With count 7 and five numbers stored, the list shows those five, then ", ...".
    if (e.count > kListedRecords) text += u", ...";
    text += u")";
  }
  if (e.tail) text += CQelString(e.tail);
  return text;
}
