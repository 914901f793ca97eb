// CIETSRawFS: a fore sight: the sighting of a new point with its codes, a second observation,
// the coordinates computed for it and photo notes, and the job context of its time when it comes
// from a job history. CIETSRawSS: a side shot, a fore sight with two lists of image files.
#pragma once

#include "IECodesDataInterface.h"
#include "IEJobHistoryInterface.h"
#include "IEPhotoNotes.h"
#include "IEPositions.h"
#include "IETSRawDataSightInterface.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIETSRawFS : public CIETSRawDataSightInterface,
                   public CIECodesDataInterface,
                   public CIEJobHistoryInterface {
 public:
  // How the point was measured; the job-history keyword of each is given.
  enum EMeasType : int {
    MEAS_DIRECT = 0,              // "ERawMeasShotTsSideShot", "ERawMeasShotTsForeSight"
    MEAS_PTM_OFFSET = 1,          // "ERawMeasShotTsPtmOffset"
    MEAS_PTL_OFFSET = 2,          // "ERawMeasShotTsPtlOffset"
    MEAS_2PT_HAD_OFFSET = 3,      // "ERawMeasShotTs2PtHaDOffset"
    MEAS_HAVA_OFFSET = 4,         // "ERawMeasShotTsHaVaOffset"
    MEAS_HIDDEN_PT_OFFSET = 5,    // "ERawMeasShotTsHiddenPtOffset"
    MEAS_2LINES_OFFSET = 6,       // "ERawMeasShotTs2LinesOffset"
    MEAS_LINE_CORNER_OFFSET = 7,  // "ERawMeasShotTsLineAndCornerOffset"
    MEAS_PLANE_CORNER_OFFSET = 8  // "ERawMeasShotTsPlaneAndCornerOffset"
  };

  CIETSRawFS(EMeasType measType, EIEJobHistoryDataType dataType);
  // Deletes the second observation, the result coordinates and the photo notes.
  ~CIETSRawFS() override;

  EIETSRawDataType GetType() const override { return TS_RAW_FS; }
  IIETSRawDataInterface* clone() const override;
  void SetTime(const CTime& time) override { IIETSRawDataInterface::SetTime(time); }
  const CTime& GetTime() const override { return IIETSRawDataInterface::GetTime(); }

  EMeasType GetMeasType() const { return m_eMeasType; }
  // The observation is copied into the record; null deletes the one held.
  void SetSecondData(const CIETSRawData* data);
  const CIETSRawData* GetSecondData() const { return m_pSecondData; }
  // Takes the coordinates; those held before are deleted.
  void SetResultCoords(CIEPosition3D* coords);
  const CIEPosition3D* GetResultCoords() const { return m_pResultCoords; }
  // Takes the notes; those held before are deleted.
  void SetPhotoNotes(CIEPhotoNotes* notes);
  const CIEPhotoNotes* GetPhotoNotes() const { return m_pPhotoNotes; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  // Everything a clone of a fore sight receives: the sighting copy, codes, job context, second
  // observation, result coordinates and photo notes, each as target's own copy.
  void CopyForeSight(CIETSRawFS* target) const;

 private:
  CIETSRawData* m_pSecondData = nullptr;
  CIEPosition3D* m_pResultCoords = nullptr;
  CIEPhotoNotes* m_pPhotoNotes = nullptr;
  const EMeasType m_eMeasType;
};

class CIETSRawSS : public CIETSRawFS {
 public:
  // Two lists of image file names whose meaning belongs to the formats that fill them.
  enum EImageType : int { IMAGE_LIST_1 = 0, IMAGE_LIST_2 = 1 };

  explicit CIETSRawSS(EMeasType measType) : CIETSRawFS(measType, JH_NONE) {}
  ~CIETSRawSS() override = default;

  EIETSRawDataType GetType() const override { return TS_RAW_SS; }
  // The fore-sight copy; the image lists are not carried.
  IIETSRawDataInterface* clone() const override;

  // An unknown kind is ignored.
  void AddImage(EImageType kind, const CQelString& name);
  // 0 for an unknown kind.
  int GetNumberOfImages(EImageType kind) const { return IsValid(kind) ? m_images[kind].GetSize() : 0; }
  // Empty for an unknown kind or an index outside the list.
  CQelString GetImageAt(EImageType kind, int index) const;
  void RemoveAllImages(EImageType kind);

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  static bool IsValid(int kind) { return kind == IMAGE_LIST_1 || kind == IMAGE_LIST_2; }

  qel_templ::CQelArray<CQelString> m_images[2];
};
