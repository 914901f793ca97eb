// CIEDataset: one named collection of job content: the main list of drawable objects, object
// lists, named arrays of design points, triangulated surfaces and parcels, the roads with their
// composite lines and survey records, the field records (raw observations, job history, imaging
// and stakeout records), the extent and the settings of the imported file. It owns everything
// handed to it and deletes it when it is destroyed.
#pragma once

#include <cstddef>

#include "IEAlignmentPart.h"
#include "IEDatasetProperties.h"
#include "IEDefs.h"
#include "IEHashMapByName.h"
#include "IEInterfaces.h"
#include "IEJobInfo.h"
#include "IEObject.h"
#include "IEObjectList.h"
#include "IEParcel.h"
#include "IERoadLists.h"
#include "IESurface.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIEAlignment;
class CIECodeDescription;
class CIEDesignPoint;
class CIEFindChainageReport;
class CIEHorizontalAlignment;
class CIEJobHistory;
class CIELayer;
class CIEOrientationJob;
class CIERawData;
class CIEScanningSession;
class CIEStakeoutReport;
class CIESurveyXSection;

// A named array of design points that live in the dataset's main list.
typedef qel_templ::CQelArray<const CIEDesignPoint*> CIEDesignPointsArray;

class CIEDataset : public IIENameInterface {
 public:
  // initialSize null entries start the main list; the name index makes FindObject a hash lookup.
  explicit CIEDataset(const CQelString& name, int initialSize = 0, bool useNameIndex = false);
  // A dataset owns its content and is never copied.
  CIEDataset(const CIEDataset&) = delete;
  CIEDataset& operator=(const CIEDataset&) = delete;
  ~CIEDataset() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Main object list.
  // Takes the object (null is ignored), notes whether it has codes and indexes it by name.
  void Add(CIEObject* object);
  // A bare null names no holding; it is ignored like a null object.
  void Add(std::nullptr_t) {}
  // The entry, possibly null; null for an index outside the list.
  const CIEObject* GetObjectAt(int index) const {
    return m_objects.IsValidIndex(index) ? m_objects[index] : nullptr;
  }
  CIEObject* GetObjectAt(int index) { return m_objects.IsValidIndex(index) ? m_objects[index] : nullptr; }
  // Makes room for count entries in all, so that an importer that knows how many objects follow
  // grows the list once instead of step by step.
  void Reserve(int count) { m_objects.Reserve(count); }
  // Takes the entry out of the list without deleting it: the caller owns it now.
  bool RemoveObject(int index);
  // The first object of that name and kind (-1: any kind). With the name index the index answers
  // for every kind but sheet points.
  const CIEObject* FindObject(const CQelString& name, int kind) const;
  CIEObject* FindObject(const CQelString& name, int kind);
  // Entries by kind (-1: all entries) and state (STATE_ANY: every state); points or lines alone
  // count their group whatever the kind. Kinds IE_SURFACE, IE_ALIGNMENT and IE_PARCEL count the
  // surfaces, alignments and parcels in every state.
  int GetNumberOfElements(int kind, IIEStateInterface::ECurrentState state, bool points, bool lines) const;
  // Active objects of the kind on the layer; a full-circle arc counts twice.
  int GetNumberOfElementsWithTheLayer(const CIELayer* layer, int kind) const;
  // Active arcs on the layer: the result counts segments (2 for a full circle), counter the arcs.
  int GetNumberOfSeparatedArcsWithTheLayer(const CIELayer* layer, int& counter) const;
  // Straight segments of the layer's polylines; curved ones are added to counter.
  int GetNumberOfSegmentsWithTheLayer(const CIELayer* layer, int& counter) const;
  bool IsCodesExist() const { return m_bCodesExist; }
  bool IsObjectWithoutCodes() const { return m_bObjectWithoutCodes; }
  // Notes again whether objects have codes, after codes were given to objects already held.
  void UpdateCodeFlags();
  // True when some object carries a code of the description's name.
  bool IsCodeDefinitionUsed(const CIECodeDescription* desc) const;
  // Adds to target a clone of every object that carries the code, with that code alone.
  void CopyIEObjectsWithTheCodeToTheNewDataset(CIEDataset* target, const CQelString& codeName) const;
  // For a dataset that is deleted next, so that a split need not clone what it hands on: an object
  // that carries this code alone moves to target, the others are cloned as above. The entry of a
  // moved object becomes null, and the name index is dropped.
  void MoveIEObjectsWithTheCodeToTheNewDataset(CIEDataset* target, const CQelString& codeName);
  // Likewise for the objects without codes: every one of them moves to target.
  void MoveIEObjectsWithoutCodesToTheNewDataset(CIEDataset* target);
  // Replaces every sheet point by one design point per station, appended at the end.
  void TransformStationsToPoints();
  // For formats without arcs: every arc becomes a polyline along it and every bulged segment of a
  // polyline or area becomes vertices along its arc, no farther from the arc than the chord
  // tolerance (metres; at most 1024 segments per full turn). The new objects keep the place,
  // name and common data of the old. Returns how many objects changed.
  int FlattenCurves(double chordTolerance);
  // For a job that does not exchange every kind: deletes the objects whose kind bit is in kinds,
  // except those that an object list, a points array or a polyline made of points refers to, so
  // that nothing is left pointing to a deleted object; the bit of IE_SURFACE deletes the surfaces.
  // Returns how many were deleted.
  int DeleteObjectsOfKinds(TIEMask kinds);
  // The largest integer name among the objects whose kind bit is in kinds (0 when none);
  // counter is increased for every other name.
  int GetMaxNumericObjectName(TIEMask kinds, int& counter) const;

