#include "ShapeExporter.h"

#include <errno.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

#include "BufferedFile.h"
#include "FileFuncs.h"
#include "IEData.h"
#include "IEDesignPoint.h"
#include "IEFormat.h"
#include "IEPolyLine.h"
#include "IEUtils.h"
#include "NotesFolder.h"
#include "ProjectionFile.h"
#include "ShapeLibAccess.h"
#include "ShapeMessages.h"
#include "ShapeSchema.h"
#include "ShapeText.h"
#include "SystemPath.h"

using namespace shape_schema;
using CsInfo = qel_ie_cs_utils::CCoordinateSystemInfo;

namespace {

// A kind is written with Z when some object of it has a height at every vertex, else in 2-D.
constexpr int kShapeTypesZ[KIND_COUNT] = {SHPT_POINTZ, SHPT_ARCZ, SHPT_POLYGONZ};
constexpr int kShapeTypes2D[KIND_COUNT] = {SHPT_POINT, SHPT_ARC, SHPT_POLYGON};
// The most bytes a dBASE text field holds, and the widest numeric column written.
constexpr int kMaxTextBytes = 254;
constexpr int kNumberWidth = 39;
// OBJNAME is never narrower than this, so that tools that expect its old width find it.
constexpr int kObjectNameWidth = 10;
// Photo angles keep their fraction: a whole-number column would cut 123.7 degrees to 123.
constexpr int kPhotoDataDecimals = 10;
// dBASE date fields have a fixed width that other programs insist on.
constexpr int kDateWidth = 8;

const char16_t kInvalidFieldNameCharacters[] = u"! .,?%*@#$^&'\"\\/|~;[]{}()<>`\t\r\n+=";

EKind KindOf(const CIEObject& object) {
  switch (object.GetType()) {
    case IE_DESIGN_POINT:
    case IE_PTL_POINT:
    case IE_GPS_POINT:
      return KIND_POINTS;
    case IE_POLYLINE:
      return KIND_POLYLINES;
    case IE_AREA:
      return KIND_POLYGONS;
    default:
      return KIND_NONE;
  }
}

// The text in the table's code page, cut on a character boundary to the most a dBASE field
// holds; true when it had to be cut.
bool TextField(const CQelString& text, std::string& out) {
  // No code page takes more than four bytes for a UTF-16 unit: a short text always fits.
  const int most = 4 * text.GetLength();
  TextToAnsi(text, most, out);
  if (static_cast<int>(out.size()) <= kMaxTextBytes) return false;
  TextToAnsi(text, kMaxTextBytes, out);
  return true;
}

// The bytes TextField writes for the text; text of one byte per character is not converted.
int TextFieldWidth(const CQelString& text, std::string& scratch) {
  const size_t bytes = AnsiLength(text, 4 * text.GetLength(), scratch);
  if (bytes <= static_cast<size_t>(kMaxTextBytes)) return static_cast<int>(bytes);
  return static_cast<int>(AnsiLength(text, kMaxTextBytes, scratch));
}

// What an attribute column writes for an object without the exported code.
const CQelString& AbsentValue() {
  static const CQelString kAbsent(u"0");
  return kAbsent;
}

// The least width of a numeric column: room for "0." and the decimals.
int LeastNumberWidth(int decimals) { return decimals > 0 ? decimals + 2 : 1; }

void IntegerBytes(int64_t value, std::string& out) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.assign(digits, end);
}

// The stations of a point (its one station), polyline or area, by index in order.
int StationCount(const CIEObject& object) {
  return KindOf(object) == KIND_POINTS ? 1 : static_cast<const CIEPolyLine&>(object).GetNumberOfStations();
}

const CIEStation& StationAt(const CIEObject& object, int index) {
  if (KindOf(object) == KIND_POINTS) return static_cast<const CIEDesignPoint&>(object).GetStation();
  return static_cast<const CIEPolyLine&>(object).GetStation(index);
}

// Areas are always rings; a polyline is closed by its flag.
bool IsClosedShape(const CIEObject& object) {
  const EKind kind = KindOf(object);
  return kind == KIND_POLYGONS ||
         (kind == KIND_POLYLINES && static_cast<const CIEPolyLine&>(object).IsClosed());
}

// How many of the object's vertices have a height.
int HeightCount(const CIEObject& object) {
  int defined = 0;
  for (int i = 0; i < StationCount(object); ++i)
    if (StationAt(object, i).IsHeightDefined()) ++defined;
  return defined;
}

}  // namespace

