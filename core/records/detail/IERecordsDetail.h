// Helpers of the field records: how a record holds the objects it owns (a setter that copies its
// argument, a setter that takes it, the copy of an optional part) and the element of a list for an
// index that may lie outside it.
#pragma once

#include "qel_templ.h"

namespace IERecordsDetail {

// Copies source into held: assigned into the object held, or a new copy when there is none. A
// null source deletes the object held.
template <class T>
void AssignOwned(T*& held, const T* source) {
  if (held == source) return;
  if (!source) {
    delete held;
    held = nullptr;
  } else if (held) {
    *held = *source;
  } else {
    held = new T(*source);
  }
}

// held takes fresh; the object held before is deleted unless it is the same one.
template <class T>
void ReplaceOwned(T*& held, T* fresh) {
  if (held == fresh) return;
  delete held;
  held = fresh;
}

// A new copy of the object, or null when there is none.
template <class T>
T* CopyOf(const T* source) {
  return source ? new T(*source) : nullptr;
}

// The element at index, or a default-constructed value shared by all callers for an index
// outside the list, so that a reference getter never reads outside the list.
template <class T>
const T& ElementOrNone(const qel_templ::CQelArray<T>& list, int index) {
  static const T none;
  return list.IsValidIndex(index) ? list[index] : none;
}

}  // namespace IERecordsDetail
