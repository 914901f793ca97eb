/*
 * Implements the callback through which a drawing engine builds the job. It creates layers, line
 * properties, polylines, arcs, points and one surface of triangles, and converts coordinates to
 * metres using the units chosen by SetUnits and SetUnitScale. Each created item passes through
 * CountItem, and each vertex, triangle or allocation through CountBytes; both call CheckMemory now
 * and then, and low memory makes IsCancelled stop the import. An object from a Create method
 * belongs to the caller until AddObject passes it to the dataset or ReleaseObject deletes it. A
 * bad_alloc inside Guarded sets the out-of-memory state instead of leaving the callback.
 */
#include "DrawingImportCallback.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "FileFuncs.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IEDrawProperties.h"
#include "IELayer.h"
#include "IEModel.h"
#include "IEUtils.h"
#include "ProcessMemory.h"
#include "QelAlloc.h"

namespace {

// A null name gives an empty name.
CQelString NameFrom(const unsigned short* name) { return name ? CQelString(name) : CQelString(); }

// An engine sees EDIST_UNITS only through the names of its contract, and delivers a drawing's
// $INSUNITS code as the unit the contract's table names: each name must stay the unit it says.
static_assert(DrawingDistUnits::kMeters == EDIST_UNITS::METERS, "contract unit differs");
static_assert(DrawingDistUnits::kUsFeet == EDIST_UNITS::USFEET, "contract unit differs");
static_assert(DrawingDistUnits::kIFeet == EDIST_UNITS::IFEET, "contract unit differs");
static_assert(DrawingDistUnits::kUsFeetInches == EDIST_UNITS::USFEETINCHES, "contract unit differs");
static_assert(DrawingDistUnits::kIFeetInches == EDIST_UNITS::IFEETINCHES, "contract unit differs");
static_assert(DrawingDistUnits::kUsChains == EDIST_UNITS::USCHAINS, "contract unit differs");
static_assert(DrawingDistUnits::kIChains == EDIST_UNITS::ICHAINS, "contract unit differs");
static_assert(DrawingDistUnits::kMile == EDIST_UNITS::MILE, "contract unit differs");
static_assert(DrawingDistUnits::kInches == EDIST_UNITS::INCHES, "contract unit differs");
static_assert(DrawingDistUnits::kMillimeters == EDIST_UNITS::MILLIMETERS, "contract unit differs");
static_assert(DrawingDistUnits::kCentimeters == EDIST_UNITS::CENTIMETERS, "contract unit differs");
static_assert(DrawingDistUnits::kKilometers == EDIST_UNITS::KILOMETERS, "contract unit differs");
static_assert(DrawingDistUnits::kMicroinches == EDIST_UNITS::MICROINCHES, "contract unit differs");
static_assert(DrawingDistUnits::kMils == EDIST_UNITS::MILS, "contract unit differs");
static_assert(DrawingDistUnits::kIYards == EDIST_UNITS::IYARDS, "contract unit differs");
static_assert(DrawingDistUnits::kUsYards == EDIST_UNITS::USYARDS, "contract unit differs");
static_assert(DrawingDistUnits::kAngstroms == EDIST_UNITS::ANGSTROMS, "contract unit differs");
static_assert(DrawingDistUnits::kNanometers == EDIST_UNITS::NANOMETERS, "contract unit differs");
static_assert(DrawingDistUnits::kMicrons == EDIST_UNITS::MICRONS, "contract unit differs");
static_assert(DrawingDistUnits::kDecimeters == EDIST_UNITS::DECIMETERS, "contract unit differs");
static_assert(DrawingDistUnits::kDecameters == EDIST_UNITS::DECAMETERS, "contract unit differs");
static_assert(DrawingDistUnits::kHectometer == EDIST_UNITS::HECTOMETER, "contract unit differs");
static_assert(DrawingDistUnits::kGigameters == EDIST_UNITS::GIGAMETERS, "contract unit differs");
static_assert(DrawingDistUnits::kAstronomicalUnits == EDIST_UNITS::ASTRONOMICAL_UNITS,
              "contract unit differs");
static_assert(DrawingDistUnits::kLightYears == EDIST_UNITS::LIGHT_YEARS, "contract unit differs");
static_assert(DrawingDistUnits::kParsecs == EDIST_UNITS::PARSECS, "contract unit differs");
static_assert(DrawingDistUnits::kAnyUnits == EDIST_UNITS::ANY_UNITS, "contract unit differs");
// A unit added to EDIST_UNITS stops the build until the contract names it above.
static_assert(EDIST_UNITS_COUNT == 27, "a unit the contract does not name");

// Drawings hold plain numbers: a job that shows feet and inches still reads them as feet.
EDIST_UNITS WithoutInches(EDIST_UNITS units) {
  // For example, USFEETINCHES becomes USFEET and IFEETINCHES becomes IFEET; every other unit is
  // returned unchanged.
  if (units == EDIST_UNITS::USFEETINCHES) return EDIST_UNITS::USFEET;
  if (units == EDIST_UNITS::IFEETINCHES) return EDIST_UNITS::IFEET;
  return units;
}

}  // namespace

