/*
 * Keeps a dataset's main object list, with an optional name index that Add, RemoveObject and the
 * split helpers keep in step, and owns every holding beside it until the destructor deletes them.
 * Add notes whether objects carry codes and indexes them by name, and FindObject answers from the
 * index except for sheet points, which are never indexed. The split helpers clone multi-coded
 * objects and move single-coded or uncoded ones, leaving null entries and dropping the index. The
 * layer counters give drawing outputs their entity and segment counts, and GetNextRawPointName
 * bounds the range that GetDesignPointsEnteredFromTheRawPointTillTheNextOne collects from the main
 * list.
 */
#include "IEDataset.h"

#include <climits>

#include "IEAlignment.h"
#include "IEArc.h"
#include "IECodeDescription.h"
#include "IEDesignPoint.h"
#include "IEFindChainageReport.h"
#include "IEHorizontalAlignment.h"
#include "IEJobHistory.h"
#include "IEOrientationJob.h"
#include "IEPolyLine.h"
#include "IERawData.h"
#include "IEScanningSession.h"
#include "IESheetPoint.h"
#include "IEStakeoutReport.h"
#include "IESurveyXSection.h"
#include "IETSRawDataInterface.h"
#include "IEUtils.h"
#include "qel_formats.h"

namespace {
// Room the main list keeps from the start, so that small imports never grow it.
const int kInitialObjectsCapacity = 1024;

// The group that GetNumberOfElements counts when points is set: design, point-list, GPS and sheet
// points.
bool IsPointKind(int kind) {
  return kind == IE_DESIGN_POINT || kind == IE_PTL_POINT || kind == IE_GPS_POINT || kind == IE_SHEET_POINT;
}

// Lines as drawing outputs count them; areas are counted on their own.
bool IsLineKind(int kind) { return kind == IE_POLYLINE || kind == IE_BREAKLINE || kind == IE_ARC; }

// STATE_ANY matches every object without reading its state.
bool MatchesState(const CIEObject* object, IIEStateInterface::ECurrentState state) {
  return state == IIEStateInterface::STATE_ANY || object->GetStateType() == state;
}

// A fore sight or side shot whose name is the observed point's own.
bool IsObservedShot(const IIERawDataInterface& record) {
  // A record whose interface is not the total-station one is never an observed shot.
  const auto* ts = dynamic_cast<const IIETSRawDataInterface*>(&record);
  return ts && (ts->GetType() == TS_RAW_FS || ts->GetType() == TS_RAW_SS) &&
         ts->GetNameSource() == IIETSRawDataInterface::NAME_SOURCE_DEFAULT;
}

// A clone of the object with this code as its only code; null when it cannot be made.
CIEObject* CloneWithCode(const CIEObject& object, const CIECodeValues& code) {
  // The copy drops every code and gets its own copy of this one, so an object with several codes
  // lands in each code's dataset carrying only that code.
  CIEObject* copy = object.clone();
  if (!copy) return nullptr;
  copy->RemoveAllCodes();
  copy->AddCode(new CIECodeValues(code));
  return copy;
}

// Equal start and end angles are taken as a full circle, which the layer counters count as two
// segments.
bool IsFullCircle(const CIEArc* arc) {
  return arc->GetData(CIEArc::ARC_START_ANGLE) == arc->GetData(CIEArc::ARC_END_ANGLE);
}

// Name of the design point made from station j of a sheet point: the station's own name, unless
// a later station has none or repeats the sheet point's name.
CQelString SheetStationPointName(const CQelString& sheetName, const CQelString& stationName, int j) {
  // Example for sheet point "S7" with stations "", "", "S7", "X": j=0 gives "", j=1 gives "S7_st",
  // j=2 gives "S7_st1", j=3 gives "X".
  if (j == 0 || !(stationName.IsEmpty() || stationName == sheetName)) return stationName;
  CQelString name = sheetName + u"_st";
  if (j >= 2) name += qel_formats::IntToString(j - 1);
  return name;
}
}  // namespace

// The list's capacity is at least 1024 entries, while SetSize fills it with initialSize null
// entries that GetSize counts; the imported file settings always exist, so their getters may
// dereference them.
CIEDataset::CIEDataset(const CQelString& name, int initialSize, bool useNameIndex)
    : m_strName(name), m_pImportedFileSettings(new TIEJobInfo()) {
  m_objects.Reserve(initialSize > kInitialObjectsCapacity ? initialSize : kInitialObjectsCapacity);
  m_objects.SetSize(initialSize);
  if (useNameIndex) m_pNameIndex = new CNameIndex();
}

