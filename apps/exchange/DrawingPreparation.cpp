/*
 * Prepares imported data for writing by visiting each dataset through ForEachDataset: it flattens
 * curves, gives codes from layer names and warns of surfaces the output format drops.
 * SmallestUsefulTolerance scans arcs and bulged polyline segments for the largest radius. From it,
 * it derives the tolerance below which flattening no longer changes anything.
 */
#include "DrawingPreparation.h"

#include <charconv>
#include <cmath>

#include "HostText.h"
#include "IECatalogue.h"
#include "IEModel.h"
#include "JsonWriter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The most segments the model's flattening gives a full turn.
constexpr int kMaxSegmentsPerTurn = 1024;

template <class F>
void ForEachDataset(CIEData& data, F visit) {
  // Null datasets are skipped.
  for (int d = 0; d < data.GetNumberOfDatasets(); ++d)
    if (CIEDataset* dataset = data.GetDatasetAt(d)) visit(*dataset);
}

}  // namespace

void FlattenCurves(CIEData& data, double chordTolerance) {
  // A tolerance of 0 or below leaves every curve as it is.
  if (chordTolerance <= 0.0) return;
  ForEachDataset(data, [chordTolerance](CIEDataset& dataset) { dataset.FlattenCurves(chordTolerance); });
}

bool HoldsCurves(const CIEFormat& format) { return format.IsParameterSupported(CIEFormat::DRAW_DATA_EXP); }

std::string SmallestUsefulTolerance(const CIEData& data) {
  double largest = 0.0;
  for (int d = 0; d < data.GetNumberOfDatasets(); ++d) {
    const CIEDataset* dataset = data.GetDatasetAt(d);
    const int entries = dataset ? dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false) : 0;
    for (int i = 0; i < entries; ++i) {
      const CIEObject* object = dataset->GetObjectAt(i);
      if (const auto* arc = dynamic_cast<const CIEArc*>(object)) {
        largest = std::fmax(largest, arc->GetData(CIEArc::ARC_RADIUS));
      } else if (const auto* line = dynamic_cast<const CIEPolyLine*>(object)) {
        const int n = line->GetNumberOfStations();
        for (int s = 0; s < n; ++s) {
          const CIEStation& p = line->GetStation(s);
          // The modulo pairs the last station with the first, so the segment from the last station
          // back to the first is measured too.
          const CIEStation& q = line->GetStation((s + 1) % n);
          const double chord = std::hypot(q.x - p.x, q.y - p.y), bulge = p.GetBulge();
          // The radius of the arc a bulge puts on a chord.
          if (bulge != 0.0 && std::isfinite(bulge) && chord > 0.0)
            largest = std::fmax(largest, chord / (2.0 * std::fabs(std::sin(2.0 * std::atan(bulge)))));
        }
      }
    }
  }
  // Also catches NaN and infinity, which fail these tests.
  if (!(largest > 0.0) || !std::isfinite(largest)) return "any tolerance above 0 will do: there are no arcs";
  // The sagitta of a segment spanning 1/1024 of a turn, r·(1 − cos(π/1024)); for r = 10 m that is
  // about 4.71e-05 m, printed with three significant digits.
  const double smallest = largest * (1.0 - std::cos(kPi / kMaxSegmentsPerTurn));
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, smallest, std::chars_format::general, 3);
  return "the smallest useful tolerance is " + std::string(text, written.ptr) +
         " m (below it the largest arc, of radius " + NumberText(largest) + " m, already has the most segments, " +
         std::to_string(kMaxSegmentsPerTurn) + " a turn)";
}

void CodesFromLayers(CIEData& data) {
  CIEDataDictionary* codes = data.GetIEDataDictionary();
  if (!codes) return;
  ForEachDataset(data, [codes](CIEDataset& dataset) {
    const int entries = dataset.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
    for (int i = 0; i < entries; ++i) {
      CIEObject* object = dataset.GetObjectAt(i);
      // Objects that already carry a code, or have no layer, are left alone.
      if (!object || object->GetNumberOfCodes() > 0 || !object->GetLayer()) continue;
      const CQelString& name = object->GetLayer()->GetName();
      // One code description per layer name is reused across objects and datasets and is created
      // only when the library lacks it.
      CIECodeDescription* code = codes->FindCodeDiscription(name);
      if (!code) {
        code = new CIECodeDescription(name);
        if (!code) continue;
        codes->AddCodeDescription(code);
      }
      object->AddCode(new CIECodeValues(code));
    }
    // Called once per dataset, after all its objects have been given their codes.
    dataset.UpdateCodeFlags();
  });
}

void WarnOfUnwrittenSurfaces(CIEData& data, const CIEFormat& format, const std::string& input) {
  // Nothing to warn of when the format holds surfaces.
  if (format.IsDataTypeSupported(SURFACES)) return;
  long surfaces = 0, triangles = 0;
  ForEachDataset(data, [&](CIEDataset& dataset) {
    // The ++surfaces in the loop step counts each surface visited across all datasets.
    for (int s = 0; s < dataset.GetNumberOfSurfaces(); ++s, ++surfaces)
      triangles += dataset.GetSurfaceAt(s)->GetNumberOfTriangles();
  });
  if (surfaces == 0) return;
  // E.g. one surface of 40 triangles gives "1 surface of 40 triangles not written: " followed by
  // the format's title and " holds no surfaces".
  data.GetJobWarnings().Add(FromUtf8(input),
                            FromUtf8(std::to_string(surfaces) + (surfaces == 1 ? " surface" : " surfaces") +
                                     " of " + std::to_string(triangles) + " triangles not written: " +
                                     ToUtf8(format.GetTitle()) + " holds no surfaces"));
}
