#include "ShapeImporter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "FileFuncs.h"
#include "IEData.h"
#include "IEDesignPoint.h"
#include "IEKeywords.h"
#include "IEPolyLine.h"
#include "IEUtils.h"
#include "IIECoordinateSystemCatalog.h"
#include "NotesFolder.h"
#include "ProjectionFile.h"
#include "ShapeLibAccess.h"
#include "ShapeMessages.h"
#include "ShapeSchema.h"
#include "ShapeText.h"
#include "SystemPath.h"
#include "qel_formats.h"

namespace {

enum EColumnRole { COLUMN_ATTRIBUTE, COLUMN_OBJNAME, COLUMN_CODEDESC, COLUMN_IMAGE, COLUMN_PHOTO_DATA };

struct TColumn {
  EColumnRole role = COLUMN_ATTRIBUTE;
  char type = 'C';
  int decimals = 0;
  int dataType = 0;  // photo data: azimuth, tilt X or tilt Y
};

bool StartsWith(const CQelString& text, const char16_t* prefix) { return text.Find(prefix) == 0; }

// The role a column's name gives it; a photo data column's dataType as well.
EColumnRole RoleOf(const CQelString& name, int& dataType) {
  using namespace shape_schema;
  if (name.Compare(kObjectNameColumn) == 0) return COLUMN_OBJNAME;
  if (name.Compare(kCodeDescriptionColumn) == 0) return COLUMN_CODEDESC;
  if (StartsWith(name, kImageColumn) || StartsWith(name, kOlderImageColumn)) return COLUMN_IMAGE;
  for (int t = 0; t < kPhotoDataCount; ++t) {
    if (StartsWith(name, kPhotoDataColumns[t])) {
      dataType = t;
      return COLUMN_PHOTO_DATA;
    }
  }
  return COLUMN_ATTRIBUTE;
}

CIEAttrDescription::EAttributeType AttributeTypeOf(char type, int decimals) {
  switch (type) {
    case 'C':
      return CIEAttrDescription::ATTR_STRING;
    case 'L':
      return CIEAttrDescription::ATTR_BOOL;
    case 'D':
      return CIEAttrDescription::ATTR_DATE_TIME;
    default:
      return decimals > 0 ? CIEAttrDescription::ATTR_FLOAT : CIEAttrDescription::ATTR_INTEGER;
  }
}

CIECodeDescription::EIECodeType CodeTypeOf(int shapeType, CIECodeDescription::EIECodeType otherwise) {
  switch (shapeType) {
    case SHPT_POINT:
    case SHPT_POINTZ:
    case SHPT_POINTM:
      return CIECodeDescription::CODE_POINT;
    case SHPT_ARC:
    case SHPT_ARCZ:
    case SHPT_ARCM:
      return CIECodeDescription::CODE_LINE;
    case SHPT_POLYGON:
    case SHPT_POLYGONZ:
    case SHPT_POLYGONM:
      return CIECodeDescription::CODE_AREA;
    default:
      return otherwise;
  }
}

// A logical field without a value: empty, blank, or dBASE's null mark '?'.
bool IsLogicalNull(std::string_view raw) {
  size_t i = 0;
  while (i < raw.size() && raw[i] == ' ') ++i;
  if (i < raw.size() && raw[i] == '?') ++i;
  while (i < raw.size() && raw[i] == ' ') ++i;
  return i == raw.size();
}

// Decimal text of a whole number.
CQelString IntegerText(int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return qel_formats::AsciiToString(digits, static_cast<size_t>(end - digits));
}

// The text an attribute holds for a field, from the field's bytes. Numbers keep their whole value:
// integers of any width, and at least six decimals. An empty numeric or date field gives an empty
// text. Only text, logical and date fields are decoded. Number text already in the form that its
// value gives is taken as it is (scratch holds it).
CQelString AttributeText(CIEAttrDescription::EAttributeType type, int decimals, std::string_view raw,
                         bool isNull, const CDbfTextDecoder& decoder, std::string& scratch) {
  switch (type) {
    case CIEAttrDescription::ATTR_BOOL:
      if (IsLogicalNull(raw)) return CQelString();
      return CQelString(decoder.Reads(raw.data(), raw.size(), u"T") ? u"True" : u"False");
    case CIEAttrDescription::ATTR_DATE_TIME: {
      if (isNull) return CQelString();
      CQelString text = decoder.Decode(raw.data(), raw.size());
      if (text.GetLength() > 7) {
        text.Insert(4, '-');
        text.Insert(7, '-');
      }
      return text;
    }
    case CIEAttrDescription::ATTR_INTEGER: {
      if (isNull) return CQelString();
      if (IsIntegerText(raw.data(), raw.size())) return qel_formats::AsciiToString(raw.data(), raw.size());
      int64_t whole = 0;
      if (ParseLeadingInteger(raw.data(), raw.size(), whole)) return IntegerText(whole);
      double value = 0.0;
      if (ParseLeadingDouble(raw.data(), raw.size(), value) && std::isfinite(value))
        return qel_formats::DoubleToString(std::trunc(value), 0);
      return CQelString(u"0");
    }
    case CIEAttrDescription::ATTR_FLOAT: {
      if (isNull) return CQelString();
      const int places = decimals > 6 ? decimals : 6;
      if (FixedNumberText(raw.data(), raw.size(), places, scratch))
        return qel_formats::AsciiToString(scratch.data(), scratch.size());
      double value = 0.0;
      if (ParseLeadingDouble(raw.data(), raw.size(), value) &&
          FixedNumberText(raw.data(), raw.size(), places, scratch, &value))
        return qel_formats::AsciiToString(scratch.data(), scratch.size());
      return qel_formats::DoubleToString(value, places);
    }
    default: {
      CQelString text = decoder.Decode(raw.data(), raw.size());
      text.Trim();
      return text;
    }
  }
}

// Types whose empty or null-marked fields give an empty text.
bool TellsNull(CIEAttrDescription::EAttributeType type) {
  return type == CIEAttrDescription::ATTR_DATE_TIME || type == CIEAttrDescription::ATTR_INTEGER ||
         type == CIEAttrDescription::ATTR_FLOAT;
}

bool HasZ(int shapeType) {
  return shapeType == SHPT_POINTZ || shapeType == SHPT_ARCZ || shapeType == SHPT_POLYGONZ ||
         shapeType == SHPT_MULTIPOINTZ;
}

enum EFamily {
  FAMILY_POINT,
  FAMILY_MULTIPOINT,
  FAMILY_LINE,
  FAMILY_AREA,
  FAMILY_NULL,
  FAMILY_MULTIPATCH,
  FAMILY_OTHER
};

EFamily FamilyOf(int shapeType) {
  switch (shapeType) {
    case SHPT_POINT:
    case SHPT_POINTZ:
    case SHPT_POINTM:
      return FAMILY_POINT;
    case SHPT_MULTIPOINT:
    case SHPT_MULTIPOINTZ:
    case SHPT_MULTIPOINTM:
      return FAMILY_MULTIPOINT;
    case SHPT_ARC:
    case SHPT_ARCZ:
    case SHPT_ARCM:
      return FAMILY_LINE;
    case SHPT_POLYGON:
    case SHPT_POLYGONZ:
    case SHPT_POLYGONM:
      return FAMILY_AREA;
    case SHPT_NULL:
      return FAMILY_NULL;
    case SHPT_MULTIPATCH:
      return FAMILY_MULTIPATCH;
    default:
      return FAMILY_OTHER;
  }
}

// A record without part starts is one part of all its vertices.
int PartCount(const SHPObject& shape) { return shape.nParts > 0 ? shape.nParts : 1; }

// The vertices [begin, end) of a part; the record must be consistent.
void PartRange(const SHPObject& shape, int part, int& begin, int& end) {
  begin = shape.nParts > 0 ? shape.panPartStart[part] : 0;
  end = part + 1 < shape.nParts ? shape.panPartStart[part + 1] : shape.nVertices;
}

// Measures other than 0 and the "no data" values below -1e38: the model has no place for them.
bool HasMeasures(const SHPObject& shape) {
  if (!shape.bMeasureIsUsed || !shape.padfM) return false;
  for (int v = 0; v < shape.nVertices; ++v)
    if (shape.padfM[v] != 0.0 && shape.padfM[v] > -1e38) return true;
  return false;
}

// True when the part [begin, end) has more than two vertices and its last is its first, height
// included when the record has heights. Two equal vertices are a line of no length, not a ring.
bool EndsWhereItBegins(const SHPObject& shape, int begin, int end, bool hasZ) {
  const int last = end - 1;
  return last > begin + 1 && shape.padfX[last] == shape.padfX[begin] && shape.padfY[last] == shape.padfY[begin] &&
         (!hasZ || shape.padfZ[last] == shape.padfZ[begin]);
}

// True when a ring of the record runs counter-clockwise, as the format marks holes.
bool HasHole(const SHPObject& shape) {
  for (int part = 0; part < PartCount(shape); ++part) {
    int begin = 0, end = 0;
    PartRange(shape, part, begin, end);
    if (shape_schema::TwiceSignedArea(shape.padfX + begin, shape.padfY + begin, end - begin) > 0.0)
      return true;
  }
  return false;
}

struct TShapeCloser {
  void operator()(SHPInfo* handle) const { shape_lib::CloseShapes(handle); }
};
struct TTableCloser {
  void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
struct TObjectDeleter {
  void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

// Same attributes in the same order: the description of an earlier file of the same export.
bool SameAttributes(const CIECodeDescription& a, const CIECodeDescription& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i) {
    const CIEAttrDescription* x = a.GetAttrDescriptionAt(i);
    const CIEAttrDescription* y = b.GetAttrDescriptionAt(i);
    if (x->m_strName.Compare(y->m_strName) != 0 || x->GetType() != y->GetType()) return false;
  }
  return true;
}

// The first file of the set that is there but is no regular file (a FIFO, a folder, a device),
// empty when there is none: such a file would block its reader or pass for a missing one, and the
// set cannot be used.
CQelString IrregularFileOf(const CQelString& base) {
  for (const char16_t* extension : {u".shp", u".shx", u".dbf", u".cpg", u".prj", u".clf", u".idx"}) {
    const CQelString file = base + CQelString(extension);
    if (qel_path::PathExists(file) && !qel_path::IsRegularFile(file)) return file;
  }
  return CQelString();
}

// The code a set's objects carry: the set's name without the suffix of its kind.
CQelString CodeNameOf(const CQelString& fileName) {
  CQelString codeName = IEUtils::ExtractFileNameWithoutExtFromPathName(fileName);
  for (const char16_t* suffix : shape_schema::kKindSuffixes) codeName.Replace(suffix, u"");
  return codeName;
}

}  // namespace

struct CShapeImporter::TJob {
  std::unique_ptr<SHPInfo, TShapeCloser> shapes;
  std::unique_ptr<DBFInfo, TTableCloser> table;
  std::unique_ptr<CDbfTextDecoder> decoder;
  std::vector<TColumn> columns;
  CIECodeDescription* code = nullptr;
  // The last record's code description text, set on the code once the import has succeeded.
  CQelString description;
  bool hasDescription = false;
  bool geographic = false;
  CQelString notesFolder;
  CShapeMessages* messages = nullptr;
  // Number text taken as it is, for AttributeText.
  std::string number;