  // Composite lines: appended and owned.
  void Add(CIEHorizontalAlignment* compositeLine);
  const CIEHorizontalAlignment* GetCompositeLineAt(int index) const { return m_compositeLines.GetAt(index); }
  CIEHorizontalAlignment* GetCompositeLineAt(int index) { return m_compositeLines.GetAt(index); }
  int GetNumberOfCompositeLines() const { return m_compositeLines.GetSize(); }

  // Triangulated surfaces: appended and owned; null is ignored.
  void Add(CIESurface* surface);
  const CIESurface* GetSurfaceAt(int index) const { return m_surfaces.GetAt(index); }
  CIESurface* GetSurfaceAt(int index) { return m_surfaces.GetAt(index); }
  int GetNumberOfSurfaces() const { return m_surfaces.GetSize(); }

  // Parcels: appended and owned; null is ignored.
  void Add(CIEParcel* parcel);
  const CIEParcel* GetParcelAt(int index) const { return m_parcels.GetAt(index); }
  CIEParcel* GetParcelAt(int index) { return m_parcels.GetAt(index); }
  int GetNumberOfParcels() const { return m_parcels.GetSize(); }
  // The first parcel whose horizontal alignment is set and has that name.
  const CIEParcel* FindParcelByHAlignmentName(const CQelString& name) const;

  // Alignments (roads): appended and owned.
  void Add(CIEAlignment* alignment);
  // STATE_ANY counts every entry; another state counts the alignments in that state.
  int GetNumberOfAlignments(IIEStateInterface::ECurrentState state) const;
  const CIEAlignment* GetAlignmentAt(int index) const { return m_alignments.GetAt(index); }
  CIEAlignment* GetAlignmentAt(int index) { return m_alignments.GetAt(index); }
  // The first alignment of that name.
  const CIEAlignment* FindAlignment(const CQelString& name) const;
  CIEAlignment* FindAlignment(const CQelString& name);
  // The first alignment whose part of that type has that name.
  const CIEAlignment* FindAlignmentByPartName(const CQelString& name,
                                              IIEAlignmentPart::EIEAlignmentPartType type) const;
  CIEAlignment* FindAlignmentByPartName(const CQelString& name, IIEAlignmentPart::EIEAlignmentPartType type);

  // Road survey records: appended and owned; null is ignored.
  void AddSurveyXSection(CIESurveyXSection* record);
  const CIESurveyXSection* GetSurveyXSectionAt(int index) const { return m_surveyXSections.GetAt(index); }
  int GetNumberOfSurveyXSections() const { return m_surveyXSections.GetSize(); }
  void AddFindChainageReport(CIEFindChainageReport* report);
  const CIEFindChainageReport* GetFindChainageReportAt(int index) const {
    return m_findChainageReports.GetAt(index);
  }
  int GetNumberOfFindChainageReports() const { return m_findChainageReports.GetSize(); }

  // Raw observations. Setting takes the container and deletes the one held before, unless it is
  // the same.
  CIERawData* GetRawData() { return m_pRawData; }
  const CIERawData* GetRawData() const { return m_pRawData; }
  void SetRawData(CIERawData* rawData);
  // The name of the next observed point after the raw record named name, scanning the raw records
  // from startIndex: a GPS record, or a fore sight or side shot whose name is the observed one
  // (an empty name takes the first such record). False without raw data; an empty next when
  // there is none; a digital-level record ends the scan and leaves next as it was.
  bool GetNextRawPointName(const CQelString& name, int startIndex, CQelString& next) const;
  // Appends to points the keyed-in design points that follow the point named name (or the first
  // design point when name is empty) in the object list, up to the point of the next raw
  // observation: the points entered between two measurements.
  void GetDesignPointsEnteredFromTheRawPointTillTheNextOne(const CQelString& name, int startIndex,
                                                           CIEDesignPointsArray& points) const;

  // The job history: setting takes it and deletes the one held before, unless it is the same.
  CIEJobHistory* GetJobHistory() { return m_pJobHistory; }
  const CIEJobHistory* GetJobHistory() const { return m_pJobHistory; }
  void SetJobHistory(CIEJobHistory* history);

