// Fuzz target: the job-history file. Whatever the bytes, reading gives a result, and every element
// with the context records it refers to is read and freed again.
#include "FuzzSupport.h"
#include "IEDataDictionary.h"
#include "IERecords.h"

namespace {
// What the target reads through the elements' references, so that a dangling one shows.
volatile double g_sink = 0.0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_support::ScratchFolder() + "/history.xml";
  fuzz_support::WriteFile(path, data, size);
  CIEDataDictionary dictionary;
  CIEJobHistory history(size % 2 ? &dictionary : nullptr);
  const EIEResult result = history.ParseAndLoadJHData(CQelString(path.c_str()));
  if (result < 0 && (history.GetNumberOfJHElements() != 0 || history.GetReadFailure().IsEmpty()))
    __builtin_trap();
  for (int i = 0; i < history.GetNumberOfJHElements(); ++i) {
    const CIEJobHistoryInterface* element = history.GetJHElementAt(i);
    if (const CIEJobHistoryUnits* units = element->GetJHUnits())
      g_sink += static_cast<int>(units->GetAngleUnits());
    if (const CIEStation* occupation = element->GetJHOccupation()) g_sink += occupation->x;
    if (const auto* ts = dynamic_cast<const IIETSRawDataInterface*>(element))
      if (const CIETSRawData* observation = ts->GetTSRawData())
        g_sink += observation->GetTSRawData(CIETSRawData::RAW_VALUE_1);
  }
  return 0;
}
