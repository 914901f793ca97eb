// Helpers of the drawing engine's tests: imports of drawings through the engine into a job's data
// root.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DxfDrawing.h"
#include "IEModel.h"
#include "support/DxfWriter.h"
#include "support/TestSupport.h"

namespace dxf_test {

using dxf_writer::CDxf;

// A drawing with only an entities section holding the pairs that add adds.
std::string Entities(const std::function<void(CDxf&)>& add, const char* version = "AC1015", int units = 6);

// One import into a fresh data root.
struct TImport {
  EIEResult result = IE_RESULT_FAILED;
  std::unique_ptr<CIEData> data;
  std::vector<std::string> warnings;

  CIEDataset& Dataset() { return *data->GetCurDataset(); }
  int Count(int kind = -1) {
    return Dataset().GetNumberOfElements(kind, IIEStateInterface::STATE_ANY, false, false);
  }
  CIEObject* At(int index) { return Dataset().GetObjectAt(index); }
  const CIEPolyLine& Line(int index) { return dynamic_cast<const CIEPolyLine&>(*At(index)); }
  const CIEArc& Arc(int index) { return dynamic_cast<const CIEArc&>(*At(index)); }
  const CIEStation& PointStation(int index) {
    return dynamic_cast<const CIEDesignPoint&>(*At(index)).GetStation();
  }
  const CIELayer* Layer(const char16_t* name) { return data->GetIEDrawDictionary()->FindLayer(name); }
  // The warning that contains the text, or empty.
  std::string Warning(const std::string& part) const;
};

struct TJob {
  EDIST_UNITS jobUnits = EDIST_UNITS::METERS;
  EDIST_UNITS overrideUnits = EDIST_UNITS::ANY_UNITS;
  bool importOption = false;
};

// Through the engine library, as the plug-in runs it.
TImport Import(const std::string& bytes, const TJob& job = TJob());
// Through the engine's reader in this process, from memory.
TImport ImportInProcess(const std::string& bytes, const TJob& job = TJob(), const dxf::TLimits& limits = {});

}  // namespace dxf_test
