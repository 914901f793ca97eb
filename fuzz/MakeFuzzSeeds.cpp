// Writes the seed corpora of the fuzz targets: the bundled sample set and the small fixtures of
// the tests (cross-link files of both versions, projection texts, a dictionary).
// Usage: make_fuzz_seeds CORPUS_FOLDER SAMPLE_FOLDER GEO_FOLDER
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "detail/IEDefaultCatalogue.h"
#include "detail/IEFormatsSettingsFile.h"
#include "support/DxfWriter.h"

namespace {

// Reads the whole file as bytes; a path that cannot be opened gives an empty string rather than an
// error, so that part of a seed is simply empty.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Creates the missing parent folders first, so each target's seed folder is made by its first
// seed; an existing file is overwritten.
void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Gives the value's bytes as they lie in memory, so on a little-endian host Le<int16_t>(1) gives
// the two bytes 01 00 and Le(1.0) gives eight bytes.
template <class T>
std::string Le(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// ASCII text as UTF-16LE bytes.
std::string Utf16(const std::string& ascii) {
  // Places a zero byte after each character, so "ab" becomes the four bytes a, 0, b, 0; this is
  // right only for characters below 0x80.
  std::string bytes;
  for (char c : ascii) bytes += std::string(1, c) + '\0';
  return bytes;
}

// Builds an 18-byte name field padded with zeros by strncpy, then two 16-bit ones, then x, y and z
// as doubles: 18 + 2 + 2 + 24 = 46 bytes per record.
std::string VertexRecord(const char* name, double x, double y, double z) {
  char field[18] = {};
  std::strncpy(field, name, sizeof field);
  return std::string(field, 18) + Le<int16_t>(1) + Le<int16_t>(1) + Le(x) + Le(y) + Le(z);
}

// Puts each table on one line with the same fixed date, so JobHistory can simply join tables.
std::string Table(const std::string& type, const std::string& content) {
  return "<Table><Date>03/04/2011 10:20:30</Date><Type>" + type + "</Type><Content>" + content +
         "</Content></Table>\n";
}

// A job history with a table of every type the reader loads.
std::string JobHistory() {
  // The root element wraps nine tables, and each table's content carries its values as quoted
  // attributes in element text.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KelmoraJobHistory>\n" +
         Table("JobInfo", "<Job>Name=\"SITE\" Product=\"Field\" Version=\"2\" Author=\"Ann\"</Job>") +
         Table("JobUnits",
               "<U>Distance=\"US Feet\" Angles=\"Degrees\" Pressure=\"hPa\" Temperature=\"Celsius\"</U>") +
         Table("InstrumentParams", "<P>T=\"21.5\" P=\"1013\" InstrHeight=\"1.55\"</P>") +
         Table("OccupationChanged", "<Station>Name=\"OCC\" X=\"10\" Y=\"20\" Z=\"3\"</Station>") +
         Table("BackSightChanged",
               "<Station>Name=\"BS\" X=\"1\" Y=\"2\" Z=\"0\"</Station>"
               "<Params>BSAngleCalc=\"45.3\" BSAngleMeas=\"45.2959\"</Params>") +
         Table("PointAdded",
               "<Station>Name=\"P1\" X=\"100.5\" Y=\"200.25\" Z=\"12\"</Station><Codes><Code>"
               "<Params>Name=\"TREE\" String=\"oak\" Ctrl1=\"ST\"</Params><Attrib><Params>"
               "Name=\"HEIGHT\" Value=\"12\"</Params></Attrib></Code></Codes>") +
         Table("RawTSAdded",
               "<Type>ERawMeasShotTsPtlOffset</Type><Data>Shot=\"e_HVD\" X=\"90.3\" Y=\"1.25\" "
               "Z=\"30.5\" RodHt=\"1.8\"</Data>") +
         Table("ResectionAdded",
               "<Elem>Name=\"K1\" X=\"1\" Y=\"2\" Z=\"3\" HA=\"10.3\" VA=\"90\" SD=\"25.5\" "
               "Use=\"H-SD\"</Elem><Params>GG=\"0.8\" DimType=\"3D\" BSAngle=\"180.3\"</Params>") +
         Table("StakeoutAdded",
               "<StakeType>Line</StakeType><Params>Shot=\"e_NEU\" X=\"5\" Y=\"6\" Z=\"7\"</Params>"
               "<Ptl>X=\"0.5\" Y=\"0.25\" Z=\"0\"</Ptl><StakePts><Pt>PtAddInfo=\"Design\" "
               "Name=\"D1\" X=\"1\" Y=\"2\" Z=\"3\"</Pt></StakePts>") +
         "</KelmoraJobHistory>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_fuzz_seeds CORPUS_FOLDER SAMPLE_FOLDER GEO_FOLDER\n");
    return 2;
  }
  const std::filesystem::path corpus = argv[1], sample = argv[2], geo = argv[3];
  // Counts the sample sets, so the shapefile seeds are named sample1 to sample3.
  int n = 0;
  for (const char* kind : {"site_POINTS", "site_POLYLINES", "site_POLYGONS"}) {
    std::string seed;
    // Uses the same order in which FuzzShapefile writes the split parts back to .shp, .shx, .dbf,
    // .prj and .clf.
    const char* const extensions[] = {".shp", ".shx", ".dbf", ".prj", ".clf"};
    for (int i = 0; i < 5; ++i) {
      // The separator goes only between parts, so five files are joined with four separators.
      if (i) seed += fuzz_support::kFileSeparator;
      seed += ReadAll(sample / (std::string(kind) + extensions[i]));
    }
    Write(corpus / "FuzzShapefile" / ("sample" + std::to_string(++n)), seed);
    // Reuses the set's own .dbf, .clf and .prj files as single-file seeds for their targets.
    Write(corpus / "FuzzDbfCodes" / (std::string(kind) + ".dbf"),
          ReadAll(sample / (std::string(kind) + ".dbf")));
    Write(corpus / "FuzzCrossLink" / (std::string(kind) + ".clf"),
          ReadAll(sample / (std::string(kind) + ".clf")));
    Write(corpus / "FuzzProjection" / (std::string(kind) + ".prj"),
          ReadAll(sample / (std::string(kind) + ".prj")));
  }
  // Builds a cross-link seed by hand: the header text, 26 zero bytes, then two vertex records of
  // 46 bytes each.
  Write(corpus / "FuzzCrossLink" / "version1", std::string("CrossLinkFile_Ver1.0") + std::string(26, '\0') +
                                                   VertexRecord("A", 1, 2, 3) + VertexRecord("B", 4, 5, 6));
  // Builds a seed made of the header text, two zero bytes, two doubles and a 32-bit integer.
  Write(corpus / "FuzzCrossLink" / "version2-ns", std::string("FS014CrossLinkFile_Ver2.0NS016") +
                                                      std::string(2, '\0') + Le(1.0) + Le(2.0) +
                                                      Le<int32_t>(9002));
  Write(corpus / "FuzzProjection" / "geographic",
        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137,298.257223563]],"
        "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]");
  Write(corpus / "FuzzProjection" / "dictionary", ReadAll(geo / "dictionary.ini"));

  // Covers an attribute, an entity reference, an empty element and text content in one small
  // document.
  const std::string xml =
      "<?xml version=\"1.0\"?>\n<root a=\"1\" name=\"x &amp; y\">\n  <empty/>\n  "
      "<item>text</item>\n</root>\n";
  Write(corpus / "FuzzXml" / "utf8", xml);
  // Puts FF FE, the UTF-16LE byte-order mark, before the document in UTF-16LE; the settings-file
  // target gets the same bytes.
  const std::string utf16 = "\xFF\xFE" + Utf16(xml);
  Write(corpus / "FuzzXml" / "utf16", utf16);
  Write(corpus / "FuzzSettingsFile" / "utf16", utf16);
  // The built-in catalogue as the settings file writes it, switched off and switched on.
  qel_templ::CQelArray<CIEFormat*> formats;
  // Fills the array with heap objects that the loop below deletes after Store, since the array
  // keeps only raw pointers.
  IEDefaultCatalogue::AppendFormats(formats);
  const std::filesystem::path settings = corpus / "FuzzSettingsFile" / "switched-off";
  // Store gets the path directly rather than through Write, so its folder must exist first.
  std::filesystem::create_directories(settings.parent_path());
  IEFormatsSettingsFile::Store(CQelString(settings.string().c_str()), formats);
  for (CIEFormat* format : formats) delete format;
  std::string on = ReadAll(settings);
  // The stored file is UTF-16LE, so the texts are converted before searching; if the text is not
  // found, switched-on gets the same bytes as switched-off.
  const std::string off = Utf16("useDataFromFile=\"false\""), onText = Utf16("useDataFromFile=\"true\"");
  const size_t at = on.find(off);
  if (at != std::string::npos) on.replace(at, off.size(), onText);
  Write(corpus / "FuzzSettingsFile" / "switched-on", on);
  Write(corpus / "FuzzJobHistory" / "every-table", JobHistory());
  Write(corpus / "FuzzJobHistory" / "utf16", "\xFF\xFE" + Utf16(JobHistory()));
  // Mixes CRLF, LF then CR, CR CR LF and a lone LF, and leaves the last line without a line end.
  Write(corpus / "FuzzTextLines" / "mixed-ends", "first\r\nsecond\n\rthird\r\r\n\nfourth");
  // Gives an explicit length of 10 because the literal has zero bytes; without it the string would
  // end after "a".
  Write(corpus / "FuzzTextLines" / "utf16", std::string("\xFF\xFE"
                                                        "a\0\r\0\n\0b\0",
                                                        10));
  // Drawings: the sample as text and as binary with two- and one-byte group codes, and the start
  // of a DWG drawing, which the engine refuses.
  const dxf_writer::CDxf drawing = dxf_writer::SampleDrawing();
  Write(corpus / "FuzzDxf" / "sample.dxf", drawing.Ascii());
  Write(corpus / "FuzzDxf" / "sample-binary.dxf", drawing.Binary(true));
  Write(corpus / "FuzzDxf" / "sample-binary-r12.dxf", drawing.Binary(false));
  // Gives an explicit length so the four zero bytes after the six-character header are kept.
  Write(corpus / "FuzzDxf" / "dwg.dxf", std::string("AC1018\0\0\0\0", 10));
  return 0;
}
