// Image records of imaging total stations: CIEImageOrientation, an image with its size, source
// file and measured image coordinates; CIEOrientationCalculationResults, the parameters and points
// of an orientation's computation.
#pragma once

#include "IEInterfaces.h"
#include "IEPositions.h"
#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIEImageOrientation : public IIENameInterface {
 public:
  CIEImageOrientation() = default;
  CIEImageOrientation(const CIEImageOrientation&) = default;
  CIEImageOrientation& operator=(const CIEImageOrientation&) = default;
  ~CIEImageOrientation() override = default;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  void SetImageSize(int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
  }
  void GetImageSize(int& width, int& height) const {
    width = m_nWidth;
    height = m_nHeight;
  }
  void AddImageCoord(const CIENamedPosition2D& coord) { m_imageCoords.Add(coord); }
  void AddImageCoord(const CQelString& name, double x, double y) {
    AddImageCoord(CIENamedPosition2D(name, x, y));
  }
  int GetNumberOfImageCoords() const { return m_imageCoords.GetSize(); }
  // For an index outside the list, a position without name at 0, 0.
  const CIENamedPosition2D& GetImageCoordAt(int index) const;
  // The image file.
  void SetSourcePath(const CQelString& path) { m_strSourcePath = path; }
  const CQelString& GetSourcePath() const { return m_strSourcePath; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  qel_templ::CQelArray<CIENamedPosition2D> m_imageCoords;
  CQelString m_strSourcePath;
  CQelString m_strName;
};

class CIEOrientationCalculationResults {
 public:
  enum EOCRPositionType : int { OCR_POSITION_1 = 0, OCR_POSITION_2 = 1 };

  CIEOrientationCalculationResults() = default;
  CIEOrientationCalculationResults(const CIEOrientationCalculationResults&) = default;
  CIEOrientationCalculationResults& operator=(const CIEOrientationCalculationResults&) = default;
  virtual ~CIEOrientationCalculationResults() = default;

  // An index of 2 or more is ignored.
  void SetParams(EOCRPositionType index, const CIEPosition2D& params) { m_params.Set(index, params); }
  void SetParams(EOCRPositionType index, double x, double y) { SetParams(index, CIEPosition2D(x, y)); }
  // The first pair for an index of 2 or more.
  const CIEPosition2D& GetParams(EOCRPositionType index) const { return m_params.GetOrFirst(index); }
  void AddPoint(const CIENamedPosition2D& point) { m_points.Add(point); }
  void AddPoint(const CQelString& name, double x, double y) { AddPoint(CIENamedPosition2D(name, x, y)); }
  int GetNumberOfPoints() const { return m_points.GetSize(); }
  // For an index outside the list, a point without name at 0, 0.
  const CIENamedPosition2D& GetPointAt(int index) const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEIndexedValues<CIEPosition2D, 2> m_params;
  qel_templ::CQelArray<CIENamedPosition2D> m_points;
};