CQelString MakeDbfFieldName(const CQelString& name) {
  CQelString out;
  for (int i = 0; i < name.GetLength(); ++i) {
    unsigned short c = name[i];
    bool invalid = false;
    for (const char16_t* p = kInvalidFieldNameCharacters; *p; ++p)
      if (*p == c) invalid = true;
    if (!invalid)
      out += c;
    else if (!out.IsEmpty())
      out += static_cast<unsigned short>('_');
  }
  return out;
}

CShapeExporter::CShapeExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format)
    : CExporterImpl(data, fileName, format) {}

CShapeExporter::~CShapeExporter() { CloseAll(); }

EIEResult CShapeExporter::Export() const {
  const EIEResult result = CExporterImpl::Export();
  return result == IE_RESULT_CANNOT_OPEN && m_eResult == IE_RESULT_FAILED ? IE_RESULT_FAILED : result;
}

int CShapeExporter::GetNumberOfSteps() {
  const CIEDataset* dataset = m_pData ? static_cast<const CIEData*>(m_pData)->GetCurDataset() : nullptr;
  return (dataset ? dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false) : 0) + 2;
}

bool CShapeExporter::SingleStep() {
  ++m_nCurrentStep;
  CShapeMessages messages(m_strFileName);
  m_pMessages = &messages;
  bool more = false;
  if (m_nCurrentStep == -1) {
    more = Prepare();
  } else if (m_nCurrentStep < m_nObjects) {
    const CIEObject* object =
        static_cast<const CIEData*>(m_pData)->GetCurDataset()->GetObjectAt(m_nCurrentStep);
    more = !object || WriteObject(*object);
    // A failed write ends the export.
    if (!more) {
      m_eResult = IE_RESULT_FAILED;
      CloseAll();
    }
  } else if (!CloseAll()) {
    m_eResult = IE_RESULT_FAILED;
  }
  if (m_eResult == IE_RESULT_FAILED) {
    shape_lib::RemoveFiles(m_created);
    m_created.clear();
  }
  m_pMessages = nullptr;
  messages.Finish(m_eResult);
  return more;
}

void CShapeExporter::Say(const std::string& message) {
  if (m_pMessages) m_pMessages->Add(message.c_str());
}

void CShapeExporter::SayCannotWrite(const CQelString& file, int error) {
  Say("cannot write " + qel_path::ToSystemPath(FileFuncs::ExtractFileNameWithExtFromPathName(file)) + ": " +
      std::strerror(error ? error : EIO));
}

void CShapeExporter::Register(const CQelString& file) {
  m_pData->AddFileNameToExported(file);
  m_created.push_back(file);
}

bool CShapeExporter::Prepare() {
  const CIEDataset* dataset = m_pData ? static_cast<const CIEData*>(m_pData)->GetCurDataset() : nullptr;
  if (!dataset) return false;
  m_nObjects = dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
  bool present[KIND_COUNT] = {};
  bool heights[KIND_COUNT] = {};
  // The most photos of any object, for the photo columns: taken in the same pass over the objects.
  m_nPhotoColumns = 0;
  for (int i = 0; i < m_nObjects; ++i) {
    const CIEObject* object = dataset->GetObjectAt(i);
    const CIEPhotoNotes* notes = object ? object->GetPhotoNotes() : nullptr;
    if (notes && notes->GetNumberOfPhotoNotes() > m_nPhotoColumns)
      m_nPhotoColumns = notes->GetNumberOfPhotoNotes();
    const EKind kind = object ? KindOf(*object) : KIND_NONE;
    if (kind == KIND_NONE) continue;
    present[kind] = true;
    // One object with a height at every vertex settles its kind; its stations need no more reading.
    if (heights[kind]) continue;
    const int count = StationCount(*object);
    if (count > 0 && HeightCount(*object) == count) heights[kind] = true;
  }
  for (int kind = 0; kind < KIND_COUNT; ++kind)
    m_sets[kind].shapeType = heights[kind] ? kShapeTypesZ[kind] : kShapeTypes2D[kind];
  auto presentCount = std::count(std::begin(present), std::end(present), true);
  // Data without objects is written as an empty set, which shapefile readers read as such; data
  // whose objects are all of kinds that no shape holds is not.
  if (presentCount == 0 && m_nObjects > 0) return false;
  if (presentCount == 0) {
    present[KIND_POINTS] = true;
    presentCount = 1;
  }
  m_bSplit = presentCount > 1;
  const CQelString base = FileFuncs::ExtractPathNameWithoutExtFromPathName(m_strFileName);
  BuildColumns();
  SizeColumns();
  // A kind the user does not let replace is left out; one that cannot be written fails the
  // export, since its objects would be lost.
  bool opened = false;
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    if (!present[kind]) continue;
    const EOpened outcome = OpenKind(kind, base);
    if (outcome == KIND_FAILED) {
      m_eResult = IE_RESULT_FAILED;
      CloseAll();
      return false;
    }
    if (outcome == KIND_OPENED) opened = true;
  }
  return opened;
}

