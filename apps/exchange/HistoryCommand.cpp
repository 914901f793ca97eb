// exchange history: a job's history read without a field host: its context records (job, units,
// occupations, back sights) and one line per surveyed point, resection and stakeout with the
// context it was measured in.
#include "HistoryCommand.h"

#include <cstdio>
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

// Printed as-is for -h or --help, after which RunHistoryCommand returns 0 without looking for
// FILE; the escapes it describes are the ones Escaped applies.
const char kHistoryHelp[] =
    "Usage: exchange history FILE [--json]\n"
    "\n"
    "Reads the job-history file FILE that a field host keeps beside a job and prints the job,\n"
    "units, occupation and back-sight records, and one line per surveyed point, resection and\n"
    "stakeout: its time (UTC), kind, point with its coordinates (north, east, height),\n"
    "observation in the file's units (angles as D.MMSS, distances in the job's distance units),\n"
    "the occupation and back sight it was measured from, and its codes with their strings,\n"
    "control codes and attributes. Tabs, line breaks and backslashes in names and texts are\n"
    "written as \\t, \\n, \\r, \\uXXXX and \\\\, so that each element keeps its line.\n"
    "What the file holds but cannot be read (an end cut off, an unknown measurement kind, a\n"
    "survey or resection before any point, an incomplete stakeout) is named on stderr.\n"
    "\n"
    "  --json       print the same as JSON, one element per line\n"
    "  -h, --help   show this help\n";

// NameOf turns the value a record holds into an entry of these tables, so the order of each table
// has to follow the values the file's records carry.
const char* const kPressureNames[] = {"mmHg", "hPa", "inHg", "mbar"};
const char* const kTemperatureNames[] = {"Fahrenheit", "Celsius"};
const char* const kMeasNames[] = {"direct",         "point-to-mark offset",   "point-to-line offset",
                                  "2-point offset", "HA-VA offset",           "hidden-point offset",
                                  "2-lines offset", "line-and-corner offset", "plane-and-corner offset"};
// One entry per value of a shot's used-data field; a dash marks a part of the observation that the
// resection left out.
const char* const kUsedNames[] = {"HVSD", "H---", "-V--", "--SD", "HV--", "H-SD", "-VSD", "----"};

// Falls back to the plain number when IEKeywords has no keyword for the value; for example, a
// distance-unit value of 7 without a keyword prints "7".
std::string Keyword(IEKeywords::EMaskKind kind, int value) {
  const char16_t* keyword = IEKeywords::GetKeyword(kind, value);
  return keyword ? ToUtf8(CQelString(keyword)) : std::to_string(value);
}

// Which values of an observation are angles (written back as the file has them, packed D.MMSS),
// which distances, and which are not set.
enum EValueForm { kAngle, kDistance, kUnset };
// One row per contents type 0 to 5 and one column per raw value index 0 to 2. For example, row 2
// is angle, angle, unset, so only two values of such an observation are printed.
const EValueForm kForms[][3] = {
    {kAngle, kAngle, kDistance},       {kAngle, kDistance, kDistance},    {kAngle, kAngle, kUnset},
    {kDistance, kDistance, kDistance}, {kDistance, kDistance, kDistance}, {kAngle, kAngle, kAngle},
};

// A contents type outside 0 to 5 takes the e_Offset row, so an unknown type still gets three forms
// and never reads past the table.
const EValueForm* FormsOf(const CIETSRawData& data) {
  const int contents = data.GetContentsType();
  return contents >= 0 && contents < 6 ? kForms[contents] : kForms[CIETSRawData::e_Offset];
}

// Distances pass through unchanged. Angles go through Deg2DDDMMSS and CutValue, so the output
// carries the file's packed D.MMSS form rather than the degrees the record holds.
double ValueAsWritten(EValueForm form, double value) {
  return form == kAngle ? IEUtils::CutValue(IEUtils::Deg2DDDMMSS(value, 8, true), 8) : value;
}

