/*
 * Writes the record-level parts of a dataset (raw observations, job history, stakeout reports,
 * scanning and orientation counts) and the data root's localization, as JSON through CJsonWriter
 * and as indented text. The JSON writers add keys to an object the caller already has open. With
 * objects set they also list every record; otherwise they write only counts. UtcTimeText gives an
 * empty string for a zero time or one it cannot format, and WriteTime writes that as null. The
 * localization rotation is turned from radians into degrees in both outputs.
 */
#include "RecordsReport.h"

#include <ctime>
#include <functional>

#include "HostText.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IELocalization.h"
#include "IERecords.h"
#include "JsonWriter.h"

namespace {

// Used only to turn the localization angle from radians into degrees.
constexpr double kPi = 3.141592653589793;

// Indexed by an observation's contents type; ContentsName keeps the index within 0 to 5.
const char* const kContentsNames[] = {"e_HVS", "e_HVD", "e_HV", "e_Offset", "e_NEU", "e_BRGAZ"};
const char* const kTSNames[] = {"TS_RAW_BKB", "TS_RAW_BS",       "TS_RAW_FS",  "TS_RAW_SS",
                                "TS_RAW_MLM", "TS_RAW_RES_SHOT", "TS_RAW_STN", "TS_RAW_STAKEOUT"};
const char* const kGpsNames[] = {"GPS_RAW_OFFSET", "GPS_RAW_BASE_STATION", "GPS_RAW_POSITION"};

// A count that may be unknown (-1): the count, or null.
void WriteCount(CJsonWriter& json, int count) {
  // A negative count means unknown and becomes null, so -1 satellites gives null while 0 gives 0.
  if (count < 0)
    json.Null();
  else
    json.Integer(count);
}

// The key is written before the null check, so a missing position still appears, as null.
void WritePosition(CJsonWriter& json, const char* key, const CIEPosition3D* position) {
  json.Key(key);
  if (!position) return json.Null();
  json.BeginObject(true);
  WriteCoordinates(json, *position, kModelAxes);
  json.EndObject();
}

// The observation as the model holds it: angles in decimal degrees, distances in the job's unit.
void WriteObservation(CJsonWriter& json, const char* key, const CIETSRawData* data) {
  json.Key(key);
  if (!data) return json.Null();
  json.BeginObject(true);
  json.Key("contents").String(ContentsName(data->GetContentsType()));
  json.Key("values");
  json.BeginArray(true);
  // Only the first three raw values are written, in enum order 0 to 2; the contents name written
  // above says how to read them.
  for (int i = 0; i < 3; ++i) json.Number(data->GetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(i)));
  json.EndArray();
  json.EndObject();
}

// Tries the total station interface first, then GPS, then digital level sight. Anything else gets
// its numeric raw data type, so "kind" is a string for the known classes and an integer otherwise.
void WriteRawRecord(CJsonWriter& json, const IIERawDataInterface& record) {
  json.BeginObject(true);
  json.Key("name").String(record.GetName());
  json.Key("time");
  WriteTime(json, record.GetTime());
  if (const auto* ts = dynamic_cast<const IIETSRawDataInterface*>(&record)) {
    json.Key("kind").String(NameOf(kTSNames, ts->GetType()));
    WriteObservation(json, "observation", ts->GetTSRawData());
    json.Key("targetHeight").Number(ts->GetTargetHeight());
    // Only sight records carry an active state; other total station records leave the key out.
    if (const auto* sight = dynamic_cast<const CIETSRawDataSightInterface*>(ts))
      json.Key("active").Bool(sight->GetStateType() == IIEStateInterface::STATE_ACTIVE);
  } else if (const auto* gps = dynamic_cast<const IIEGPSRawDataInterface*>(&record)) {
    json.Key("kind").String(NameOf(kGpsNames, gps->GetGPSRawDataType()));
    WriteCoordinates(json, gps->GetStation(), kSurveyAxes);
  } else if (const auto* sight = dynamic_cast<const CIEDLRawDataSight*>(&record)) {
    json.Key("kind").String("DL_SIGHT");
    json.Key("sightType").Integer(sight->GetType());
    json.Key("distance").Number(sight->GetDistance());
    json.Key("run");
    if (sight->GetDLRun())
      json.String(sight->GetDLRun()->runName);
    else
      json.Null();
  } else {
    json.Key("kind").Integer(static_cast<int>(record.GetRawDataType()));
  }
  json.EndObject();
}