void CShapeExporter::BuildColumns() {
  m_columns.clear();
  auto add = [this](EColumnRole role, const CQelString& name, char type, int width, int decimals, int index,
                    int dataType) {
    std::string fieldName;
    TextToAnsi(MakeDbfFieldName(name), kFieldNameBytes, fieldName);
    m_columns.push_back({role, std::move(fieldName), type, width, decimals, index, dataType});
  };
  add(COLUMN_OBJNAME, CQelString(kObjectNameColumn), 'C', kObjectNameWidth, 0, 0, 0);

  const CIEData* data = m_pData;
  const CIEDataset* dataset = data->GetCurDataset();
  m_pCode = nullptr;
  if (const CIEDataDictionary* dictionary = data->GetIEDataDictionary()) {
    dictionary->Reset();
    while (const CIECodeDescription* code = dictionary->GetNextCodeDescription()) {
      if (dataset->IsCodeDefinitionUsed(code)) {
        m_pCode = code;
        break;
      }
    }
  }
  if (m_pCode) {
    if (data->GetSettings().m_bFlags7[TIESettings::FLAG_WRITE_CODE_DESCRIPTION])
      add(COLUMN_CODEDESC, CQelString(kCodeDescriptionColumn), 'C', 1, 0, 0, 0);
    for (int i = 0; i < m_pCode->GetSize(); ++i) {
      const CIEAttrDescription* attr = m_pCode->GetAttrDescriptionAt(i);
      CQelString name = attr->m_strName;
      int dot = name.Find('.');
      if (dot >= 0) name = name.Mid(dot + 1);
      name = name.Left(kFieldNameBytes);
      char type = 'C';
      int width = 1, decimals = 0;
      switch (attr->GetType()) {
        case CIEAttrDescription::ATTR_BOOL:
          type = 'L';
          width = kLogicalWidth;
          break;
        case CIEAttrDescription::ATTR_INTEGER:
          type = 'N';
          break;
        case CIEAttrDescription::ATTR_FLOAT:
          type = 'N';
          decimals = attr->GetMaxFracLength();
          if (decimals < 0) decimals = 0;
          if (decimals > kNumberWidth - 2) decimals = kNumberWidth - 2;
          width = LeastNumberWidth(decimals);
          break;
        case CIEAttrDescription::ATTR_DATE_TIME:
          type = 'D';
          width = kDateWidth;
          break;
        default:
          break;
      }
      add(COLUMN_ATTRIBUTE, name, type, width, decimals, i, 0);
    }
  }

  int count = dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
  for (int k = 0; k < m_nPhotoColumns; ++k) {
    bool used[kPhotoDataCount] = {};
    for (int i = 0; i < count; ++i) {
      const CIEObject* object = dataset->GetObjectAt(i);
      const CIEPhotoNotes* notes = object ? object->GetPhotoNotes() : nullptr;
      const CIEPhotoNote* note = notes ? notes->GetPhotoNote(k) : nullptr;
      for (int t = 0; t < kPhotoDataCount && note; ++t)
        if (note->GetData(static_cast<CIEPhotoNote::EPhotoPropertyDataType>(t)) != 0.0) used[t] = true;
    }
    CQelString number(std::to_string(k + 1).c_str());
    add(COLUMN_IMAGE, CQelString(kImageColumn) + number, 'C', 1, 0, k, 0);
    for (int t = 0; t < kPhotoDataCount; ++t)
      if (used[t])
        add(COLUMN_PHOTO_DATA, CQelString(kPhotoDataColumns[t]) + number, 'N',
            LeastNumberWidth(kPhotoDataDecimals), kPhotoDataDecimals, k, t);
  }
  // A name that cleaning emptied still needs a column of its own.
  for (size_t c = 0; c < m_columns.size(); ++c)
    if (m_columns[c].name.empty()) m_columns[c].name = "FIELD" + std::to_string(c + 1);
}

