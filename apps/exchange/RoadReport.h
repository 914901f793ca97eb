// What "exchange info" shows of the road model: the roads of a dataset with their parts by name
// and type, the element and section counts of each part, and the job's road templates and
// alignment parts (which hold the parts read alone, without a road).
#pragma once

#include <ostream>

class CIEData;
class CIEDataset;
class CJsonWriter;

// The members "roads", "compositeLines", "surveyCrossSections" and "findChainageReports" of the
// dataset's JSON object.
void WriteDatasetRoads(CJsonWriter& json, const CIEDataset& dataset);
// The members "roadTemplates" and "alignmentParts" of the report's JSON object.
void WriteRoadDictionaries(CJsonWriter& json, const CIEData& data);
// One line per road, and the counts of the other road holdings where there are any.
void PrintDatasetRoads(std::ostream& out, const CIEDataset& dataset);
// The road templates and the alignment parts; nothing for a dictionary that is empty or missing.
void PrintRoadDictionaries(std::ostream& out, const CIEData& data);
