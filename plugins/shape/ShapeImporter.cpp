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

// Outer rings run clockwise and holes counter-clockwise: a ring of positive signed area is a hole.
bool HasHole(const SHPObject& shape) {
  for (int part = 0; part < PartCount(shape); ++part) {
    int begin = 0, end = 0;
    PartRange(shape, part, begin, end);
    double twiceArea = 0.0;
    for (int v = begin; v < end; ++v) {
      const int next = v + 1 < end ? v + 1 : begin;
      twiceArea += shape.padfX[v] * shape.padfY[next] - shape.padfX[next] * shape.padfY[v];
    }
    if (twiceArea > 0.0) return true;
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
};

CShapeImporter::CShapeImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format)
    : CImporterImpl(data, fileName, format) {}

EIEResult CShapeImporter::Import() const {
  if (!m_pData) return IE_RESULT_FAILED;
  CShapeMessages messages(m_strFileName);
  TJob job;
  job.messages = &messages;
  const CQelString base = FileFuncs::ExtractPathNameWithoutExtFromPathName(m_strFileName);
  // A file of the set that is there but is no regular file (a FIFO, a folder, a device) would
  // block its reader or pass for a missing one: the set cannot be used.
  for (const char16_t* extension : {u".shp", u".shx", u".dbf", u".cpg", u".prj", u".clf", u".idx"}) {
    const CQelString file = base + CQelString(extension);
    if (qel_path::PathExists(file) && !qel_path::IsRegularFile(file)) {
      messages.Add((qel_path::ToSystemPath(file) + " is not a regular file").c_str());
      return messages.Finish(IE_RESULT_BAD_FILE);
    }
  }
  // The library takes everything after the last dot of a name for its extension: it is given
  // whole file names, so that the dots of a name like site.v2 stay part of it.
  const std::string systemBase = qel_path::ToSystemPath(base);
  job.shapes.reset(shape_lib::OpenShapes((systemBase + ".shp").c_str()));
  job.table.reset(shape_lib::OpenTable((systemBase + ".dbf").c_str(), false));

  m_links.Read(m_strFileName);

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

  if (!job.shapes || !job.table) {
    messages.Add("the shapefile or its table cannot be opened");
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  int shapeCount = 0, headerType = 0;
  SHPGetInfo(job.shapes.get(), &shapeCount, &headerType, nullptr, nullptr);
  if (shapeCount != DBFGetRecordCount(job.table.get())) {
    messages.Add("the shapefile and its table hold different numbers of records");
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  // Cut or inconsistent files are refused before anything is read from them.
  if (!shape_lib::IsTableWhole(job.table.get())) {
    messages.Add("the table is shorter than its header says, or its columns do not fit in its records");
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  if (!shape_lib::HasDisjointRecords(job.shapes.get())) {
    messages.Add("the shape index points past the end of the shapefile, or at one record more than once");
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  bool guessed = false;
  job.decoder = std::make_unique<CDbfTextDecoder>(shape_lib::TableCodePage(job.table.get(), guessed).c_str());
  if (guessed) m_pData->GetJobWarnings().Add(m_strFileName, CQelString(kGuessedCodePage));
  job.geographic =
      m_pData->GetCoordinateSystem().m_nKind == qel_ie_cs_utils::CCoordinateSystemInfo::GEOGRAPHIC;
  job.notesFolder = FindNotesFolder(base, u"Notes");

  CQelString codeName = IEUtils::ExtractFileNameWithoutExtFromPathName(m_strFileName);
  for (const char16_t* suffix : shape_schema::kKindSuffixes) codeName.Replace(suffix, u"");
  auto code = std::unique_ptr<CIECodeDescription>(new CIECodeDescription(codeName));
  if (!code) return messages.Finish(IE_RESULT_OUT_OF_MEMORY);
  int fieldCount = DBFGetFieldCount(job.table.get());
  for (int i = 0; i < fieldCount; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(job.table.get(), i, name, &width, &decimals);
    TColumn column;
    column.type = DBFGetNativeFieldType(job.table.get(), i);
    column.decimals = decimals;
    CQelString fieldName = job.decoder->Decode(name);
    column.role = RoleOf(fieldName, column.dataType);
    job.columns.push_back(column);
    if (column.role != COLUMN_ATTRIBUTE) continue;
    CIEAttrDescription* attr = new CIEAttrDescription(fieldName);
    if (!attr) return messages.Finish(IE_RESULT_OUT_OF_MEMORY);
    attr->SetType(AttributeTypeOf(column.type, decimals));
    attr->m_nFracLength = decimals;
    code->AddAttrDescription(attr);
  }
  code->SetCodeType(CodeTypeOf(headerType, code->GetCodeType()));

  // The code library changes only when the import succeeds: a damaged record leaves it as it was.
  CIEDataDictionary* dictionary = m_pData->GetIEDataDictionary();
  CIECodeDescription* held = dictionary ? dictionary->FindCodeDiscription(codeName) : nullptr;
  const bool reuse = held && SameAttributes(*held, *code);
  job.code = reuse ? held : code.get();
  const EIEResult result = ImportShapes(job);
  if (result != IE_RESULT_OK) return messages.Finish(result);
  if (job.hasDescription) job.code->SetDescCodeName(job.description);
  if (reuse) return messages.Finish(result);
  if (held) {
    // Columns that differ from the earlier file's: the new description takes the name, and the
    // dictionary keeps the earlier one alive for the objects that use it.
    dictionary->AddCodeDescription(code.release());
  } else {
    m_pData->AddCodeToIEDataDictionary(code.release());
  }
  return messages.Finish(result);
}

EIEResult CShapeImporter::ImportShapes(TJob& job) const {
  int shapeCount = 0;
  SHPGetInfo(job.shapes.get(), &shapeCount, nullptr, nullptr, nullptr);
  std::vector<CIEObject*> objects;
  objects.reserve(static_cast<size_t>(shapeCount > 0 ? shapeCount : 0));
  auto dropAll = [&objects] {
    for (CIEObject* object : objects) delete object;
    objects.clear();
  };
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  for (int i = 0; i < shapeCount; ++i) {
    if (CIEData::m_bStopProcess.load()) break;
    const long record = i + 1;
    // A record that cannot be read is a damaged table: its attributes would read as blanks.
    if (!shape_lib::ReadRecord(job.table.get(), i)) {
      dropAll();
      job.messages->Add(("record " + std::to_string(record) + " of the table cannot be read").c_str());
      return IE_RESULT_BAD_FILE;
    }
    // Other programs do not show records marked deleted either: such a record and its shape go.
    if (DBFIsRecordDeleted(job.table.get(), i)) {
      warnings.Note(m_strFileName, "record marked deleted skipped", "records marked deleted skipped", nullptr,
                    record);
      continue;
    }
    std::unique_ptr<SHPObject, TObjectDeleter> shape(shape_lib::ReadShape(job.shapes.get(), i));
    const EFamily family = shape ? FamilyOf(shape->nSHPType) : FAMILY_OTHER;
    const bool hasZ = shape && HasZ(shape->nSHPType);
    if (!shape || !shape_lib::IsShapeConsistent(shape.get()) ||
        (family == FAMILY_POINT && shape->nVertices < 1) || (hasZ && shape->nVertices > 0 && !shape->padfZ)) {
      dropAll();
      job.messages->Add(("record " + std::to_string(record) + " is damaged").c_str());
      return IE_RESULT_BAD_FILE;
    }
    switch (family) {
      case FAMILY_NULL:
        warnings.Note(m_strFileName, "null shape skipped", "null shapes skipped", nullptr, record);
        continue;
      case FAMILY_MULTIPATCH:
        warnings.Note(m_strFileName, "MultiPatch record skipped", "MultiPatch records skipped", nullptr,
                      record);
        continue;
      case FAMILY_OTHER:
        warnings.Note(m_strFileName, "record of an unknown shape type skipped",
                      "records of unknown shape types skipped", nullptr, record);
        continue;
      default:
        break;
    }
    auto makeStation = [&](int v) {
      double X = shape->padfX[v], Y = shape->padfY[v], Z = hasZ ? shape->padfZ[v] : 0.0;
      CIEStation station;
      const TCrossLinkRecord* link = m_links.Find(X, Y, Z, hasZ);
      if (link) {
        station.SetName(link->station.GetName());
        station.SetStationType(link->station.GetStationType());
      }
      station.x = job.geographic ? Y : IEUtils::ToMetersFactor(Y, m_eImportUnit);
      station.y = job.geographic ? X : IEUtils::ToMetersFactor(X, m_eImportUnit);
      if (!hasZ || (link && !link->heightDefined))
        station.SetHeightUndefined();
      else
        station.z = link ? UnitCodeToMeters(Z, link->unitCode) : IEUtils::ToMetersFactor(Z, m_eImportUnit);
      return station;
    };
    // The record's pieces: each vertex of a point or multipoint record, each part of a line or
    // polygon record. The model holds neither multi-part lines nor holes.
    const size_t first = objects.size();
    const int pieces = family == FAMILY_POINT        ? 1
                       : family == FAMILY_MULTIPOINT ? shape->nVertices
                                                     : PartCount(*shape);
    for (int piece = 0; piece < pieces; ++piece) {
      CIEObject* object = nullptr;
      if (family == FAMILY_POINT || family == FAMILY_MULTIPOINT) {
        CIEDesignPoint* point = new CIEDesignPoint;
        if (point) point->SetStation(makeStation(piece));
        object = point;
      } else {
        int begin = 0, end = 0;
        PartRange(*shape, piece, begin, end);
        if (begin == end) continue;
        CIEPolyLine* line = family == FAMILY_LINE ? new CIEPolyLine(false) : new CIEArea(false);
        if (line) {
          line->ReserveStations(end - begin);
          for (int v = begin; v < end; ++v) line->AddStation(makeStation(v));
        }
        object = line;
      }
      if (!object) {
        dropAll();
        return IE_RESULT_OUT_OF_MEMORY;
      }
      objects.push_back(object);
      const bool filled = objects.size() == first + 1 ? FillCodeValues(job, i, *object)
                                                      : CopyRecordData(*objects[first], *object);
      if (!filled) {
        dropAll();
        return IE_RESULT_OUT_OF_MEMORY;
      }
    }
    const size_t made = objects.size() - first;
    if (made > 0 && HasMeasures(*shape))
      warnings.Note(m_strFileName, "record with measures (M) imported without them",
                    "records with measures (M) imported without them", nullptr, record);
    if (made == 0)
      warnings.Note(m_strFileName, "empty record skipped", "empty records skipped", nullptr, record);
    else if (made > 1 && family == FAMILY_MULTIPOINT)
      warnings.Note(m_strFileName, "multipoint record imported as separate points",
                    "multipoint records imported as separate points", nullptr, record);
    else if (made > 1 && family == FAMILY_LINE)
      warnings.Note(m_strFileName, "multi-part line record imported as separate polylines",
                    "multi-part line records imported as separate polylines", nullptr, record);
    else if (made > 1 && HasHole(*shape))
      warnings.Note(m_strFileName, "polygon record with holes imported as separate areas",
                    "polygon records with holes imported as separate areas", "; holes are not kept", record);
    else if (made > 1)
      warnings.Note(m_strFileName, "polygon record with several rings imported as separate areas",
                    "polygon records with several rings imported as separate areas", nullptr, record);
  }
  CIEDataset* dataset = m_pData->GetCurDataset();
  dataset->Reserve(dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false) +
                   static_cast<int>(objects.size()));
  for (CIEObject* object : objects) dataset->Add(object);
  return IE_RESULT_OK;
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