std::vector<CQelString> CShapeExporter::SetFiles(int kind) const {
  const TSet& set = m_sets[kind];
  std::vector<CQelString> files;
  for (const char16_t* ext : shape_schema::kSetFileExtensions)
    files.push_back(set.name + CQelString(ext));
  // Without photo columns no object has a photo to copy.
  if (m_nPhotoColumns == 0) return files;
  const CIEDataset* dataset = static_cast<const CIEData*>(m_pData)->GetCurDataset();
  for (int i = 0; i < m_nObjects; ++i) {
    const CIEObject* object = dataset->GetObjectAt(i);
    const CIEPhotoNotes* notes = object && KindOf(*object) == kind ? object->GetPhotoNotes() : nullptr;
    for (int k = 0; notes && k < notes->GetNumberOfPhotoNotes(); ++k) {
      const CIEPhotoNote* note = notes->GetPhotoNote(k);
      if (note && !note->GetFileName().IsEmpty()) files.push_back(PhotoTarget(set, note->GetFileName()));
    }
  }
  return files;
}

CQelString CShapeExporter::PhotoTarget(const TSet& set, const CQelString& source) {
  return set.photoFolder + CQelString(u"/") + FileFuncs::ExtractFileNameWithExtFromPathName(source);
}

CShapeExporter::EOpened CShapeExporter::ReplaceExistingFiles(int kind) {
  std::vector<CQelString> existing;
  for (const CQelString& file : SetFiles(kind))
    if (qel_path::PathExists(file)) existing.push_back(file);
  if (existing.empty()) return KIND_OPENED;
  // One question for the set, about the first of its files that is there already.
  const TIESettings& settings = m_pData->GetSettings();
  if (!IEUtils::IsExportFileWithSameName(existing.front(), settings.m_pMessageBox, settings.m_hNotifyWnd))
    return KIND_DECLINED;
  // What the user lets replace goes first, so that every file of the set is created new: never
  // written into through a link that stands where it was, and with nothing of the old set left.
  for (const CQelString& file : existing) {
    if (!CBufferedFile::Remove(qel_path::ToSystemPath(file).c_str())) {
      Say("cannot replace " + qel_path::ToSystemPath(file) + ": " + std::strerror(errno));
      return KIND_FAILED;
    }
  }
  return RemoveOldPhotos(kind) ? KIND_OPENED : KIND_FAILED;
}

bool CShapeExporter::RemoveOldPhotos(int kind) {
  // The replaced set's photos go with it, also those that no object of the new set names: left
  // in the folder, they would pass for photos of the new set. A folder that a symbolic link
  // stands for is not the set's own and is left alone, and so is a folder that a photo of the new
  // set is copied from.
  const TSet& set = m_sets[kind];
  const CQelString& folder = set.photoFolder;
  if (!FileFuncs::IsDirExist(folder) || qel_path::IsSymbolicLink(set.name) || qel_path::IsSymbolicLink(folder))
    return true;
  const CQelString prefix = folder + CQelString(u"/");
  const CIEDataset* dataset = static_cast<const CIEData*>(m_pData)->GetCurDataset();
  for (int i = 0; i < m_nObjects; ++i) {
    const CIEObject* object = dataset->GetObjectAt(i);
    const CIEPhotoNotes* notes = object ? object->GetPhotoNotes() : nullptr;
    for (int k = 0; notes && k < notes->GetNumberOfPhotoNotes(); ++k) {
      const CIEPhotoNote* note = notes->GetPhotoNote(k);
      if (note && note->GetFileName().Left(prefix.GetLength()) == prefix) return true;
    }
  }
  IEUtils::CIEFindDataArray found;
  IEUtils::FindAllFilesInFolder(found, IEUtils::FIND_FILES, folder, nullptr);
  for (int i = 0; i < found.GetSize(); ++i) {
    const std::string file = qel_path::ToSystemPath(prefix + CQelString(found[i].cFileName));
    if (!CBufferedFile::Remove(file.c_str())) {
      Say("cannot replace " + file + ": " + std::strerror(errno));
      return false;
    }
  }
  // The folders go too when nothing else is left in them.
  CBufferedFile::Remove(qel_path::ToSystemPath(folder).c_str());
  CBufferedFile::Remove(qel_path::ToSystemPath(set.name).c_str());
  return true;
}

