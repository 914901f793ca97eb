// exchange history: a job's history read without a field host: its job and units records and
// one line per surveyed point, resection and stakeout with the context it was measured in.
#include "HistoryCommand.h"

#include <iostream>
#include <string>

#include "CommandLine.h"
#include "HostText.h"
#include "IEKeywords.h"
#include "IERecords.h"
#include "IERounding.h"
#include "IEUtilsNumeric.h"
#include "JsonWriter.h"
#include "RecordsReport.h"
#include "ResultText.h"

namespace {

const char kHistoryHelp[] =
    "Usage: exchange history FILE [--json]\n"
    "\n"
    "Reads the job-history file FILE that a field host keeps beside a job and prints the job\n"
    "records, the units records, and one line per surveyed point, resection and stakeout: its time\n"
    "(UTC), kind, point, observation in the file's units (angles as D.MMSS, distances in the job's\n"
    "distance units), the occupation and back sight it was measured from, and its codes.\n"
    "What the file holds but cannot be read (an end cut off, an unknown measurement kind, an\n"
    "incomplete stakeout) is named on stderr.\n"
    "\n"
    "  --json       print the same as JSON, one element per line\n"
    "  -h, --help   show this help\n";

const char* const kPressureNames[] = {"mmHg", "hPa", "inHg", "mbar"};
const char* const kTemperatureNames[] = {"Fahrenheit", "Celsius"};
const char* const kMeasNames[] = {"direct",         "point-to-mark offset",   "point-to-line offset",
                                  "2-point offset", "HA-VA offset",           "hidden-point offset",
                                  "2-lines offset", "line-and-corner offset", "plane-and-corner offset"};
const char* const kUsedNames[] = {"HVSD", "H---", "-V--", "--SD", "HV--", "H-SD", "-VSD", "----"};

std::string Keyword(IEKeywords::EMaskKind kind, int value) {
  const char16_t* keyword = IEKeywords::GetKeyword(kind, value);
  return keyword ? ToUtf8(CQelString(keyword)) : std::to_string(value);
}

// Which values of an observation are angles (written back as the file has them, packed D.MMSS),
// which distances, and which are not set.
enum EValueForm { kAngle, kDistance, kUnset };
const EValueForm kForms[][3] = {
    {kAngle, kAngle, kDistance},       {kAngle, kDistance, kDistance},    {kAngle, kAngle, kUnset},
    {kDistance, kDistance, kDistance}, {kDistance, kDistance, kDistance}, {kAngle, kAngle, kAngle},
};

const EValueForm* FormsOf(const CIETSRawData& data) {
  const int contents = data.GetContentsType();
  return contents >= 0 && contents < 6 ? kForms[contents] : kForms[CIETSRawData::e_Offset];
}

double ValueAsWritten(EValueForm form, double value) {
  return form == kAngle ? IEUtils::CutValue(IEUtils::Deg2DDDMMSS(value, 8, true), 8) : value;
}

// What one element is: its kind, point, observation and the station it was measured from.
struct TElementView {
  std::string kind;
  CQelString point;
  const CIETSRawData* observation = nullptr;
  double targetHeight = 0.0;
  const CIECodesDataInterface* codes = nullptr;
  const CIETSRawStn* station = nullptr;
  const CIETSRawStakeout* stakeout = nullptr;
};

TElementView ViewOf(const CIEJobHistoryInterface& element) {
  TElementView view;
  if (const auto* fs = dynamic_cast<const CIETSRawFS*>(&element)) {
    view.kind = "survey (" + NameOf(kMeasNames, fs->GetMeasType()) + ")";
    view.point = fs->GetName();
    view.observation = fs->GetTSRawData();
    view.targetHeight = fs->GetTargetHeight();
    view.codes = fs;
  } else if (const auto* stn = dynamic_cast<const CIETSRawStn*>(&element)) {
    view.kind = "resection";
    view.point = element.GetJHOccupation() ? element.GetJHOccupation()->GetName() : stn->GetName();
    view.codes = stn;
    view.station = stn;
  } else if (const auto* stakeout = dynamic_cast<const CIETSRawStakeout*>(&element)) {
    view.kind = element.GetJHDataType() == JH_LINE_STAKEOUT ? "line stakeout" : "point stakeout";
    view.point = stakeout->GetStation(CIETSRawStakeout::STAKE_DESIGN).GetName();
    view.observation = stakeout->GetTSRawData();
    view.targetHeight = stakeout->GetTargetHeight();
    view.stakeout = stakeout;
  } else {
    view.kind = "other";
  }
  return view;
}

std::string OrDash(const CQelString& text) { return text.IsEmpty() ? "-" : ToUtf8(text); }

std::string ObservationText(const CIETSRawData* data, double targetHeight) {
  if (!data) return "-";
  std::string text = ContentsName(data->GetContentsType());
  const EValueForm* forms = FormsOf(*data);
  for (int i = 0; i < 3; ++i)
    if (forms[i] != kUnset)
      text += " " + NumberText(ValueAsWritten(
                        forms[i], data->GetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(i))));
  return text + ", rod " + NumberText(targetHeight);
}

