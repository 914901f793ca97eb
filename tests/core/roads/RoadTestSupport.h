// Helpers of the road model's tests: named parts, and the storage rules that every value holder
// of the family follows (values start at 0.0, an index outside the range is ignored on writing and
// reads 0.0).
#pragma once

#include <gtest/gtest.h>

#include <string>

// holder.SetData/GetData over an enumeration E of count values.
template <class E, class T>
void ExpectIndexedData(T& holder, int count, const std::string& what) {
  SCOPED_TRACE(what);
  for (int i = 0; i <= count; ++i) EXPECT_EQ(0.0, holder.GetData(static_cast<E>(i))) << i;
  for (int i = 0; i < count; ++i) holder.SetData(static_cast<E>(i), 10.0 + i);
  holder.SetData(static_cast<E>(count), 99.0);
  holder.SetData(static_cast<E>(-1), 99.0);
  for (int i = 0; i < count; ++i) EXPECT_EQ(10.0 + i, holder.GetData(static_cast<E>(i))) << i;
  EXPECT_EQ(0.0, holder.GetData(static_cast<E>(count)));
  EXPECT_EQ(0.0, holder.GetData(static_cast<E>(count + 1)));
  EXPECT_EQ(0.0, holder.GetData(static_cast<E>(-1)));
}

// A new object of type T (a part, a template) with that name.
template <class T>
T* Named(const char16_t* name) {
  T* object = new T;
  object->SetName(name);
  return object;
}