// What one element is: its kind, point and where the point lies, observation and the station it
// was measured from.
struct TElementView {
  // The text of the kind column, for example "survey (direct)", "resection", "line stakeout" or
  // "other".
  std::string kind;
  CQelString point;
  // Not owned: it points into the element or its station, so a view must not outlive the history
  // it was taken from. It is null for "other" and for a resection without an occupation.
  const CIEPosition3D* position = nullptr;
  // Null for resections and for "other"; the text then prints "-" and the JSON prints null.
  const CIETSRawData* observation = nullptr;
  double targetHeight = 0.0;
  // Null for stakeouts and for "other", which gives "-" in the text and an empty codes array in
  // JSON.
  const CIECodesDataInterface* codes = nullptr;
  // Set only for resections. The callers then replace the observation column with the resection's
  // shots and results.
  const CIETSRawStn* station = nullptr;
  // Set only for stakeouts. The callers then replace the observation column with the stakeout's
  // points.
  const CIETSRawStakeout* stakeout = nullptr;
};

// Tests the element's dynamic type in the order survey, resection, stakeout, and the first match
// wins. Anything else keeps the kind "other", null pointers and a target height of 0.
TElementView ViewOf(const CIEJobHistoryInterface& element) {
  TElementView view;
  if (const auto* fs = dynamic_cast<const CIETSRawFS*>(&element)) {
    view.kind = "survey (" + NameOf(kMeasNames, fs->GetMeasType()) + ")";
    view.point = fs->GetName();
    view.position = fs->GetResultCoords();
    view.observation = fs->GetTSRawData();
    view.targetHeight = fs->GetTargetHeight();
    view.codes = fs;
  } else if (const auto* stn = dynamic_cast<const CIETSRawStn*>(&element)) {
    view.kind = "resection";
    // A resection names the station it resected, the occupation the element carries. Without one,
    // it falls back to the station's own name, and the position stays null, so no coordinates are
    // printed.
    const CIEStation* resected = element.GetJHOccupation();
    view.point = resected ? resected->GetName() : stn->GetName();
    view.position = resected;
    view.codes = stn;
    view.station = stn;
  } else if (const auto* stakeout = dynamic_cast<const CIETSRawStakeout*>(&element)) {
    // Any data type other than JH_LINE_STAKEOUT is reported as a point stakeout.
    view.kind = element.GetJHDataType() == JH_LINE_STAKEOUT ? "line stakeout" : "point stakeout";
    const CIEStation& design = stakeout->GetStation(CIETSRawStakeout::STAKE_DESIGN);
    view.point = design.GetName();
    // The design station lives inside the stakeout record, so this pointer is valid only while the
    // history is.
    view.position = &design;
    view.observation = stakeout->GetTSRawData();
    view.targetHeight = stakeout->GetTargetHeight();
    view.stakeout = stakeout;
  } else {
    view.kind = "other";
  }
  return view;
}

// A line end or point-to-line reference of a stakeout is shown when the file gave one: a point
// stakeout has neither, and a station the file did not fill keeps no name at the origin.
bool IsGiven(const CIEStation& station) {
  // A nameless station at exactly (0, 0, 0) counts as not given. A named one at the origin, or a
  // nameless one at (0, 0, 5), is shown.
  return !station.GetName().IsEmpty() || station.x != 0.0 || station.y != 0.0 || station.z != 0.0;
}

// Backslashes, and the characters that end a line or are invisible in a terminal: C0 controls,
// DEL, U+0085, U+2028 and U+2029.
bool NeedsEscape(unsigned short unit) {
  // Works on UTF-16 code units, so the halves of a surrogate pair are never escaped and pass
  // through ToUtf8 unchanged.
  return unit == u'\\' || unit < 0x20 || unit == 0x7F || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

std::string EscapeOf(unsigned short unit) {
  switch (unit) {
    case u'\\':
      return "\\\\";
    case u'\t':
      return "\\t";
    case u'\n':
      return "\\n";
    case u'\r':
      return "\\r";
    default:
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
      return escape;
  }
}

// Text of the file as one field of a tab-separated line, escaped so that every element stays on a
// line of its own and its fields apart.
std::string Escaped(const CQelString& text) {
  // The variable written marks the first unit not yet copied; runs between escapes are copied
  // whole. For "a<TAB>b": at i = 1, "a" and "\t" are appended and written becomes 2, and the tail
  // adds "b". Text with nothing to escape is converted once.
  std::string out;
  int written = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!NeedsEscape(text[i])) continue;
    out += ToUtf8(text.Mid(written, i - written)) + EscapeOf(text[i]);
    written = i + 1;
  }
  return written == 0 ? ToUtf8(text) : out + ToUtf8(text.Mid(written));
}

