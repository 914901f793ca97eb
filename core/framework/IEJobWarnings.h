// CIEJobWarnings: what a job skipped, split, cut or guessed without failing, kept per file and cause
// so that the host can tell the user; warnings never change a job's result.
#pragma once

#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIEJobWarnings {
 public:
  // How many record numbers a counted warning names before it ends the list with "...".
  static const int kListedRecords = 5;

  // Counts one occurrence of a cause in a file. one and many are the cause in the singular and
  // the plural ("null shape skipped", "null shapes skipped"), tail what follows the record list
  // ("; holes are not kept"), all static ASCII text; record is 1-based, or 0 when there is none.
  void Note(const CQelString& file, const char* one, const char* many, const char* tail, long record);
  // A warning that is no count: its text as given.
  void Add(const CQelString& file, const CQelString& text);

  int GetCount() const { return m_entries.GetSize(); }
  // "<file>: <count> <cause> (records 4, 9, 17)<tail>", or "<file>: <text>"; empty outside the list.
  CQelString GetText(int index) const;
  void Clear() { m_entries.RemoveAll(); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  struct TEntry {
    CQelString file;
    const char* one = nullptr;  // null for a warning of its own text
    const char* many = nullptr;
    const char* tail = nullptr;
    CQelString text;
    long count = 0;
    long records[kListedRecords] = {};
  };
  qel_templ::CQelArray<TEntry> m_entries;
};
