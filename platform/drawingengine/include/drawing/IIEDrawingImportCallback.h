// IIEDrawingImportCallback: what a drawing engine calls to build the survey data model while it
// reads a drawing, and the entry points such an engine exports. The header is self-contained: an
// engine includes it alone and handles the model's objects only through the pointers it gets.
#pragma once

#include <cstddef>
#include <cstdint>

class CIELayer;
class CIEObject;
class IIEDrawProperties;
enum class EDIST_UNITS : int;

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
  // The units of every length delivered from now on. Give IFEET for feet of unknown kind: the
  // job decides between international and US survey feet.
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