// The escaped text, or "-" for none.
std::string Field(const CQelString& text) { return text.IsEmpty() ? "-" : Escaped(text); }

// The coordinates come in x, y, z order, which the help and the element header call north, east
// and height.
std::string CoordinatesText(const CIEPosition3D& position) {
  return "(" + NumberText(position.x) + ", " + NumberText(position.y) + ", " + NumberText(position.z) + ")";
}

// A name with the coordinates of its point, when there are any.
std::string PlaceText(const CQelString& name, const CIEPosition3D* position) {
  // Without a position this gives the name alone, or "-" when the name is empty. With a position,
  // an empty name leaves just the coordinates.
  if (!position) return Field(name);
  return (name.IsEmpty() ? "" : Escaped(name) + " ") + CoordinatesText(*position);
}

// Both angles go through ValueAsWritten, so they appear in D.MMSS like the observations.
std::string BackSightText(const CIEBackSightJobHistoryRecord& backSight) {
  const CIEStation& station = backSight.GetBSStation();
  return PlaceText(station.GetName(), &station) + ", calculated " +
         NumberText(ValueAsWritten(kAngle, backSight.GetBSAngleCalc())) + ", measured " +
         NumberText(ValueAsWritten(kAngle, backSight.GetBSAngleMeas()));
}

// The three values as the file writes them, those not set left out.
std::string ValuesText(const CIETSRawData& data) {
  // Each value starts with a space so that the result can follow the contents name directly. For
  // example, angle, angle, unset gives " A B", with the distance left out.
  std::string text;
  const EValueForm* forms = FormsOf(data);
  for (int i = 0; i < 3; ++i)
    if (forms[i] != kUnset)
      text += " " + NumberText(ValueAsWritten(
                        forms[i], data.GetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(i))));
  return text;
}

// For example, the contents name, then the values, then ", rod 1.5"; an element without an
// observation gives just "-".
std::string ObservationText(const CIETSRawData* data, double targetHeight) {
  if (!data) return "-";
  return ContentsName(data->GetContentsType()) + ValuesText(*data) + ", rod " + NumberText(targetHeight);
}

// Calls each(shot) for every shot of the station's resections, in order.
template <class Each>
void ForEachShot(const CIETSRawStn& station, Each each) {
  // Null resections and null shots are skipped, so the callback can run fewer times than the
  // counts suggest.
  for (int r = 0; r < station.GetNumberOfTSRawResections(); ++r) {
    const CIETSRawResection* resection = station.GetTSRawResectionAt(r);
    for (int i = 0; resection && i < resection->GetNumberOfTSResShots(); ++i)
      if (const CIETSRawResShot* shot = resection->GetTSResShotAt(i)) each(*shot);
  }
}

// Values 0, 1 and 2 map to 1D, 2D and 3D; any other value, negative ones included, prints "other".
const char* DimensionsName(int dimType) {
  static const char* const kDimensions[] = {"1D", "2D", "3D"};
  return dimType >= 0 && dimType < 3 ? kDimensions[dimType] : "other";
}

