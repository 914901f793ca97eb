// What "exchange info" prints about an imported data root: a short text summary, or the whole
// model as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "IEDefs.h"

class CIEData;

nlohmann::ordered_json ModelToJson(const CIEData& data, EIEResult result);
void PrintSummary(std::ostream& out, const CIEData& data, EIEResult result);