  // The field's text as the library reads a text field: without leading and trailing blanks, and
  // ending at a zero byte like any C string; a view into the record, valid until the next record
  // is read. Cut from the record here, since the library trims byte by byte, which cost a quarter
  // of the import of a table with wide columns.
  std::string_view Raw(int record, int column) const {
    const DBFInfo* info = table.get();
    const char* bytes = DBFReadTuple(table.get(), record);
    if (!bytes) return std::string_view();
    const char* begin = bytes + info->panFieldOffset[column];
    const char* end = begin + info->panFieldSize[column];
    // Text in a wide field is mostly blanks after it, and a number mostly blanks before it: eight
    // at a time, then the last few one by one.
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    uint64_t word = 0;
    while (end - begin >= 8 && (std::memcpy(&word, begin, 8), word == kBlanks)) begin += 8;
    while (begin < end && *begin == ' ') ++begin;
    while (end - begin >= 8 && (std::memcpy(&word, end - 8, 8), word == kBlanks)) end -= 8;
    while (end > begin && end[-1] == ' ') --end;
    // The first zero byte, if any: eight bytes at a time while a word holds none (a word has a
    // zero byte exactly when subtracting one from each byte borrows into a byte that was below
    // 0x80), then byte by byte. A field is short: this is sooner done than a call.
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const char* zero = begin;
    while (end - zero >= 8 && (std::memcpy(&word, zero, 8), ((word - kOnes) & ~word & kHighs) == 0))
      zero += 8;
    while (zero < end && *zero) ++zero;
    return std::string_view(begin, static_cast<size_t>(zero - begin));
  }
  CQelString Text(int record, int column) const {
    const std::string_view raw = Raw(record, column);
    return decoder->Decode(raw.data(), raw.size());
  }