CIEDataset::~CIEDataset() {
  delete m_pImportedFileSettings;
  delete m_pNameIndex;
  delete m_pProperties;
  // Null entries left by a split's moves are deleted as null pointers, which does nothing.
  for (CIEObject* object : m_objects) delete object;
  m_compositeLines.DeleteAll();
  m_surfaces.DeleteAll();
  m_alignments.DeleteAll();
  m_parcels.DeleteAll();
  delete m_pRawData;
  for (CIEObjectList* list : m_objectLists) delete list;
  m_surveyXSections.DeleteAll();
  m_findChainageReports.DeleteAll();
  // Only the arrays are deleted: their points live in the main list and were deleted above.
  for (auto pos = m_pointsArrays.GetStartPosition(); pos;) delete m_pointsArrays.GetNextAssoc(pos);
  m_scanningSessions.DeleteAll();
  delete m_pJobHistory;
  m_orientationJobs.DeleteAll();
  m_stakeoutReports.DeleteAll();
}

void CIEDataset::Add(CIEObject* object) {
  if (!object) return;
  // The flags are only ever set here; taking an object out never clears them.
  if (object->GetNumberOfCodes() > 0)
    m_bCodesExist = true;
  else
    m_bObjectWithoutCodes = true;
  m_objects.Add(object);
  // Each add puts the object under its name, so among objects of the same name the index leads to
  // the one added last.
  if (m_pNameIndex && IsIndexed(object)) m_pNameIndex->SetAt(object->GetName(), object);
}

bool CIEDataset::RemoveObject(int index) {
  // An index outside the list changes nothing and answers false; a null entry is taken out like
  // any other.
  if (!m_objects.IsValidIndex(index)) return false;
  CIEObject* object = m_objects[index];
  m_objects.RemoveAt(index);
  // Unindexing comes after the removal, so that the search for a replacement no longer sees this
  // object.
  if (object && m_pNameIndex && IsIndexed(object)) UnindexObject(object);
  return true;
}

void CIEDataset::UnindexObject(const CIEObject* object) {
  const CQelString& name = object->GetName();
  CIEObject* const* found = m_pNameIndex->Find(name);
  // The usual case: the entry under the object's current name leads to it.
  if (found && *found == object) {
    m_pNameIndex->RemoveKey(name);
  } else {
    // Renamed after it was added: find the entry by its value.
    for (auto pos = m_pNameIndex->GetStartPosition(); pos;) {
      // Found by value, the object had no entry under its current name, so no other object needs
      // to take that name.
      const CQelString* key = nullptr;
      if (m_pNameIndex->GetNextAssoc(pos, &key) == object) {
        // The key is copied first because it points into the entry that RemoveKey removes.
        CQelString oldName = *key;
        m_pNameIndex->RemoveKey(oldName);
        return;
      }
    }
    return;
  }
  // Scanning from the end lets the last-added object of that name take the entry, as Add would
  // have left it: with "10" at entries 0 and 5, removing the one at 5 makes the index lead to
  // entry 0.
  for (int i = m_objects.GetSize() - 1; i >= 0; --i) {
    CIEObject* other = m_objects[i];
    if (other && IsIndexed(other) && other->GetName() == name) {
      m_pNameIndex->SetAt(name, other);
      return;
    }
  }
}

const CIEObject* CIEDataset::FindObject(const CQelString& name, int kind) const {
  // With the index, kind is not checked, so an object of another kind with that name can be the
  // answer; sheet points are not indexed and are always searched in the list.
  if (m_pNameIndex && kind != IE_SHEET_POINT) {
    CIEObject* const* found = m_pNameIndex->Find(name);
    return found ? *found : nullptr;
  }
  for (const CIEObject* object : m_objects)
    if (object && (kind == -1 || object->GetType() == kind) && object->GetName() == name) return object;
  return nullptr;
}

CIEObject* CIEDataset::FindObject(const CQelString& name, int kind) {
  return const_cast<CIEObject*>(static_cast<const CIEDataset*>(this)->FindObject(name, kind));
}