// A resection's shots, each with its known point, observation, residuals and the parts the
// resection used, then its results.
std::string ResectionText(const CIETSRawStn& station) {
  // The shots are collected first because the count that prefixes them is known only after the
  // walk.
  std::string text;
  int count = 0;
  ForEachShot(station, [&](const CIETSRawResShot& shot) {
    text += (count++ ? "; " : "") + PlaceText(shot.GetName(), shot.GetCoords()) + " " +
            ObservationText(shot.GetTSRawData(), shot.GetTargetHeight());
    if (const CIETSRawData* residuals = shot.GetTSRawDataResidials())
      text += ", residuals" + ValuesText(*residuals);
    text += ", uses " + NameOf(kUsedNames, shot.GetUsedData());
  });
  // For example, two shots give "2 shots: A ...; B ...", one gives "1 shot: ...", and none gives
  // "0 shots" with no colon. The results, when present, follow after a semicolon.
  text = std::to_string(count) + (count == 1 ? " shot" : " shots") + (count ? ": " + text : "");
  if (const CIEAdditionalResectionData* results = station.GetAdditionalResectionData())
    text += "; results " + std::string(DimensionsName(results->dimType)) + ", back-sight angle " +
            NumberText(ValueAsWritten(kAngle, results->bsAngle)) + ", sigma north " +
            NumberText(results->sigmas.x) + " east " + NumberText(results->sigmas.y) + " up " +
            NumberText(results->sigmas.z) + " back sight " +
            NumberText(ValueAsWritten(kAngle, results->sigBS)) + ", GG " + NumberText(results->gg);
  return text;
}

// The observation comes first, then the staked point. The line end and the reference are added
// only when IsGiven finds them filled.
std::string StakeoutText(const CIETSRawStakeout& stakeout, double targetHeight) {
  const CIEStation& staked = stakeout.GetStation(CIETSRawStakeout::STAKE_STAKED);
  std::string text = ObservationText(stakeout.GetTSRawData(), targetHeight) + ", staked " +
                     PlaceText(staked.GetName(), &staked);
  const CIEStation& end = stakeout.GetStation(CIETSRawStakeout::STAKE_LINE_END);
  if (IsGiven(end)) text += ", line end " + PlaceText(end.GetName(), &end);
  const CIEStation& reference = stakeout.GetStation(CIETSRawStakeout::STAKE_PTL_REF);
  if (IsGiven(reference)) text += ", reference " + PlaceText(reference.GetName(), &reference);
  return text;
}

// Each code with its strings in quotes, its control codes and the attributes that have a value.
std::string CodesText(const CIECodesDataInterface* codes) {
  // Codes that are null or have no description are skipped, so every listed code starts with its
  // name. With nothing listed, the result is "-".
  std::string text;
  for (int i = 0; codes && i < codes->GetNumberOfCodes(); ++i) {
    const CIECodeValues* code = codes->GetCode(i);
    const CIECodeDescription* desc = code ? code->GetDescription() : nullptr;
    if (!desc) continue;
    text += (text.empty() ? "" : ", ") + Escaped(desc->GetName());
    for (int s = 0; s < code->GetNumberOfTheCodeStrings(); ++s)
      text += " \"" + Escaped(code->GetCodeStringAt(s)) + "\"";
    const CQelString& control1 = code->GetControlCode(CIECodeValues::CONTROL_CODE_1);
    const CQelString& control2 = code->GetControlCode(CIECodeValues::CONTROL_CODE_2);
    if (!control1.IsEmpty()) text += " ctrl1=" + Escaped(control1);
    if (!control2.IsEmpty()) text += " ctrl2=" + Escaped(control2);
    std::string attributes;
    // Bounded by both the code's values and the description's size, so a value with no description
    // is dropped. Empty values are left out too.
    for (int a = 0; a < code->GetNumberOfAttrs() && a < desc->GetSize(); ++a)
      if (!code->GetAttrAt(a).IsEmpty())
        attributes += (attributes.empty() ? "" : " ") + Escaped(desc->GetAttrDescriptionAt(a)->m_strName) +
                      "=" + Escaped(code->GetAttrAt(a));
    if (!attributes.empty()) text += " (" + attributes + ")";
  }
  return text.empty() ? "-" : text;
}

