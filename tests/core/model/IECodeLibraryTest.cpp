/*
 * Tests the code model: attribute descriptions and their type table, code descriptions with
 * attributes, draw properties and layer, the data dictionary with its name-ordered enumeration
 * cursor, code values with their texts, code strings and control codes, and the list of codes an
 * object carries. Most tests build descriptions with MakeCode and check lookups, out-of-range
 * indices, copies and assignments. Descriptions handed to AddCodeDescription and codes handed to
 * AddCode are never deleted by the tests. Code values only point at their description, which must
 * outlive them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "IEAttrDescription.h"
#include "IECodeDescription.h"
#include "IECodeValues.h"
#include "IECodesDataInterface.h"
#include "IEDataDictionary.h"
#include "IELayer.h"

namespace {

// The caller owns the result until it is handed to a dictionary. Attributes are added in the given
// order and duplicates are kept, so {KIND, HEIGHT, KIND} gives three.
CIECodeDescription* MakeCode(const char16_t* name, std::vector<const char16_t*> attrs = {}) {
  auto* desc = new CIECodeDescription(name);
  for (const char16_t* a : attrs) desc->AddAttrDescription(new CIEAttrDescription(a));
  return desc;
}

TEST(IEAttrDescriptionTest, DefaultsAndTypeTable) {
  CIEAttrDescription attr(u"HEIGHT");
  // A fresh attribute is a string of length 255 whose stored fractional length is 18, though
  // GetMaxFracLength reports 0 for a string.
  EXPECT_EQ(CIEAttrDescription::ATTR_STRING, attr.GetType());
  EXPECT_EQ(255, attr.m_nLength);
  EXPECT_EQ(18, attr.m_nFracLength);
  EXPECT_TRUE(attr.m_bFlag1);
  EXPECT_FALSE(attr.m_bFlag2);
  EXPECT_EQ(0, attr.GetMaxFracLength());

  // size is what GetAttrSize returns, -1 for the variable-width types. maxLength is both
  // GetMaxLength and the length that SetType writes into m_nLength.
  struct Row {
    int type;
    const char16_t* text;
    int size, maxLength;
  };
  // Types 6 and -1 lie outside the enum and fall back to the NotSupported name with string limits.
  // Only type 3, Float, reports a fractional length (18).
  const Row rows[] = {{0, u"String", -1, 255},       {1, u"Bool", 4, 10},           {2, u"Integer", 4, 10},
                      {3, u"Float", 8, 18},          {4, u"List", -1, 255},         {5, u"Date-Time", -1, 19},
                      {6, u"NotSupported", -1, 255}, {-1, u"NotSupported", -1, 255}};
  for (const Row& r : rows) {
    // The same attr is reused, so each row also checks that SetType overwrites the length left by
    // the row before, for example Float's 18 after Integer's 10.
    attr.SetType(static_cast<CIEAttrDescription::EAttributeType>(r.type));
    EXPECT_TRUE(attr.GetTypeAsString() == r.text) << r.type;
    EXPECT_EQ(r.size, attr.GetAttrSize()) << r.type;
    EXPECT_EQ(r.maxLength, attr.GetMaxLength()) << r.type;
    EXPECT_EQ(r.maxLength, attr.m_nLength) << r.type;
    EXPECT_EQ(r.type == 3 ? 18 : 0, attr.GetMaxFracLength()) << r.type;
  }
}

TEST(IEAttrDescriptionTest, TypeFromTextIsCaseSensitive) {
  CIEAttrDescription attr;
  attr.SetTypeFromString(u"Date-Time");
  EXPECT_EQ(CIEAttrDescription::ATTR_DATE_TIME, attr.GetType());
  // Setting the type from text also sets the length, 19 for date-time.
  EXPECT_EQ(19, attr.m_nLength);
  // Only the exact text maps to a type: "float", "Real" and the empty text all leave a string
  // type.
  for (const char16_t* text : {u"float", u"Real", u""}) {
    attr.SetTypeFromString(text);
    EXPECT_EQ(CIEAttrDescription::ATTR_STRING, attr.GetType());
  }
}

TEST(IEAttrDescriptionTest, ResetAllKeepsTypeNameAndList) {
  CIEAttrDescription attr(u"KIND");
  attr.SetType(CIEAttrDescription::ATTR_LIST);
  attr.m_listValues.Add(u"Oak");
  attr.m_nLength = 3;
  attr.m_nFracLength = 2;
  attr.m_bFlag1 = false;
  attr.m_bFlag2 = true;
  attr.m_strTexts[2] = u"x";
  // Copied before the reset, so the checks on copy show that it holds its own length and texts.
  CIEAttrDescription copy(attr);
  // resetAll brings back length 255, fractional length 18, the flag defaults and empty texts, but
  // keeps the type, the name and the list values.
  attr.resetAll();
  EXPECT_EQ(CIEAttrDescription::ATTR_LIST, attr.GetType());
  EXPECT_TRUE(attr.m_strName == u"KIND");
  EXPECT_EQ(1, attr.m_listValues.GetSize());
  EXPECT_EQ(255, attr.m_nLength);
  EXPECT_EQ(18, attr.m_nFracLength);
  EXPECT_TRUE(attr.m_bFlag1);
  EXPECT_FALSE(attr.m_bFlag2);
  EXPECT_TRUE(attr.m_strTexts[2].IsEmpty());
  EXPECT_EQ(3, copy.m_nLength);
  EXPECT_TRUE(copy.m_strTexts[2] == u"x");
}

TEST(IECodeDescriptionTest, OnlyCodeNameUntilAnythingIsGiven) {
  CIECodeDescription desc(u"TREE");
  EXPECT_TRUE(desc.IsOnlyCodeNameDefined());
  EXPECT_FALSE(desc.IsDrawPropertiesWasDefined());
  // Captureless lambdas convert to plain function pointers, which is what lets them fill this
  // array. Each one sets a single property on a fresh description, and any one of them must end
  // the only-name state.
  void (*changes[])(CIECodeDescription&) = {
      [](CIECodeDescription& d) { d.SetCodeType(CIECodeDescription::CODE_POINT); },
      [](CIECodeDescription& d) {
        d.SetAttribPromptType(static_cast<CIECodeDescription::EIEAttribPromptType>(0));
      },
      [](CIECodeDescription& d) { d.SetDescCodeName(u"a tree"); },
      [](CIECodeDescription& d) { d.AddAttrDescription(new CIEAttrDescription()); },
      [](CIECodeDescription& d) {
        d.SetDrawProperties(IIEDrawProperties::DRAW_AREA, new CIEDrawAreaProperties());
      },
      [](CIECodeDescription& d) {
        // Static so that the layer outlives the description pointing at it after the lambda
        // returns.
        static CIELayer layer;
        d.SetLayer(&layer);
      },
  };
  for (auto change : changes) {
    CIECodeDescription d(u"X");
    change(d);
    EXPECT_FALSE(d.IsOnlyCodeNameDefined());
  }
}

TEST(IECodeDescriptionTest, AttributesAndDrawProperties) {
  // Lookups by name are exact and return the first match, so KIND gives index 0 despite its
  // duplicate, and "kind" gives -1.
  std::unique_ptr<CIECodeDescription> desc(MakeCode(u"TREE", {u"KIND", u"HEIGHT", u"KIND"}));
  EXPECT_EQ(3, desc->GetSize());
  EXPECT_EQ(0, desc->FindAttrDescriptionIndex(u"KIND"));
  EXPECT_EQ(-1, desc->FindAttrDescriptionIndex(u"kind"));
  EXPECT_EQ(desc->GetAttrDescriptionAt(1), desc->FindAttrDescription(u"HEIGHT"));
  EXPECT_EQ(nullptr, desc->GetAttrDescriptionAt(3));
  EXPECT_EQ(nullptr, desc->GetAttrDescriptionAt(-1));
  // No object comes back for "point", while "Line" yields properties that mark the description as
  // having draw properties.
  std::unique_ptr<IIEDrawProperties> point(CIECodeDescription::CreateDrawPropertiesFromString(u"point"));
  EXPECT_EQ(nullptr, point);
  desc->SetDrawProperties(IIEDrawProperties::DRAW_LINE,
                          CIECodeDescription::CreateDrawPropertiesFromString(u"Line"));
  EXPECT_TRUE(desc->IsDrawPropertiesWasDefined());
  // Setting null for the same draw type clears the mark again.
  desc->SetDrawProperties(IIEDrawProperties::DRAW_LINE, nullptr);
  EXPECT_FALSE(desc->IsDrawPropertiesWasDefined());
  // An out-of-range draw type value yields null.
  EXPECT_EQ(nullptr, desc->GetDrawProperties(static_cast<IIEDrawProperties::EIEDrawType>(3)));
}

TEST(IECodeDescriptionTest, CopyIsDeepAndSharesTheLayer) {
  CIELayer layer;
  auto* desc = MakeCode(u"TREE", {u"KIND"});
  desc->SetLayer(&layer);
  desc->SetDrawProperties(IIEDrawProperties::DRAW_POINT, new CIEDrawPointProperties());
  desc->SetCodeType(CIECodeDescription::CODE_POINT);
  CIECodeDescription copy(*desc);
  CIECodeDescription assigned(u"OTHER");
  assigned = *desc;
  EXPECT_NE(desc->GetAttrDescriptionAt(0), copy.GetAttrDescriptionAt(0));
  // copy and assigned are checked after the original is deleted, so their attributes and draw
  // properties must be their own, while the layer pointer is shared.
  delete desc;
  for (const CIECodeDescription* d : {&copy, &assigned}) {
    EXPECT_TRUE(d->GetName() == u"TREE");
    ASSERT_EQ(1, d->GetSize());
    EXPECT_TRUE(d->GetAttrDescriptionAt(0)->m_strName == u"KIND");
    EXPECT_NE(nullptr, d->GetDrawProperties(IIEDrawProperties::DRAW_POINT));
    EXPECT_EQ(&layer, d->GetLayer());
    EXPECT_EQ(CIECodeDescription::CODE_POINT, d->GetCodeType());
  }
}

// Adds three names out of alphabetical order so that the tests can see enumeration and indices
// follow name order.
class IEDataDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char16_t* n : {u"WALL", u"FENCE", u"TREE"}) dict.AddCodeDescription(MakeCode(n));
  }
  // Continues from the dictionary's current cursor to the end without calling Reset first.
  std::vector<CQelString> Walk() {
    std::vector<CQelString> names;
    while (const CIECodeDescription* d = dict.GetNextCodeDescription()) names.push_back(d->GetName());
    return names;
  }
  CIEDataDictionary dict;
};

TEST_F(IEDataDictionaryTest, EnumerationNeedsResetAndRunsInNameOrder) {
  // Before any Reset the cursor yields nothing, even with three entries.
  EXPECT_EQ(nullptr, dict.GetNextCodeDescription());
  dict.Reset();
  EXPECT_EQ((std::vector<CQelString>{u"FENCE", u"TREE", u"WALL"}), Walk());
  EXPECT_EQ(nullptr, dict.GetNextCodeDescription());
  CIEDataDictionary empty;
  empty.Reset();
  EXPECT_EQ(nullptr, empty.GetNextCodeDescription());
}

TEST_F(IEDataDictionaryTest, IndexedAccessMovesTheEnumerationPosition) {
  const CIEDataDictionary& constDict = dict;
  EXPECT_TRUE(constDict.GetCodeDescriptionAt(2)->GetName() == u"WALL");
  EXPECT_EQ(nullptr, dict.GetNextCodeDescription());  // the const form leaves the position alone

  // The non-const form moves the cursor, so after index 1 the walk yields only index 2.
  EXPECT_TRUE(dict.GetCodeDescriptionAt(1)->GetName() == u"TREE");
  EXPECT_EQ((std::vector<CQelString>{u"WALL"}), Walk());
  // An out-of-range index returns null and puts the cursor back at the start, so a full walk
  // follows.
  for (int outside : {3, -1}) {
    EXPECT_EQ(nullptr, dict.GetCodeDescriptionAt(outside));
    EXPECT_EQ((std::vector<CQelString>{u"FENCE", u"TREE", u"WALL"}), Walk());
  }
  EXPECT_EQ(nullptr, constDict.GetCodeDescriptionAt(3));
}

TEST_F(IEDataDictionaryTest, SameNameReplacesTheMapEntryWithoutLosingTheOldDescription) {
  // stillPointing keeps referring to first after a second TREE replaces it in the map. The count
  // stays at 3, and adding null changes nothing.
  CIECodeDescription* first = dict.FindCodeDiscription(u"TREE");
  CIECodeValues stillPointing(first);
  auto* second = MakeCode(u"TREE", {u"KIND"});
  dict.AddCodeDescription(second);
  dict.AddCodeDescription(nullptr);
  EXPECT_EQ(3, dict.GetSize());
  EXPECT_EQ(second, dict.FindCodeDiscription(u"TREE"));
  EXPECT_TRUE(stillPointing.GetDescription()->GetName() == u"TREE");  // alive until the dictionary goes
  dict.AddCodeDescription(first);  // back in the map: owned once, not twice
  dict.AddCodeDescription(first);
  EXPECT_EQ(first, dict.FindCodeDiscription(u"TREE"));
  // Names match exactly, so "tree" finds nothing.
  EXPECT_EQ(nullptr, dict.FindCodeDiscription(u"tree"));
}

TEST_F(IEDataDictionaryTest, CopyIsDeep) {
  dict.Reset();
  CIEDataDictionary copy(dict);
  // The copy starts with a fresh cursor even though the source was Reset. Assignment drops what
  // the target held and takes the source's entries in name order.
  EXPECT_EQ(nullptr, copy.GetNextCodeDescription());
  EXPECT_EQ(3, copy.GetSize());
  EXPECT_NE(dict.FindCodeDiscription(u"WALL"), copy.FindCodeDiscription(u"WALL"));
  CIEDataDictionary assigned;
  assigned.AddCodeDescription(MakeCode(u"GONE"));
  assigned = copy;
  EXPECT_EQ(nullptr, assigned.FindCodeDiscription(u"GONE"));
  EXPECT_TRUE(assigned.GetCodeDescriptionAt(0)->GetName() == u"FENCE");
}

TEST(IECodeValuesTest, ValuesByIndexAndName) {
  std::unique_ptr<CIECodeDescription> desc(MakeCode(u"TREE", {u"KIND", u"HEIGHT", u"GIRTH"}));
  CIECodeValues values(desc.get());
  values.AddAttr(u"Oak");
  values.AddAttr(u"12.5");
  EXPECT_TRUE(values.GetAttrAt(1) == u"12.5");
  // Index 2 is described but was never given, and -1 is out of range; both read as empty, as do a
  // name without a value and a name without a description.
  EXPECT_TRUE(values.GetAttrAt(2).IsEmpty());
  EXPECT_TRUE(values.GetAttrAt(-1).IsEmpty());
  EXPECT_TRUE(values.GetAttrByName(u"HEIGHT") == u"12.5");
  EXPECT_TRUE(values.GetAttrByName(u"GIRTH").IsEmpty());
  EXPECT_TRUE(values.GetAttrByName(u"SPREAD").IsEmpty());
  // With no description, every lookup by name reads empty.
  EXPECT_TRUE(CIECodeValues(nullptr).GetAttrByName(u"KIND").IsEmpty());

  values.AddCodeString(u"1");
  EXPECT_EQ(1, values.GetNumberOfTheCodeStrings());
  // Reading past the one code string gives an empty text.
  EXPECT_TRUE(values.GetCodeStringAt(1).IsEmpty());
  values.SetControlCode(CIECodeValues::CONTROL_CODE_2, u"BEG_LINE");
  // A control-code value beyond the named ones is ignored by the setter and reads back empty.
  values.SetControlCode(static_cast<CIECodeValues::ECodeControlCode>(2), u"X");
  EXPECT_TRUE(values.DoesCodeHasControlCode(u"BEG_LINE"));
  EXPECT_FALSE(values.DoesCodeHasControlCode(u"X"));
  EXPECT_TRUE(values.GetControlCode(static_cast<CIECodeValues::ECodeControlCode>(2)).IsEmpty());

  CIECodeValues copy(values);
  // The copy points at the same description rather than a copy of it.
  EXPECT_EQ(desc.get(), copy.GetDescription());
  EXPECT_TRUE(copy.GetAttrAt(0) == u"Oak");
  EXPECT_TRUE(copy.GetControlCode(CIECodeValues::CONTROL_CODE_2) == u"BEG_LINE");
}

// Once every described attribute has a value the texts share one block; each way of reading,
// copying, assigning and changing the values must still see its own texts, and the block must be
// released once (the sanitizer build sees a stray or double free).
TEST(IECodeValuesTest, ValuesKeepTheirTextsOnceTheyShareOneBlock) {
  std::unique_ptr<CIECodeDescription> desc(MakeCode(u"TREE", {u"KIND", u"HEIGHT", u"GIRTH", u"NOTE"}));
  // Four values for four described attributes: only the fourth AddAttr moves the texts into the
  // shared block, which IsPlaced reveals.
  auto fill = [&](CIECodeValues& v) {
    v.AddAttr(u"Oak");
    v.AddAttr(CQelString(u"12.5"));
    v.AddAttr(CQelString());
    EXPECT_FALSE(v.GetAttrAt(0).IsPlaced());  // not before the last value
    v.AddAttr(u"old");
  };
  auto expect = [](const CIECodeValues& v, const char16_t* note) {
    EXPECT_TRUE(v.GetAttrAt(0) == u"Oak");
    EXPECT_TRUE(v.GetAttrByName(u"HEIGHT") == u"12.5");
    EXPECT_TRUE(v.GetAttrAt(2).IsEmpty());
    EXPECT_TRUE(v.GetAttrAt(3) == note);
  };
  CIECodeValues values(desc.get());
  fill(values);
  EXPECT_TRUE(values.GetAttrAt(0).IsPlaced());
  EXPECT_TRUE(values.GetAttrAt(3).IsPlaced());
  expect(values, u"old");

  CIECodeValues copy(values);
  expect(copy, u"old");
  EXPECT_TRUE(copy.GetAttrAt(1).IsPlaced());

  CIECodeValues assigned(desc.get());
  fill(assigned);
  // The longer note is stored outside the block; rewriting index 0 with an equal text must keep it
  // readable.
  assigned.SetAttrAt(3, u"a much longer note than before");
  assigned.SetAttrAt(0, u"Oak");
  EXPECT_FALSE(assigned.GetAttrAt(3).IsPlaced());
  expect(assigned, u"a much longer note than before");
  // Assignments between the block layout and the mixed layout, and a self-assignment through a
  // const alias, must each leave every text readable.
  copy = assigned;
  expect(copy, u"a much longer note than before");
  assigned = values;
  expect(assigned, u"old");
  const CIECodeValues& same = assigned;
  assigned = same;
  expect(assigned, u"old");

  // More values than described: the array grows and the values move out of the block.
  values.AddAttr(u"extra");
  // Setting index 6 with five values present grows the array past index 5.
  values.SetAttrAt(6, u"far");
  expect(values, u"old");
  EXPECT_TRUE(values.GetAttrAt(4) == u"extra");
  EXPECT_TRUE(values.GetAttrAt(6) == u"far");

  CIECodesDataInterface from, to;
  // copyCodesData must also copy a code whose texts came from an assignment.
  from.AddCode(new CIECodeValues(assigned));
  from.copyCodesData(&to);
  ASSERT_EQ(1, to.GetNumberOfCodes());
  expect(*to.GetCode(0), u"old");
}

// Code strings and control codes live apart from the attribute values; copies must carry them,
// or their absence, all the same.
TEST(IECodeValuesTest, CodeStringsAndControlCodesFollowCopyAndAssignment) {
  std::unique_ptr<CIECodeDescription> desc(MakeCode(u"TREE", {u"KIND"}));
  CIECodeValues bare(desc.get());
  bare.SetControlCode(CIECodeValues::CONTROL_CODE_1, u"");
  EXPECT_EQ(0, bare.GetNumberOfTheCodeStrings());
  EXPECT_TRUE(bare.GetCodeStringAt(0).IsEmpty());
  EXPECT_TRUE(bare.GetControlCode(CIECodeValues::CONTROL_CODE_2).IsEmpty());
  // With no control code set, or only an empty one, the empty text counts as present.
  EXPECT_TRUE(bare.DoesCodeHasControlCode(u""));
  EXPECT_FALSE(bare.DoesCodeHasControlCode(u"AS"));

  auto* rich = new CIECodeValues(desc.get());
  rich->AddAttr(u"Oak");
  rich->AddCodeString(u"1");
  rich->SetControlCode(CIECodeValues::CONTROL_CODE_1, u"AS");
  CIECodeValues copy(*rich);
  CIECodeValues assigned(bare);
  // assigned starts as a copy of bare, so the assignment must add the code string and control code
  // it lacked.
  assigned = *rich;
  const CIECodeValues& self = assigned;
  assigned = self;
  // rich is deleted before the checks, so copy and assigned must own their strings.
  delete rich;
  for (const CIECodeValues* values : {&copy, &assigned}) {
    ASSERT_EQ(1, values->GetNumberOfTheCodeStrings());
    EXPECT_TRUE(values->GetCodeStringAt(0) == u"1");
    EXPECT_TRUE(values->DoesCodeHasControlCode(u"AS"));
    EXPECT_TRUE(values->GetControlCode(CIECodeValues::CONTROL_CODE_1) == u"AS");
    EXPECT_TRUE(values->GetAttrAt(0) == u"Oak");
  }
  // Assigning bare back removes code strings, control codes and attributes alike.
  copy = bare;
  EXPECT_EQ(0, copy.GetNumberOfTheCodeStrings());
  EXPECT_TRUE(copy.GetControlCode(CIECodeValues::CONTROL_CODE_1).IsEmpty());
  EXPECT_EQ(0, copy.GetNumberOfAttrs());
}

// A text handed over as a temporary is taken as it is, unless its block has spare room that a
// copy would not keep.
TEST(IECodeValuesTest, HandedOverTextsAreTakenOrCopiedToSize) {
  // Each case is one way to hand a text to CIECodeValues and the matching way to read it back.
  struct TCase {
    const char* what;
    std::function<void(CIECodeValues&, CQelString&&)> hand;
    std::function<const CQelString&(const CIECodeValues&)> read;
  };
  const TCase cases[] = {
      {"attribute", [](CIECodeValues& v, CQelString&& t) { v.AddAttr(std::move(t)); },
       [](const CIECodeValues& v) -> const CQelString& { return v.GetAttrAt(0); }},
      {"code string", [](CIECodeValues& v, CQelString&& t) { v.AddCodeString(std::move(t)); },
       [](const CIECodeValues& v) -> const CQelString& { return v.GetCodeStringAt(0); }},
      {"control code",
       [](CIECodeValues& v, CQelString&& t) {
         v.SetControlCode(CIECodeValues::CONTROL_CODE_2, std::move(t));
       },
       [](const CIECodeValues& v) -> const CQelString& {
         return v.GetControlCode(CIECodeValues::CONTROL_CODE_2);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    CIECodeValues exact(nullptr), padded(nullptr);
    CQelString text(u"Oak tree");
    c.hand(exact, std::move(text));
    // The moved-from text is left empty, which shows that it was taken rather than copied.
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(c.read(exact) == u"Oak tree");
    // After TrimRight, the text keeps a block sized for the padded original. Handing it over must
    // leave a value whose allocation is exactly its three characters.
    CQelString field(u"Ash                             ");
    field.TrimRight();
    c.hand(padded, std::move(field));
    EXPECT_TRUE(c.read(padded) == u"Ash");
    EXPECT_EQ(3, c.read(padded).GetAllocLength());
  }
}

// Codes made by Code point at descriptions in dict, which lives as long as the test.
class IECodesDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dict.AddCodeDescription(MakeCode(u"TREE", {u"KIND"}));
    dict.AddCodeDescription(MakeCode(u"WALL"));
  }
  CIECodeValues* Code(const char16_t* name, const char16_t* value = nullptr) {
    auto* code = new CIECodeValues(dict.FindCodeDiscription(name));
    if (value) code->AddAttr(value);
    return code;
  }
  CIEDataDictionary dict;
};

TEST_F(IECodesDataTest, FindCodeWithAndWithoutCodeStrings) {
  CIECodesDataInterface codes;
  EXPECT_EQ(nullptr, codes.FindCode(u"TREE", false));
  codes.AddCode(Code(u"WALL"));
  CIECodeValues* tree = Code(u"TREE", u"Oak");
  tree->AddCodeString(u"2");
  tree->AddCodeString(u"1");
  codes.AddCode(tree);
  // Only three of the four entries added so far are counted, so GetCode(3) is null.
  codes.AddCode(nullptr);
  codes.AddCode(new CIECodeValues(nullptr));
  EXPECT_EQ(3, codes.GetNumberOfCodes());
  // With code strings allowed, "TREE1" matches the tree's name plus its string "1", and the bare
  // name matches as well; without them only the bare name matches.
  EXPECT_EQ(tree, codes.FindCode(u"TREE1", true));
  EXPECT_EQ(nullptr, codes.FindCode(u"TREE1", false));
  EXPECT_EQ(tree, codes.FindCode(u"TREE", true));
  EXPECT_EQ(1, codes.GetCodePos(u"TREE"));
  EXPECT_EQ(-1, codes.GetCodePos(u"tree"));
  EXPECT_TRUE(codes.GetCodeAttrValue(u"TREE", u"KIND") == u"Oak");
  EXPECT_TRUE(codes.GetCodeAttrValue(u"BUSH", u"KIND").IsEmpty());
  EXPECT_EQ(nullptr, codes.GetCode(3));
  EXPECT_EQ(nullptr, codes.GetCode(-1));
}

// One code sits in the object itself, more in a block: order and removal must not depend on that.
TEST_F(IECodesDataTest, CodesKeepTheirOrderFromOneToManyAndBack) {
  CIEDataDictionary local;
  const char16_t* names[] = {u"C0", u"C1", u"C2", u"C3", u"C4"};
  for (const char16_t* name : names) local.AddCodeDescription(MakeCode(name));
  // Covers counts 1 to 5, removing each position in turn and appending a fresh code for the
  // removed name. The rest must shift down and the new code must come last, both in the object and
  // in its copy.
  for (int count = 1; count <= 5; ++count) {
    for (int removed = 0; removed < count; ++removed) {
      SCOPED_TRACE(testing::Message() << count << " codes, removing " << removed);
      CIECodesDataInterface codes;
      std::vector<const CIECodeValues*> expected;
      for (int i = 0; i < count; ++i) {
        auto* code = new CIECodeValues(local.FindCodeDiscription(names[i]));
        codes.AddCode(code);
        expected.push_back(code);
      }
      EXPECT_TRUE(codes.RemoveCode(names[removed]));
      expected.erase(expected.begin() + removed);
      auto* last = new CIECodeValues(local.FindCodeDiscription(names[removed]));
      codes.AddCode(last);
      expected.push_back(last);
      ASSERT_EQ(count, codes.GetNumberOfCodes());
      for (int i = 0; i < count; ++i) EXPECT_EQ(expected[i], codes.GetCode(i));
      EXPECT_EQ(nullptr, codes.GetCode(count));
      EXPECT_EQ(count - 1, codes.GetCodePos(names[removed]));
      // The copy holds new objects, so it is compared by description.
      CIECodesDataInterface copy(codes);
      ASSERT_EQ(count, copy.GetNumberOfCodes());
      for (int i = 0; i < count; ++i)
        EXPECT_EQ(expected[i]->GetDescription(), copy.GetCode(i)->GetDescription());
    }
  }
}

TEST_F(IECodesDataTest, RemoveAndCopy) {
  CIECodesDataInterface codes;
  codes.AddCode(Code(u"TREE", u"Oak"));
  codes.AddCode(Code(u"WALL"));
  CIECodesDataInterface target;
  target.AddCode(Code(u"WALL"));
  // Copies are appended after what the target already holds, so TREE lands at index 1; a null
  // target is accepted.
  codes.copyCodesData(&target);
  codes.copyCodesData(nullptr);
  ASSERT_EQ(3, target.GetNumberOfCodes());
  // The copied code is a distinct object that shares the original's description.
  EXPECT_NE(codes.GetCode(0), target.GetCode(1));
  EXPECT_EQ(codes.GetCode(0)->GetDescription(), target.GetCode(1)->GetDescription());

  CIECodesDataInterface copy(codes);
  // copy was taken before the removal and keeps TREE with its value.
  EXPECT_TRUE(codes.RemoveCode(u"TREE"));
  EXPECT_FALSE(codes.RemoveCode(u"TREE"));
  EXPECT_EQ(1, codes.GetNumberOfCodes());
  EXPECT_TRUE(copy.GetCodeAttrValue(u"TREE", u"KIND") == u"Oak");
  copy = codes;
  EXPECT_EQ(1, copy.GetNumberOfCodes());
  // Emptying codes leaves copy's own code in place.
  codes.RemoveAllCodes();
  EXPECT_EQ(0, codes.GetNumberOfCodes());
  EXPECT_EQ(1, copy.GetNumberOfCodes());
}

}  // namespace