int CIEDataset::GetNumberOfElements(int kind, IIEStateInterface::ECurrentState state, bool points,
                                    bool lines) const {
  const int entries = m_objects.GetSize();
  // Both groups together count every entry, null ones included, whatever the kind and state.
  if (points && lines) return entries;
  if (!points && !lines) {
    // Here state is ignored as well.
    if (kind == -1) return entries;
    if (kind == IE_SURFACE) return m_surfaces.GetSize();
    if (kind == IE_ALIGNMENT) return m_alignments.GetSize();
    if (kind == IE_PARCEL) return m_parcels.GetSize();
    // Without a group flag, a kind outside this range gives 0 without scanning.
    if (kind < 0 || kind > IE_ARC) return 0;
  }
  int count = 0;
  for (const CIEObject* object : m_objects) {
    if (!object || !MatchesState(object, state)) continue;
    const int type = object->GetType();
    // Example: points set counts design, point-list, GPS and sheet points in the state; lines set
    // counts polylines, breaklines and arcs.
    if (points ? IsPointKind(type) : lines ? IsLineKind(type) : type == kind) ++count;
  }
  return count;
}

void CIEDataset::Add(CIEHorizontalAlignment* compositeLine) { m_compositeLines.Add(compositeLine); }

void CIEDataset::Add(CIESurface* surface) {
  if (surface) m_surfaces.Add(surface);
}

void CIEDataset::Add(CIEParcel* parcel) {
  if (parcel) m_parcels.Add(parcel);
}

const CIEParcel* CIEDataset::FindParcelByHAlignmentName(const CQelString& name) const {
  for (const CIEParcel* parcel : m_parcels) {
    // Parcels without a horizontal alignment are skipped.
    const CIEHorizontalAlignment* alignment = parcel ? parcel->GetHAlignment() : nullptr;
    if (alignment && alignment->GetName() == name) return parcel;
  }
  return nullptr;
}

void CIEDataset::Add(CIEAlignment* alignment) { m_alignments.Add(alignment); }

int CIEDataset::GetNumberOfAlignments(IIEStateInterface::ECurrentState state) const {
  // This count includes null entries, which the state count below skips.
  if (state == IIEStateInterface::STATE_ANY) return m_alignments.GetSize();
  int count = 0;
  for (const CIEAlignment* alignment : m_alignments)
    if (alignment && alignment->GetStateType() == state) ++count;
  return count;
}

const CIEAlignment* CIEDataset::FindAlignment(const CQelString& name) const {
  for (const CIEAlignment* alignment : m_alignments)
    if (alignment && alignment->GetName() == name) return alignment;
  return nullptr;
}

CIEAlignment* CIEDataset::FindAlignment(const CQelString& name) {
  return const_cast<CIEAlignment*>(static_cast<const CIEDataset*>(this)->FindAlignment(name));
}

const CIEAlignment* CIEDataset::FindAlignmentByPartName(const CQelString& name,
                                                        IIEAlignmentPart::EIEAlignmentPartType type) const {
  for (const CIEAlignment* alignment : m_alignments) {
    const IIEAlignmentPart* part = alignment ? alignment->GetAlignmentPart(type) : nullptr;
    if (part && part->GetName() == name) return alignment;
  }
  return nullptr;
}

CIEAlignment* CIEDataset::FindAlignmentByPartName(const CQelString& name,
                                                  IIEAlignmentPart::EIEAlignmentPartType type) {
  return const_cast<CIEAlignment*>(static_cast<const CIEDataset*>(this)->FindAlignmentByPartName(name, type));
}

void CIEDataset::AddSurveyXSection(CIESurveyXSection* record) {
  if (record) m_surveyXSections.Add(record);
}

void CIEDataset::AddFindChainageReport(CIEFindChainageReport* report) {
  if (report) m_findChainageReports.Add(report);
}

bool CIEDataset::HasHoldingsBesideObjects() const {
  return m_compositeLines.GetSize() > 0 || m_surfaces.GetSize() > 0 || m_alignments.GetSize() > 0 ||
         m_parcels.GetSize() > 0 || m_pRawData || m_surveyXSections.GetSize() > 0 ||
         m_findChainageReports.GetSize() > 0 || m_scanningSessions.GetSize() > 0 || m_pJobHistory ||
         m_orientationJobs.GetSize() > 0 || m_stakeoutReports.GetSize() > 0;
}