// Calls each(shot) for every shot of the station's resections, in order.
template <class Each>
void ForEachShot(const CIETSRawStn& station, Each each) {
  for (int r = 0; r < station.GetNumberOfTSRawResections(); ++r) {
    const CIETSRawResection* resection = station.GetTSRawResectionAt(r);
    for (int i = 0; resection && i < resection->GetNumberOfTSResShots(); ++i)
      if (const CIETSRawResShot* shot = resection->GetTSResShotAt(i)) each(*shot);
  }
}

// A resection's shots: each with its known point, observation and the parts the resection used.
std::string ShotsText(const CIETSRawStn& station) {
  std::string text;
  int count = 0;
  ForEachShot(station, [&](const CIETSRawResShot& shot) {
    text += (count++ ? "; " : "") + OrDash(shot.GetName()) + " " +
            ObservationText(shot.GetTSRawData(), shot.GetTargetHeight()) + ", uses " +
            NameOf(kUsedNames, shot.GetUsedData());
  });
  return std::to_string(count) + (count == 1 ? " shot" : " shots") + (count ? ": " + text : "");
}

std::string CodesText(const CIECodesDataInterface* codes) {
  std::string text;
  for (int i = 0; codes && i < codes->GetNumberOfCodes(); ++i) {
    const CIECodeValues* code = codes->GetCode(i);
    const CIECodeDescription* desc = code ? code->GetDescription() : nullptr;
    if (!desc) continue;
    text += (text.empty() ? "" : ", ") + ToUtf8(desc->GetName());
    std::string attributes;
    for (int a = 0; a < code->GetNumberOfAttrs() && a < desc->GetSize(); ++a)
      if (!code->GetAttrAt(a).IsEmpty())
        attributes += (attributes.empty() ? "" : " ") + ToUtf8(desc->GetAttrDescriptionAt(a)->m_strName) +
                      "=" + ToUtf8(code->GetAttrAt(a));
    if (!attributes.empty()) text += "(" + attributes + ")";
  }
  return text.empty() ? "-" : text;
}

void PrintText(const CIEJobHistory& history, const std::string& file, EIEResult result) {
  std::cout << "file: " << file << '\n';
  std::cout << "result: " << ResultName(result) << " (" << static_cast<int>(result) << ")\n";
  std::cout << "tables: " << history.GetJHTables().GetSize() << '\n';
  for (int i = 0; i < history.GetNumberOfCommonJHRecords(); ++i) {
    const CIECommonJobHistoryRecord& job = *history.GetCommonJHRecordAt(i);
    std::cout << "job: " << OrDash(job.GetJobName()) << ", product " << OrDash(job.GetApplicationName())
              << ' ' << OrDash(job.GetVersionName()) << ", surveyor " << OrDash(job.GetSurveyorName())
              << ", temperature " << NumberText(job.GetTemperature()) << ", pressure "
              << NumberText(job.GetPressure()) << ", instrument height " << NumberText(job.GetInstrHeight())
              << '\n';
  }
  for (int i = 0; i < history.GetNumberOfUnitsJHRecords(); ++i) {
    const CIEJobHistoryUnits& units = *history.GetUnitsJHRecordAt(i);
    std::cout << "units: distance "
              << Keyword(IEKeywords::MASK_DISTANCE_UNITS, static_cast<int>(units.GetDistanceUnits()))
              << ", angles " << Keyword(IEKeywords::MASK_ANGLE_UNITS, static_cast<int>(units.GetAngleUnits()))
              << ", pressure " << NameOf(kPressureNames, units.GetPressureUnits()) << ", temperature "
              << NameOf(kTemperatureNames, units.GetTemperatureUnits()) << '\n';
  }
  std::cout << "elements: " << history.GetNumberOfJHElements()
            << " (time, kind, point, observation, occupation, back sight, codes)\n";
  for (int i = 0; i < history.GetNumberOfJHElements(); ++i) {
    const CIEJobHistoryInterface& element = *history.GetJHElementAt(i);
    const TElementView view = ViewOf(element);
    std::string observation = ObservationText(view.observation, view.targetHeight);
    if (view.station) observation = ShotsText(*view.station);
    if (view.stakeout)
      observation +=
          ", staked " + OrDash(view.stakeout->GetStation(CIETSRawStakeout::STAKE_STAKED).GetName());
    const std::string time = UtcTimeText(element.GetTime());
    std::cout << (time.empty() ? "-" : time) << '\t' << view.kind << '\t' << OrDash(view.point) << '\t'
              << observation << '\t'
              << (element.GetJHOccupation() ? OrDash(element.GetJHOccupation()->GetName()) : "-") << '\t'
              << (element.GetJHBackSight() ? OrDash(element.GetJHBackSight()->GetBSStation().GetName()) : "-")
              << '\t' << CodesText(view.codes) << '\n';
  }
}