// Prints the context records first, then a header naming the tab-separated columns, then one line
// per element. The output column order has to stay the same as that header.
void PrintText(const CIEJobHistory& history, const std::string& file, EIEResult result) {
  std::cout << "file: " << file << '\n';
  std::cout << "result: " << ResultName(result) << " (" << static_cast<int>(result) << ")\n";
  std::cout << "tables: " << history.GetJHTables().GetSize() << '\n';
  for (int i = 0; i < history.GetNumberOfCommonJHRecords(); ++i) {
    const CIECommonJobHistoryRecord& job = *history.GetCommonJHRecordAt(i);
    std::cout << "job: " << Field(job.GetJobName()) << ", product " << Field(job.GetApplicationName()) << ' '
              << Field(job.GetVersionName()) << ", surveyor " << Field(job.GetSurveyorName())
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
  for (int i = 0; i < history.GetNumberOfOccupationJHRecords(); ++i) {
    const CIEStation& occupation = *history.GetOccupationJHRecordAt(i);
    std::cout << "occupation: " << PlaceText(occupation.GetName(), &occupation) << '\n';
  }
  for (int i = 0; i < history.GetNumberOfBackSightJHRecords(); ++i)
    std::cout << "back sight: " << BackSightText(*history.GetBackSightJHRecordAt(i)) << '\n';
  std::cout << "elements: " << history.GetNumberOfJHElements()
            << " (time, kind, point (north, east, height), observation, occupation, back sight, codes)\n";
  for (int i = 0; i < history.GetNumberOfJHElements(); ++i) {
    const CIEJobHistoryInterface& element = *history.GetJHElementAt(i);
    const TElementView view = ViewOf(element);
    std::string observation = ObservationText(view.observation, view.targetHeight);
    // A resection or a stakeout replaces the plain observation column with its own text; the plain
    // column was already filled with "-" for them.
    if (view.station) observation = ResectionText(*view.station);
    if (view.stakeout) observation = StakeoutText(*view.stakeout, view.targetHeight);
    // An empty time text prints as "-", so no column is ever blank and the tabs stay aligned.
    const std::string time = UtcTimeText(element.GetTime());
    const CIEStation* occupation = element.GetJHOccupation();
    std::cout << (time.empty() ? "-" : time) << '\t' << view.kind << '\t'
              << PlaceText(view.point, view.position) << '\t' << observation << '\t'
              << (occupation ? PlaceText(occupation->GetName(), occupation) : "-") << '\t'
              << (element.GetJHBackSight() ? BackSightText(*element.GetJHBackSight()) : "-") << '\t'
              << CodesText(view.codes) << '\n';
  }
}

// A station's name and coordinates.
void WriteStationObject(CJsonWriter& json, const CIEStation& station) {
  json.BeginObject(true);
  json.Key("name").String(station.GetName());
  WriteCoordinates(json, station, kSurveyAxes);
  json.EndObject();
}

// A null station is written as a JSON null, so the key is always present.
void WriteStation(CJsonWriter& json, const char* key, const CIEStation* station) {
  json.Key(key);
  if (station)
    WriteStationObject(json, *station);
  else
    json.Null();
}

void WritePosition(CJsonWriter& json, const char* key, const CIEPosition3D* position) {
  json.Key(key);
  if (!position) return json.Null();
  json.BeginObject(true);
  WriteCoordinates(json, *position, kSurveyAxes);
  json.EndObject();
}

// The back sight's station and its two angles, as the file writes them.
void WriteBackSight(CJsonWriter& json, const CIEBackSightJobHistoryRecord& backSight) {
  json.BeginObject(true);
  json.Key("name").String(backSight.GetBSStation().GetName());
  WriteCoordinates(json, backSight.GetBSStation(), kSurveyAxes);
  json.Key("calculatedAngle").Number(ValueAsWritten(kAngle, backSight.GetBSAngleCalc()));
  json.Key("measuredAngle").Number(ValueAsWritten(kAngle, backSight.GetBSAngleMeas()));
  json.EndObject();
}

// The values array holds only the set values, so it has two or three numbers depending on the
// contents row.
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

// The "codes" key is always written, with an empty array when the element has no codes. Unlike the
// text form, both control codes are written even when they are empty.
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
    json.Key("control1").String(code->GetControlCode(CIECodeValues::CONTROL_CODE_1));
    json.Key("control2").String(code->GetControlCode(CIECodeValues::CONTROL_CODE_2));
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
  json.Key("dimensions").String(DimensionsName(results->dimType));
  json.Key("backSightAngle").Number(ValueAsWritten(kAngle, results->bsAngle));
  json.Key("sigmaNorth").Number(results->sigmas.x);
  json.Key("sigmaEast").Number(results->sigmas.y);
  json.Key("sigmaUp").Number(results->sigmas.z);
  json.Key("sigmaBackSight").Number(ValueAsWritten(kAngle, results->sigBS));
  json.Key("gg").Number(results->gg);
  json.EndObject();
}

