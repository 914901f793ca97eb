// IIEDrawingImportCallback: what a drawing engine calls to build the survey data model while it
// reads a drawing, the units it gives for a drawing's unit code, and the entry points such an
// engine exports. The header is self-contained: an engine includes it alone and handles the
// model's objects only through the pointers it gets.
#pragma once

#include <cstddef>
#include <cstdint>

class CIELayer;
class CIEObject;
class IIEDrawProperties;
enum class EDIST_UNITS : int;

// The values of EDIST_UNITS, the survey model's distance units, that SetUnits takes, for an engine
// that sees only this header. The drawing plug-in checks each against EDIST_UNITS when it is built.
namespace DrawingDistUnits {
constexpr EDIST_UNITS kMeters = static_cast<EDIST_UNITS>(0);
constexpr EDIST_UNITS kUsFeet = static_cast<EDIST_UNITS>(1);
constexpr EDIST_UNITS kIFeet = static_cast<EDIST_UNITS>(2);
constexpr EDIST_UNITS kUsFeetInches = static_cast<EDIST_UNITS>(3);
constexpr EDIST_UNITS kIFeetInches = static_cast<EDIST_UNITS>(4);
constexpr EDIST_UNITS kUsChains = static_cast<EDIST_UNITS>(5);
constexpr EDIST_UNITS kIChains = static_cast<EDIST_UNITS>(6);
constexpr EDIST_UNITS kMile = static_cast<EDIST_UNITS>(7);
constexpr EDIST_UNITS kInches = static_cast<EDIST_UNITS>(8);
constexpr EDIST_UNITS kMillimeters = static_cast<EDIST_UNITS>(9);
constexpr EDIST_UNITS kCentimeters = static_cast<EDIST_UNITS>(10);
constexpr EDIST_UNITS kKilometers = static_cast<EDIST_UNITS>(11);
constexpr EDIST_UNITS kMicroinches = static_cast<EDIST_UNITS>(12);
constexpr EDIST_UNITS kMils = static_cast<EDIST_UNITS>(13);
constexpr EDIST_UNITS kIYards = static_cast<EDIST_UNITS>(14);
constexpr EDIST_UNITS kUsYards = static_cast<EDIST_UNITS>(15);
constexpr EDIST_UNITS kAngstroms = static_cast<EDIST_UNITS>(16);
constexpr EDIST_UNITS kNanometers = static_cast<EDIST_UNITS>(17);
constexpr EDIST_UNITS kMicrons = static_cast<EDIST_UNITS>(18);
constexpr EDIST_UNITS kDecimeters = static_cast<EDIST_UNITS>(19);
constexpr EDIST_UNITS kDecameters = static_cast<EDIST_UNITS>(20);
constexpr EDIST_UNITS kHectometer = static_cast<EDIST_UNITS>(21);
constexpr EDIST_UNITS kGigameters = static_cast<EDIST_UNITS>(22);
constexpr EDIST_UNITS kAstronomicalUnits = static_cast<EDIST_UNITS>(23);
constexpr EDIST_UNITS kLightYears = static_cast<EDIST_UNITS>(24);
constexpr EDIST_UNITS kParsecs = static_cast<EDIST_UNITS>(25);
// No unit: lengths are in the job's units.
constexpr EDIST_UNITS kAnyUnits = static_cast<EDIST_UNITS>(26);
}  // namespace DrawingDistUnits

// The unit codes of a drawing's header variable $INSUNITS.
enum class EDRAWING_UNITS : int {
  UNITLESS = 0,
  INCHES = 1,
  FEET = 2,
  MILES = 3,
  MILLIMETERS = 4,
  CENTIMETERS = 5,
  METERS = 6,
  KILOMETERS = 7,
  MICROINCHES = 8,
  MILS = 9,
  YARDS = 10,
  ANGSTROMS = 11,
  NANOMETERS = 12,
  MICRONS = 13,
  DECIMETERS = 14,
  DECAMETERS = 15,
  HECTOMETERS = 16,
  GIGAMETERS = 17,
  ASTRONOMICAL_UNITS = 18,
  LIGHT_YEARS = 19,
  PARSECS = 20,
  US_SURVEY_FEET = 21,
  US_SURVEY_INCHES = 22,
  US_SURVEY_YARDS = 23,
  US_SURVEY_MILES = 24
};