void CIEDataset::MoveHoldingsBesideObjectsTo(CIEDataset& target) {
  // Moving into itself would empty every list into itself, so it does nothing.
  if (&target == this) return;
  m_compositeLines.MoveAllTo(target.m_compositeLines);
  m_surfaces.MoveAllTo(target.m_surfaces);
  m_alignments.MoveAllTo(target.m_alignments);
  m_parcels.MoveAllTo(target.m_parcels);
  // A target that already has raw data keeps it; this dataset then keeps its own and deletes it
  // with itself.
  if (!target.m_pRawData) {
    target.m_pRawData = m_pRawData;
    m_pRawData = nullptr;
  }
  m_surveyXSections.MoveAllTo(target.m_surveyXSections);
  m_findChainageReports.MoveAllTo(target.m_findChainageReports);
  m_scanningSessions.MoveAllTo(target.m_scanningSessions);
  if (!target.m_pJobHistory) {
    target.m_pJobHistory = m_pJobHistory;
    m_pJobHistory = nullptr;
  }
  m_orientationJobs.MoveAllTo(target.m_orientationJobs);
  m_stakeoutReports.MoveAllTo(target.m_stakeoutReports);
}

int CIEDataset::GetNumberOfElementsWithTheLayer(const CIELayer* layer, int kind) const {
  int count = 0;
  for (const CIEObject* object : m_objects) {
    if (!object || object->GetLayer() != layer || object->GetType() != kind ||
        object->GetStateType() != IIEStateInterface::STATE_ACTIVE)
      continue;
    // Example: two active arcs of the kind on the layer, one a full circle, count 3.
    count += kind == IE_ARC && IsFullCircle(static_cast<const CIEArc*>(object)) ? 2 : 1;
  }
  return count;
}

int CIEDataset::GetNumberOfSeparatedArcsWithTheLayer(const CIELayer* layer, int& counter) const {
  int count = 0;
  for (const CIEObject* object : m_objects) {
    if (!object || object->GetLayer() != layer || object->GetType() != IE_ARC ||
        object->GetStateType() != IIEStateInterface::STATE_ACTIVE)
      continue;
    // counter is only added to, so it adds up over calls and layers.
    ++counter;
    count += IsFullCircle(static_cast<const CIEArc*>(object)) ? 2 : 1;
  }
  return count;
}

int CIEDataset::GetNumberOfSegmentsWithTheLayer(const CIELayer* layer, int& counter) const {
  int count = 0;
  for (const CIEObject* object : m_objects) {
    if (!object || object->GetLayer() != layer || object->GetType() != IE_POLYLINE ||
        object->GetStateType() == IIEStateInterface::STATE_INACTIVE)
      continue;
    const auto* line = static_cast<const CIEPolyLine*>(object);
    const int n = line->GetNumberOfStations();
    // Empty lines are skipped so that the last vertex below is never read from an empty line.
    if (n == 0) continue;
    for (int i = 0; i < n; ++i) {
      // A vertex's bulge describes the segment that starts at it: zero is straight, any other
      // value curved.
      if (line->GetStation(i).GetBulge() == 0.0)
        ++count;
      else
        ++counter;
    }
    // An open line has no segment after its last vertex.
    if (!line->IsClosed()) {
      // Example: an open line with bulges 0, 0.5, 0, 0 first gives 3 straight and 1 curved; its
      // last vertex removes one straight, leaving 2 straight and 1 curved.
      if (line->GetStation(n - 1).GetBulge() == 0.0)
        --count;
      else
        --counter;
    }
  }
  return count;
}

bool CIEDataset::IsCodeDefinitionUsed(const CIECodeDescription* desc) const {
  if (!desc) return false;
  for (const CIEObject* object : m_objects)
    if (object && object->FindCode(desc->GetName(), false)) return true;
  return false;
}

void CIEDataset::CopyIEObjectsWithTheCodeToTheNewDataset(CIEDataset* target,
                                                         const CQelString& codeName) const {
  if (!target) return;
  for (const CIEObject* object : m_objects) {
    const CIECodeValues* code = object ? object->FindCode(codeName, false) : nullptr;
    // A clone that cannot be made is null, which Add ignores.
    if (code) target->Add(CloneWithCode(*object, *code));
  }
}

void CIEDataset::MoveIEObjectsWithTheCodeToTheNewDataset(CIEDataset* target, const CQelString& codeName) {
  if (!target) return;
  // The index would lead to objects that the dataset no longer holds.
  delete m_pNameIndex;
  m_pNameIndex = nullptr;
  for (CIEObject*& object : m_objects) {
    const CIECodeValues* code = object ? object->FindCode(codeName, false) : nullptr;
    if (!code) continue;
    // An object with other codes must stay for their datasets, so it is cloned; this lets a split
    // call this once per code on the same dataset.
    if (object->GetNumberOfCodes() > 1) {
      target->Add(CloneWithCode(*object, *code));
      continue;
    }
    target->Add(object);
    // The null entry keeps the other indices and keeps the destructor from deleting what target
    // now owns.
    object = nullptr;
  }
}

