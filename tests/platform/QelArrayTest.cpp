/*
 * Tests CQelArray's growth rule, its clamping of out-of-range indexes and counts, and its copying
 * of its own elements while it reallocates. Counted tracks live instances, so the tests can check
 * that each element built is destroyed exactly once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qel_templ.h"
#include "support/TestSupport.h"

using qel_templ::CQelArray;

namespace {

// An element that counts the live instances, to catch leaks and double destruction.
struct Counted {
  // Every constructor raises it and the destructor lowers it. It is never reset, so it is only
  // checked within the one test that uses Counted.
  static int live;
  int value = 0;
  Counted() { ++live; }
  Counted(int v) : value(v) { ++live; }  // NOLINT: implicit for brevity in tests
  Counted(const Counted& o) : value(o.value) { ++live; }
  Counted(Counted&& o) noexcept : value(o.value) { ++live; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --live; }
};
int Counted::live = 0;

// Lists each element's value so a whole array can be compared to a vector literal.
template <class T, class A>
std::vector<int> Values(const CQelArray<T, A>& a) {
  std::vector<int> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a[i].value);
  return v;
}

}  // namespace

// Growing takes the size plus the larger of the size and the number of elements needed.
TEST(QelArray, GrowthRule) {
  CQelArray<int> a;
  std::vector<int> capacities;
  for (int i = 0; i < 9; ++i) {
    a.Add(i);
    capacities.push_back(a.GetCapacity());
  }
  // Traced: from 0, 0 + max(0, 1) = 1, then 2, then 4; the fourth Add fits; the fifth gives 8; the
  // ninth gives 8 + 8 = 16.
  EXPECT_EQ((std::vector<int>{1, 2, 4, 4, 8, 8, 8, 8, 16}), capacities);

  CQelArray<int> b;
  b.Add(1);
  b.Add(2);
  // Inserts 5 copies of 0 at index 1. The capacity is 2 after two Adds, and 2 + max(2, 5) = 7.
  b.InsertAt(1, 0, 5);  // needs 5 > size 2
  EXPECT_EQ(7, b.GetCapacity());
  b.InsertAt(0, 9);  // full: 7 + max(7, 1)
  EXPECT_EQ(14, b.GetCapacity());

  CQelArray<int> c, ten;
  // From empty, SetSize(3) gives 0 + max(0, 3) = 3, exactly the size asked for.
  c.SetSize(3);
  EXPECT_EQ(3, c.GetCapacity());
  ten.SetSize(10);
  c.Append(ten);  // 3 + max(3, 10)
  EXPECT_EQ(13, c.GetCapacity());
  c.Append(c);  // 13 + max(13, 13)
  EXPECT_EQ(26, c.GetCapacity());
  c.SetSize(30);  // 26 + max(26, 4)
  EXPECT_EQ(52, c.GetCapacity());
  c.SetSize(2);
  // FreeExtra shrinks the capacity to the size, and Reserve sets it to exactly the figure asked
  // for.
  c.FreeExtra();
  EXPECT_EQ(2, c.GetCapacity());
  c.Reserve(40);
  EXPECT_EQ(40, c.GetCapacity());
}

TEST(QelArray, InsertAndRemoveShift) {
  {
    CQelArray<Counted> a;
    for (int i = 0; i < 5; ++i) a.Add(Counted(i));
    // The arguments are (index, value, count): two 9s go in before the old index 2.
    a.InsertAt(2, Counted(9), 2);
    EXPECT_EQ((std::vector<int>{0, 1, 9, 9, 2, 3, 4}), Values(a));
    // An index past the end appends, and a negative index inserts at the front.
    a.InsertAt(99, Counted(7));
    a.InsertAt(-3, Counted(8));
    EXPECT_EQ((std::vector<int>{8, 0, 1, 9, 9, 2, 3, 4, 7}), Values(a));
    a.InsertAt(0, Counted(5), 0);
    // Removes the two 9s, which sit at indexes 3 and 4 after the 8 was put in front.
    a.RemoveAt(3, 2);
    EXPECT_EQ((std::vector<int>{8, 0, 1, 2, 3, 4, 7}), Values(a));
    // A count running past the end is cut at the end, leaving 5 elements.
    a.RemoveAt(5, 99);
    EXPECT_EQ((std::vector<int>{8, 0, 1, 2, 3}), Values(a));
    a.RemoveAt(-1);
    a.RemoveAt(5);
    a.RemoveAt(0, 0);
    EXPECT_EQ((std::vector<int>{8, 0, 1, 2, 3}), Values(a));
    // a[4] refers into the array's own storage, yet the copy inserted is its value 3, not whatever
    // gets shifted into that slot.
    a.InsertAt(1, a[4]);  // an element of the array itself, while it grows
    EXPECT_EQ((std::vector<int>{8, 3, 0, 1, 2, 3}), Values(a));
    // New elements are default-constructed (value 0), and the live count follows the size both up
    // and down.
    a.SetSize(8);
    EXPECT_EQ((std::vector<int>{8, 3, 0, 1, 2, 3, 0, 0}), Values(a));
    EXPECT_EQ(8, Counted::live);
    a.SetSize(1);
    EXPECT_EQ(1, Counted::live);
    EXPECT_TRUE(a.IsValidIndex(0));
    EXPECT_FALSE(a.IsValidIndex(1));
    EXPECT_FALSE(a.IsValidIndex(-1));
  }
  EXPECT_EQ(0, Counted::live);
}

TEST(QelArray, ValueSemanticsWithStrings) {
  CQelArray<CQelString> a;
  a.Add(u"one");
  a.Add(CQelString(u"two"));
  // Copies hold their own strings, so changing b leaves a unchanged.
  CQelArray<CQelString> b(a);
  b[0] = u"changed";
  EXPECT_EQ(CQelString(u"one"), a[0]);
  CQelArray<CQelString> c;
  c = b;
  AssignToItself(c);
  EXPECT_EQ(2, c.GetSize());
  EXPECT_EQ(CQelString(u"changed"), c[0]);
  CQelArray<CQelString> d(std::move(c));
  EXPECT_EQ(0, c.GetSize());  // NOLINT: a moved-from array is empty
  EXPECT_EQ(2, d.GetSize());
  // Each Add copies d[0], which must stay readable while the storage moves: 2 + 20 = 22 elements.
  for (int i = 0; i < 20; ++i) d.Add(d[0]);  // an own element, across reallocations
  EXPECT_EQ(22, d.GetSize());
  EXPECT_EQ(CQelString(u"changed"), d[21]);
  // Appending itself doubles 22 to 44, and d[23] is the second element of the appended copy,
  // "two".
  d.Append(d);
  EXPECT_EQ(44, d.GetSize());
  EXPECT_EQ(CQelString(u"two"), d[23]);
  d.Copy(a);
  EXPECT_EQ(2, d.GetSize());
  int n = 0;
  // Copy replaced the contents with a's "one" and "two": 3 + 3 = 6 code units.
  for (const CQelString& s : d) n += s.GetLength();
  EXPECT_EQ(6, n);
  d.RemoveAll();
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_EQ(-1, d.GetUpperBound());
}

TEST(QelArray, ByValueArgumentForm) {
  // The second template argument is the argument type, so int makes SetAt and Add take elements by
  // value.
  CQelArray<int, int> a;
  for (int i = 0; i < 4; ++i) a.Add(i * i);
  a.SetAt(0, 7);
  EXPECT_EQ(7, a.GetAt(0));
  EXPECT_EQ(9, a.ElementAt(3));
  EXPECT_EQ(3, a.GetUpperBound());
}
