/*
 * Removes from imported data the objects whose data type --types leaves out. kSelectable maps each
 * selectable data type to its object kinds and to the singular and plural words used in the
 * warning.
 */
#include "TypeSelection.h"

#include <iostream>

#include "HostText.h"
#include "IECatalogue.h"
#include "IEModel.h"

namespace {

struct TSelectable {
  EIEDataType type;
  const char* one;
  const char* many;
  TIEMask kinds;
};

// ORs each kind's flag into one mask at compile time.
constexpr TIEMask Kinds(std::initializer_list<EIEObjectsType> kinds) {
  TIEMask mask = 0;
  for (EIEObjectsType kind : kinds) mask |= IEUtils::ToFlag(kind);
  return mask;
}

const TSelectable kSelectable[] = {
    {POINTS, "point", "points", Kinds({IE_DESIGN_POINT, IE_PTL_POINT, IE_GPS_POINT, IE_SHEET_POINT})},
    {LINES, "line", "lines", Kinds({IE_POLYLINE, IE_BREAKLINE, IE_ARC})},
    {AREAS, "area", "areas", Kinds({IE_AREA})},
    {SURFACES, "surface", "surfaces", Kinds({IE_SURFACE})},
};

}  // namespace

void LeaveOutUnselectedTypes(CIEData& data, TIEMask types, const std::string& input) {
  for (const TSelectable& selectable : kSelectable) {
    // Types that are selected are skipped. Each unselected type is deleted across every dataset,
    // and its deletion total is summed.
    if (types & IEUtils::ToFlag(selectable.type)) continue;
    long deleted = 0;
    for (int d = 0; d < data.GetNumberOfDatasets(); ++d)
      if (CIEDataset* dataset = data.GetDatasetAt(d))
        deleted += dataset->DeleteObjectsOfKinds(selectable.kinds);
    // A warning is printed only when something was deleted, with "1 point" but "2 points".
    if (deleted == 0) continue;
    std::cerr << "warning: " << input << ": " << deleted << ' '
              << (deleted == 1 ? selectable.one : selectable.many) << " left out: --types does not select "
              << ToUtf8(CQelString(IEKeywords::GetKeyword(IEKeywords::MASK_DATA_TYPES, selectable.type)))
              << '\n';
  }
}
