/*
 * Checks template segments, road templates and the dictionary that files templates by name.
 * Segment builds one segment from an offset, a height and an optional name, and Template adds such
 * segments in order under a name. Offsets builds unnamed segments of height zero, and OffsetsOf
 * reads one value of every segment back in order. The tests cover insertion bounds, segment
 * lookup, offset normalising, splitting off the left part, strict and tolerant comparison,
 * centre-line height, name-ordered iteration, templates replaced while a section still uses them,
 * refiling after a rename, and conversion between central and sequential offsets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "IECrossSection.h"
#include "IERoadTemplatesDictionary.h"
#include "RoadTestSupport.h"
#include "qel_formats.h"

namespace {

// A null name becomes an empty string in Segment.
struct TSeg {
  double offset;
  double height;
  const char16_t* name;
};

// The caller owns the new segment until a template accepts it.
CIETemplateSegment* Segment(const TSeg& s) {
  auto* segment = new CIETemplateSegment;
  segment->SetData(CIETemplateSegment::TS_OFFSET, s.offset);
  segment->SetData(CIETemplateSegment::TS_HEIGHT, s.height);
  segment->SetName(s.name ? s.name : u"");
  return segment;
}

// AddSegment takes each new segment into the template.
std::unique_ptr<CIERoadTemplate> Template(const char16_t* name, const std::vector<TSeg>& segments) {
  auto result = std::make_unique<CIERoadTemplate>();
  result->SetName(name);
  for (const TSeg& s : segments) result->AddSegment(Segment(s));
  return result;
}

std::unique_ptr<CIERoadTemplate> Offsets(const std::vector<double>& offsets) {
  std::vector<TSeg> segments;
  for (double o : offsets) segments.push_back({o, 0.0, nullptr});
  return Template(u"T", segments);
}

// Reads offsets by default; pass TS_HEIGHT to read heights.
std::vector<double> OffsetsOf(const CIERoadTemplate& t,
                              CIETemplateSegment::ETSDataType which = CIETemplateSegment::TS_OFFSET) {
  std::vector<double> values;
  for (int i = 0; i < t.GetNumberOfSegments(); ++i) values.push_back(t.GetSegmentAt(i)->GetData(which));
  return values;
}

TEST(TemplateSegmentTest, ValuesNameAndClone) {
  CIETemplateSegment segment;
  // Two values; TS_HEIGHT ends at 11.0, which is 10.0 plus index 1, and the clone is checked for
  // it.
  ExpectIndexedData<CIETemplateSegment::ETSDataType>(segment, 2, "segment");
  segment.SetName(u"kerb");
  // clone returns a new object, owned here by the unique_ptr.
  std::unique_ptr<CIETemplateSegment> copy(segment.clone());
  EXPECT_EQ(u"kerb", copy->GetName());
  EXPECT_EQ(11.0, copy->GetData(CIETemplateSegment::TS_HEIGHT));
  CIERoadTemplate roadTemplate;
  ExpectIndexedData<CIERoadTemplate::ECSDataType>(roadTemplate, 2, "template");
}

TEST(RoadTemplateTest, AddInsertAndFind) {
  auto t = Offsets({1.0, 2.0});
  // Null segments are ignored by both AddSegment and InsertTemplateAt.
  t->AddSegment(nullptr);
  t->InsertTemplateAt(0, nullptr);
  // A refused segment stays the caller's.
  std::unique_ptr<CIETemplateSegment> refused(Segment({9, 0, nullptr}));
  // With two segments, both -1 and 3 are refused, although index 2 (append) is accepted below.
  t->InsertTemplateAt(-1, refused.get());
  t->InsertTemplateAt(3, refused.get());
  EXPECT_EQ((std::vector<double>{1.0, 2.0}), OffsetsOf(*t));
  t->InsertTemplateAt(2, Segment({3, 0, nullptr}));
  t->InsertTemplateAt(0, Segment({0, 0, nullptr}));
  // Trace: 1, 2, then append 3 gives 1, 2, 3; inserting 0 at the front gives 0, 1, 2, 3; inserting
  // 1.5 at index 2 gives 0, 1, 1.5, 2, 3.
  t->InsertTemplateAt(2, Segment({1.5, 0, nullptr}));
  EXPECT_EQ((std::vector<double>{0.0, 1.0, 1.5, 2.0, 3.0}), OffsetsOf(*t));
  EXPECT_EQ(nullptr, t->GetSegmentAt(5));

  // The segment c appears at indexes 2 and 3; FindSegment returns the first, 2.
  auto named = Template(u"N", {{1, 1, u"a"}, {2, 2, u"b"}, {3, 3, u"c"}, {3, 3, u"c"}});
  std::unique_ptr<CIETemplateSegment> probe(Segment({3, 3, u"c"}));
  EXPECT_EQ(2, named->FindSegment(probe.get()));
  // Names are compared with case: C does not match c.
  probe->SetName(u"C");
  EXPECT_EQ(-1, named->FindSegment(probe.get()));
  // Unlike IsEqual, which rounds to 3 decimals, a difference of 1e-7 in the offset is enough to
  // miss.
  probe.reset(Segment({3.0000001, 3, u"c"}));
  EXPECT_EQ(-1, named->FindSegment(probe.get()));
  EXPECT_EQ(-1, named->FindSegment(nullptr));
}

TEST(RoadTemplateTest, MakeOffsetsPositiveAndOrdered) {
  const struct {
    std::vector<double> before;
    std::vector<double> after;
  } cases[] = {
      {{1, 3, -2, 4}, {1, 2, 3, 4}},
      {{-1, -3}, {1, 3}},
      {{-7, 5}, {5, 7}},
      {{0, -1, -2.5, -4}, {0, 1, 2.5, 4}},
      {{-0.5}, {0.5}},
      {{}, {}},
      // A segment with nothing smaller than its new offset stays where it is.
      {{2, -1}, {2, 1}},
  };
  // Each case gives offsets before and after, e.g. {1, 3, -2, 4}: -2 becomes 2 and ends up between
  // 1 and 3.
  for (const auto& c : cases) {
    auto t = Offsets(c.before);
    t->MakeOffsetsPositiveAndOrdered();
    EXPECT_EQ(c.after, OffsetsOf(*t)) << c.before.size();
  }
}

TEST(RoadTemplateTest, SeparateLeftPart) {
  const struct {
    std::vector<double> offsets;
    bool split;
    std::vector<double> left;
    std::vector<double> kept;
  } cases[] = {
      {{-3, -1, 0, 2, 5}, true, {-3, -1, 0}, {0, 2, 5}},
      {{0, 2}, false, {}, {0, 2}},
      {{2, 5}, false, {}, {2, 5}},
      {{}, false, {}, {}},
      // Only the centre line is left behind: it goes, since the left part holds its copy.
      {{-2, 0}, true, {-2, 0}, {}},
      {{-2, -1}, true, {-2, -1}, {}},
  };
  for (const auto& c : cases) {
    auto t = Offsets(c.offsets);
    t->SetName(u"Left");
    // Returns a new template for the caller to own, or nullptr when no offset is negative; the
    // split part takes the template's name.
    std::unique_ptr<CIERoadTemplate> left(t->SeparateLeftPart());
    ASSERT_EQ(c.split, left != nullptr) << c.offsets.size();
    if (left) {
      EXPECT_EQ(c.left, OffsetsOf(*left));
      EXPECT_EQ(u"Left", left->GetName());
    }
    EXPECT_EQ(c.kept, OffsetsOf(*t));
  }
}

TEST(RoadTemplateTest, IsEqualComparesRoundedValuesAndGivenNames) {
  const struct {
    std::vector<TSeg> a;
    std::vector<TSeg> b;
    bool equal;
  } cases[] = {
      {{{0, 0, nullptr}, {3.5, 0.1, nullptr}}, {{0, 0, nullptr}, {3.5, 0.1, nullptr}}, true},
      {{{0.0004, 0, nullptr}}, {{0.0, 0, nullptr}}, true},
      {{{0.0006, 0, nullptr}}, {{0.0, 0, nullptr}}, false},
      {{{1, 2.0004, nullptr}}, {{1, 2, nullptr}}, true},
      {{{1, 2, u"a"}}, {{1, 2, nullptr}}, false},
      {{{1, 2, u"a"}}, {{1, 2, u"a"}}, true},
      {{{1, 2, u"a"}}, {{1, 2, u"b"}}, false},
      {{{1, 2, nullptr}}, {{1, 2, nullptr}, {3, 2, nullptr}}, false},
  };
  for (const auto& c : cases) {
    auto a = Template(u"A", c.a);
    auto b = Template(u"A", c.b);
    // Strict comparison: offsets and heights rounded to 3 decimals, so 0.0004 equals 0 but 0.0006
    // rounds to 0.001 and differs; segment names and counts must match.
    EXPECT_EQ(c.equal, a->IsEqual(b.get(), false)) << c.a.size() << ' ' << c.b.size();
  }
  auto a = Template(u"A", {});
  auto lower = Template(u"a", {});
  // Template names are compared with case.
  EXPECT_FALSE(a->IsEqual(lower.get(), false));
  // A null template is never equal, even with tolerance.
  EXPECT_FALSE(a->IsEqual(nullptr, true));
}

TEST(RoadTemplateTest, TolerantIsEqualAddsTheMissingCentreLineToTheShorterTemplate) {
  const struct {
    std::vector<TSeg> self;
    std::vector<TSeg> other;
    bool equal;
    std::vector<double> selfAfter;
  } cases[] = {
      // The centre line missing at the front, then at the back.
      {{{3.5, 0.1, nullptr}}, {{0, 0, nullptr}, {3.5, 0.1, nullptr}}, true, {0, 3.5}},
      {{{-3.5, 0.1, nullptr}}, {{-3.5, 0.1, nullptr}, {0, 0, nullptr}}, true, {-3.5, 0}},
      // One more segment here: nothing is added, the extra segment is not compared.
      {{{3.5, 0.1, nullptr}, {7, 0, nullptr}}, {{3.5, 0.1, nullptr}}, true, {3.5, 7}},
      {{{3.5, 0.1, nullptr}, {7, 0, nullptr}}, {{0, 0, nullptr}}, false, {3.5, 7}},
      // Two segments apart.
      {{{3.5, 0.1, nullptr}}, {{0, 0, nullptr}, {3.5, 0.1, nullptr}, {7, 0, nullptr}}, false, {3.5}},
      // One short, but not of a centre line.
      {{{3.5, 0.1, nullptr}}, {{1, 0, nullptr}, {3.5, 0.1, nullptr}}, false, {3.5}},
  };
  for (const auto& c : cases) {
    auto self = Template(u"A", c.self);
    auto other = Template(u"A", c.other);
    // The tolerant comparison may change self, so its offsets are checked after each call.
    EXPECT_EQ(c.equal, self->IsEqual(other.get(), true)) << c.self.size() << ' ' << c.other.size();
    // When self is one segment short and the other's extra segment is a centre line at the front
    // or back, a 0 is added at that end; in every other case self is left as it was.
    EXPECT_EQ(c.selfAfter, OffsetsOf(*self));
  }
}

TEST(RoadTemplateTest, CentreLineHeight) {
  const struct {
    std::vector<TSeg> segments;
    double height;
  } cases[] = {
      {{{-3, 1, nullptr}, {0.05, 12.3, nullptr}, {0.0, 4, nullptr}}, 12.3},
      // The offset is rounded to 3 decimals before it is compared with 0.1.
      {{{-0.0996, 6, nullptr}, {-0.0994, 7, nullptr}}, 7},
      {{{0.1, 7, nullptr}, {-0.2, 8, nullptr}}, 0.0},
      {{}, 0.0},
  };
  // Trace: -0.0996 rounds to -0.100, which is not under 0.1; -0.0994 rounds to -0.099 and its
  // height 7 is taken. The first segment under 0.1 wins, so 0.05 gives 12.3 before 0.0 is reached.
  for (const auto& c : cases) EXPECT_EQ(c.height, Template(u"T", c.segments)->GetCLHeight());
  auto t = Template(u"T", {{0, 10, nullptr}, {3, 9.5, nullptr}});
  // Subtracts 10.0 from every height: 10 becomes 0 and 9.5 becomes -0.5.
  t->RemoveCLHeight(10.0);
  EXPECT_EQ((std::vector<double>{0.0, -0.5}), OffsetsOf(*t, CIETemplateSegment::TS_HEIGHT));
}

TEST(RoadTemplatesDictionaryTest, TemplatesInNameOrder) {
  // Central offsets on, absolute heights off.
  CIERoadTemplatesDictionary dict(true, false);
  EXPECT_TRUE(dict.AreCentralOffsetsUsed());
  EXPECT_FALSE(dict.AreAbsHeightsUsed());
  EXPECT_EQ(nullptr, dict.GetStartPosition());
  dict.AddRoadTemplate(nullptr);
  for (const char16_t* name : {u"b", u"C", u"a"}) dict.AddRoadTemplate(Template(name, {}).release());
  EXPECT_EQ(3, dict.GetNumberOfRoadTemplates());
  std::vector<CQelString> names;
  for (auto pos = dict.GetStartPosition(); pos;) names.push_back(dict.GetNextRoadTemplate(pos)->GetName());
  // Iteration follows code units, so the upper-case C comes before a and b.
  EXPECT_EQ((std::vector<CQelString>{u"C", u"a", u"b"}), names);
  EXPECT_NE(nullptr, dict.FindRoadTemplate(u"a"));
  // Lookups are case-sensitive.
  EXPECT_EQ(nullptr, dict.FindRoadTemplate(u"A"));
  dict.RemoveRoadTemplate(u"a");
  // Removing an unknown name changes nothing.
  dict.RemoveRoadTemplate(u"zz");
  EXPECT_EQ(nullptr, dict.FindRoadTemplate(u"a"));
  EXPECT_EQ(2, dict.GetNumberOfRoadTemplates());
}

// The sanitizer builds report a replaced template that is freed while a section points at it, or
// one that is never freed.
TEST(RoadTemplatesDictionaryTest, ReplacedTemplatesStayAliveForTheirSections) {
  CIERoadTemplatesDictionary dict(true, true);
  CIERoadTemplate* first = Template(u"T", {{1, 1, nullptr}}).release();
  dict.AddRoadTemplate(first);
  // The section keeps a pointer to first, which the dictionary must keep alive after replacing it.
  const CIECrossSection section(first);
  CIERoadTemplate* second = Template(u"T", {{2, 2, nullptr}}).release();
  dict.AddRoadTemplate(second);
  EXPECT_EQ(second, dict.FindRoadTemplate(u"T"));
  EXPECT_EQ(1, dict.GetNumberOfRoadTemplates());
  // The section still reads first's offset of 1.0 after the replacement.
  EXPECT_EQ(1.0, section.GetRoadTemplateAt(0)->GetSegmentAt(0)->GetData(CIETemplateSegment::TS_OFFSET));
  // The same object again, a renamed one, and a replaced one given back are each held once.
  dict.AddRoadTemplate(second);
  second->SetName(u"U");
  // Refiling the renamed template moves it from T to U.
  dict.AddRoadTemplate(second);
  EXPECT_EQ(nullptr, dict.FindRoadTemplate(u"T"));
  EXPECT_EQ(second, dict.FindRoadTemplate(u"U"));
  // first is given back and filed under T again, so two templates are held.
  dict.AddRoadTemplate(first);
  EXPECT_EQ(first, dict.FindRoadTemplate(u"T"));
  EXPECT_EQ(2, dict.GetNumberOfRoadTemplates());
}

// Filing a renamed template again finds its old entry through the index by template: every
// template is found under its new name only. How the time grows with the count is measured by
// bench_roads.
TEST(RoadTemplatesDictionaryTest, RenamedTemplatesFiledAgainAreFoundUnderTheirNewNamesOnly) {
  const int count = 2000;
  CIERoadTemplatesDictionary dict(true, false);
  std::vector<CIERoadTemplate*> made;
  for (int i = 0; i < count; ++i) {
    made.push_back(new CIERoadTemplate);
    made.back()->SetName(CQelString(u"T") + qel_formats::IntToString(i));
    dict.AddRoadTemplate(made.back());
  }
  for (int i = 0; i < count; ++i) {
    made[i]->SetName(CQelString(u"U") + qel_formats::IntToString(i));
    dict.AddRoadTemplate(made[i]);
  }
  // The count stays 2000, so each refile replaced the old entry instead of adding one.
  EXPECT_EQ(count, dict.GetNumberOfRoadTemplates());
  for (int i : {0, count / 2, count - 1}) {
    EXPECT_EQ(nullptr, dict.FindRoadTemplate(CQelString(u"T") + qel_formats::IntToString(i)));
    EXPECT_EQ(made[i], dict.FindRoadTemplate(CQelString(u"U") + qel_formats::IntToString(i)));
  }
}

TEST(RoadTemplatesDictionaryTest, ConvertsBetweenCentralAndSequentialOffsets) {
  CIERoadTemplatesDictionary dict(true, true);
  dict.AddRoadTemplate(Template(u"A", {{0, 0, nullptr}, {3, 0.5, nullptr}, {7, 1.5, nullptr}}).release());
  dict.AddRoadTemplate(Template(u"B", {{-2, 1, nullptr}, {4, 3, nullptr}}).release());
  const struct {
    bool toSequential;
    bool offsets;
    bool heights;
    bool centralAfter;
    std::vector<double> offsetsA, heightsA, offsetsB, heightsB;
  } steps[] = {
      {true, false, false, true, {0, 3, 7}, {0, 0.5, 1.5}, {-2, 4}, {1, 3}},
      {true, true, false, false, {0, 3, 4}, {0, 0.5, 1.5}, {-2, 6}, {1, 3}},
      {false, true, false, true, {0, 3, 7}, {0, 0.5, 1.5}, {-2, 4}, {1, 3}},
      {true, true, true, false, {0, 3, 4}, {0, 0.5, 1.0}, {-2, 6}, {1, 2}},
      {false, false, false, false, {0, 3, 4}, {0, 0.5, 1.0}, {-2, 6}, {1, 2}},
      {false, true, true, true, {0, 3, 7}, {0, 0.5, 1.5}, {-2, 4}, {1, 3}},
  };
  // The steps run in order on the same dictionary, each one starting from the state the last left.
  // Trace: A's offsets 0, 3, 7 become 0, 3, 4 (7 - 3 = 4), and B's heights 1, 3 become 1, 2. Only
  // the offsets flag moves AreCentralOffsetsUsed: step 1 converts nothing and leaves it true.
  for (const auto& s : steps) {
    if (s.toSequential)
      dict.ConvertOffsetsCentralToSeq(s.offsets, s.heights);
    else
      dict.ConvertOffsetsSeqToCentral(s.offsets, s.heights);
    EXPECT_EQ(s.centralAfter, dict.AreCentralOffsetsUsed());
    EXPECT_TRUE(dict.AreAbsHeightsUsed());
    // Absolute heights stay on at every step, whatever is converted.
    EXPECT_EQ(s.offsetsA, OffsetsOf(*dict.FindRoadTemplate(u"A")));
    EXPECT_EQ(s.heightsA, OffsetsOf(*dict.FindRoadTemplate(u"A"), CIETemplateSegment::TS_HEIGHT));
    EXPECT_EQ(s.offsetsB, OffsetsOf(*dict.FindRoadTemplate(u"B")));
    EXPECT_EQ(s.heightsB, OffsetsOf(*dict.FindRoadTemplate(u"B"), CIETemplateSegment::TS_HEIGHT));
  }
}

}  // namespace