void CIEDataset::MoveIEObjectsWithoutCodesToTheNewDataset(CIEDataset* target) {
  if (!target) return;
  delete m_pNameIndex;
  m_pNameIndex = nullptr;
  for (CIEObject*& object : m_objects) {
    // Codes given to an object are counted here, not the flags set by Add.
    if (!object || object->GetNumberOfCodes() > 0) continue;
    target->Add(object);
    object = nullptr;
  }
}

void CIEDataset::TransformStationsToPoints() {
  // i stays put after a removal because the next entry moves into slot i; the appended design
  // points are visited later but are not sheet points.
  for (int i = 0; i < m_objects.GetSize();) {
    CIEObject* object = m_objects[i];
    if (!object || object->GetType() != IE_SHEET_POINT) {
      ++i;
      continue;
    }
    // Taken out without deleting; sheet points are not indexed, so the index is not touched.
    RemoveObject(i);
    auto* sheet = static_cast<CIESheetPoint*>(object);
    for (int j = 0; j < sheet->GetNumberOfStations(); ++j) {
      const CIEOffsetStation* station = sheet->GetStation(j);
      if (!station) continue;
      auto* point = new CIEDesignPoint();
      if (!point) continue;
      const CQelString name = SheetStationPointName(sheet->GetName(), station->GetName(), j);
      point->SetStation(*station);
      // The name chosen above wins also over a station that repeats the sheet point's name.
      point->SetName(name);
      // Every point made from a station carries the sheet point's codes.
      sheet->copyCodesData(point);
      Add(point);
    }
    // Deleted only after all stations are copied, since the station pointers lead into the sheet
    // point.
    delete sheet;
  }
}

int CIEDataset::GetMaxNumericObjectName(TIEMask kinds, int& counter) const {
  int maximum = 0;
  for (const CIEObject* object : m_objects) {
    if (!object || !(kinds & IEUtils::ToFlag(object->GetType()))) continue;
    const CQelString& name = object->GetName();
    // Names that are not integers count only in counter, which adds up over calls.
    if (!IEUtils::IsValidInteger(name)) {
      ++counter;
      continue;
    }
    // Names of more digits than an int holds count as the largest int.
    const long value = qel_formats::WideToLong(name);
    // Example: "99999999999", where long holds it, counts as INT_MAX; negative names never beat
    // the starting 0.
    const int clamped = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    if (clamped > maximum) maximum = clamped;
  }
  return maximum;
}

bool CIEDataset::AddObjectList(CIEObjectList* list) {
  // A null list or a duplicate name answers false, and the list stays the caller's.
  if (!list || FindObjectListByName(list->GetName())) return false;
  m_objectLists.Add(list);
  return true;
}

const CIEObjectList* CIEDataset::GetObjectListAt(int index) const {
  return m_objectLists.IsValidIndex(index) ? m_objectLists[index] : nullptr;
}

CIEObjectList* CIEDataset::GetObjectListAt(int index) {
  return m_objectLists.IsValidIndex(index) ? m_objectLists[index] : nullptr;
}

CIEObjectList* CIEDataset::FindObjectListByName(const CQelString& name) const {
  for (CIEObjectList* list : m_objectLists)
    if (list->GetName() == name) return list;
  return nullptr;
}

void CIEDataset::AddPointsArray(const CQelString& name, CIEDesignPointsArray* points) {
  if (!points) return;
  CIEDesignPointsArray* old = nullptr;
  // old reports an array replaced under this name; the same pointer given again is not deleted,
  // since it is still held.
  if (m_pointsArrays.SetAt(name, points, &old) && old != points) delete old;
}

CIEDesignPointsArray* CIEDataset::FindPointsArray(const CQelString& name) const {
  CIEDesignPointsArray* const* found = m_pointsArrays.Find(name);
  return found ? *found : nullptr;
}

const CIEDesignPointsArray* CIEDataset::GetNextPointsArray(qel_templ::QelTemplPosition& pos) const {
  // A null position answers null without touching the map.
  return pos ? m_pointsArrays.GetNextAssoc(pos) : nullptr;
}

