// CDrawingImportCallback: the callback object of one drawing import. It turns what the engine
// delivers into model objects in metres, adds them to the job's current dataset and dictionaries,
// and watches free memory, the machine's and what the process's own limits leave, so that the
// engine stops before the process runs out.
#pragma once

#include <drawing/IIEDrawingImportCallback.h>

#include "IEAutoCADUtils.h"
#include "IEDefs.h"
#include "qel_text.h"

class CIEData;
class CIEDataset;
class CIEStation;
class CIESurface;

class CDrawingImportCallback : public IIEDrawingImportCallback {
 public:
  // Free memory below which the engine is asked to stop, and below which creating fails.
  static const unsigned long long kLowMemory = 4ull * 1024 * 1024;
  static const unsigned long long kNoMemory = 2ull * 1024 * 1024;
  // The memory check runs at every so many created items and after so many allocated bytes.
  static const int kItemsPerCheck = 512;
  static const int kBytesPerCheck = 100000;
  // What one triangle adds to the model, counted as allocated bytes.
  static const int kTriangleBytes = 132;

  // fileName names the surface made from the drawing's triangles.
  CDrawingImportCallback(CIEData* data, const CQelString& fileName);
  CDrawingImportCallback(const CDrawingImportCallback&) = delete;
  CDrawingImportCallback& operator=(const CDrawingImportCallback&) = delete;
  ~CDrawingImportCallback() = default;

  void AddObject(CIEObject* object, CIELayer* layer) override;
  void AddObjectWithProperties(CIEObject* object, CIELayer* layer, IIEDrawProperties* props) override;
  CIELayer* CreateLayer(const unsigned short* name, IIEDrawProperties* props, bool visible) override;
  void ReleaseProperties(IIEDrawProperties* props) override;
  int LineTypeToDashStyle(uintptr_t lineType) override;
  IIEDrawProperties* CreateLineProperties(int dashStyle, int colour, int width) override;
  CIEObject* CreatePolyline(bool closed, const unsigned short* name) override;
  CIEObject* CreateArc(const double* centre, double radius, double startAngle, double endAngle,
                       const unsigned short* name) override;
  CIEObject* CreatePoint(const double* point, const unsigned short* name) override;
  void ReleaseObject(CIEObject* object) override;
  void AddVertex(CIEObject* polyline, const double* point) override;
  void AddBulgeVertex(CIEObject* polyline, const double* point, double bulge) override;
  void SetUnits(EDIST_UNITS units) override;
  bool AddTriangle(const double* corners) override;
  bool IsCancelled() override;
  bool GetImportOption() override;
  void* Allocate(size_t size) override;
  void* Reallocate(void* memory, size_t size) override;
  void Free(void* memory) override;
  void SetUnitScale(double scale) override;

  // Clears the abort flag and the byte count and runs the memory check once: the state before
  // the engine is called.
  void Prepare();
  bool IsAborted() const { return m_bAbort; }
  EDIST_UNITS GetUnits() const { return m_eUnits; }

 private:
  // Passes unless free memory is below kNoMemory; below kLowMemory it sets the low-memory flag.
  bool CheckMemory();
  // Counts one created item; false when the creation must fail for lack of memory.
  bool CountItem();
  // Counts allocated bytes; false when memory ran out.
  bool CountBytes(size_t bytes);
  double ToMeters(double value) const;
  // Memory ran out: the engine is asked to stop and creating fails from now on.
  void OutOfMemory();
  // work's result, or failed when the model could not get memory for it: a failed allocation in
  // the model throws, and no exception may reach the engine.
  template <class R, class F>
  R Guarded(R failed, F work);
  // AddTriangle's work: the surface made on first use, the corners and the triangle appended.
  bool AppendTriangle(const double* corners);
  // A station from the engine's point: its first two values change places.
  void StationFromPoint(const double* point, CIEStation& station) const;

  CIEData* m_pData;
  CIEDataset* m_pDataset;
  CIESurface* m_pSurface = nullptr;
  CIEAutoCADUtils m_cad;
  EDIST_UNITS m_eUnits = EDIST_UNITS::METERS;
  double m_dUnitScale = 1.0;
  bool m_bLowMemory = false;
  bool m_bOutOfMemory = false;
  bool m_bAbort = false;
  int m_nCreatedItems = 0;
  int m_nAllocatedBytes = 0;
  CQelString m_strSurfaceName;
};