CShapeExporter::EOpened CShapeExporter::OpenKind(int kind, const CQelString& base) {
  CQelString name = base;
  if (m_bSplit) name += kKindSuffixes[kind];
  TSet& set = m_sets[kind];
  set.name = name;
  set.file = name + (m_pFormat ? m_pFormat->GetExtension(true) : CQelString(u".shp"));
  set.photoFolder = FindNotesFolder(name, u"notes");
  const EOpened replaced = ReplaceExistingFiles(kind);
  if (replaced != KIND_OPENED) return replaced;

  // Every file is made new: one that appears meanwhile (another export into the same folder) is
  // not replaced, and the creation fails instead. The library is given whole file names, so that
  // it keeps every dot of the name.
  const std::string systemName = qel_path::ToSystemPath(name);
  std::vector<CQelString> created;
  set.shapes = shape_lib::CreateShapes((systemName + ".shp").c_str(), set.shapeType, created);
  if (set.shapes)
    set.table = shape_lib::CreateTable((systemName + ".dbf").c_str(), CodePageForNewTable().c_str(), created);
  for (const CQelString& file : created) Register(file);
  if (!set.table) {
    Say("cannot create the shapefile set " + systemName + ": " + std::strerror(shape_lib::LastWriteError()));
    return KIND_FAILED;
  }
  for (size_t c = 0; c < m_columns.size(); ++c) {
    const TColumn& column = m_columns[c];
    if (DBFAddNativeFieldType(set.table, column.name.c_str(), column.type, set.widths[c], column.decimals) !=
        static_cast<int>(c)) {
      Say("cannot add the columns of " + systemName + ".dbf");
      return KIND_FAILED;
    }
  }
  const CQelString linkFile = name + CQelString(u".clf");
  set.links = std::make_unique<CCrossLinkWriter>();
  if (!set.links->Create(linkFile)) {
    SayCannotWrite(linkFile, set.links->GetError());
    set.links.reset();
    return KIND_FAILED;
  }
  Register(linkFile);

  const TIESettings& settings = m_pData->GetSettings();
  const qel_ie_cs_utils::CCoordinateSystemInfo& cs = m_pData->GetCoordinateSystem();
  if (!cs.m_strDatumName.IsEmpty() && (cs.m_nKind == CsInfo::GEOGRAPHIC || cs.m_nKind == CsInfo::PROJECTED)) {
    // The name is taken with a new empty file first, so that the writer, which replaces what it
    // finds, only ever replaces a file of this export.
    const CQelString prj = name + CQelString(u".prj");
    CBufferedFile placeholder;
    if (!placeholder.Open(qel_path::ToSystemPath(prj).c_str(), "wbx")) {
      SayCannotWrite(prj, errno);
      return KIND_FAILED;
    }
    Register(prj);
    placeholder.Close();
    if (!WriteProjectionFile(settings.m_pCoordSystemCatalog, cs.m_nKind == CsInfo::PROJECTED,
                             cs.m_strDatumName, cs.m_strProjectionName, m_pData->GetJobInfo().GetDistUnits(),
                             prj)) {
      CBufferedFile::Remove(qel_path::ToSystemPath(prj).c_str());
      m_pData->GetJobWarnings().Add(set.file,
                                    CQelString(u"coordinate system not written: no projection file could be "
                                               u"made for it"));
    }
  }
  return KIND_OPENED;
}

