// What "exchange info" prints about an imported data root: a text summary, one line for a set in
// a folder, or JSON written as a stream, a summary and, when asked, every object.
#pragma once

#include <ostream>
#include <string>

#include "IEDefs.h"

class CIEData;
class CIEFormat;
class CJsonWriter;

// The file read, its format and the import's result: what every report starts with.
struct TReportSource {
  const std::string& file;
  const CIEFormat& format;
  const CIEData& data;
  EIEResult result;
};

// The summary of the model as one JSON object; with objects, each dataset lists its objects too.
void WriteJsonReport(CJsonWriter& json, const TReportSource& source, bool objects);
void PrintSummary(std::ostream& out, const TReportSource& source);
// "SHP, 12 objects (IE_DESIGN_POINT 12), codes: site, projected UTM Zone 33N" for a folder listing.
std::string OneLineSummary(const TReportSource& source);
