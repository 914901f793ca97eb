#include "DrawingPreparation.h"

#include "HostText.h"
#include "IECatalogue.h"
#include "IEModel.h"

namespace {

template <class F>
void ForEachDataset(CIEData& data, F visit) {
  for (int d = 0; d < data.GetNumberOfDatasets(); ++d)
    if (CIEDataset* dataset = data.GetDatasetAt(d)) visit(*dataset);
}

}  // namespace

void FlattenCurves(CIEData& data, double chordTolerance) {
  if (chordTolerance <= 0.0) return;
  ForEachDataset(data, [chordTolerance](CIEDataset& dataset) { dataset.FlattenCurves(chordTolerance); });
}

void CodesFromLayers(CIEData& data) {
  CIEDataDictionary* codes = data.GetIEDataDictionary();
  if (!codes) return;
  ForEachDataset(data, [codes](CIEDataset& dataset) {
    const int entries = dataset.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
    for (int i = 0; i < entries; ++i) {
      CIEObject* object = dataset.GetObjectAt(i);
      if (!object || object->GetNumberOfCodes() > 0 || !object->GetLayer()) continue;
      const CQelString& name = object->GetLayer()->GetName();
      CIECodeDescription* code = codes->FindCodeDiscription(name);
      if (!code) {
        code = new CIECodeDescription(name);
        if (!code) continue;
        codes->AddCodeDescription(code);
      }
      object->AddCode(new CIECodeValues(code));
    }
    dataset.UpdateCodeFlags();
  });
}

void WarnOfUnwrittenSurfaces(CIEData& data, const CIEFormat& format, const std::string& output) {
  if (format.IsDataTypeSupported(SURFACES)) return;
  long surfaces = 0, triangles = 0;
  ForEachDataset(data, [&](CIEDataset& dataset) {
    for (int s = 0; s < dataset.GetNumberOfSurfaces(); ++s, ++surfaces)
      triangles += dataset.GetSurfaceAt(s)->GetNumberOfTriangles();
  });
  if (surfaces == 0) return;
  data.GetJobWarnings().Add(FromUtf8(output),
                            FromUtf8(std::to_string(surfaces) + (surfaces == 1 ? " surface" : " surfaces") +
                                     " of " + std::to_string(triangles) + " triangles not written: " +
                                     ToUtf8(format.GetTitle()) + " holds no surfaces"));
}