// Records of each kind: total station, GPS, digital level, other.
struct TRawCounts {
  int counts[4] = {0, 0, 0, 0};
  explicit TRawCounts(const CIERawData& raw) {
    for (int i = 0; i < raw.GetNumberOfRawData(); ++i)
      if (const IIERawDataInterface* record = raw.GetRawDataAt(i)) {
        const int kind = record->GetRawDataType();
        ++counts[kind >= 0 && kind < 3 ? kind : 3];
      }
  }
};

// "records" is the raw total, null entries included, so it can exceed the three buckets written
// below; slot 3 is not written.
void WriteRawData(CJsonWriter& json, const CIERawData& raw, bool objects) {
  const TRawCounts counts(raw);
  CTime start, end;
  // Either time that is zero comes out as null through WriteTime.
  raw.GetRawTime(start, end);
  json.Key("rawData");
  json.BeginObject();
  json.Key("records").Integer(raw.GetNumberOfRawData());
  json.Key("totalStation").Integer(counts.counts[0]);
  json.Key("gps").Integer(counts.counts[1]);
  json.Key("level").Integer(counts.counts[2]);
  json.Key("start");
  WriteTime(json, start);
  json.Key("end");
  WriteTime(json, end);
  json.Key("levelRuns").Integer(raw.GetNumberOfDLRuns());
  json.Key("antenna");
  // The three antenna texts form one array, or null when there are no antenna settings.
  if (const TGPSAntennaSettings* antenna = raw.GetAntennaSettings()) {
    json.BeginArray(true);
    json.String(antenna->antennaText1);
    json.String(antenna->antennaText2);
    json.String(antenna->antennaText3);
    json.EndArray();
  } else {
    json.Null();
  }
  // The list skips null records, so it can be shorter than "records".
  if (objects) {
    json.Key("list");
    json.BeginArray();
    for (int i = 0; i < raw.GetNumberOfRawData(); ++i)
      if (const IIERawDataInterface* record = raw.GetRawDataAt(i)) WriteRawRecord(json, *record);
    json.EndArray();
  }
  json.EndObject();
}

// Each accessor below captures its report or row by reference, so it is valid only for the length
// of this call.
void WriteStrings(CJsonWriter& json, int count, const std::function<CQelString(int)>& at) {
  json.BeginArray(true);
  for (int i = 0; i < count; ++i) json.String(at(i));
  json.EndArray();
}

