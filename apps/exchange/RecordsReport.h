// What "exchange info" shows of the field records: the quality figures of GPS points, a dataset's
// raw observations, job history, imaging and stakeout records, and the job's localization.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "WinTime.h"

class CIEData;
class CIEDataset;
class CIEObject;
struct CIEPosition3D;
class CJsonWriter;

// The member "gps" of a GPS point's JSON object (solution, precision, dilution of precision,
// satellites, antenna); nothing for other objects.
void WriteGpsQuality(CJsonWriter& json, const CIEObject& object);
// The members "rawData", "jobHistory", "stakeoutReports", "scanningSessions" and
// "orientationJobs" of the dataset's JSON object, each only when the dataset holds any; with
// objects, the raw records and the report rows as well, one per line.
void WriteDatasetRecords(CJsonWriter& json, const CIEDataset& dataset, bool objects);
// The member "localization" of the report's JSON object when the job has one.
void WriteLocalization(CJsonWriter& json, const CIEData& data);
// A line for each kind of field record the dataset holds.
void PrintDatasetRecords(std::ostream& out, const CIEDataset& dataset);
// The localization's line; nothing when the job has none.
void PrintLocalization(std::ostream& out, const CIEData& data);

// A time in UTC as "2011-03-04T10:20:30Z"; empty for no time (0).
std::string UtcTimeText(const CTime& time);
// The name of an observation's contents ("e_HVS"); "unknown" for a value without one.
const char* ContentsName(int contents);
// A time as UtcTimeText gives it, or null for no time.
void WriteTime(CJsonWriter& json, const CTime& time);
// Axis names of coordinates: as the model holds them, and as survey records name them.
inline const char* const kModelAxes[3] = {"x", "y", "z"};
inline const char* const kSurveyAxes[3] = {"north", "east", "height"};
// The three coordinates as members named by axes.
void WriteCoordinates(CJsonWriter& json, const CIEPosition3D& position, const char* const (&axes)[3]);

// The name of value in names; the number itself for a value without one.
template <std::size_t N>
std::string NameOf(const char* const (&names)[N], int value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : std::to_string(value);
}