bool CShapeExporter::WriteObject(const CIEObject& object) {
  const EKind kind = KindOf(object);
  if (kind == KIND_NONE)
    m_pData->GetJobWarnings().Note(m_strFileName, "object that is no point, line or area skipped",
                                   "objects that are no points, lines or areas skipped", nullptr, 0);
  if (kind == KIND_NONE || !m_sets[kind].shapes) return true;
  TSet& set = m_sets[kind];
  const CIEData* data = m_pData;
  const bool geographic = data->GetCoordinateSystem().m_nKind == CsInfo::GEOGRAPHIC;
  const EDIST_UNITS jobUnits = data->GetJobInfo().GetDistUnits();
  const int count = StationCount(object);
  const int heights = HeightCount(object);
  const bool allHeights = heights == count;
  m_xs.clear();
  m_ys.clear();
  m_zs.clear();
  for (int i = 0; i < count; ++i) {
    const CIEStation& station = StationAt(object, i);
    m_xs.push_back(geographic ? station.y : IEUtils::FromMetersFactor(station.y, jobUnits));
    m_ys.push_back(geographic ? station.x : IEUtils::FromMetersFactor(station.x, jobUnits));
    m_zs.push_back(allHeights ? IEUtils::FromMetersFactor(station.GetHeight(), jobUnits) : 0.0);
  }
  // The format takes a counter-clockwise ring for a hole: an area stored that way is written
  // clockwise, from the same first vertex.
  const bool reversed = kind == KIND_POLYGONS && TwiceSignedArea(m_xs.data(), m_ys.data(), count) > 0.0;
  if (reversed) {
    std::reverse(m_xs.begin() + 1, m_xs.end());
    std::reverse(m_ys.begin() + 1, m_ys.end());
    std::reverse(m_zs.begin() + 1, m_zs.end());
  }
  for (int i = 0; i < count; ++i) {
    const CIEStation& station = StationAt(object, reversed && i > 0 ? count - i : i);
    // A record whose Z was set to 0 keeps no heights in its cross-link records either, so that
    // its vertices still match by position when they are read back.
    if (!set.links->WriteStation(station, m_xs[i], m_ys[i], allHeights, m_zs[i], jobUnits)) {
      SayCannotWrite(set.name + CQelString(u".clf"), set.links->GetError());
      return false;
    }
  }
  // Rings and closed lines of two vertices or more end where they begin. The repeated vertex has
  // no cross-link record: the import drops it again and closes the object, so that it is no vertex
  // of its own.
  if (count > 1 && IsClosedShape(object)) {
    m_xs.push_back(m_xs.front());
    m_ys.push_back(m_ys.front());
    m_zs.push_back(m_zs.front());
  }
  SHPObject* shape = MakeShape(set);
  const int record = shape ? shape_lib::AppendShape(set.shapes, shape) : -1;
  if (record < 0) {
    SayCannotWrite(set.name + CQelString(u".shp"), shape ? shape_lib::LastWriteError() : ENOMEM);
    return false;
  }
  if (heights > 0 && !allHeights)
    m_pData->GetJobWarnings().Note(
        set.file, "object with heights at only some vertices written without heights",
        "objects with heights at only some vertices written without heights", nullptr, record + 1);
  if (!WriteRecord(set, record, object)) {
    SayCannotWrite(set.name + CQelString(u".dbf"), shape_lib::LastWriteError());
    return false;
  }
  return true;
}

const CIECodeValues* CShapeExporter::ExportedValues(const CIEObject& object) const {
  if (!m_pCode) return nullptr;
  // An imported object holds the exported code first: its description settles it without the
  // names being compared.
  const CIECodeValues* first = object.GetNumberOfCodes() > 0 ? object.GetCode(0) : nullptr;
  if (first && first->GetDescription() == m_pCode) return first;
  const int codePos = object.GetCodePos(m_pCode->GetName());
  return codePos >= 0 ? object.GetCode(codePos) : nullptr;
}

const CIEPhotoNote* CShapeExporter::PhotoNote(const TColumn& column, const CIEObject& object) {
  const CIEPhotoNotes* notes = object.GetPhotoNotes();
  const bool photo = column.role == COLUMN_IMAGE || column.role == COLUMN_PHOTO_DATA;
  const CIEPhotoNote* note = notes && photo ? notes->GetPhotoNote(column.index) : nullptr;
  return note && !note->GetFileName().IsEmpty() ? note : nullptr;
}

const CQelString* CShapeExporter::FieldText(const TColumn& column, const CIEObject& object,
                                            const CIECodeValues* values) const {
  static const CQelString kNone;
  switch (column.role) {
    case COLUMN_OBJNAME:
      return &object.GetName();
    case COLUMN_CODEDESC:
      return &m_pCode->GetDescCodeName();
    case COLUMN_ATTRIBUTE:
      if (column.type != 'C') return nullptr;
      return values ? &values->GetAttrAt(column.index) : &AbsentValue();
    case COLUMN_IMAGE: {
      const CIEPhotoNote* note = PhotoNote(column, object);
      return note ? &note->GetFileName() : &kNone;
    }
    case COLUMN_PHOTO_DATA:
      return nullptr;
  }
  return nullptr;
}