// The dataset is taken once, at construction. With null data it stays null, and objects are then
// deleted rather than added.
CDrawingImportCallback::CDrawingImportCallback(CIEData* data, const CQelString& fileName)
    : m_pData(data),
      m_pDataset(data ? data->GetCurDataset() : nullptr),
      m_strSurfaceName(FileFuncs::ExtractPathNameWithoutExtFromPathName(
          FileFuncs::ExtractFileNameWithExtFromPathName(fileName))) {}

// Resets the abort and the byte count, but not the created-item count, and refreshes the memory
// flags before a run.
void CDrawingImportCallback::Prepare() {
  m_bAbort = false;
  m_nAllocatedBytes = 0;
  CheckMemory();
}

// Below kLowMemory only m_bLowMemory is set, and the result is still true. Below kNoMemory
// m_bOutOfMemory is set too, and the result is false. A later check that finds enough memory
// clears both flags.
bool CDrawingImportCallback::CheckMemory() {
  // The machine may have memory to spare while the process is held to less by its own limits.
  unsigned long long freeBytes = std::min(MemoryFuncs::GetFreeSliderMemory(), MemoryFuncs::GetProcessHeadroom());
  if (freeBytes < kLowMemory) {
    unsigned maxSystem = 0, system = 0, inUse = 0;
    dlmalloc_stats2(&maxSystem, &system, &inUse);
    // Memory the allocator already holds from the system but does not use can be handed out again,
    // so it counts as free.
    if (system > inUse) freeBytes += system - inUse;
  }
  if (freeBytes >= kLowMemory) {
    m_bLowMemory = m_bOutOfMemory = false;
    return true;
  }
  m_bLowMemory = true;
  if (freeBytes >= kNoMemory) return true;
  m_bOutOfMemory = true;
  return false;
}

bool CDrawingImportCallback::CountItem() {
  ++m_nCreatedItems;
  // Only every kItemsPerCheck-th item checks memory. The items between return the out-of-memory
  // state of the last check.
  if (m_nCreatedItems % kItemsPerCheck == 0) return CheckMemory();
  return !m_bOutOfMemory;
}

bool CDrawingImportCallback::CountBytes(size_t bytes) {
  // The remaining budget is compared instead of a sum, so a huge size cannot overflow.
  // m_nAllocatedBytes stays at or below kBytesPerCheck, so the difference is never negative.
  if (bytes > static_cast<size_t>(kBytesPerCheck - m_nAllocatedBytes)) {
    // The bytes that crossed the budget are not carried into the new count.
    m_nAllocatedBytes = 0;
    return CheckMemory();
  }
  m_nAllocatedBytes += static_cast<int>(bytes);
  return !m_bOutOfMemory;
}