void WriteStakeoutReports(CJsonWriter& json, const CIEDataset& dataset, bool objects) {
  json.Key("stakeoutReports");
  json.BeginArray();
  for (int r = 0; r < dataset.GetNumberOfStakeoutReports(); ++r) {
    // Report and row pointers are dereferenced as returned, so every index below its count must
    // yield one.
    const CIEStakeoutReport& report = *dataset.GetStakeoutReportAt(r);
    // The flag passed to BeginObject is set only when records are left out; it is the same flag
    // given to the other small objects in this file.
    json.BeginObject(!objects);
    json.Key("type").Integer(report.GetReportType());
    json.Key("header");
    WriteStrings(json, report.GetNumberOfHeaderFields(),
                 [&report](int i) { return report.GetHeaderFieldAt(i); });
    // "rows" is always written, whether or not the records themselves are listed.
    json.Key("rows").Integer(report.GetNumberOfRecords());
    if (objects) {
      json.Key("records");
      json.BeginArray();
      for (int i = 0; i < report.GetNumberOfRecords(); ++i) {
        const CIEStakeoutReportRecord& row = *report.GetRecordAt(i);
        // Each row becomes an array of its fields, so "records" is an array of arrays.
        WriteStrings(json, row.GetNumberOfFields(), [&row](int f) { return row.GetFieldAt(f); });
      }
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

// A time of zero, or one that gmtime_r or strftime cannot handle, gives an empty string. Otherwise
// the result is ISO 8601 in UTC; for example, 86400 gives 1970-01-02T00:00:00Z.
std::string UtcTimeText(const CTime& time) {
  const time_t t = time.GetTime();
  struct tm fields;
  char text[32];
  if (t == 0 || !gmtime_r(&t, &fields) || !std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &fields))
    return std::string();
  return text;
}

void WriteTime(CJsonWriter& json, const CTime& time) {
  const std::string text = UtcTimeText(time);
  if (text.empty())
    json.Null();
  else
    json.String(text);
}

// Adds three number keys to the object already open, named by the caller's axis table; this
// function opens no object itself.
void WriteCoordinates(CJsonWriter& json, const CIEPosition3D& position, const char* const (&axes)[3]) {
  json.Key(axes[0]).Number(position.x);
  json.Key(axes[1]).Number(position.y);
  json.Key(axes[2]).Number(position.z);
}

// Values outside 0 to 5 give "unknown" instead of reading past kContentsNames.
const char* ContentsName(int contents) {
  return contents >= 0 && contents < 6 ? kContentsNames[contents] : "unknown";
}

// Writes nothing unless the object is a GPS record. Otherwise it writes a "gps" object whose keys
// depend on whether the record is a position, a base station or an offset, tested in that order.
void WriteGpsQuality(CJsonWriter& json, const CIEObject& object) {
  const auto* gps = dynamic_cast<const IIEGPSRawDataInterface*>(&object);
  if (!gps) return;
  json.Key("gps");
  json.BeginObject(true);
  json.Key("kind").String(NameOf(kGpsNames, gps->GetGPSRawDataType()));
  json.Key("time");
  WriteTime(json, gps->GetTime());
  if (const auto* position = dynamic_cast<const CIEGPSPosition*>(gps)) {
    // The covariance and DOP are read once; the three RMS values below come from the covariance.
    const TGPSCoordCovMatrix cv = position->GetCV_NEU();
    const TGPSDOP dop = position->GetDOP();
    json.Key("solution").String(position->GetSolutionTypeAsString());
    json.Key("hrms").Number(cv.GetHRMS());
    json.Key("vrms").Number(cv.GetVRMS());
    json.Key("rms").Number(cv.GetRMS());
    json.Key("dop");
    json.BeginArray(true);
    json.Number(dop.dop1);
    json.Number(dop.dop2);
    json.Number(dop.dop3);
    json.EndArray();
    json.Key("gpsSatellites");
    // Satellite counts and observation duration become null when negative, but epochs is written
    // as given.
    WriteCount(json, position->GetNumberOfGpsSats());
    json.Key("glonassSatellites");
    WriteCount(json, position->GetNumberOfGlonassSats());
    json.Key("epochs").Integer(position->GetNumOfEpochs());
    json.Key("observationDuration");
    WriteCount(json, position->GetObsDuration());
    json.Key("antennaHeight").Number(position->GetAntennaHeight());
    json.Key("antennaType").String(position->GetAntennaType());
    json.Key("baseStation");
    if (position->GetBaseStation())
      json.String(position->GetBaseStation()->GetName());
    else
      json.Null();
  } else if (const auto* base = dynamic_cast<const CIEGPSBaseStation*>(gps)) {
    json.Key("antennaHeight").Number(base->GetAntennaHeight());
    json.Key("antennaType").String(base->GetAntennaType());
    WritePosition(json, "xyz", base->GetXYZCoords());
  } else if (const auto* offset = dynamic_cast<const CIEGPSOffset*>(gps)) {
    json.Key("hi").Number(offset->GetHI());
    json.Key("hr").Number(offset->GetHR());
    WriteObservation(json, "observation", offset->GetTSRawData());
  }
  json.EndObject();
}

// Each section appears only when the dataset has it: raw data and job history when present, and
// the other three only with a count above zero.
void WriteDatasetRecords(CJsonWriter& json, const CIEDataset& dataset, bool objects) {
  if (const CIERawData* raw = dataset.GetRawData()) WriteRawData(json, *raw, objects);
  if (const CIEJobHistory* history = dataset.GetJobHistory()) {
    json.Key("jobHistory");
    json.BeginObject(true);
    // Job history gives only its table and element counts, even when objects is set.
    json.Key("tables").Integer(history->GetJHTables().GetSize());
    json.Key("elements").Integer(history->GetNumberOfJHElements());
    json.EndObject();
  }
  if (dataset.GetNumberOfStakeoutReports() > 0) WriteStakeoutReports(json, dataset, objects);
  if (dataset.GetNumberOfScanningSessions() > 0)
    json.Key("scanningSessions").Integer(dataset.GetNumberOfScanningSessions());
  if (dataset.GetNumberOfOrientationJobs() > 0)
    json.Key("orientationJobs").Integer(dataset.GetNumberOfOrientationJobs());
}

// Adds a "localization" object to the caller's open object, or nothing when the data root has
// none.
void WriteLocalization(CJsonWriter& json, const CIEData& data) {
  const CIELocalization* localization = data.GetIELocalization();
  if (!localization) return;
  double angle = 0.0, scale = 0.0;
  localization->GetAngleAndScale(angle, scale);
  json.Key("localization");
  json.BeginObject();
  json.Key("name").String(localization->GetName());
  json.Key("geoid").String(localization->GetGeoidName());
  json.Key("keepScale1").Bool(localization->IsKeepScale1());
  // For example, an angle of 0.5 gives about 28.6479 degrees.
  json.Key("rotation").Number(angle * 180.0 / kPi);
  json.Key("scale").Number(scale);
  json.Key("parameters");
  json.BeginArray(true);
  // Parameters are written in enum order from 0 to kParamCount minus 1, so a reader finds each one
  // by position.
  for (int i = 0; i < CIELocalization::kParamCount; ++i)
    json.Number(localization->GetData(static_cast<CIELocalization::ELocalizationParam>(i)));
  json.EndArray();
  json.Key("points");
  json.BeginArray();
  for (int i = 0; i < localization->GetNumberOfPoints(); ++i) {
    const CIELocalizationPoint& point = *localization->GetPointAt(i);
    bool first = false, second = false;
    // The two usage flags become a two-element array, in the order GetUsage fills them.
    point.GetUsage(first, second);
    json.BeginObject(true);
    // A point without raw data gets an empty name rather than null.
    json.Key("name").String(point.GetRawData() ? point.GetRawData()->GetName() : CQelString());
    WritePosition(json, "residuals", point.GetResiduals());
    json.Key("usage");
    json.BeginArray(true);
    json.Bool(first);
    json.Bool(second);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// Text counterpart of WriteDatasetRecords, with the same sections and conditions but counts only,
// each line indented four spaces under its dataset.
void PrintDatasetRecords(std::ostream& out, const CIEDataset& dataset) {
  if (const CIERawData* raw = dataset.GetRawData()) {
    const TRawCounts counts(*raw);
    CTime start, end;
    // The time range is printed only when GetRawTime returns true.
    const bool timed = raw->GetRawTime(start, end);
    out << "    raw data: " << raw->GetNumberOfRawData() << " records (total station " << counts.counts[0]
        << ", GPS " << counts.counts[1] << ", level " << counts.counts[2] << ")";
    if (timed) out << " from " << UtcTimeText(start) << " to " << UtcTimeText(end);
    out << '\n';
  }
  if (const CIEJobHistory* history = dataset.GetJobHistory())
    out << "    job history: " << history->GetJHTables().GetSize() << " tables, "
        << history->GetNumberOfJHElements() << " elements\n";
  if (dataset.GetNumberOfStakeoutReports() > 0)
    out << "    stakeout reports: " << dataset.GetNumberOfStakeoutReports() << '\n';
  if (dataset.GetNumberOfScanningSessions() > 0)
    out << "    scanning sessions: " << dataset.GetNumberOfScanningSessions() << '\n';
  if (dataset.GetNumberOfOrientationJobs() > 0)
    out << "    orientation jobs: " << dataset.GetNumberOfOrientationJobs() << '\n';
}

// Prints a single line with rotation in degrees; neither points nor parameters are listed.
void PrintLocalization(std::ostream& out, const CIEData& data) {
  const CIELocalization* localization = data.GetIELocalization();
  if (!localization) return;
  double angle = 0.0, scale = 0.0;
  localization->GetAngleAndScale(angle, scale);
  out << "localization: " << ToUtf8(localization->GetName()) << ", " << localization->GetNumberOfPoints()
      << " points, rotation " << NumberText(angle * 180.0 / kPi) << " degrees, scale " << NumberText(scale)
      << '\n';
}