// How an engine delivers the lengths of a drawing in a unit: the unit it gives SetUnits and the
// factor that turns drawing units into it, which it gives SetUnitScale when it is not 1. A
// unitless drawing is in the job's units, feet are feet of unknown kind, and US survey inches and
// miles, which the model has no unit for, are so many US survey feet.
struct TDrawingUnitsMapping {
  EDRAWING_UNITS code;
  EDIST_UNITS units;
  double scale;
};
inline constexpr TDrawingUnitsMapping kDrawingUnitsMappings[] = {
    {EDRAWING_UNITS::UNITLESS, DrawingDistUnits::kAnyUnits, 1.0},
    {EDRAWING_UNITS::INCHES, DrawingDistUnits::kInches, 1.0},
    {EDRAWING_UNITS::FEET, DrawingDistUnits::kIFeet, 1.0},
    {EDRAWING_UNITS::MILES, DrawingDistUnits::kMile, 1.0},
    {EDRAWING_UNITS::MILLIMETERS, DrawingDistUnits::kMillimeters, 1.0},
    {EDRAWING_UNITS::CENTIMETERS, DrawingDistUnits::kCentimeters, 1.0},
    {EDRAWING_UNITS::METERS, DrawingDistUnits::kMeters, 1.0},
    {EDRAWING_UNITS::KILOMETERS, DrawingDistUnits::kKilometers, 1.0},
    {EDRAWING_UNITS::MICROINCHES, DrawingDistUnits::kMicroinches, 1.0},
    {EDRAWING_UNITS::MILS, DrawingDistUnits::kMils, 1.0},
    {EDRAWING_UNITS::YARDS, DrawingDistUnits::kIYards, 1.0},
    {EDRAWING_UNITS::ANGSTROMS, DrawingDistUnits::kAngstroms, 1.0},
    {EDRAWING_UNITS::NANOMETERS, DrawingDistUnits::kNanometers, 1.0},
    {EDRAWING_UNITS::MICRONS, DrawingDistUnits::kMicrons, 1.0},
    {EDRAWING_UNITS::DECIMETERS, DrawingDistUnits::kDecimeters, 1.0},
    {EDRAWING_UNITS::DECAMETERS, DrawingDistUnits::kDecameters, 1.0},
    {EDRAWING_UNITS::HECTOMETERS, DrawingDistUnits::kHectometer, 1.0},
    {EDRAWING_UNITS::GIGAMETERS, DrawingDistUnits::kGigameters, 1.0},
    {EDRAWING_UNITS::ASTRONOMICAL_UNITS, DrawingDistUnits::kAstronomicalUnits, 1.0},
    {EDRAWING_UNITS::LIGHT_YEARS, DrawingDistUnits::kLightYears, 1.0},
    {EDRAWING_UNITS::PARSECS, DrawingDistUnits::kParsecs, 1.0},
    {EDRAWING_UNITS::US_SURVEY_FEET, DrawingDistUnits::kUsFeet, 1.0},
    {EDRAWING_UNITS::US_SURVEY_INCHES, DrawingDistUnits::kUsFeet, 1.0 / 12.0},
    {EDRAWING_UNITS::US_SURVEY_YARDS, DrawingDistUnits::kUsYards, 1.0},
    {EDRAWING_UNITS::US_SURVEY_MILES, DrawingDistUnits::kUsFeet, 5280.0},
};

// The mapping of a $INSUNITS value; null for a value that is no unit code.
constexpr const TDrawingUnitsMapping* FindDrawingUnits(long long code) {
  for (const TDrawingUnitsMapping& mapping : kDrawingUnitsMappings)
    if (static_cast<long long>(mapping.code) == code) return &mapping;
  return nullptr;
}

