// The code library as dBASE tables: one table per code with the attributes as columns and one
// placeholder record, read back as one code that replaces the library; names, skipped codes, and
// tables that cannot be used.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IEData.h"
#include "ShapeTestSupport.h"

using namespace shape_test;

namespace {

// Settings that select only the code library for import and export.
TIESettings CodeSettings() {
  TIESettings settings;
  settings.AddDataType(CODES);
  return settings;
}

struct TAttr {
  const char16_t* name;
  CIEAttrDescription::EAttributeType type;
  int fraction;
};

// Allocates the code and its attributes with new and hands them to the data's dictionary. The
// returned pointer stays valid only as long as that dictionary does.
CIECodeDescription* AddCode(CIEData& data, const char16_t* name, const std::vector<TAttr>& attrs) {
  CIECodeDescription* code = new CIECodeDescription(CQelString(name));
  for (const TAttr& a : attrs) {
    CIEAttrDescription* attr = new CIEAttrDescription(CQelString(a.name));
    attr->SetType(a.type);
    attr->m_nFracLength = a.fraction;
    code->AddAttrDescription(attr);
  }
  data.AddCodeToIEDataDictionary(code);
  return code;
}

// A column as shapelib reports it. operator== lets vectors be compared with EXPECT_EQ, and PrintTo
// makes failures readable.
struct TColumn {
  std::string name;
  char type;
  int width, decimals;
  bool operator==(const TColumn& o) const {
    return name == o.name && type == o.type && width == o.width && decimals == o.decimals;
  }
};

void PrintTo(const TColumn& c, std::ostream* os) {
  *os << c.name << ' ' << c.type << '(' << c.width << ',' << c.decimals << ')';
}

// Uses EXPECT rather than ASSERT so the function can still return a value. A missing table fails
// the test and yields an empty list.
std::vector<TColumn> Columns(const std::string& path) {
  std::vector<TColumn> columns;
  DBFHandle table = DBFOpen(path.c_str(), "rb");
  EXPECT_NE(nullptr, table) << path;
  if (!table) return columns;
  for (int i = 0; i < DBFGetFieldCount(table); ++i) {
    // dBASE column names take at most 11 bytes, so 12 leaves room for the terminator.
    char name[12] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(table, i, name, &width, &decimals);
    columns.push_back({name, DBFGetNativeFieldType(table, i), width, decimals});
  }
  DBFClose(table);
  return columns;
}

// The bytes of record 0, deletion mark left out.
std::string FirstRecord(const std::string& path) {
  DBFHandle table = DBFOpen(path.c_str(), "rb");
  if (!table) return std::string();
  // Each exported table must hold exactly one record, the placeholder.
  EXPECT_EQ(1, DBFGetRecordCount(table));
  const char* tuple = DBFReadTuple(table, 0);
  // nRecordLength counts the leading deletion byte, so the copy skips it and takes one byte fewer.
  std::string record = tuple ? std::string(tuple + 1, static_cast<size_t>(table->nRecordLength - 1)) : "";
  DBFClose(table);
  return record;
}

std::vector<std::string> Warnings(const CIEData& data) {
  std::vector<std::string> texts;
  for (int i = 0; i < data.GetJobWarnings().GetCount(); ++i)
    texts.push_back(Narrow(data.GetJobWarnings().GetText(i)));
  return texts;
}

// A table written with shapelib: columns as given, one record of blanks.
void WriteTable(const std::string& path, const std::vector<TColumn>& columns, int records = 1) {
  DBFHandle table = DBFCreate(path.c_str());
  ASSERT_NE(nullptr, table);
  for (const TColumn& c : columns) DBFAddNativeFieldType(table, c.name.c_str(), c.type, c.width, c.decimals);
  // Writing a blank into column 0 creates record r. A table without columns gets no records.
  for (int r = 0; r < records && !columns.empty(); ++r) DBFWriteStringAttribute(table, r, 0, "");
  DBFClose(table);
}

class DbfCodesTest : public ::testing::Test {
 protected:
  TempDir m_dir;
};

TEST_F(DbfCodesTest, ExportWritesOneTablePerCodeInTheFolderWithAPlaceholderRecord) {
  CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
  AddCode(job.Data(), u"PIPE",
          {{u"Diameter", CIEAttrDescription::ATTR_INTEGER, 18},
           {u"Material", CIEAttrDescription::ATTR_STRING, 18},
           {u"Depth", CIEAttrDescription::ATTR_FLOAT, 3},
           {u"Checked", CIEAttrDescription::ATTR_BOOL, 18},
           {u"Laid", CIEAttrDescription::ATTR_DATE_TIME, 18},
           {u"Kind", CIEAttrDescription::ATTR_LIST, 18}});
  AddCode(job.Data(), u"TREE", {{u"Height", CIEAttrDescription::ATTR_FLOAT, 18}});
  m_dir.MakeFolder("codes");

  // MakeFormat's default is multi-file, so the target is a folder and each code gets its own table
  // in it.
  ASSERT_EQ(IE_RESULT_OK, job.Export(m_dir.Path("codes")));

  // Integers become N(4,0) whatever their fraction. Floats keep their decimals, e.g. N(8,3).
  // Booleans become L(1). Dates, strings and lists become C(128).
  const std::vector<TColumn> pipe = {{"Diameter", 'N', 4, 0}, {"Material", 'C', 128, 0},
                                     {"Depth", 'N', 8, 3},    {"Checked", 'L', 1, 0},
                                     {"Laid", 'C', 128, 0},   {"Kind", 'C', 128, 0}};
  EXPECT_EQ(pipe, Columns(m_dir.Path("codes/PIPE.dbf")));
  // 18 decimals do not fit the attribute's size of 8: the column widens to hold "0." and them.
  EXPECT_EQ(std::vector<TColumn>({{"Height", 'N', 20, 18}}), Columns(m_dir.Path("codes/TREE.dbf")));
  // The placeholder is a right-aligned 0 in width 4, 128 blanks, "   0.000" in width 8, a blank
  // for the logical, then 256 blanks for the last two text columns.
  EXPECT_EQ("   0" + std::string(128, ' ') + "   0.000" + " " + std::string(256, ' '),
            FirstRecord(m_dir.Path("codes/PIPE.dbf")));
  EXPECT_TRUE(Exists(m_dir.Path("codes/PIPE.cpg")));
  const auto& exported = job.Data().GetExportedFileNames();
  // Four names, which matches a .dbf and a .cpg for each of the two codes.
  EXPECT_EQ(4, exported.GetSize());
  EXPECT_TRUE(Warnings(job.Data()).empty());
}

TEST_F(DbfCodesTest, WithoutTheMultiFileParameterTheCodeNameReplacesTheFileName) {
  // Without the multi-file parameter the target is a file path: its folder is kept and the code
  // name replaces its name.
  CJob job(CodeSettings(), MakeFormat(kDbfFormatId, false));
  AddCode(job.Data(), u"PIPE", {{u"Diameter", CIEAttrDescription::ATTR_INTEGER, 0}});
  ASSERT_EQ(IE_RESULT_OK, job.Export(m_dir.Path("library.dbf")));
  EXPECT_TRUE(Exists(m_dir.Path("PIPE.dbf")));
  EXPECT_FALSE(Exists(m_dir.Path("library.dbf")));
}

// An existing table is replaced only when the user agrees: one question per table, also when only
// its code-page file is left; declining every table fails the export and leaves the files alone.
TEST_F(DbfCodesTest, ExistingTablesAreReplacedOnlyWithPermission) {
  // Three kinds of old file: a whole table, only a code-page file, and a symbolic link to a file
  // outside.
  m_dir.Write("PIPE.dbf", "old table");
  m_dir.Write("TREE.cpg", "old code page");
  // A replaced table is a new file: a link in its place is not written through.
  m_dir.Write("elsewhere.dbf", "outside");
  std::filesystem::create_symlink(m_dir.Path("elsewhere.dbf"), m_dir.Path("LINK.dbf"));
  const struct {
    int answer;
    EIEResult result;
    bool replaced;
  } cases[] = {{IDNO, IE_RESULT_CANNOT_OPEN, false}, {IDYES, IE_RESULT_OK, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    QuestionRecorder questions;
    questions.answer = c.answer;
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    AddCode(job.Data(), u"PIPE", {{u"Diameter", CIEAttrDescription::ATTR_INTEGER, 0}});
    AddCode(job.Data(), u"TREE", {{u"Height", CIEAttrDescription::ATTR_INTEGER, 0}});
    AddCode(job.Data(), u"LINK", {{u"Height", CIEAttrDescription::ATTR_INTEGER, 0}});
    EXPECT_EQ(c.result, job.Export(m_dir.Path()));
    EXPECT_EQ(3, questions.calls);
    EXPECT_EQ(c.replaced, m_dir.Read("PIPE.dbf") != "old table");
    EXPECT_EQ(c.replaced, m_dir.Read("TREE.cpg") != "old code page");
    // After replacement LINK.dbf is a plain file, and the target of the old link still says
    // "outside".
    EXPECT_EQ(c.replaced, !std::filesystem::is_symlink(m_dir.Path("LINK.dbf")));
    EXPECT_EQ("outside", m_dir.Read("elsewhere.dbf"));
  }
}

// Every dot of a code name stays in its file name, and the table reads back under that name.
TEST_F(DbfCodesTest, CodeLibrarySurvivesTheRoundTrip) {
  const std::vector<TAttr> attrs = {{u"Diameter", CIEAttrDescription::ATTR_INTEGER, 18},
                                    {u"Stra\u00dfe", CIEAttrDescription::ATTR_STRING, 18},
                                    {u"Depth", CIEAttrDescription::ATTR_FLOAT, 2},
                                    {u"Checked", CIEAttrDescription::ATTR_BOOL, 18},
                                    {u"Fine", CIEAttrDescription::ATTR_FLOAT, 18}};
  {
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    AddCode(job.Data(), u"PIPE", attrs);
    // "v1.5" keeps its dot, so its table does not clash with "v1.dbf". "v1" has different
    // attributes, so a mix-up would show up below.
    AddCode(job.Data(), u"v1.5", attrs);
    AddCode(job.Data(), u"v1", {{u"Other", CIEAttrDescription::ATTR_STRING, 0}});
    ASSERT_EQ(IE_RESULT_OK, job.Export(m_dir.Path()));
  }
  for (const char* name : {"PIPE", "v1.5"}) {
    SCOPED_TRACE(name);
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    // Importing one table gives a library of exactly one code, named after the file's stem.
    ASSERT_EQ(IE_RESULT_OK, job.Import(m_dir.Path(std::string(name) + ".dbf")));
    const CIEDataDictionary* library = job.Data().GetIEDataDictionary();
    ASSERT_EQ(1, library->GetSize());
    const CIECodeDescription* code = library->GetCodeDescriptionAt(0);
    EXPECT_EQ(Wide(name), code->GetName());
    ASSERT_EQ(static_cast<int>(attrs.size()), code->GetSize());
    for (size_t i = 0; i < attrs.size(); ++i) {
      const CIEAttrDescription* attr = code->GetAttrDescriptionAt(static_cast<int>(i));
      EXPECT_EQ(CQelString(attrs[i].name), attr->m_strName);
      EXPECT_EQ(attrs[i].type, attr->GetType());
      // Only floats bring back their fraction, e.g. Depth 2 and Fine 18. Every other type reads
      // back as 0.
      EXPECT_EQ(attrs[i].type == CIEAttrDescription::ATTR_FLOAT ? attrs[i].fraction : 0,
                attr->GetMaxFracLength());
    }
  }
}

// Codes that no table can carry are skipped and named; the others are written. Nothing written
// at all is a failure.
TEST_F(DbfCodesTest, CodesThatNoTableCanCarryAreSkippedAndNamed) {
  std::vector<TAttr> many;
  // 256 columns, one more than a dBASE table can hold.
  for (int i = 0; i < 256; ++i) many.push_back({u"A", CIEAttrDescription::ATTR_INTEGER, 0});
  {
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    AddCode(job.Data(), u"GOOD", {{u"Width", CIEAttrDescription::ATTR_FLOAT, 2}});
    // "a/b" would write into a subfolder; the test checks that neither "a" nor "b.dbf" appears.
    AddCode(job.Data(), u"a/b", {{u"Width", CIEAttrDescription::ATTR_FLOAT, 2}});
    AddCode(job.Data(), u"BARE", {});
    AddCode(job.Data(), u"WIDE", many);
    // Partial success returns INVALID_NAMES and GOOD is still written. The warnings are expected
    // in the order BARE, WIDE, a/b, not in the order the codes were added.
    EXPECT_EQ(IE_RESULT_INVALID_NAMES, job.Export(m_dir.Path()));
    EXPECT_TRUE(Exists(m_dir.Path("GOOD.dbf")));
    for (const char* missing : {"a", "b.dbf", "BARE.dbf", "WIDE.dbf"})
      EXPECT_FALSE(Exists(m_dir.Path(missing)));
    const std::string folder = m_dir.Path() + ": code ";
    EXPECT_EQ(
        std::vector<std::string>({folder + "\"BARE\" not written: a dBASE table needs at least one column",
                                  folder + "\"WIDE\" not written: a dBASE table holds at most 255 columns",
                                  folder + "\"a/b\" not written: its name cannot be a file name"}),
        Warnings(job.Data()));
  }
  {
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    AddCode(job.Data(), u"BARE", {});
    // When no code can be written, the result is NOTHING_DONE even for a missing folder. A
    // writable code in a missing folder gives CANNOT_OPEN instead.
    EXPECT_EQ(IE_RESULT_NOTHING_DONE, job.Export(m_dir.Path("none")));
  }
  {
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    EXPECT_EQ(IE_RESULT_NOTHING_DONE, job.Export(m_dir.Path()));
  }
  {
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    AddCode(job.Data(), u"GOOD", {{u"Width", CIEAttrDescription::ATTR_FLOAT, 2}});
    EXPECT_EQ(IE_RESULT_CANNOT_OPEN, job.Export(m_dir.Path("no such folder")));
  }
}

// Column names keep at most 10 bytes, cut between characters, and the cut is reported.
TEST_F(DbfCodesTest, LongAttributeNamesAreCutBetweenCharactersAndReported) {
  CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
  AddCode(job.Data(), u"PIPE",
          {{u"Durchmesser", CIEAttrDescription::ATTR_INTEGER, 0},
           {u"Ma\u00df_Gr\u00f6\u00dfe", CIEAttrDescription::ATTR_STRING, 0}});
  ASSERT_EQ(IE_RESULT_OK, job.Export(m_dir.Path()));
  const std::vector<TColumn> columns = Columns(m_dir.Path("PIPE.dbf"));
  ASSERT_EQ(2u, columns.size());
  EXPECT_EQ("Durchmesse", columns[0].name);
  // Cutting between characters: "Maß_Grö" is 9 bytes. The next ß would need 2 more, making 11, so
  // the name stops at 9. "Durchmesser" (11) simply loses its last byte.
  EXPECT_EQ("Ma\xc3\x9f_Gr\xc3\xb6", columns[1].name);
  EXPECT_EQ(std::vector<std::string>({m_dir.Path("PIPE.dbf") + ": 2 attribute names cut to 10 bytes"}),
            Warnings(job.Data()));
}

TEST_F(DbfCodesTest, ImportTypesFollowTheColumnLetterAndDecimals) {
  // Three records, so the warning about records not being imported appears.
  WriteTable(m_dir.Path("MIX.dbf"),
             {{"Name", 'C', 20, 0},
              {"Day", 'D', 8, 0},
              {"Ok", 'L', 1, 0},
              {"Count", 'N', 5, 0},
              {"Depth", 'N', 8, 2},
              {"Whole", 'F', 10, 0},
              {"Part", 'F', 10, 3},
              {"Memo", 'M', 10, 0}},
             3);
  CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
  ASSERT_EQ(IE_RESULT_OK, job.Import(m_dir.Path("MIX.dbf")));
  const CIECodeDescription* code = job.Data().GetIEDataDictionary()->FindCodeDiscription(u"MIX");
  ASSERT_NE(nullptr, code);
  using A = CIEAttrDescription;
  // C and D become strings and L becomes a boolean. N and F become integers with 0 decimals and
  // floats otherwise. M, another type, becomes an integer and is counted in the first warning.
  const A::EAttributeType types[] = {A::ATTR_STRING, A::ATTR_STRING,  A::ATTR_BOOL,  A::ATTR_INTEGER,
                                     A::ATTR_FLOAT,  A::ATTR_INTEGER, A::ATTR_FLOAT, A::ATTR_INTEGER};
  const int fractions[] = {0, 0, 0, 0, 2, 0, 3, 0};
  ASSERT_EQ(8, code->GetSize());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(types[i], code->GetAttrDescriptionAt(i)->GetType()) << i;
    EXPECT_EQ(fractions[i], code->GetAttrDescriptionAt(i)->m_nFracLength) << i;
  }
  const std::string file = m_dir.Path("MIX.dbf");
  EXPECT_EQ(std::vector<std::string>({file + ": 1 column of another dBASE type read as a number attribute",
                                      file + ": the table's 3 records are not imported: a code table carries "
                                             "only its columns"}),
            Warnings(job.Data()));
}

// Names in the declared code page; without one, names that are not UTF-8 are read as
// Windows-1252 and the guess is named.
TEST_F(DbfCodesTest, ColumnNamesAreReadInTheTablesCodePage) {
  for (const bool declared : {true, false}) {
    SCOPED_TRACE(declared);
    // The name is written with the raw byte 0xE4, which is ä in Windows-1252 and not valid UTF-8.
    WriteTable(m_dir.Path("T.dbf"), {{"St\xe4rke", 'N', 5, 0}});
    if (declared)
      m_dir.Write("T.cpg", "1252");
    else
      std::fstream(m_dir.Path("T.dbf"), std::ios::in | std::ios::out | std::ios::binary).seekp(29).put('\0');
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    ASSERT_EQ(IE_RESULT_OK, job.Import(m_dir.Path("T.dbf")));
    EXPECT_EQ(CQelString(u"St\u00e4rke"),
              job.Data().GetIEDataDictionary()->GetCodeDescriptionAt(0)->GetAttrDescriptionAt(0)->m_strName);
    EXPECT_EQ(declared ? 0u : 1u, Warnings(job.Data()).size());
    // Removes the .cpg so the second round has no declared code page.
    std::remove(m_dir.Path("T.cpg").c_str());
  }
}

// A table the importer cannot use fails with BAD_FILE and leaves the job's library as it was.
TEST_F(DbfCodesTest, UnusableTablesFailAndLeaveTheLibraryAlone) {
  std::vector<TColumn> wide;
  // Unusable for different reasons: too many columns, no columns, a 51-character stem, and names
  // holding ',' or '{'.
  for (int i = 0; i < 256; ++i) wide.push_back({"C" + std::to_string(i), 'N', 2, 0});
  WriteTable(m_dir.Path("WIDE.dbf"), wide);
  WriteTable(m_dir.Path("NONE.dbf"), {});
  const std::string name51(51, 'x');
  WriteTable(m_dir.Path(name51 + ".dbf"), {{"A", 'N', 2, 0}});
  WriteTable(m_dir.Path("a,b.dbf"), {{"A", 'N', 2, 0}});
  WriteTable(m_dir.Path("a{b.dbf"), {{"A", 'N', 2, 0}});
  // Damaged headers: a record length that the columns do not fill, a column without a type
  // letter, a column of width 0, and a header cut short.
  WriteTable(m_dir.Path("LENGTH.dbf"), {{"A", 'N', 2, 0}, {"B", 'C', 4, 0}});
  WriteTable(m_dir.Path("TYPE.dbf"), {{"A", 'N', 2, 0}});
  WriteTable(m_dir.Path("ZERO.dbf"), {{"A", 'N', 2, 0}, {"B", 'C', 4, 0}});
  WriteTable(m_dir.Path("CUT.dbf"), {{"A", 'N', 2, 0}});
  std::string bytes = m_dir.Read("LENGTH.dbf");
  // Header bytes 10 and 11 hold the record length: deletion byte 1 + 2 + 4 = 7.
  bytes[10] = 9;  // record length 9 instead of 7
  m_dir.Write("LENGTH.dbf", bytes);
  bytes = m_dir.Read("TYPE.dbf");
  // Column descriptors start at byte 32, and byte 11 of a descriptor is its type letter.
  bytes[32 + 11] = '\0';
  m_dir.Write("TYPE.dbf", bytes);
  bytes = m_dir.Read("ZERO.dbf");
  // The second descriptor starts at 64, and byte 16 of it is the width. The record length becomes
  // 1 + 2 + 0 = 3 so it still agrees.
  bytes[64 + 16] = 0;  // column B of width 0
  bytes[10] = 3;
  m_dir.Write("ZERO.dbf", bytes);
  // 40 bytes keep the 32-byte main header and only part of the first descriptor.
  m_dir.Write("CUT.dbf", m_dir.Read("CUT.dbf").substr(0, 40));

  for (const std::string& file :
       {std::string("MISSING.dbf"), std::string("WIDE.dbf"), std::string("NONE.dbf"), name51 + ".dbf",
        std::string("a,b.dbf"), std::string("a{b.dbf"), std::string("LENGTH.dbf"), std::string("TYPE.dbf"),
        std::string("ZERO.dbf"), std::string("CUT.dbf")}) {
    SCOPED_TRACE(file);
    CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
    // The library already holds KEEP, so each failure can be checked to leave it untouched.
    AddCode(job.Data(), u"KEEP", {{u"Kept", CIEAttrDescription::ATTR_STRING, 0}});
    EXPECT_EQ(IE_RESULT_BAD_FILE, job.Import(m_dir.Path(file)));
    const CIEDataDictionary* library = job.Data().GetIEDataDictionary();
    ASSERT_EQ(1, library->GetSize());
    EXPECT_NE(nullptr, library->FindCodeDiscription(u"KEEP"));
  }
}

// 255 columns, dBASE's largest count, and a name of 50 characters are still a code.
TEST_F(DbfCodesTest, LargestTableAndLongestNameImport) {
  std::vector<TColumn> columns;
  // 255 columns and a 50-character stem, each one below the failing cases above.
  for (int i = 0; i < 255; ++i) columns.push_back({"C" + std::to_string(i), 'N', 2, 0});
  const std::string name50(50, 'y');
  WriteTable(m_dir.Path(name50 + ".dbf"), columns);
  CJob job(CodeSettings(), MakeFormat(kDbfFormatId));
  ASSERT_EQ(IE_RESULT_OK, job.Import(m_dir.Path(name50 + ".dbf")));
  const CIECodeDescription* code = job.Data().GetIEDataDictionary()->FindCodeDiscription(Wide(name50));
  ASSERT_NE(nullptr, code);
  EXPECT_EQ(255, code->GetSize());
}

}  // namespace