double CDrawingImportCallback::ToMeters(double value) const {
  // The drawing's scale is applied first, then the conversion from m_eUnits.
  return IEUtils::ToMetersFactor(value * m_dUnitScale, m_eUnits);
}

void CDrawingImportCallback::OutOfMemory() { m_bLowMemory = m_bOutOfMemory = true; }

template <class R, class F>
R CDrawingImportCallback::Guarded(R failed, F work) {
  // Only bad_alloc is caught; any other exception reaches the caller.
  try {
    return work();
  } catch (const std::bad_alloc&) {
    OutOfMemory();
    return failed;
  }
}

void CDrawingImportCallback::StationFromPoint(const double* point, CIEStation& station) const {
  // The drawing's y is passed first, then x, then z, with 0.0 as the fourth argument.
  station.SetPosition(ToMeters(point[1]), ToMeters(point[0]), ToMeters(point[2]), 0.0);
}

void CDrawingImportCallback::AddObject(CIEObject* object, CIELayer* layer) {
  if (!object) return;
  // The object is always taken over: without a dataset, or when Add throws, the unique_ptr deletes
  // it.
  std::unique_ptr<CIEObject> owned(object);
  Guarded(false, [&] {
    // Without a layer the object is still kept: dropping it would lose it and its memory.
    owned->SetLayer(layer);
    if (m_pDataset) {
      m_pDataset->Add(owned.get());
      owned.release();
    }
    return true;
  });
}

void CDrawingImportCallback::AddObjectWithProperties(CIEObject* object, CIELayer* layer,
                                                     IIEDrawProperties* props) {
  if (object && props) object->SetDrawProperties(props);
  AddObject(object, layer);
}

CIELayer* CDrawingImportCallback::CreateLayer(const unsigned short* name, IIEDrawProperties* props,
                                              bool visible) {
  if (!CountItem() || !props || !m_pData) return nullptr;
  // On a null result the properties stay the caller's. A layer is made only when the data has a
  // draw dictionary.
  return Guarded<CIELayer*>(nullptr, [&]() -> CIELayer* {
    CIEDrawDictionary* dictionary = m_pData->GetIEDrawDictionary();
    std::unique_ptr<CIELayer> layer(dictionary ? new CIELayer() : nullptr);
    if (!layer) return nullptr;
    layer->SetName(NameFrom(name));
    if (!visible) {
      // A hidden layer is neither active nor plotted.
      layer->SetActiveStatus(false);
      layer->SetPlotStatus(false);
    }
    // The properties are the layer's from here on; until then they stay the caller's.
    layer->SetDrawProperties(IIEDrawProperties::DRAW_LINE, props);
    dictionary->AddLayer(layer.get());
    return layer.release();
  });
}

void CDrawingImportCallback::ReleaseProperties(IIEDrawProperties* props) { delete props; }

int CDrawingImportCallback::LineTypeToDashStyle(uintptr_t lineType) {
  // Values below 65536 are line-type codes: 1 gives DASH_DASH and 5 gives -1, meaning no style.
  // Any larger value is read as the address of a pointer to a UTF-16 line-type name.
  if (lineType < 65536) {
    switch (lineType) {
      case 0:
        return CIEDrawLineProperties::DASH_SOLID;
      case 1:
        return CIEDrawLineProperties::DASH_DASH;
      case 2:
        return CIEDrawLineProperties::DASH_DASH_DOT;
      default:
        return -1;
    }
  }
  const unsigned short* name = *reinterpret_cast<const unsigned short* const*>(lineType);
  return CIEAutoCADUtils::ConvertCustomLineTypeToPredefined(NameFrom(name));
}