// Lengths and coordinates are doubles in the units last given to SetUnits; a point is three
// doubles (x, y, z of the drawing); names are zero-terminated UTF-16 text, null for no name.
// Operations that create something answer null when memory runs low; what the engine created and
// did not hand over it gives back with ReleaseProperties or ReleaseObject.
class IIEDrawingImportCallback {
 public:
  // Adds the object to the dataset, which owns it from then on, on the layer (null: none).
  virtual void AddObject(CIEObject* object, CIELayer* layer) = 0;
  // The same, and the object takes the draw properties as its own (null: none).
  virtual void AddObjectWithProperties(CIEObject* object, CIELayer* layer, IIEDrawProperties* props) = 0;
  // A new layer of the job drawn with the line properties, which it takes; the job owns the layer.
  // Null, and the properties stay the caller's, when there are none or memory runs low.
  virtual CIELayer* CreateLayer(const unsigned short* name, IIEDrawProperties* props, bool visible) = 0;
  virtual void ReleaseProperties(IIEDrawProperties* props) = 0;
  // Codes below 65536: 0 solid, 1 dashed, 2 dash-dotted. A larger value is the address of an
  // object whose first member points to the zero-terminated UTF-16 name of a line type.
  virtual int LineTypeToDashStyle(uintptr_t lineType) = 0;
  // Line properties; -1 leaves a value unset. colour is 0x00BBGGRR, width in pixels.
  virtual IIEDrawProperties* CreateLineProperties(int dashStyle, int colour, int width) = 0;
  // A polyline without vertices.
  virtual CIEObject* CreatePolyline(bool closed, const unsigned short* name) = 0;
  // Angles in radians, counter-clockwise from start to end; a full circle runs from 0 to 2 pi.
  virtual CIEObject* CreateArc(const double* centre, double radius, double startAngle, double endAngle,
                               const unsigned short* name) = 0;
  virtual CIEObject* CreatePoint(const double* point, const unsigned short* name) = 0;
  virtual void ReleaseObject(CIEObject* object) = 0;
  // Appends a vertex to a polyline made by CreatePolyline; nothing for another object.
  virtual void AddVertex(CIEObject* polyline, const double* point) = 0;
  // bulge: tan of a quarter of the included angle of the arc to the next vertex, positive when
  // the arc turns counter-clockwise.
  virtual void AddBulgeVertex(CIEObject* polyline, const double* point, double bulge) = 0;
  // The units of every length delivered from now on. Give kIFeet for feet of unknown kind: the
  // job decides between international and US survey feet; kDrawingUnitsMappings says what to
  // give for a drawing's unit code.
  virtual void SetUnits(EDIST_UNITS units) = 0;
  // One triangle of the drawing's surface: nine doubles, three corners. False when memory runs
  // low; the engine should then stop.
  virtual bool AddTriangle(const double* corners) = 0;
  // Asked regularly: true when the engine must stop, because the user asks for it or memory runs
  // low.
  virtual bool IsCancelled() = 0;
  // A flag of the job's settings whose meaning the engine defines.
  virtual bool GetImportOption() = 0;
  // Memory for the engine's large buffers, watched by the job; null when there is none.
  virtual void* Allocate(size_t size) = 0;
  virtual void* Reallocate(void* memory, size_t size) = 0;
  virtual void Free(void* memory) = 0;
  // Lengths delivered from now on are so many of the units last given to SetUnits, which starts
  // again at 1: a drawing in a unit that the model has only a multiple of (US survey inches are
  // 1/12 US survey foot) is delivered as it stands. When the job overrides the drawing's units, the
  // override replaces unit and scale alike. Comes last so that the slots before it keep their places.
  virtual void SetUnitScale(double scale) = 0;

 protected:
  IIEDrawingImportCallback() = default;
  IIEDrawingImportCallback(const IIEDrawingImportCallback&) = default;
  IIEDrawingImportCallback& operator=(const IIEDrawingImportCallback&) = default;
  // The callback is never deleted through this interface.
  ~IIEDrawingImportCallback() = default;
};

// The engine's results, HRESULT style.
namespace DrawingEngineResult {
const int32_t kOk = 0;
const int32_t kFileNotFound = static_cast<int32_t>(0x80070002u);
const int32_t kAccessDenied = static_cast<int32_t>(0x80070005u);
const int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
// The file cannot be read as a drawing: damaged, cut or of a kind the engine refuses.
const int32_t kOpenFailed = static_cast<int32_t>(0x8007006Eu);
const int32_t kBadFormat = static_cast<int32_t>(0x80070646u);
}  // namespace DrawingEngineResult

// "ImportDWGFile": reads the drawing of the file name, calling back for everything it delivers.
typedef int32_t (*ImportDWGFileFunc)(const unsigned short* fileName, IIEDrawingImportCallback* callback);

// "GetDWGImportNotes", optional: after ImportDWGFile returned on a thread, what that import could
// not deliver, one entry per index from 0 until the answer is false. A count above 0 goes with a
// text naming what was counted in the plural ("TEXT entities skipped"); a count of 0 with a
// sentence of its own (why a file was refused). The text is ASCII and stays valid until the next
// import on the thread or until the library is unloaded.
typedef bool (*GetDWGImportNotesFunc)(int index, const char** text, long* count);