bool CShapeExporter::FieldBytes(const TColumn& column, const CIEObject& object, const CIECodeValues* values,
                                std::string& bytes) const {
  bytes.clear();
  if (const CQelString* text = FieldText(column, object, values)) return TextField(*text, bytes);
  switch (column.role) {
    case COLUMN_OBJNAME:
    case COLUMN_CODEDESC:
    case COLUMN_IMAGE:
      return false;
    case COLUMN_ATTRIBUTE: {
      const CQelString& text = values ? values->GetAttrAt(column.index) : AbsentValue();
      if (column.type == 'L') {
        // dBASE's null mark for a logical without a value.
        bytes = text.IsEmpty() ? "?" : text.Compare(u"True") == 0 ? "T" : "F";
      } else if (column.type == 'D') {
        CQelString word = text;
        word.Trim();
        int blank = word.FindOneOf(u" \t");
        if (blank >= 0) word = word.Left(blank);
        word.Remove('-');
        int64_t date = 0;
        if (!word.IsEmpty()) IntegerBytes(ParseLeadingInteger(word, date) ? date : 0, bytes);
      } else if (!text.IsEmpty()) {
        int64_t whole = 0;
        double value = 0.0;
        const unsigned short* units = text.c_str();
        const size_t length = static_cast<size_t>(text.GetLength());
        if (column.decimals == 0 && IsIntegerText(units, length))
          bytes.assign(units, units + length);
        else if (column.decimals == 0 && ParseLeadingInteger(text, whole))
          IntegerBytes(whole, bytes);
        else if (column.decimals > 0 && FixedNumberText(units, length, column.decimals, bytes))
          return false;
        else if (!ParseLeadingDouble(text, value))
          FormatFieldNumber(0.0, column.decimals, kNumberWidth, bytes);
        else if (column.decimals == 0 || !FixedNumberText(units, length, column.decimals, bytes, &value))
          FormatFieldNumber(column.decimals == 0 ? std::trunc(value) : value, column.decimals, kNumberWidth,
                            bytes);
      }
      return false;
    }
    case COLUMN_PHOTO_DATA: {
      const CIEPhotoNote* note = PhotoNote(column, object);
      FormatFieldNumber(
          note ? note->GetData(static_cast<CIEPhotoNote::EPhotoPropertyDataType>(column.dataType)) : 0.0,
          column.decimals, kNumberWidth, bytes);
      return false;
    }
  }
  return false;
}

void CShapeExporter::SizeColumns() {
  for (TSet& set : m_sets) {
    set.widths.clear();
    for (const TColumn& column : m_columns) set.widths.push_back(column.width);
  }
  const CIEDataset* dataset = static_cast<const CIEData*>(m_pData)->GetCurDataset();
  for (int i = 0; i < m_nObjects; ++i) {
    const CIEObject* object = dataset->GetObjectAt(i);
    const EKind kind = object ? KindOf(*object) : KIND_NONE;
    if (kind == KIND_NONE) continue;
    const CIECodeValues* values = ExportedValues(*object);
    std::vector<int>& widths = m_sets[kind].widths;
    for (size_t c = 0; c < m_columns.size(); ++c) {
      // Logical and date fields have the one width that other programs insist on.
      if (m_columns[c].type == 'L' || m_columns[c].type == 'D') continue;
      // Text is measured, not converted: the records are written from it later.
      const CQelString* text = FieldText(m_columns[c], *object, values);
      int width = 0;
      if (text) {
        width = TextFieldWidth(*text, m_fieldBytes);
      } else {
        FieldBytes(m_columns[c], *object, values, m_fieldBytes);
        width = static_cast<int>(m_fieldBytes.size());
      }
      widths[c] = std::max(widths[c], width);
    }
  }
}

bool CShapeExporter::WriteRecord(TSet& set, int record, const CIEObject& object) {
  DBFHandle table = set.table;
  const CIECodeValues* values = ExportedValues(object);
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  if (object.GetNumberOfCodes() > (values ? 1 : 0))
    warnings.Note(set.file, "object's codes other than the exported one not written",
                  "objects' codes other than the exported one not written", nullptr, record + 1);
  // The record is put together here and handed to the library whole: each field's bytes, text
  // left-aligned and numbers right-aligned, filled with blanks.
  m_record.assign(static_cast<size_t>(table->nRecordLength), ' ');
  for (size_t c = 0; c < m_columns.size(); ++c) {
    const TColumn& column = m_columns[c];
    if (column.role == COLUMN_IMAGE) CopyPhoto(set, record, object, column.index);
    if (FieldBytes(column, object, values, m_fieldBytes))
      warnings.Note(set.file, "text longer than 254 bytes cut", "texts longer than 254 bytes cut", nullptr,
                    record + 1);
    // Written as the field's bytes: the library's own number writers follow the process locale,
    // and its text writer misreads text given to a numeric field. A number is right-aligned, as
    // dBASE readers expect numbers: the blanks before it are the record's own.
    const size_t width = static_cast<size_t>(table->panFieldSize[c]);
    const size_t size = std::min(m_fieldBytes.size(), width);
    const size_t blanks = column.type == 'N' ? width - size : 0;
    std::memcpy(&m_record[static_cast<size_t>(table->panFieldOffset[c]) + blanks], m_fieldBytes.data(), size);
  }
  return shape_lib::WriteRecord(table, record, m_record.c_str());
}