IIEDrawProperties* CDrawingImportCallback::CreateLineProperties(int dashStyle, int colour, int width) {
  if (!CountItem()) return nullptr;
  auto* props = new CIEDrawLineProperties();
  if (!props) return nullptr;
  // Passing -1 for any argument leaves that property at its default.
  if (colour != -1) props->SetColor(static_cast<unsigned long>(colour));
  if (dashStyle != -1) props->SetDashStyle(static_cast<CIEDrawLineProperties::EDashStyleType>(dashStyle));
  if (width != -1) props->SetWidth(width);
  return props;
}

CIEObject* CDrawingImportCallback::CreatePolyline(bool closed, const unsigned short* name) {
  if (!CountItem()) return nullptr;
  return Guarded<CIEObject*>(nullptr, [&]() -> CIEObject* {
    std::unique_ptr<CIEPolyLine> line(new CIEPolyLine(false));
    if (!line) return nullptr;
    line->SetName(NameFrom(name));
    if (closed) line->SetCloseStatus(true);
    return line.release();
  });
}

CIEObject* CDrawingImportCallback::CreateArc(const double* centre, double radius, double startAngle,
                                             double endAngle, const unsigned short* name) {
  if (!CountItem() || !centre) return nullptr;
  return Guarded<CIEObject*>(nullptr, [&]() -> CIEObject* {
    std::unique_ptr<CIEArc> arc(new CIEArc());
    if (!arc) return nullptr;
    CIEStation station;
    StationFromPoint(centre, station);
    arc->SetStation(station);
    arc->SetName(NameFrom(name));
    arc->SetData(CIEArc::ARC_RADIUS, ToMeters(radius));
    // Angles arrive in radians and are stored in degrees: pi/2 becomes 90. Only the radius is
    // scaled to metres.
    arc->SetData(CIEArc::ARC_START_ANGLE, startAngle * 180.0 / M_PI);
    arc->SetData(CIEArc::ARC_END_ANGLE, endAngle * 180.0 / M_PI);
    return arc.release();
  });
}

CIEObject* CDrawingImportCallback::CreatePoint(const double* point, const unsigned short* name) {
  if (!CountItem() || !point) return nullptr;
  return Guarded<CIEObject*>(nullptr, [&]() -> CIEObject* {
    std::unique_ptr<CIEDesignPoint> designPoint(new CIEDesignPoint());
    if (!designPoint) return nullptr;
    CIEStation station;
    StationFromPoint(point, station);
    designPoint->SetStation(station);
    designPoint->SetName(NameFrom(name));
    return designPoint.release();
  });
}

void CDrawingImportCallback::ReleaseObject(CIEObject* object) { delete object; }

void CDrawingImportCallback::AddVertex(CIEObject* polyline, const double* point) {
  // A bulge of 0 is a straight segment.
  AddBulgeVertex(polyline, point, 0.0);
}

void CDrawingImportCallback::AddBulgeVertex(CIEObject* polyline, const double* point, double bulge) {
  auto* line = dynamic_cast<CIEPolyLine*>(polyline);
  if (!line || !point) return;
  CIEStation station;
  StationFromPoint(point, station);
  station.SetBulge(bulge);
  // The vertex is counted only once it has been added.
  if (!Guarded(false, [&] {
        line->AddStation(station);
        return true;
      }))
    return;
  // A polyline of millions of vertices is one created item: its vertices count as allocated
  // bytes, so that memory is watched while it grows.
  CountBytes(sizeof(CIEStation));
}