  // Why the opened set cannot be read, or null: cut or inconsistent files are refused before
  // anything is read from them.
  const char* Damage() const {
    if (!shapes || !table) return "the shapefile or its table cannot be opened";
    int shapeCount = 0;
    SHPGetInfo(shapes.get(), &shapeCount, nullptr, nullptr, nullptr);
    if (shapeCount != DBFGetRecordCount(table.get()))
      return "the shapefile and its table hold different numbers of records";
    if (!shape_lib::IsTableWhole(table.get()))
      return "the table is shorter than its header says, or its columns do not fit in its records";
    if (!shape_lib::HasDisjointRecords(shapes.get()))
      return "the shape index points past the end of the shapefile, or at one record more than once";
    return nullptr;
  }

  // The column of a field and the field's name.
  TColumn ReadColumn(int field, CQelString& name) const {
    char bytes[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0;
    TColumn column;
    DBFGetFieldInfo(table.get(), field, bytes, &width, &column.decimals);
    column.type = DBFGetNativeFieldType(table.get(), field);
    name = decoder->Decode(bytes);
    column.role = RoleOf(name, column.dataType);
    return column;
  }
};

struct CShapeImporter::TRecord {
  TRecord(int at, SHPObject* read)
      : index(at),
        number(at + 1),
        shape(read),
        family(read ? FamilyOf(read->nSHPType) : FAMILY_OTHER),
        hasZ(read && HasZ(read->nSHPType)) {}