  // Imaging and stakeout records: appended and owned; null is ignored.
  void AddScanningSession(CIEScanningSession* session);
  const CIEScanningSession* GetScanningSessionAt(int index) const { return m_scanningSessions.GetAt(index); }
  int GetNumberOfScanningSessions() const { return m_scanningSessions.GetSize(); }
  void AddOrientationJob(CIEOrientationJob* job);
  const CIEOrientationJob* GetOrientationJobAt(int index) const { return m_orientationJobs.GetAt(index); }
  int GetNumberOfOrientationJobs() const { return m_orientationJobs.GetSize(); }
  void AddStakeoutReport(CIEStakeoutReport* report);
  const CIEStakeoutReport* GetStakeoutReportAt(int index) const { return m_stakeoutReports.GetAt(index); }
  int GetNumberOfStakeoutReports() const { return m_stakeoutReports.GetSize(); }

  // The holdings beside the main list of objects: composite lines, surfaces, alignments, parcels,
  // road survey records, raw data, the job history and the imaging and stakeout records. A split by codes
  // moves them from a dataset it consumes, so that they are not lost.
  bool HasHoldingsBesideObjects() const;
  // Appends them to target's, which owns them from then on; this dataset is left without them. The
  // raw data and the job history move only to a target without its own.
  void MoveHoldingsBesideObjectsTo(CIEDataset& target);

  // Object lists: a list whose name is already held is not taken (false); it stays the caller's.
  bool AddObjectList(CIEObjectList* list);
  const CIEObjectList* GetObjectListAt(int index) const;
  CIEObjectList* GetObjectListAt(int index);
  int GetNumberOfObjectLists() const { return m_objectLists.GetSize(); }
  CIEObjectList* FindObjectListByName(const CQelString& name) const;

  // Points arrays by name: the array is owned (not the points); an array held under the same
  // name before is deleted.
  void AddPointsArray(const CQelString& name, CIEDesignPointsArray* points);
  CIEDesignPointsArray* FindPointsArray(const CQelString& name) const;
  int GetNumberOfPointsArrays() const { return static_cast<int>(m_pointsArrays.GetCount()); }
  // Iteration in unspecified order; the position is null when there is none and after the last.
  qel_templ::QelTemplPosition GetStartPositionOfPointsArrayMap() const {
    return m_pointsArrays.GetStartPosition();
  }
  const CIEDesignPointsArray* GetNextPointsArray(qel_templ::QelTemplPosition& pos) const;
  CIEDesignPointsArray* GetNextPointsArray(qel_templ::QelTemplPosition& pos, CQelString& name);

  // Settings of the file the dataset was imported from.
  const TIEJobInfo& GetImportedFileSettings() const { return *m_pImportedFileSettings; }
  TIEJobInfo& GetImportedFileSettings() { return *m_pImportedFileSettings; }

  // Extent: the non-const getter creates default properties when there are none, the const one
  // answers what is held, possibly null.
  CIEDatasetProperties* GetIEDatasetProperties();
  const CIEDatasetProperties* GetIEDatasetProperties() const { return m_pProperties; }
  // Takes the properties; those held before are deleted.
  void SetIEDatasetProperties(CIEDatasetProperties* props);
  void UpdateMinMax(const CIEPosition3D& pos);

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  typedef CIEHashMapByName<CIEObject*> CNameIndex;

  // Drops the index entries that lead to object, then lets the last remaining object of the same
  // name take its place.
  void UnindexObject(const CIEObject* object);
  static bool IsIndexed(const CIEObject* object) { return object->GetType() != IE_SHEET_POINT; }

  // Members in the order the holdings of the dataset are laid out and destroyed.
  CQelString m_strName;
  CIEDatasetProperties* m_pProperties = nullptr;
  TIEJobInfo* m_pImportedFileSettings = nullptr;
  qel_templ::CQelArray<CIEObject*> m_objects;
  CIEOwnedList<CIEHorizontalAlignment> m_compositeLines;
  CIEOwnedList<CIESurface> m_surfaces;
  CIEOwnedList<CIEAlignment> m_alignments;
  CIEOwnedList<CIEParcel> m_parcels;
  CIERawData* m_pRawData = nullptr;
  qel_templ::CQelArray<CIEObjectList*> m_objectLists;
  CIEOwnedList<CIESurveyXSection> m_surveyXSections;
  CIEOwnedList<CIEFindChainageReport> m_findChainageReports;
  CIEHashMapByName<CIEDesignPointsArray*> m_pointsArrays;
  CIEOwnedList<CIEScanningSession> m_scanningSessions;
  CIEJobHistory* m_pJobHistory = nullptr;
  CIEOwnedList<CIEOrientationJob> m_orientationJobs;
  CIEOwnedList<CIEStakeoutReport> m_stakeoutReports;
  bool m_bCodesExist = false;
  bool m_bObjectWithoutCodes = false;
  CNameIndex* m_pNameIndex = nullptr;
};
