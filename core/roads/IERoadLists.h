// Storage helpers of the road model: a fixed number of values addressed by an index that may lie
// outside the range, and a list that owns the objects it points at.
#pragma once

#include "QelAlloc.h"
#include "qel_templ.h"

// N values of type T, value-initialised. Writes outside 0..N-1 are ignored; reads outside the
// range give the fallback the caller names.
template <class T, int N>
class CIEIndexedValues {
 public:
  static bool IsValid(int index) { return index >= 0 && index < N; }
  void Set(int index, const T& value) {
    if (IsValid(index)) m_values[index] = value;
  }
  // The value at index, or T() (0.0 for numbers) outside the range.
  T Get(int index) const { return IsValid(index) ? m_values[index] : T(); }
  // The value at index, or the first value outside the range.
  const T& GetOrFirst(int index) const { return m_values[IsValid(index) ? index : 0]; }

 private:
  T m_values[N] = {};
};

// An ordered list of pointers whose objects it owns: each entry is deleted once, when the list is
// destroyed or emptied. Never copied, so that no two lists own the same object.
template <class T>
class CIEOwnedList {
 public:
  CIEOwnedList() = default;
  CIEOwnedList(const CIEOwnedList&) = delete;
  CIEOwnedList& operator=(const CIEOwnedList&) = delete;
  ~CIEOwnedList() { DeleteAll(); }

  int GetSize() const { return m_items.GetSize(); }
  // The entry, or null for an index outside the list.
  const T* GetAt(int index) const { return m_items.IsValidIndex(index) ? m_items[index] : nullptr; }
  T* GetAt(int index) { return m_items.IsValidIndex(index) ? m_items[index] : nullptr; }
  bool Contains(const T* item) const {
    for (const T* held : m_items)
      if (held == item) return true;
    return false;
  }
  void Add(T* item) { m_items.Add(item); }
  void InsertAt(int index, T* item) { m_items.InsertAt(index, item); }
  // Takes the entry out of the list without deleting it: the caller owns it now.
  T* Detach(int index) {
    T* item = GetAt(index);
    m_items.RemoveAt(index);
    return item;
  }
  // Appends every entry to other, which owns them from then on; this list is left empty.
  void MoveAllTo(CIEOwnedList& other) {
    for (T* item : m_items) other.m_items.Add(item);
    m_items.RemoveAll();
  }
  void DeleteAll() {
    for (T* item : m_items) delete item;
    m_items.RemoveAll();
  }

  T* const* begin() const { return m_items.begin(); }
  T* const* end() const { return m_items.end(); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  qel_templ::CQelArray<T*> m_items;
};