void CShapeExporter::CopyPhoto(TSet& set, int record, const CIEObject& object, int index) {
  const CIEPhotoNotes* notes = object.GetPhotoNotes();
  const CIEPhotoNote* note = notes ? notes->GetPhotoNote(index) : nullptr;
  if (!note || note->GetFileName().IsEmpty()) return;
  const CQelString& source = note->GetFileName();
  // An image that is not there (or is no file) has nothing to copy; the column keeps its name.
  if (!qel_path::IsRegularFile(source)) return;
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  if (!MakePhotoFolder(set)) {
    warnings.Note(set.file, "photo not copied", "photos not copied",
                  "; the photo folder cannot be made, or a symbolic link stands in its place", record + 1);
    return;
  }
  const CQelString target = PhotoTarget(set, source);
  for (const auto& copied : set.copiedPhotos) {
    if (copied.first.Compare(target) != 0) continue;
    if (copied.second.Compare(source) != 0)
      warnings.Note(set.file, "photo not copied", "photos not copied",
                    "; another photo of the same file name was copied", record + 1);
    return;
  }
  // A new file only: the target was removed with the user's leave, so one that is there now was
  // made by someone else meanwhile.
  if (!FileFuncsEx::CopyFromTo(source, target, 0)) {
    warnings.Note(set.file, "photo not copied", "photos not copied", "; the copy cannot be made", record + 1);
    return;
  }
  Register(target);
  set.copiedPhotos.emplace_back(target, source);
}

SHPObject* CShapeExporter::MakeShape(TSet& set) {
  const int count = static_cast<int>(m_xs.size());
  SHPObject*& shape = set.shape;
  if (shape && shape->nVertices == count) {
    std::copy(m_xs.begin(), m_xs.end(), shape->padfX);
    std::copy(m_ys.begin(), m_ys.end(), shape->padfY);
    std::copy(m_zs.begin(), m_zs.end(), shape->padfZ);
    SHPComputeExtents(shape);
    return shape;
  }
  if (shape) SHPDestroyObject(shape);
  shape = SHPCreateSimpleObject(set.shapeType, count, m_xs.data(), m_ys.data(), m_zs.data());
  return shape;
}

bool CShapeExporter::MakePhotoFolder(TSet& set) {
  if (set.photoFolderMade) return true;
  // The set's folder and its photo folder are made by the export: a symbolic link in their place
  // would lead the copies out of the output folder.
  const CQelString& folder = set.photoFolder;
  if (qel_path::IsSymbolicLink(set.name) || qel_path::IsSymbolicLink(folder)) return false;
  FileFuncs::CreateDir(folder);
  set.photoFolderMade = FileFuncs::IsDirExist(folder) && !qel_path::IsSymbolicLink(folder);
  return set.photoFolderMade;
}

bool CShapeExporter::CloseSet(TSet& set) {
  const CQelString& name = set.name;
  bool ok = true;
  if (set.table && !shape_lib::CloseTable(set.table)) {
    SayCannotWrite(name + CQelString(u".dbf"), shape_lib::LastWriteError());
    ok = false;
  }
  set.table = nullptr;
  if (set.shapes && !shape_lib::CloseShapes(set.shapes)) {
    SayCannotWrite(name + CQelString(u".shp"), shape_lib::LastWriteError());
    ok = false;
  }
  set.shapes = nullptr;
  if (set.links && !set.links->Close()) {
    SayCannotWrite(name + CQelString(u".clf"), set.links->GetError());
    ok = false;
  }
  set.links.reset();
  if (set.shape) SHPDestroyObject(set.shape);
  set.shape = nullptr;
  return ok;
}

bool CShapeExporter::CloseAll() {
  bool ok = true;
  for (TSet& set : m_sets) ok = CloseSet(set) && ok;
  return ok;
}