  // A shape that can be read as it is: its parts lie within its vertices, a point has its vertex
  // and a shape with Z has the heights.
  bool Intact() const {
    return shape && shape_lib::IsShapeConsistent(shape.get()) &&
           !(family == FAMILY_POINT && shape->nVertices < 1) &&
           !(hasZ && shape->nVertices > 0 && !shape->padfZ);
  }
  // The record's pieces: each vertex of a point or multipoint record, each part of a line or
  // polygon record. The model holds neither multi-part lines nor holes.
  int PieceCount() const {
    return family == FAMILY_POINT ? 1 : family == FAMILY_MULTIPOINT ? shape->nVertices : PartCount(*shape);
  }
  bool IsPoint() const { return family == FAMILY_POINT || family == FAMILY_MULTIPOINT; }
  // A part without vertices, which makes no object.
  bool IsEmptyPiece(int piece) const {
    if (IsPoint()) return false;
    int begin = 0, end = 0;
    PartRange(*shape, piece, begin, end);
    return begin == end;
  }

  int index;    // from 0, as the library counts
  long number;  // from 1, as warnings count
  std::unique_ptr<SHPObject, TObjectDeleter> shape;
  EFamily family;
  bool hasZ;
};

CShapeImporter::CShapeImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format)
    : CImporterImpl(data, fileName, format) {}

EIEResult CShapeImporter::Import() const {
  if (!m_pData) return IE_RESULT_FAILED;
  CShapeMessages messages(m_strFileName);
  const CQelString base = FileFuncs::ExtractPathNameWithoutExtFromPathName(m_strFileName);
  const CQelString irregular = IrregularFileOf(base);
  if (!irregular.IsEmpty()) {
    messages.Add((qel_path::ToSystemPath(irregular) + " is not a regular file").c_str());
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  TJob job;
  job.messages = &messages;
  OpenSet(job, base);
  ReadProjection(base);
  if (const char* damage = job.Damage()) {
    messages.Add(damage);
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  PrepareReading(job, base);

  const CQelString codeName = CodeNameOf(m_strFileName);
  std::unique_ptr<CIECodeDescription> code = ReadCode(job, codeName);
  if (!code) return messages.Finish(IE_RESULT_OUT_OF_MEMORY);
  // The code library changes only when the import succeeds: a damaged record leaves it as it was.
  CIEDataDictionary* dictionary = m_pData->GetIEDataDictionary();
  CIECodeDescription* held = dictionary ? dictionary->FindCodeDiscription(codeName) : nullptr;
  const bool reuse = held && SameAttributes(*held, *code);
  job.code = reuse ? held : code.get();
  const EIEResult result = ImportShapes(job);
  if (result == IE_RESULT_OK) {
    if (job.hasDescription) job.code->SetDescCodeName(job.description);
    if (!reuse) AddCode(std::move(code), held != nullptr);
  }
  return messages.Finish(result);
}

void CShapeImporter::OpenSet(TJob& job, const CQelString& base) const {
  // The library takes everything after the last dot of a name for its extension: it is given
  // whole file names, so that the dots of a name like site.v2 stay part of it.
  const std::string systemBase = qel_path::ToSystemPath(base);
  job.shapes.reset(shape_lib::OpenShapes((systemBase + ".shp").c_str()));
  job.table.reset(shape_lib::OpenTable((systemBase + ".dbf").c_str(), false));
  m_links.Read(m_strFileName);
}

void CShapeImporter::ReadProjection(const CQelString& base) const {
  const TIESettings& settings = m_pData->GetSettings();
  m_eImportUnit = settings.m_eDistUnits == EDIST_UNITS::ANY_UNITS ? m_pData->GetJobInfo().GetDistUnits()
                                                                  : settings.m_eDistUnits;
  int kind = 0;
  CQelString datum, projection;
  const CQelString prj = base + CQelString(u".prj");
  const bool recognised =
      ReadProjectionFile(settings.m_pCoordSystemCatalog, prj, m_eImportUnit, kind, datum, projection);
  if (recognised) {
    qel_ie_cs_utils::CCoordinateSystemInfo cs = m_pData->GetCoordinateSystem();
    cs.m_nKind = kind;
    cs.m_strDatumName = datum;
    cs.m_strProjectionName = projection;
    m_pData->SetCoordinateSystem(cs);
  }
  if (settings.m_eDistUnits != EDIST_UNITS::ANY_UNITS) m_eImportUnit = settings.m_eDistUnits;
  if (!recognised && qel_path::PathExists(prj)) {
    const char16_t* unit =
        IEKeywords::GetKeyword(IEKeywords::MASK_DISTANCE_UNITS, static_cast<int>(m_eImportUnit));
    m_pData->GetJobWarnings().Add(prj,
                                  CQelString(u"coordinate system not recognised and not kept; coordinates "
                                             u"read in ") +
                                      CQelString(unit ? unit : u"the job's unit"));
  }
}

void CShapeImporter::PrepareReading(TJob& job, const CQelString& base) const {
  bool guessed = false;
  job.decoder = std::make_unique<CDbfTextDecoder>(shape_lib::TableCodePage(job.table.get(), guessed).c_str());
  if (guessed) m_pData->GetJobWarnings().Add(m_strFileName, CQelString(kGuessedCodePage));
  job.geographic =
      m_pData->GetCoordinateSystem().m_nKind == qel_ie_cs_utils::CCoordinateSystemInfo::GEOGRAPHIC;
  job.notesFolder = FindNotesFolder(base, u"Notes");
}

std::unique_ptr<CIECodeDescription> CShapeImporter::ReadCode(TJob& job, const CQelString& codeName) const {
  auto code = std::unique_ptr<CIECodeDescription>(new CIECodeDescription(codeName));
  if (!code) return nullptr;
  const int fieldCount = DBFGetFieldCount(job.table.get());
  for (int i = 0; i < fieldCount; ++i) {
    CQelString name;
    const TColumn column = job.ReadColumn(i, name);
    job.columns.push_back(column);
    if (column.role != COLUMN_ATTRIBUTE) continue;
    CIEAttrDescription* attr = new CIEAttrDescription(name);
    if (!attr) return nullptr;
    attr->SetType(AttributeTypeOf(column.type, column.decimals));
    attr->m_nFracLength = column.decimals;
    code->AddAttrDescription(attr);
  }
  int headerType = 0;
  SHPGetInfo(job.shapes.get(), nullptr, &headerType, nullptr, nullptr);
  code->SetCodeType(CodeTypeOf(headerType, code->GetCodeType()));
  return code;
}

void CShapeImporter::AddCode(std::unique_ptr<CIECodeDescription> code, bool replacing) const {
  if (replacing) {
    // Columns that differ from the earlier file's: the new description takes the name, and the
    // dictionary keeps the earlier one alive for the objects that use it.
    m_pData->GetIEDataDictionary()->AddCodeDescription(code.release());
  } else {
    m_pData->AddCodeToIEDataDictionary(code.release());
  }
}

EIEResult CShapeImporter::ImportShapes(TJob& job) const {
  int shapeCount = 0;
  SHPGetInfo(job.shapes.get(), &shapeCount, nullptr, nullptr, nullptr);
  std::vector<CIEObject*> objects;
  objects.reserve(static_cast<size_t>(shapeCount > 0 ? shapeCount : 0));
  for (int i = 0; i < shapeCount; ++i) {
    if (CIEData::m_bStopProcess.load()) break;
    const EIEResult result = ImportRecord(job, i, objects);
    if (result != IE_RESULT_OK) {
      for (CIEObject* object : objects) delete object;
      return result;
    }
  }
  CIEDataset* dataset = m_pData->GetCurDataset();
  dataset->Reserve(dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false) +
                   static_cast<int>(objects.size()));
  for (CIEObject* object : objects) dataset->Add(object);
  return IE_RESULT_OK;
}

EIEResult CShapeImporter::ImportRecord(TJob& job, int index, std::vector<CIEObject*>& objects) const {
  const long number = index + 1;
  // A record that cannot be read is a damaged table: its attributes would read as blanks.
  if (!shape_lib::ReadRecord(job.table.get(), index)) {
    job.messages->Add(("record " + std::to_string(number) + " of the table cannot be read").c_str());
    return IE_RESULT_BAD_FILE;
  }
  // Other programs do not show records marked deleted either: such a record and its shape go.
  if (DBFIsRecordDeleted(job.table.get(), index)) {
    m_pData->GetJobWarnings().Note(m_strFileName, "record marked deleted skipped",
                                   "records marked deleted skipped", nullptr, number);
    return IE_RESULT_OK;
  }
  const TRecord record(index, shape_lib::ReadShape(job.shapes.get(), index));
  if (!record.Intact()) {
    job.messages->Add(("record " + std::to_string(number) + " is damaged").c_str());
    return IE_RESULT_BAD_FILE;
  }
  if (SkipsRecord(record)) return IE_RESULT_OK;
  const size_t first = objects.size();
  if (!AddPieces(job, record, objects)) return IE_RESULT_OUT_OF_MEMORY;
  NotePieces(record, objects.size() - first);
  return IE_RESULT_OK;
}

bool CShapeImporter::SkipsRecord(const TRecord& record) const {
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  switch (record.family) {
    case FAMILY_NULL:
      warnings.Note(m_strFileName, "null shape skipped", "null shapes skipped", nullptr, record.number);
      return true;
    case FAMILY_MULTIPATCH:
      warnings.Note(m_strFileName, "MultiPatch record skipped", "MultiPatch records skipped", nullptr,
                    record.number);
      return true;
    case FAMILY_OTHER:
      warnings.Note(m_strFileName, "record of an unknown shape type skipped",
                    "records of unknown shape types skipped", nullptr, record.number);
      return true;
    default:
      return false;
  }
}

bool CShapeImporter::AddPieces(TJob& job, const TRecord& record, std::vector<CIEObject*>& objects) const {
  const size_t first = objects.size();
  for (int piece = 0; piece < record.PieceCount(); ++piece) {
    if (record.IsEmptyPiece(piece)) continue;
    CIEObject* object = NewPiece(job, record, piece);
    if (!object) return false;
    objects.push_back(object);
    const bool filled = objects.size() == first + 1 ? FillCodeValues(job, record.index, *object)
                                                    : CopyRecordData(*objects[first], *object);
    if (!filled) return false;
  }
  return true;
}

CIEObject* CShapeImporter::NewPiece(const TJob& job, const TRecord& record, int piece) const {
  if (record.IsPoint()) {
    CIEDesignPoint* point = new CIEDesignPoint;
    if (point) point->SetStation(Station(job, record, piece));
    return point;
  }
  int begin = 0, end = 0;
  PartRange(*record.shape, piece, begin, end);
  // A part that ends where it begins is a closed line or ring: the model closes it with its flag,
  // so the repeated vertex is not one of its own. A ring that does not repeat its first vertex
  // (as older exports wrote them) is an area all the same.
  const bool closed = EndsWhereItBegins(*record.shape, begin, end, record.hasZ);
  if (closed) --end;
  CIEPolyLine* line = record.family == FAMILY_LINE ? new CIEPolyLine(false) : new CIEArea(false);
  if (line) {
    if (closed) line->SetCloseStatus(true);
    line->ReserveStations(end - begin);
    for (int v = begin; v < end; ++v) line->AddStation(Station(job, record, v));
  }
  return line;
}

CIEStation CShapeImporter::Station(const TJob& job, const TRecord& record, int vertex) const {
  const SHPObject& shape = *record.shape;
  double X = shape.padfX[vertex], Y = shape.padfY[vertex], Z = record.hasZ ? shape.padfZ[vertex] : 0.0;
  CIEStation station;
  const TCrossLinkRecord* link = m_links.Find(X, Y, Z, record.hasZ);
  if (link) {
    station.SetName(link->station.GetName());
    station.SetStationType(link->station.GetStationType());
  }
  station.x = job.geographic ? Y : IEUtils::ToMetersFactor(Y, m_eImportUnit);
  station.y = job.geographic ? X : IEUtils::ToMetersFactor(X, m_eImportUnit);
  if (!record.hasZ || (link && !link->heightDefined))
    station.SetHeightUndefined();
  else
    station.z = link ? UnitCodeToMeters(Z, link->unitCode) : IEUtils::ToMetersFactor(Z, m_eImportUnit);
  return station;
}

void CShapeImporter::NotePieces(const TRecord& record, size_t made) const {
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  const long number = record.number;
  if (made > 0 && HasMeasures(*record.shape))
    warnings.Note(m_strFileName, "record with measures (M) imported without them",
                  "records with measures (M) imported without them", nullptr, number);
  if (made == 0)
    warnings.Note(m_strFileName, "empty record skipped", "empty records skipped", nullptr, number);
  else if (made > 1 && record.family == FAMILY_MULTIPOINT)
    warnings.Note(m_strFileName, "multipoint record imported as separate points",
                  "multipoint records imported as separate points", nullptr, number);
  else if (made > 1 && record.family == FAMILY_LINE)
    warnings.Note(m_strFileName, "multi-part line record imported as separate polylines",
                  "multi-part line records imported as separate polylines", nullptr, number);
  else if (made > 1 && HasHole(*record.shape))
    warnings.Note(m_strFileName, "polygon record with holes imported as separate areas",
                  "polygon records with holes imported as separate areas", "; holes are not kept", number);
  else if (made > 1)
    warnings.Note(m_strFileName, "polygon record with several rings imported as separate areas",
                  "polygon records with several rings imported as separate areas", nullptr, number);
}

bool CShapeImporter::CopyRecordData(const CIEObject& from, CIEObject& to) {
  to.SetName(from.GetName());
  from.copyCodesData(&to);
  if (const CIEPhotoNotes* notes = from.GetPhotoNotes()) {
    CIEPhotoNotes* copy = new CIEPhotoNotes(*notes);
    if (!copy) return false;
    to.SetPhotoNotes(copy);
  }
  return to.GetNumberOfCodes() == from.GetNumberOfCodes();
}

bool CShapeImporter::FillCodeValues(TJob& job, int record, CIEObject& object) const {
  std::unique_ptr<CIECodeValues> values(new CIECodeValues(job.code));
  if (!values) return false;
  std::unique_ptr<CIEPhotoNotes> notes;
  CIEPhotoNote* currentNote = nullptr;
  int attribute = 0;
  for (size_t c = 0; c < job.columns.size(); ++c) {
    const TColumn& column = job.columns[c];
    const int field = static_cast<int>(c);
    switch (column.role) {
      case COLUMN_OBJNAME: {
        CQelString name = job.Text(record, field);
        name.Trim();
        object.SetName(name);
        break;
      }
      case COLUMN_CODEDESC:
        job.description = job.Text(record, field);
        job.description.Trim();
        job.hasDescription = true;
        break;
      case COLUMN_IMAGE: {
        CQelString text = job.Text(record, field);
        text.Trim();
        currentNote = nullptr;
        if (text.IsEmpty()) break;
        if (!notes) notes.reset(new CIEPhotoNotes);
        CIEPhotoNote* note = notes ? new CIEPhotoNote : nullptr;
        if (!note) return false;
        note->SetFileName(job.notesFolder + CQelString(u"/") +
                          FileFuncs::ExtractFileNameWithExtFromPathName(text));
        notes->AddPhotoNote(note);
        currentNote = note;
        break;
      }
      case COLUMN_PHOTO_DATA: {
        double value = 0.0;
        const std::string_view raw = job.Raw(record, field);
        ParseLeadingDouble(raw.data(), raw.size(), value);
        if (currentNote)
          currentNote->SetData(static_cast<CIEPhotoNote::EPhotoPropertyDataType>(column.dataType), value);
        break;
      }
      case COLUMN_ATTRIBUTE: {
        const CIEAttrDescription* attr = job.code->GetAttrDescriptionAt(attribute++);
        CIEAttrDescription::EAttributeType type =
            attr ? attr->GetType() : AttributeTypeOf(column.type, column.decimals);
        const std::string_view raw = job.Raw(record, field);
        const bool nullMarked =
            TellsNull(type) && shape_lib::IsNullField(column.type, raw.data(), raw.size());
        values->AddAttr(
            AttributeText(type, column.decimals, raw, nullMarked || raw.empty(), *job.decoder, job.number));
        break;
      }
    }
  }
  object.AddCode(values.release());
  if (notes) object.SetPhotoNotes(notes.release());
  return true;
}
