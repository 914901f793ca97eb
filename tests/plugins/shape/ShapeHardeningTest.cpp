// Shapefile sets under hostile conditions: names with dots, files that the user did not let
// replace, symbolic links in the output folder, files that appear while an export runs, and
// file systems that fill up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BufferedFile.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "ShapeTestSupport.h"

using namespace shape_test;

namespace {

class ShapeHardeningTest : public ::testing::Test {
 protected:
  // A point set written with shapelib: one point per name, named in OBJNAME.
  void WritePointSet(const std::string& name, const std::vector<std::string>& names) {
    CFixture set(tmp.Path(name), SHPT_POINT);
    set.AddField("OBJNAME", FTString, 10, 0);
    double x = 1.0;
    for (const std::string& object : names) set.Add(SHPT_POINT, {x++}, {2.0}, {}, {object});
  }
  // A job holding one dataset of points; photo, when given, is the image of the first point.
  static void AddPoints(CJob& job, int count, const std::string& photo = "") {
    job.Data().AddDataset(new CIEDataset(u"out"));
    for (int i = 0; i < count; ++i) {
      CIEDesignPoint* point = new CIEDesignPoint;
      point->SetCoords(100.0 + i, 200.0, 5.0, 0.0);
      point->SetName(Wide("P" + std::to_string(i)));
      if (i == 0 && !photo.empty()) {
        CIEPhotoNotes* notes = new CIEPhotoNotes;
        CIEPhotoNote* note = new CIEPhotoNote;
        note->SetFileName(Wide(photo));
        notes->AddPhotoNote(note);
        point->SetPhotoNotes(notes);
      }
      job.Data().GetCurDataset()->Add(point);
    }
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.Path()))
      names.push_back(entry.path().lexically_relative(tmp.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Overwrites bytes of a file at offset.
  void Patch(const std::string& file, long offset, const std::string& bytes) {
    std::fstream io(tmp.Path(file), std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(offset);
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Be32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
  }
  static std::vector<std::string> Warnings(const CIEData& data) {
    std::vector<std::string> texts;
    for (int i = 0; i < data.GetJobWarnings().GetCount(); ++i)
      texts.push_back(Narrow(data.GetJobWarnings().GetText(i)));
    return texts;
  }

  TempDir tmp;
};

// The library takes everything after the last dot for an extension: site.v2 would read and
// write site.*.
TEST_F(ShapeHardeningTest, NamesKeepEveryDot) {
  WritePointSet("site", {"OLD"});
  WritePointSet("site.v2", {"A", "B"});
  const std::string siteBefore = tmp.Read("site.shp") + tmp.Read("site.shx") + tmp.Read("site.dbf");
  CJob in;
  ASSERT_EQ(IE_RESULT_OK, in.Import(tmp.Path("site.v2.shp")));
  ASSERT_EQ(2, in.Count());
  EXPECT_EQ(u"A", in.At(0)->GetName());

  QuestionRecorder questions;
  questions.answer = IDYES;
  ASSERT_EQ(IE_RESULT_OK, in.Export(tmp.Path("site.v2.shp")));
  EXPECT_EQ(siteBefore, tmp.Read("site.shp") + tmp.Read("site.shx") + tmp.Read("site.dbf"));
  CJob back;
  ASSERT_EQ(IE_RESULT_OK, back.Import(tmp.Path("site.v2.shp")));
  EXPECT_EQ(2, back.Count());
  for (const char* ext : {".shx", ".dbf", ".cpg", ".clf"})
    EXPECT_TRUE(tmp.Exists(std::string("site.v2") + ext)) << ext;
}

// Any file of the set that is there already is replaced only when the user agrees; a declined
// set leaves every old file as it was.
TEST_F(ShapeHardeningTest, EveryFileOfTheSetNeedsLeaveToBeReplaced) {
  tmp.Write("photo.jpg", "image");
  for (const char* old : {"out.shx", "out.dbf", "out.cpg", "out.clf", "out.prj", "out/notes/photo.jpg"}) {
    SCOPED_TRACE(old);
    std::filesystem::remove_all(tmp.Path("out"));
    for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".clf", ".prj"})
      std::filesystem::remove(tmp.Path(std::string("out") + ext));
    tmp.MakeFolder("out/notes");
    tmp.Write(old, "old");
    QuestionRecorder questions;
    questions.answer = IDNO;
    CJob declined;
    AddPoints(declined, 2, tmp.Path("photo.jpg"));
    EXPECT_EQ(IE_RESULT_CANNOT_OPEN, declined.Export(tmp.Path("out.shp")));
    EXPECT_EQ(1, questions.calls);
    EXPECT_NE(-1, questions.text.Find(Wide(old)));
    EXPECT_EQ("old", tmp.Read(old));
    EXPECT_FALSE(tmp.Exists("out.shp"));

    questions.answer = IDYES;
    CJob allowed;
    AddPoints(allowed, 2, tmp.Path("photo.jpg"));
    EXPECT_EQ(IE_RESULT_OK, allowed.Export(tmp.Path("out.shp")));
    EXPECT_NE("old", tmp.Read(old));
    // Without a coordinate system no projection file is written, and an old one would lie.
    EXPECT_FALSE(tmp.Exists("out.prj"));
    EXPECT_EQ("image", tmp.Read("out/notes/photo.jpg"));
  }
}

// A symbolic link in the output folder is never written through: with leave it is replaced by a
// file of its own, and photo copies do not follow a link that stands for the set's folder.
TEST_F(ShapeHardeningTest, LinksInTheOutputFolderAreNotFollowed) {
  tmp.MakeFolder("outside");
  tmp.MakeFolder("target");
  tmp.Write("outside/victim", "victim");
  tmp.Write("photo.jpg", "image");
  ASSERT_EQ(0, symlink(tmp.Path("outside/victim").c_str(), tmp.Path("target/site.dbf").c_str()));
  ASSERT_EQ(0, symlink(tmp.Path("outside").c_str(), tmp.Path("target/site").c_str()));
  QuestionRecorder questions;
  questions.answer = IDNO;
  CJob declined;
  AddPoints(declined, 1);
  EXPECT_EQ(IE_RESULT_CANNOT_OPEN, declined.Export(tmp.Path("target/site.shp")));
  EXPECT_EQ("victim", tmp.Read("outside/victim"));

  questions.answer = IDYES;
  CJob allowed;
  AddPoints(allowed, 1, tmp.Path("photo.jpg"));
  EXPECT_EQ(IE_RESULT_OK, allowed.Export(tmp.Path("target/site.shp")));
  EXPECT_EQ("victim", tmp.Read("outside/victim"));
  EXPECT_FALSE(std::filesystem::is_symlink(tmp.Path("target/site.dbf")));
  EXPECT_FALSE(tmp.Exists("outside/notes"));
  EXPECT_EQ(
      (std::vector<std::string>{tmp.Path("target/site.shp") +
                                ": 1 photo not copied (record 1); the photo folder cannot be made, or a "
                                "symbolic link stands in its place"}),
      Warnings(allowed.Data()));
}

// A file of the set that appears between the question and the creation (another export into the
// same folder) is not replaced: the export fails and removes only what it made itself.
TEST_F(ShapeHardeningTest, FilesAppearingMeanwhileAreNotReplaced) {
  for (const char* appearing : {"site.shx", "site.dbf", "site.cpg", "site.clf"}) {
    SCOPED_TRACE(appearing);
    for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".clf"})
      std::filesystem::remove(tmp.Path(std::string("site") + ext));
    tmp.Write("site.shp", "old");
    std::string path = tmp.Path(appearing);
    // The question handler plays the other export: it agrees and writes a file of the set.
    SetQuestionHandler(
        [](void* context, const unsigned short*, unsigned) {
          std::ofstream(*static_cast<std::string*>(context)) << "other";
          return IDYES;
        },
        &path);
    CJob job;
    AddPoints(job, 1);
    EXPECT_GT(0, job.Export(tmp.Path("site.shp")));
    SetQuestionHandler(nullptr, nullptr);
    EXPECT_EQ("other", tmp.Read(appearing));
    EXPECT_EQ((std::vector<std::string>{appearing}), Files());
    std::filesystem::remove(path);
  }
}

