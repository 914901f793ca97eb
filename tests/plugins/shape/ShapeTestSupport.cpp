/*
 * Builds what the shapefile tests share: format rows from a GUID text, jobs that import and export
 * on the calling thread through the loader, a fixture that writes the table with shapelib but
 * assembles the .shp and .shx files byte by byte, and a catalogue answering for one datum and one
 * projection. A fixture only collects record contents in Add; Close writes both geometry files
 * after closing the table, and the destructor calls Close, so a fixture left unclosed still writes
 * its files when it goes out of scope.
 */
#include "ShapeTestSupport.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "IEDataset.h"
#include "WinGuid.h"

namespace shape_test {

std::unique_ptr<CIEFormat> MakeFormat(const char16_t* id, bool multipleFiles) {
  GUID guid{};
  // A text that does not parse fails the expectation, yet the row is still built, with the zeroed
  // GUID.
  EXPECT_TRUE(GuidFromString(reinterpret_cast<const unsigned short*>(id), guid));
  // Only the DBF id selects the code-library row; any other id, an unknown one included, gets the
  // shapefile row.
  if (CQelString(id) == CQelString(kDbfFormatId))
    return std::unique_ptr<CIEFormat>(
        new CIEFormat(guid, CQelString(u"DBF (*.dbf)"), CIECommonType::DIRECTION_IMPORT_EXPORT,
                      CQelString(u"shapeplug"), CQelString(u"shapeplug"), CQelString(u"DBF"),
                      CQelString(u"dbf"), CQelString(u"DBF Files (*.dbf)|"), 1, 0, IEUtils::ToFlag(CODES), 0,
                      0, multipleFiles ? IEUtils::ToFlag(CIEFormat::MULTIPLE_FILES_EXP) : 0));
  return std::unique_ptr<CIEFormat>(
      new CIEFormat(guid, CQelString(u"ESRI Shape (*.shp)"), CIECommonType::DIRECTION_IMPORT_EXPORT,
                    CQelString(u"shapeplug"), CQelString(u"shapeplug"), CQelString(u"SHP"),
                    CQelString(u"shp"), CQelString(u"ESRI Shape (*.shp)|"), 1, 0,
                    IEUtils::ToFlag(POINTS) | IEUtils::ToFlag(LINES) | IEUtils::ToFlag(AREAS), 0, 0, 0));
}

TIESettings CJob::DefaultSettings() {
  TIESettings settings;
  settings.AddDataType(POINTS);
  settings.AddDataType(LINES);
  settings.AddDataType(AREAS);
  return settings;
}

// The stop flag belongs to CIEData itself, not to one data root, so it is cleared before the
// loader builds this job's data.
CJob::CJob(TIESettings settings, std::unique_ptr<CIEFormat> format) : m_format(std::move(format)) {
  CIEData::m_bStopProcess = false;
  m_loader.InitIEData(settings);
}

EIEResult CJob::Import(const std::string& path) {
  return m_loader.ImportInTheSameThread(Wide(path), m_format.get(), nullptr);
}

EIEResult CJob::Export(const std::string& path) {
  return m_loader.ExportInTheSameThread(Wide(path), m_format.get(), nullptr);
}

int CJob::Count() {
  CIEDataset* dataset = Data().GetCurDataset();
  return dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
}

CIEObject* CJob::At(int index) { return Data().GetCurDataset()->GetObjectAt(index); }

namespace {

// Copies the value's bytes in host order, so the output is little-endian only on a little-endian
// host.
template <class T>
void PutLe(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// Most significant byte first: 9994 (0x270A) becomes 00 00 27 0A.
void PutBe32(std::string& out, int32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

bool HasM(int type) {
  return type == SHPT_POINTM || type == SHPT_ARCM || type == SHPT_POLYGONM || type == SHPT_MULTIPOINTM;
}

bool HasZ(int type) {
  return type == SHPT_POINTZ || type == SHPT_ARCZ || type == SHPT_POLYGONZ || type == SHPT_MULTIPOINTZ ||
         type == SHPT_MULTIPATCH;
}

// The record's content without its 8-byte record header. A plain point is 20 bytes (type, x, y);
// PointZ adds z and a zero measure; PointM adds z[0] as its measure when z is given, else 0.
std::string Content(int type, const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>& z, const std::vector<int>& partStarts) {
  std::string c;
  PutLe<int32_t>(c, type);
  if (type == SHPT_NULL) return c;
  const size_t n = x.size();
  if (type == SHPT_POINT || type == SHPT_POINTZ || type == SHPT_POINTM) {
    PutLe(c, x[0]);
    PutLe(c, y[0]);
    if (type == SHPT_POINTZ) PutLe(c, z[0]);
    if (type != SHPT_POINT) PutLe(c, HasM(type) && !z.empty() ? z[0] : 0.0);
    return c;
  }
  // The bounding box stays zero for every record.
  for (int i = 0; i < 4; ++i) PutLe(c, 0.0);
  const bool multipoint = type == SHPT_MULTIPOINT || type == SHPT_MULTIPOINTZ || type == SHPT_MULTIPOINTM;
  if (!multipoint) PutLe<int32_t>(c, static_cast<int32_t>(partStarts.size()));
  PutLe<int32_t>(c, static_cast<int32_t>(n));
  if (!multipoint)
    for (int start : partStarts) PutLe<int32_t>(c, start);
  // Each multipatch part is marked a triangle strip.
  if (type == SHPT_MULTIPATCH)
    for (size_t i = 0; i < partStarts.size(); ++i) PutLe<int32_t>(c, SHPP_TRISTRIP);
  for (size_t i = 0; i < n; ++i) {
    PutLe(c, x[i]);
    PutLe(c, y[i]);
  }
  // Z types write their z values after a range of two zeros and get no measure block; M types
  // store z under the same layout as measures, and write nothing when z is empty.
  if (HasZ(type) || (HasM(type) && !z.empty())) {
    PutLe(c, 0.0);
    PutLe(c, 0.0);
    for (size_t i = 0; i < n; ++i) PutLe(c, z[i]);
  }
  return c;
}

// 100 bytes: file code, five unused words, the length in 16-bit words, then version, type and
// eight zero bounds little-endian; a file with no records gives length 50.
std::string Header(int type, size_t bytes) {
  std::string h;
  PutBe32(h, 9994);
  h.append(20, '\0');
  PutBe32(h, static_cast<int32_t>(bytes / 2));
  PutLe<int32_t>(h, 1000);
  PutLe<int32_t>(h, type);
  for (int i = 0; i < 8; ++i) PutLe(h, 0.0);
  return h;
}

}  // namespace

CFixture::CFixture(const std::string& base, int shapeType)
    : m_strBase(base), m_nShapeType(shapeType), m_dbf(DBFCreate((base + ".dbf").c_str())) {
  // A table that cannot be created shows up as a failed expectation, not an exception.
  EXPECT_TRUE(m_dbf);
}

CFixture::~CFixture() { Close(); }

void CFixture::AddField(const char* name, DBFFieldType type, int width, int decimals) {
  EXPECT_GE(DBFAddField(m_dbf, name, type, width, decimals), 0);
}

void CFixture::Add(int type, const std::vector<double>& x, const std::vector<double>& y,
                   const std::vector<double>& z, const std::vector<std::string>& fields,
                   const std::vector<int>& partStarts) {
  m_contents.push_back(Content(type, x, y, z, partStarts));
  for (size_t i = 0; i < fields.size(); ++i)
    DBFWriteAttributeDirectly(m_dbf, m_records, static_cast<int>(i), const_cast<char*>(fields[i].c_str()));
  ++m_records;
}

void CFixture::Close() {
  // A null handle makes a second Close do nothing, so the destructor may follow an explicit Close.
  if (!m_dbf) return;
  DBFClose(m_dbf);
  m_dbf = nullptr;
  std::string records, index;
  size_t offset = 100;
  int number = 1;
  for (const std::string& content : m_contents) {
    PutBe32(index, static_cast<int32_t>(offset / 2));
    PutBe32(index, static_cast<int32_t>(content.size() / 2));
    PutBe32(records, number++);
    PutBe32(records, static_cast<int32_t>(content.size() / 2));
    records += content;
    // Offsets and lengths count 16-bit words. A first point record of 20 bytes gives the index
    // entry 50, 10, and the next record starts at byte 128, word 64.
    offset += 8 + content.size();
  }
  std::ofstream(m_strBase + ".shp", std::ios::binary)
      << Header(m_nShapeType, 100 + records.size()) << records;
  std::ofstream(m_strBase + ".shx", std::ios::binary) << Header(m_nShapeType, 100 + index.size()) << index;
}

bool CTestCatalog::GetDatumEllipsoid(const CQelString& datum, CQelString& ellipsoid, double& a,
                                     double& f) const {
  // Only the exact name "WGS84" is answered; f receives the inverse flattening, 298.257223563.
  if (datum.Compare(u"WGS84") != 0) return false;
  ellipsoid = u"WGS84";
  a = 6378137.0;
  f = 298.257223563;
  return true;
}

bool CTestCatalog::GetProjectionParameters(const CQelString& projection,
                                           TProjectionParameters& params) const {
  if (projection.Compare(u"UTM Zone 33N") != 0) return false;
  params.typeCode = u"TMERC";
  params.count = 5;
  const double values[] = {15.0, 0.9996, 0.0, 500000.0, 0.0};
  for (int i = 0; i < 5; ++i) {
    params.values[i] = values[i];
    // Only the last two values, at indices 3 and 4, are flagged linear.
    params.linear[i] = i >= 3;
  }
  return true;
}

bool CTestCatalog::AcceptProjection(const CQelString& datum, const CQelString& projection) const {
  // An empty datum passes only with acceptEmptyDatum set; a non-empty datum is not checked here,
  // so the projection name alone decides.
  if (datum.IsEmpty() && !acceptEmptyDatum) return false;
  return projection.Compare(u"UTM Zone 33N") == 0;
}

CQelString Wide(const std::string& text) { return CQelString(text.c_str()); }

std::string Narrow(const CQelString& text) {
  // The result's byte length sets the string's size, so the conversion does not rely on a
  // terminator.
  CQelStringA bytes(static_cast<const unsigned short*>(text), text.GetLength());
  return std::string(bytes, static_cast<size_t>(bytes.GetLength()));
}

bool Exists(const std::string& path) {
  struct stat st;
  // True whenever stat succeeds, for a directory as much as a file.
  return stat(path.c_str(), &st) == 0;
}

}  // namespace shape_test