// A stakeout's points: the design and staked points always, the line end and the point-to-line
// reference when the file gave them.
void WriteStakeout(CJsonWriter& json, const CIETSRawStakeout& stakeout) {
  // The reference goes through WritePosition, so it has coordinates but no name, while the line
  // end keeps its name.
  WriteStation(json, "design", &stakeout.GetStation(CIETSRawStakeout::STAKE_DESIGN));
  WriteStation(json, "staked", &stakeout.GetStation(CIETSRawStakeout::STAKE_STAKED));
  const CIEStation& end = stakeout.GetStation(CIETSRawStakeout::STAKE_LINE_END);
  WriteStation(json, "lineEnd", IsGiven(end) ? &end : nullptr);
  const CIEStation& reference = stakeout.GetStation(CIETSRawStakeout::STAKE_PTL_REF);
  WritePosition(json, "reference", IsGiven(reference) ? &reference : nullptr);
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

// Has the same sections as the text form, but each element links its job and units by index into
// the top-level arrays, while its occupation and back sight are written out in full.
void WriteJson(const CIEJobHistory& history, const std::string& file, EIEResult result) {
  CJsonWriter json(std::cout);
  json.BeginObject();
  json.Key("file").String(file);
  json.Key("result").String(ResultName(result));
  json.Key("resultCode").Integer(static_cast<int>(result));
  json.Key("tables").Integer(history.GetJHTables().GetSize());
  // States the form of every angle value below, each of which passes through ValueAsWritten.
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
  json.Key("occupations");
  json.BeginArray();
  for (int i = 0; i < history.GetNumberOfOccupationJHRecords(); ++i)
    WriteStationObject(json, *history.GetOccupationJHRecordAt(i));
  json.EndArray();
  json.Key("backSights");
  json.BeginArray();
  for (int i = 0; i < history.GetNumberOfBackSightJHRecords(); ++i)
    WriteBackSight(json, *history.GetBackSightJHRecordAt(i));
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
    WritePosition(json, "position", view.position);
    WriteObservation(json, view.observation);
    json.Key("targetHeight").Number(view.targetHeight);
    WriteIndex(json, "job",
               IndexOf(element.GetCommonJHRecord(), history.GetNumberOfCommonJHRecords(),
                       [&history](int k) { return history.GetCommonJHRecordAt(k); }));
    WriteIndex(json, "units",
               IndexOf(element.GetJHUnits(), history.GetNumberOfUnitsJHRecords(),
                       [&history](int k) { return history.GetUnitsJHRecordAt(k); }));
    WriteStation(json, "occupation", element.GetJHOccupation());
    json.Key("backSight");
    if (element.GetJHBackSight())
      WriteBackSight(json, *element.GetJHBackSight());
    else
      json.Null();
    if (view.station) WriteResection(json, *view.station);
    if (view.stakeout) WriteStakeout(json, *view.stakeout);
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
  // Exactly one FILE is accepted; none or several is a usage error.
  if (line.Positional().size() != 1) throw CUsageError("needs FILE");
  const std::string& file = line.Positional()[0];
  CIEJobHistory history(nullptr);
  const EIEResult result = history.ParseAndLoadJHData(FromUtf8(file));
  // Warnings are printed even when the load fails, before the error line.
  const CIEJobWarnings& warnings = history.GetReadWarnings();
  for (int i = 0; i < warnings.GetCount(); ++i)
    std::cerr << "warning: " << ToUtf8(warnings.GetText(i)) << '\n';
  // Only negative results count as failure. Other non-zero results still print the history, with
  // the result named in the output.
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