void CDrawingImportCallback::SetUnits(EDIST_UNITS units) {
  // The scale goes back to 1 here, so SetUnitScale must come after SetUnits to take effect. When
  // the data is null, the units stay as they were.
  m_dUnitScale = 1.0;
  if (!m_pData) return;
  const EDIST_UNITS override = m_pData->GetSettings().m_eDistUnits;
  // An override in the job's settings wins. The dataset's imported-file units are then not
  // updated.
  if (override != EDIST_UNITS::ANY_UNITS) {
    m_eUnits = WithoutInches(override);
    return;
  }
  const EDIST_UNITS jobUnits = m_pData->GetJobInfo().GetDistUnits();
  EDIST_UNITS chosen = units;
  // For example, a drawing in IFEET and a job in USFEETINCHES give USFEET. A drawing in ANY_UNITS
  // and a job in IFEETINCHES give IFEET.
  if (units == EDIST_UNITS::ANY_UNITS)
    chosen = jobUnits;
  else if (units == EDIST_UNITS::IFEET)
    chosen = jobUnits == EDIST_UNITS::IFEET || jobUnits == EDIST_UNITS::IFEETINCHES ? EDIST_UNITS::IFEET
                                                                                    : EDIST_UNITS::USFEET;
  m_eUnits = WithoutInches(chosen);
  if (m_pDataset) m_pDataset->GetImportedFileSettings().SetDistUnits(m_eUnits);
}

void CDrawingImportCallback::SetUnitScale(double scale) {
  // An override of the job replaces the drawing's units, scale and all.
  if (m_pData && m_pData->GetSettings().m_eDistUnits != EDIST_UNITS::ANY_UNITS) return;
  // A zero, negative, NaN or infinite scale is ignored and the previous scale stays.
  if (scale > 0.0 && std::isfinite(scale)) m_dUnitScale = scale;
}

bool CDrawingImportCallback::AddTriangle(const double* corners) {
  // corners holds three points of x, y and z, nine doubles in all.
  if (!corners || !m_pDataset) return false;
  return Guarded(false, [&] { return AppendTriangle(corners); });
}

bool CDrawingImportCallback::AppendTriangle(const double* corners) {
  // The surface is created with the first triangle, named after the file and added to the dataset
  // at once. Every later triangle goes into it.
  if (!m_pSurface) {
    std::unique_ptr<CIESurface> surface(new CIESurface());
    if (!surface) {
      OutOfMemory();
      return false;
    }
    surface->SetName(m_strSurfaceName);
    m_pDataset->Add(surface.get());
    m_pSurface = surface.release();
  }
  std::unique_ptr<CIETriangle> triangle(new CIETriangle());
  if (!triangle) {
    OutOfMemory();
    return false;
  }
  // Each triangle adds three new positions and shares none: on a surface with 6 positions, the
  // next triangle takes 6, 7 and 8.
  const int first = m_pSurface->GetNumberOfPositions();
  for (int corner = 0; corner < 3; ++corner) {
    CIEStation station;
    StationFromPoint(corners + 3 * corner, station);
    m_pSurface->AddPosition(station);
    triangle->SetPosition(static_cast<CIETriangle::EPositionNumber>(corner), first + corner);
  }
  m_pSurface->AddTriangle(triangle.get());
  triangle.release();
  // False means memory ran short, even though the triangle was kept.
  return CountBytes(kTriangleBytes);
}

bool CDrawingImportCallback::IsCancelled() {
  // Low memory makes the abort stick until Prepare, even if memory is freed later.
  if (m_bLowMemory) m_bAbort = true;
  return m_bAbort || CIEData::m_bStopProcess;
}

bool CDrawingImportCallback::GetImportOption() {
  const TIESettingsBlock* block = m_pData ? m_pData->GetSettings().m_pBlock : nullptr;
  // Without data or a settings block, the option is off.
  return block && block->m_bytes[TIESettingsBlock::DRAWING_FLAG_BYTE] != 0;
}

void* CDrawingImportCallback::Allocate(size_t size) {
  void* memory = dlmalloc(size);
  // The requested size is counted even when the allocation fails.
  CountBytes(size);
  if (!memory) OutOfMemory();
  return memory;
}

void* CDrawingImportCallback::Reallocate(void* memory, size_t size) {
  void* moved = dlrealloc(memory, size);
  // The whole new size is counted, not the growth.
  CountBytes(size);
  if (!moved) OutOfMemory();
  return moved;
}

// Freed bytes are not taken off the count; it only grows until a check resets it.
void CDrawingImportCallback::Free(void* memory) { dlfree(memory); }