void WriteStation(CJsonWriter& json, const char* key, const CIEStation* station) {
  json.Key(key);
  if (!station) return json.Null();
  json.BeginObject(true);
  json.Key("name").String(station->GetName());
  WriteCoordinates(json, *station, kSurveyAxes);
  json.EndObject();
}

void WritePosition(CJsonWriter& json, const char* key, const CIEPosition3D* position) {
  json.Key(key);
  if (!position) return json.Null();
  json.BeginObject(true);
  WriteCoordinates(json, *position, kSurveyAxes);
  json.EndObject();
}

void WriteObservation(CJsonWriter& json, const CIETSRawData* data, const char* key = "observation") {
  json.Key(key);
  if (!data) return json.Null();
  json.BeginObject(true);
  json.Key("contents").String(ContentsName(data->GetContentsType()));
  json.Key("values");
  json.BeginArray(true);
  const EValueForm* forms = FormsOf(*data);
  for (int i = 0; i < 3; ++i)
    if (forms[i] != kUnset)
      json.Number(
          ValueAsWritten(forms[i], data->GetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(i))));
  json.EndArray();
  json.EndObject();
}

void WriteCodes(CJsonWriter& json, const CIECodesDataInterface* codes) {
  json.Key("codes");
  json.BeginArray(true);
  for (int i = 0; codes && i < codes->GetNumberOfCodes(); ++i) {
    const CIECodeValues* code = codes->GetCode(i);
    const CIECodeDescription* desc = code ? code->GetDescription() : nullptr;
    if (!desc) continue;
    json.BeginObject(true);
    json.Key("code").String(desc->GetName());
    json.Key("strings");
    json.BeginArray(true);
    for (int s = 0; s < code->GetNumberOfTheCodeStrings(); ++s) json.String(code->GetCodeStringAt(s));
    json.EndArray();
    json.Key("attributes");
    json.BeginObject(true);
    for (int a = 0; a < code->GetNumberOfAttrs() && a < desc->GetSize(); ++a)
      if (!code->GetAttrAt(a).IsEmpty())
        json.Key(desc->GetAttrDescriptionAt(a)->m_strName).String(code->GetAttrAt(a));
    json.EndObject();
    json.EndObject();
  }
  json.EndArray();
}

// A resection's shots and its results; angles as the file writes them.
void WriteResection(CJsonWriter& json, const CIETSRawStn& station) {
  json.Key("shots");
  json.BeginArray(true);
  ForEachShot(station, [&json](const CIETSRawResShot& shot) {
    json.BeginObject(true);
    json.Key("name").String(shot.GetName());
    WriteObservation(json, shot.GetTSRawData());
    WriteObservation(json, shot.GetTSRawDataResidials(), "residuals");
    json.Key("targetHeight").Number(shot.GetTargetHeight());
    json.Key("uses").String(NameOf(kUsedNames, shot.GetUsedData()));
    WritePosition(json, "known", shot.GetCoords());
    json.EndObject();
  });
  json.EndArray();
  json.Key("results");
  const CIEAdditionalResectionData* results = station.GetAdditionalResectionData();
  if (!results) return json.Null();
  json.BeginObject(true);
  static const char* const kDimensions[] = {"1D", "2D", "3D"};
  json.Key("dimensions")
      .String(results->dimType >= 0 && results->dimType < 3 ? kDimensions[results->dimType] : "other");
  json.Key("backSightAngle").Number(ValueAsWritten(kAngle, results->bsAngle));
  json.Key("sigmaNorth").Number(results->sigmas.x);
  json.Key("sigmaEast").Number(results->sigmas.y);
  json.Key("sigmaUp").Number(results->sigmas.z);
  json.Key("sigmaBackSight").Number(ValueAsWritten(kAngle, results->sigBS));
  json.Key("gg").Number(results->gg);
  json.EndObject();
}

// The index of record in the history's list of its kind, or -1.
template <class T, class Getter>
int IndexOf(const T* record, int count, Getter get) {
  for (int i = 0; record && i < count; ++i)
    if (get(i) == record) return i;
  return -1;
}

