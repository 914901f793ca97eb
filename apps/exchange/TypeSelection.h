// What --types selects of the data an import read: the points, lines, areas and surfaces of the
// data types it does not name are left out here, whichever plug-in read them, so that neither
// info nor the export sees them.
#pragma once

#include <string>

#include "IEDefs.h"

class CIEData;

// Deletes from every dataset the objects of the kinds whose data type is not in types (points:
// POINTS; polylines, breaklines and arcs: LINES; areas: AREAS; surfaces: SURFACES) and names
// each kind left out on a warning line of its own with the count. Objects that others refer to
// stay (CIEDataset::DeleteObjectsOfKinds).
void LeaveOutUnselectedTypes(CIEData& data, TIEMask types, const std::string& input);