CIEDesignPointsArray* CIEDataset::GetNextPointsArray(qel_templ::QelTemplPosition& pos, CQelString& name) {
  if (!pos) return nullptr;
  const CQelString* key = nullptr;
  // The key the map yields becomes the caller's name.
  CIEDesignPointsArray* points = m_pointsArrays.GetNextAssoc(pos, &key);
  name = *key;
  return points;
}

CIEDatasetProperties* CIEDataset::GetIEDatasetProperties() {
  // Created on first use, so that callers never get null from the non-const getter.
  if (!m_pProperties) m_pProperties = new CIEDatasetProperties();
  return m_pProperties;
}

void CIEDataset::SetIEDatasetProperties(CIEDatasetProperties* props) {
  // Giving the held properties again must not delete what is kept.
  if (props == m_pProperties) return;
  delete m_pProperties;
  m_pProperties = props;
}

void CIEDataset::UpdateMinMax(const CIEPosition3D& pos) {
  // The first update creates the properties, so the extent starts from the first position.
  if (CIEDatasetProperties* props = GetIEDatasetProperties()) props->UpdateBorders(pos);
}

void CIEDataset::SetRawData(CIERawData* rawData) {
  if (rawData == m_pRawData) return;
  delete m_pRawData;
  m_pRawData = rawData;
}

bool CIEDataset::GetNextRawPointName(const CQelString& name, int startIndex, CQelString& next) const {
  if (!m_pRawData) return false;
  // An empty name needs no match: the first qualifying record answers.
  bool found = name.IsEmpty();
  // A negative start is read as the first record.
  for (int i = startIndex < 0 ? 0 : startIndex; i < m_pRawData->GetNumberOfRawData(); ++i) {
    const IIERawDataInterface* record = m_pRawData->GetRawDataAt(i);
    if (!record) continue;
    switch (record->GetRawDataType()) {
      case IIERawDataInterface::RAW_DATA_GPS:
        if (found) {
          next = record->GetName();
          return true;
        }
        break;
      case IIERawDataInterface::RAW_DATA_TS:
        if (found && IsObservedShot(*record)) {
          next = record->GetName();
          return true;
        }
        break;
      case IIERawDataInterface::RAW_DATA_DL:
        // A digital-level record answers true and leaves next unchanged.
        return true;
      default:
        // Records of other types are skipped before the name check, so they never start the match.
        continue;
    }
    // The name check comes after the type checks, so the named record itself is never the answer.
    // Example: GPS "1", backsight "2", fore sight "3" with name "1": "1" only sets found, "2" is
    // no observed shot, and "3" is the answer.
    if (record->GetName() == name) found = true;
  }
  // No qualifying record after the name: true with an empty next.
  next.Empty();
  return true;
}

void CIEDataset::GetDesignPointsEnteredFromTheRawPointTillTheNextOne(const CQelString& name, int startIndex,
                                                                     CIEDesignPointsArray& points) const {
  bool started = false;
  CQelString next;
  for (const CIEObject* object : m_objects) {
    if (!object || object->GetType() != IE_DESIGN_POINT) continue;
    if (!started) {
      // The range starts at the first design point named name, or at the first design point when
      // name is empty.
      if (!name.IsEmpty() && object->GetName() != name) continue;
      GetNextRawPointName(name, startIndex, next);
      // The range ends at an object of the list: while the next raw point names none, the raw
      // records are scanned again from one record later each time, until one names an object or
      // no next point is left (the range then runs to the end of the list).
      for (int index = startIndex; !next.IsEmpty() && !FindObject(next, -1); ++index)
        GetNextRawPointName(name, index, next);
      started = true;
    }
    // The range ends before the design point of the next raw observation.
    if (object->GetName() == next) return;
    const auto* point = static_cast<const CIEDesignPoint*>(object);
    // The starting point itself is left out, and only keyed-in stations are collected.
    if (object->GetName() != name && point->GetStation().GetStationType() == CIEStation::STATION_ENTERED)
      points.Add(point);
  }
}

void CIEDataset::SetJobHistory(CIEJobHistory* history) {
  if (history == m_pJobHistory) return;
  delete m_pJobHistory;
  m_pJobHistory = history;
}

void CIEDataset::AddScanningSession(CIEScanningSession* session) {
  if (session) m_scanningSessions.Add(session);
}

void CIEDataset::AddOrientationJob(CIEOrientationJob* job) {
  if (job) m_orientationJobs.Add(job);
}

void CIEDataset::AddStakeoutReport(CIEStakeoutReport* report) {
  if (report) m_stakeoutReports.Add(report);
}