void WriteIndex(CJsonWriter& json, const char* key, int index) {
  json.Key(key);
  if (index < 0)
    json.Null();
  else
    json.Integer(index);
}

void WriteJson(const CIEJobHistory& history, const std::string& file, EIEResult result) {
  CJsonWriter json(std::cout);
  json.BeginObject();
  json.Key("file").String(file);
  json.Key("result").String(ResultName(result));
  json.Key("resultCode").Integer(static_cast<int>(result));
  json.Key("tables").Integer(history.GetJHTables().GetSize());
  json.Key("angles").String("D.MMSS");
  json.Key("jobs");
  json.BeginArray();
  for (int i = 0; i < history.GetNumberOfCommonJHRecords(); ++i) {
    const CIECommonJobHistoryRecord& job = *history.GetCommonJHRecordAt(i);
    json.BeginObject(true);
    json.Key("name").String(job.GetJobName());
    json.Key("product").String(job.GetApplicationName());
    json.Key("version").String(job.GetVersionName());
    json.Key("surveyor").String(job.GetSurveyorName());
    json.Key("temperature").Number(job.GetTemperature());
    json.Key("pressure").Number(job.GetPressure());
    json.Key("instrumentHeight").Number(job.GetInstrHeight());
    json.EndObject();
  }
  json.EndArray();
  json.Key("units");
  json.BeginArray();
  for (int i = 0; i < history.GetNumberOfUnitsJHRecords(); ++i) {
    const CIEJobHistoryUnits& units = *history.GetUnitsJHRecordAt(i);
    json.BeginObject(true);
    json.Key("distance")
        .String(Keyword(IEKeywords::MASK_DISTANCE_UNITS, static_cast<int>(units.GetDistanceUnits())));
    json.Key("angles").String(Keyword(IEKeywords::MASK_ANGLE_UNITS, static_cast<int>(units.GetAngleUnits())));
    json.Key("pressure").String(NameOf(kPressureNames, units.GetPressureUnits()));
    json.Key("temperature").String(NameOf(kTemperatureNames, units.GetTemperatureUnits()));
    json.EndObject();
  }
  json.EndArray();
  json.Key("elements");
  json.BeginArray();
  for (int i = 0; i < history.GetNumberOfJHElements(); ++i) {
    const CIEJobHistoryInterface& element = *history.GetJHElementAt(i);
    const TElementView view = ViewOf(element);
    json.BeginObject(true);
    json.Key("time");
    WriteTime(json, element.GetTime());
    json.Key("kind").String(view.kind);
    json.Key("point").String(view.point);
    WriteObservation(json, view.observation);
    json.Key("targetHeight").Number(view.targetHeight);
    WriteIndex(json, "job",
               IndexOf(element.GetCommonJHRecord(), history.GetNumberOfCommonJHRecords(),
                       [&history](int k) { return history.GetCommonJHRecordAt(k); }));
    WriteIndex(json, "units",
               IndexOf(element.GetJHUnits(), history.GetNumberOfUnitsJHRecords(),
                       [&history](int k) { return history.GetUnitsJHRecordAt(k); }));
    WriteStation(json, "occupation", element.GetJHOccupation());
    WriteStation(json, "backSight",
                 element.GetJHBackSight() ? &element.GetJHBackSight()->GetBSStation() : nullptr);
    if (view.station) WriteResection(json, *view.station);
    if (view.stakeout) {
      WriteStation(json, "design", &view.stakeout->GetStation(CIETSRawStakeout::STAKE_DESIGN));
      WriteStation(json, "staked", &view.stakeout->GetStation(CIETSRawStakeout::STAKE_STAKED));
    }
    WriteCodes(json, view.codes);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.Finish();
}

}  // namespace

int RunHistoryCommand(const std::vector<std::string>& args) {
  const CCommandLine line(args, {{"json", false}, {"help", false, 'h'}}, 1);
  if (line.Has("help")) {
    std::cout << kHistoryHelp;
    return 0;
  }
  if (line.Positional().size() != 1) throw CUsageError("needs FILE");
  const std::string& file = line.Positional()[0];
  CIEJobHistory history(nullptr);
  const EIEResult result = history.ParseAndLoadJHData(FromUtf8(file));
  const CIEJobWarnings& warnings = history.GetReadWarnings();
  for (int i = 0; i < warnings.GetCount(); ++i)
    std::cerr << "warning: " << ToUtf8(warnings.GetText(i)) << '\n';
  if (result < 0) {
    std::cerr << "error: " << file << ": " << ToUtf8(history.GetReadFailure()) << " (" << ResultName(result)
              << ", " << static_cast<int>(result) << ")\n";
    return 1;
  }
  if (line.Has("json"))
    WriteJson(history, file, result);
  else
    PrintText(history, file, result);
  return 0;
}