// A table cut short, by any of the last bytes of a record, or whose header gives a record length
// that does not fit its columns or its file, is a damaged set: nothing is imported.
TEST_F(ShapeHardeningTest, CutOrLyingTablesAreDamaged) {
  WritePointSet("good", {"P1", "P2"});
  const std::string table = tmp.Read("good.dbf");
  const size_t header = static_cast<unsigned char>(table[8]) | static_cast<unsigned char>(table[9]) << 8;
  const size_t length = static_cast<unsigned char>(table[10]) | static_cast<unsigned char>(table[11]) << 8;
  ASSERT_EQ(11u, length);
  std::vector<std::pair<std::string, std::string>> cases;
  for (size_t cut = 1; cut < length; ++cut)
    cases.emplace_back("cut by " + std::to_string(cut), table.substr(0, header + 2 * length - cut));
  for (int lie : {-1, 1, 40}) {
    std::string lying = table;
    lying[10] = static_cast<char>(length + lie);
    cases.emplace_back("record length " + std::to_string(length + lie), lying);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    WritePointSet("bad", {"P1", "P2"});
    tmp.Write("bad.dbf", c.second);
    CJob job;
    EXPECT_EQ(IE_RESULT_BAD_FILE, job.Import(tmp.Path("bad.shp")));
    EXPECT_EQ(0, job.Count());
  }
  CJob whole;
  EXPECT_EQ(IE_RESULT_OK, whole.Import(tmp.Path("good.shp")));
  EXPECT_EQ(2, whole.Count());
}

// Records that the table marks deleted are not imported, nor their shapes, and are counted.
TEST_F(ShapeHardeningTest, DeletedRecordsAreSkippedAndCounted) {
  WritePointSet("site", {"P1", "P2", "P3"});
  const std::string table = tmp.Read("site.dbf");
  const long header = static_cast<unsigned char>(table[8]) | static_cast<unsigned char>(table[9]) << 8;
  const long length = static_cast<unsigned char>(table[10]) | static_cast<unsigned char>(table[11]) << 8;
  Patch("site.dbf", header + length, "*");
  CJob job;
  ASSERT_EQ(IE_RESULT_OK, job.Import(tmp.Path("site.shp")));
  ASSERT_EQ(2, job.Count());
  EXPECT_EQ(u"P1", job.At(0)->GetName());
  EXPECT_EQ(u"P3", job.At(1)->GetName());
  EXPECT_EQ((std::vector<std::string>{tmp.Path("site.shp") + ": 1 record marked deleted skipped (record 2)"}),
            Warnings(job.Data()));
}

// Index entries that repeat or overlap records would let a small set be read many times over
// (all pointing at one large record, a 94 KB set took 603 MB): such an index is damaged. Records
// in another order than the index's are fine while they do not share bytes.
TEST_F(ShapeHardeningTest, IndexEntriesThatShareRecordsAreDamaged) {
  // Point records are 28 bytes long with their heads: they start at 100, 128 and 156.
  const struct {
    const char* name;
    uint32_t second, third;  // offsets in 16-bit words
    bool damaged;
  } cases[] = {{"second repeats the first", 50, 78, true},
               {"all on the first", 50, 50, true},
               {"overlapping", 57, 78, true},
               {"out of order and overlapping", 78, 57, true},
               {"out of order", 78, 64, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePointSet("set", {"P1", "P2", "P3"});
    Patch("set.shx", 100 + 8, Be32(c.second));
    Patch("set.shx", 100 + 16, Be32(c.third));
    CJob job;
    EXPECT_EQ(c.damaged ? IE_RESULT_BAD_FILE : IE_RESULT_OK, job.Import(tmp.Path("set.shp")));
    EXPECT_EQ(c.damaged ? 0 : 3, job.Count());
  }
}

// However much the file system takes before it is full, the export fails and leaves no file
// behind: not a cut file, nor an empty set that readers would accept.
TEST_F(ShapeHardeningTest, FullFileSystemFailsTheExportAndLeavesNothing) {
  auto exportSet = [this](int points, long long limit) {
    qel_file_test::SetWriteLimit(limit);
    CJob job;
    AddPoints(job, points);
    const EIEResult result = job.Export(tmp.Path("full.shp"));
    qel_file_test::SetWriteLimit(-1);
    return result;
  };
  // From nothing on, one byte more each time, until the set fits: every write, flush and close
  // of every file fails once.
  long long limit = 0;
  for (;; ++limit) {
    SCOPED_TRACE(limit);
    const EIEResult result = exportSet(2, limit);
    if (result == IE_RESULT_OK) break;
    EXPECT_EQ(IE_RESULT_FAILED, result);
    ASSERT_EQ(std::vector<std::string>(), Files());
    ASSERT_LT(limit, 4096);
  }
  CJob back;
  ASSERT_EQ(IE_RESULT_OK, back.Import(tmp.Path("full.shp")));
  EXPECT_EQ(2, back.Count());
  for (const std::string& file : Files()) std::filesystem::remove(tmp.Path(file));
  // A set larger than the write buffers fails while its objects are written.
  EXPECT_EQ(IE_RESULT_FAILED, exportSet(20000, 300000));
  EXPECT_EQ(std::vector<std::string>(), Files());
}

// The code library's tables as well: a table that cannot be written fails the export, which
// leaves none of its tables.
TEST_F(ShapeHardeningTest, FullFileSystemFailsTheCodeTablesAndLeavesNothing) {
  tmp.MakeFolder("codes");
  auto exportTables = [this](long long limit) {
    TIESettings settings;
    settings.AddDataType(CODES);
    CJob job(settings, MakeFormat(kDbfFormatId));
    for (const char16_t* name : {u"PIPE", u"TREE"}) {
      CIECodeDescription* code = new CIECodeDescription(CQelString(name));
      CIEAttrDescription* attr = new CIEAttrDescription(CQelString(u"Depth"));
      attr->SetType(CIEAttrDescription::ATTR_FLOAT);
      code->AddAttrDescription(attr);
      job.Data().AddCodeToIEDataDictionary(code);
    }
    qel_file_test::SetWriteLimit(limit);
    const EIEResult result = job.Export(tmp.Path("codes"));
    qel_file_test::SetWriteLimit(-1);
    return result;
  };
  long long limit = 0;
  for (;; ++limit) {
    SCOPED_TRACE(limit);
    const EIEResult result = exportTables(limit);
    if (result == IE_RESULT_OK) break;
    EXPECT_EQ(IE_RESULT_FAILED, result);
    ASSERT_EQ(std::vector<std::string>{"codes"}, Files());
    ASSERT_LT(limit, 4096);
  }
  // Both tables with their code page files and header records take more than a hundred bytes.
  EXPECT_GT(limit, 100);
  EXPECT_TRUE(tmp.Exists("codes/PIPE.dbf"));
  EXPECT_TRUE(tmp.Exists("codes/TREE.dbf"));
}

}  // namespace
