/*
 * Reads a job-history XML file into job-history records and elements. ParseAndLoadJHData opens the
 * parser, ParseJHDataToTables splits each Table of the root into its date, type and content
 * tokens, and the loaders then walk the new tables in file order. JobInfo, InstrumentParams,
 * JobUnits, BackSightChanged and OccupationChanged tables update a current record of each kind.
 * PointAdded marks the point table that later survey and resection tables draw their point from,
 * and each element built is given the current records before it is stored. Skipped parts are noted
 * as warnings.
 */
#include "IEJobHistory.h"

#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "IEAttrDescription.h"
#include "IECodeDescription.h"
#include "IECodeValues.h"
#include "IECodesDataInterface.h"
#include "IEData.h"
#include "IEDataDictionary.h"
#include "IETSRawResection.h"
#include "IETSRawStakeout.h"
#include "IETSRawStn.h"
#include "IEUtilsNumeric.h"
#include "IEXMLParser.h"
#include "qel_formats.h"

namespace {

// One row of a keyword table: the exact text in the file and the value it stands for.
template <class Value>
struct TKeyword {
  const char16_t* text;
  Value value;
};

// The value of the keyword that equals text exactly, or fallback.
template <class Value, size_t N>
Value Lookup(const TKeyword<Value> (&table)[N], const CQelString& text, Value fallback) {
  // Rows are tried in order and the first equal text wins; several texts may share a value, as the
  // side shot and fore-sight do in kMeasTypes.
  for (const auto& keyword : table)
    if (text == keyword.text) return keyword.value;
  return fallback;
}

// Shot types by name; ConvertShotType gives -1 for any other text, which LoadTSRawRecord reads as
// e_HVS.
const TKeyword<int> kShotTypes[] = {
    {u"e_HVS", CIETSRawData::e_HVS}, {u"e_HVD", CIETSRawData::e_HVD},
    {u"e_HV", CIETSRawData::e_HV},   {u"e_Offset", CIETSRawData::e_Offset},
    {u"e_NEU", CIETSRawData::e_NEU}, {u"e_BRGAZ", CIETSRawData::e_BRGAZ},
};

// Measurement kinds of a survey record; side shots and fore-sights both become direct
// measurements, and an unlisted kind gives -1, so LoadTSSurvey skips that record with a warning.
const TKeyword<int> kMeasTypes[] = {
    {u"ERawMeasShotTsSideShot", CIETSRawFS::MEAS_DIRECT},
    {u"ERawMeasShotTsForeSight", CIETSRawFS::MEAS_DIRECT},
    {u"ERawMeasShotTsPtmOffset", CIETSRawFS::MEAS_PTM_OFFSET},
    {u"ERawMeasShotTsPtlOffset", CIETSRawFS::MEAS_PTL_OFFSET},
    {u"ERawMeasShotTs2PtHaDOffset", CIETSRawFS::MEAS_2PT_HAD_OFFSET},
    {u"ERawMeasShotTsHaVaOffset", CIETSRawFS::MEAS_HAVA_OFFSET},
    {u"ERawMeasShotTsHiddenPtOffset", CIETSRawFS::MEAS_HIDDEN_PT_OFFSET},
    {u"ERawMeasShotTs2LinesOffset", CIETSRawFS::MEAS_2LINES_OFFSET},
    {u"ERawMeasShotTsLineAndCornerOffset", CIETSRawFS::MEAS_LINE_CORNER_OFFSET},
    {u"ERawMeasShotTsPlaneAndCornerOffset", CIETSRawFS::MEAS_PLANE_CORNER_OFFSET},
};

// Distance units; any other text is read as meters.
const TKeyword<EDIST_UNITS> kDistanceUnits[] = {
    {u"Meters", EDIST_UNITS::METERS},
    {u"US Feet", EDIST_UNITS::USFEET},
    {u"IFeet", EDIST_UNITS::IFEET},
    {u"US Feet and Inches", EDIST_UNITS::USFEETINCHES},
    {u"IFeet and Inches", EDIST_UNITS::IFEETINCHES},
};

// "Degrees" means packed DDD.MMSS; any unlisted text falls back to DECDEG.
const TKeyword<EANGLE_UNITS> kAngleUnits[] = {
    {u"Radians", EANGLE_UNITS::RADIANS},
    {u"Grads", EANGLE_UNITS::GRADS_GONS},
    {u"Mils", EANGLE_UNITS::MILS},
    {u"Degrees", EANGLE_UNITS::DDDMMSSS},
};

// Pressure units; any other text is read as mmHg.
const TKeyword<EPRESSURE_UNITS> kPressureUnits[] = {
    {u"mmHg", PRESSURE_MMHG},
    {u"hPa", PRESSURE_HPA},
    {u"inHg", PRESSURE_INHG},
    {u"mbar", PRESSURE_MBAR},
};

// Temperature units; any other text is read as Celsius.
const TKeyword<ETEMPERATURE_UNITS> kTemperatureUnits[] = {
    {u"Fahrenheit", TEMPERATURE_FAHRENHEIT},
    {u"Celsius", TEMPERATURE_CELSIUS},
};

// Which parts of a resection shot were used, written as four places H, V, S and D with dashes for
// the unused ones; unlisted texts give USED_NONE.
const TKeyword<CIETSRawResShot::EUsedData> kUsedData[] = {
    {u"HVSD", CIETSRawResShot::USED_HVSD}, {u"H---", CIETSRawResShot::USED_H},
    {u"-V--", CIETSRawResShot::USED_V},    {u"--SD", CIETSRawResShot::USED_SD},
    {u"HV--", CIETSRawResShot::USED_HV},   {u"H-SD", CIETSRawResShot::USED_H_SD},
    {u"-VSD", CIETSRawResShot::USED_V_SD},
};

// Resection dimension: 1D, 2D and 3D give 0, 1 and 2, and LoadResection stores 3 for any other
// text.
const TKeyword<int> kDimTypes[] = {{u"1D", 0}, {u"2D", 1}, {u"3D", 2}};

// The station slot a Pt token of a stakeout fills, chosen by its PtAddInfo; a point with any other
// text is left out.
const TKeyword<int> kStakePoints[] = {
    {u"Design", CIETSRawStakeout::STAKE_DESIGN},
    {u"Stk", CIETSRawStakeout::STAKE_STAKED},
    {u"End", CIETSRawStakeout::STAKE_LINE_END},
};

// Names of the file format, made once: the reader compares and looks them up for every token.
struct TNames {
  const CQelString root{u"KelmoraJobHistory"};
  // End names carry the leading slash that end tokens have.
  const CQelString rootEnd{u"/KelmoraJobHistory"};
  const CQelString table{u"Table"};
  const CQelString date{u"Date"};
  const CQelString dateEnd{u"/Date"};
  const CQelString type{u"Type"};
  const CQelString typeEnd{u"/Type"};
  const CQelString content{u"Content"};
  const CQelString contentEnd{u"/Content"};
  const CQelString station{u"Station"};
  const CQelString params{u"Params"};
  const CQelString codes{u"Codes"};
  const CQelString code{u"Code"};
  const CQelString attrib{u"Attrib"};
  const CQelString data{u"Data"};
  const CQelString elem{u"Elem"};
  const CQelString stakeType{u"StakeType"};
  const CQelString pt{u"Pt"};
  const CQelString ptl{u"Ptl"};
  const CQelString name{u"Name"};
  const CQelString x{u"X"};
  const CQelString y{u"Y"};
  const CQelString z{u"Z"};
};

const TNames& Names() {
  // Built on the first call and shared by every later one.
  static const TNames names;
  return names;
}

CQelString Text(const TIEJobHistoryXMLTag& tag, const CQelString& attribute) {
  // Attributes are read out of the token's text, which is why the loaders skip tokens whose text
  // is empty.
  return CXmlParserBase::ReadAttrib(tag.text, attribute);
}

// A number as the C library reads it; 0 when missing or empty.
double Number(const TIEJobHistoryXMLTag& tag, const CQelString& attribute) {
  return qel_formats::WideToDouble(Text(tag, attribute));
}

// A packed DDD.MMSS angle in decimal degrees; 0 when missing or empty.
double Angle(const TIEJobHistoryXMLTag& tag, const CQelString& attribute) {
  return IEUtils::StringByStyleToAngle(EANGLE_UNITS::DDDMMSSS, Text(tag, attribute));
}

// The station of a token's "Name", "X", "Y" and "Z".
CIEStation StationOf(const TIEJobHistoryXMLTag& tag) {
  const TNames& n = Names();
  // A missing coordinate reads as 0, so a Station token without Z gets height 0.
  CIEStation station(CIEStation::STATION_DEFAULT);
  station.SetName(Text(tag, n.name));
  station.SetPosition(CIEPosition3D(Number(tag, n.x), Number(tag, n.y), Number(tag, n.z)));
  return station;
}

CIEPosition3D* PositionOf(const TIEJobHistoryXMLTag& tag) {
  const TNames& n = Names();
  // The caller takes the new position.
  return new CIEPosition3D(Number(tag, n.x), Number(tag, n.y), Number(tag, n.z));
}

// An e_HVS observation of two angles and a number.
CIETSRawData HVS(const TIEJobHistoryXMLTag& tag, const char16_t* h, const char16_t* v, const char16_t* s) {
  // The first two attributes are read as packed angles and the third as a plain number, into value
  // slots 1 to 3.
  CIETSRawData data(CIETSRawData::e_HVS);
  data.SetTSRawData(CIETSRawData::RAW_VALUE_1, Angle(tag, h));
  data.SetTSRawData(CIETSRawData::RAW_VALUE_2, Angle(tag, v));
  data.SetTSRawData(CIETSRawData::RAW_VALUE_3, Number(tag, s));
  return data;
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12; GetLocalTimeFromString checks that range earlier in the same
  // expression.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, int month, int day) {
  // January and February count as the last months of the previous year, so a leap day falls at the
  // end of the shifted year; for 1970-01-01 the year becomes 1969.
  year -= month <= 2;
  // Floor division into 400-year eras, which holds for negative years too.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  // Day within the shifted year, which starts at March 1 as day 0; for 1970-01-01 the month shifts
  // to 10, giving (153*10+2)/5 = 306.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the era is 4 and dayOfEra is 369*365 + 92 - 3 + 306 = 135080, so 4*146097 +
  // 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

// The parser's tokens, with an empty-element tag ("<a/>", which the tokenizer gives as one token
// named "a/") split into its start and end token, so that "<Content/>" is a table without content
// and "<KelmoraJobHistory/>" a history without tables.
class CTokenStream {
 public:
  // The stream borrows the parser, which must outlive it.
  explicit CTokenStream(CIEXMLParser& parser) : m_parser(parser) {}

  bool Next(TIEJobHistoryXMLTag& token) {
    // The end token of a split empty-element tag is handed out before the parser is read again.
    if (m_bPending) {
      token = std::move(m_pending);
      m_bPending = false;
      return true;
    }
    // TakeToken fills the token's name, attributes and text; false ends the stream.
    if (!m_parser.TakeToken(token.tagName, token.attributes, token.text)) return false;
    const int length = token.tagName.GetLength();
    // Only names longer than one character are split, so a token named "/" alone passes through
    // unchanged.
    if (length > 1 && token.tagName[length - 1] == '/') {
      token.tagName = token.tagName.Left(length - 1);
      // The made-up end token has no attributes and no text.
      m_pending = TIEJobHistoryXMLTag(CQelString(u"/") + token.tagName, CQelString(), CQelString());
      m_bPending = true;
    }
    return true;
  }

 private:
  CIEXMLParser& m_parser;
  TIEJobHistoryXMLTag m_pending;
  bool m_bPending = false;
};

}  // namespace

// The dictionary is borrowed; Dictionary creates and owns one only when none was given.
CIEJobHistory::CIEJobHistory(CIEDataDictionary* dictionary) : m_pDictionary(dictionary) {}

CIEJobHistory::~CIEJobHistory() {
  // Loaded data goes first; the dictionary is deleted only when this history created it.
  DeleteLoadedData();
  if (m_bOwnsDictionary) delete m_pDictionary;
}

void CIEJobHistory::AddJHElement(CIEJobHistoryInterface* element) {
  // Null elements are ignored.
  if (element) m_elements.Add(element);
}

void CIEJobHistory::DeleteJHElements() {
  for (CIEJobHistoryInterface* element : m_elements) delete element;
  m_elements.RemoveAll();
}

namespace {
template <class T>
void AddRecord(qel_templ::CQelArray<T*>& list, T* record) {
  if (record) list.Add(record);
}

template <class T>
void DeleteRecords(qel_templ::CQelArray<T*>& list, T*& current) {
  for (T* record : list) delete record;
  list.RemoveAll();
  // The current pointer is reset so it never refers to a deleted record; the next record of that
  // kind then starts from defaults instead of copying a current one.
  current = nullptr;
}
}  // namespace

void CIEJobHistory::AddCommonJHRecord(CIECommonJobHistoryRecord* record) { AddRecord(m_jobRecords, record); }
void CIEJobHistory::DeleteCommonJHRecords() { DeleteRecords(m_jobRecords, m_pCurrentJob); }
void CIEJobHistory::AddUnitsJHRecord(CIEJobHistoryUnits* record) { AddRecord(m_unitsRecords, record); }
void CIEJobHistory::DeleteUnitsJHRecords() { DeleteRecords(m_unitsRecords, m_pCurrentUnits); }
void CIEJobHistory::AddBackSightJHRecord(CIEBackSightJobHistoryRecord* record) {
  AddRecord(m_backSightRecords, record);
}
void CIEJobHistory::DeleteBackSightJHRecords() { DeleteRecords(m_backSightRecords, m_pCurrentBackSight); }
void CIEJobHistory::AddOccupationJHRecord(CIEStation* record) { AddRecord(m_occupationRecords, record); }
void CIEJobHistory::DeleteOccupationJHRecords() { DeleteRecords(m_occupationRecords, m_pCurrentOccupation); }

void CIEJobHistory::DeleteLoadedData() {
  // Elements are deleted before the records AttachContextAndAdd handed to them.
  DeleteJHElements();
  DeleteCommonJHRecords();
  DeleteUnitsJHRecords();
  DeleteBackSightJHRecords();
  DeleteOccupationJHRecords();
}

CIEDataDictionary& CIEJobHistory::Dictionary() {
  // Created on first use, as when a Code token is met in a point table, and owned by the history
  // from then on.
  if (!m_pDictionary) {
    m_pDictionary = new CIEDataDictionary();
    if (!m_pDictionary) throw std::bad_alloc();
    m_bOwnsDictionary = true;
  }
  return *m_pDictionary;
}

EIEResult CIEJobHistory::NoPointBefore(const TIEJobHistoryTable& table) {
  // Gives IE_RESULT_BAD_FILE; table numbers count from 1.
  return Fail(IE_RESULT_BAD_FILE, u"table " + qel_formats::IntToString(TableNumber(table)) + u" (" +
                                      table.type + u") comes before any PointAdded table");
}

EIEResult CIEJobHistory::Fail(EIEResult result, const CQelString& cause) {
  // The result passes through unchanged so callers can return Fail directly; the cause stays for
  // the caller to read.
  m_strFailure = cause;
  return result;
}

EIEResult CIEJobHistory::ParseAndLoadJHData(const CQelString& path) {
  // Warnings and the failure cause start empty for each file; the path is kept for the warnings.
  m_warnings.Clear();
  m_strFailure.Empty();
  m_strFile = path;
  CIEXMLParser* created = nullptr;
  // kMaxFileBytes bounds the file size the parser accepts.
  EIEResult result = CIEXMLParser::Initialize(path, created, kMaxFileBytes);
  switch (result) {
    case IE_RESULT_OK:
      break;
    case IE_RESULT_CANNOT_OPEN:
      // A file that cannot be opened is reported as no job history rather than a read error.
      return Fail(IE_RESULT_NO_JOB_HISTORY, u"the file cannot be opened");
    case IE_RESULT_BAD_FILE:
      return Fail(
          result,
          u"the file is not XML that can be read: empty, malformed before its root element, in an "
          u"encoding other than UTF-8 or UTF-16, with a document type declaration, or larger than 256 MiB");
    case IE_RESULT_OUT_OF_MEMORY:
      return Fail(result, u"out of memory");
    default:
      // Other negative results pass through; any other code becomes IE_RESULT_FAILED.
      return Fail(result < 0 ? result : IE_RESULT_FAILED, u"the file cannot be read");
  }
  // An OK result without a parser still fails.
  if (!created) return Fail(IE_RESULT_FAILED, u"the file cannot be read");
  // From here the parser is owned and is deleted on every way out.
  std::unique_ptr<CIEXMLParser> parser(created);
  // A module boundary: nothing thrown while reading may leave it.
  try {
    // Tables held from earlier calls are kept; only those this file adds are loaded.
    const int firstTable = m_tables.GetSize();
    result = ParseJHDataToTables(parser.get());
    if (result < 0) return result;
    // The tables took the tokens' texts; what is left of them goes before the loading allocates.
    parser.reset();
    // Index of the latest PointAdded table so far; -1 until one comes.
    int pointIndex = -1;
    // Survey and resection tables that come before any point table: each fails, but only the last
    // survey or resection table decides the result, so those a later one outlives are skipped.
    qel_templ::CQelArray<int> withoutPoint;
    for (int i = firstTable; i < m_tables.GetSize(); ++i) {
      const TIEJobHistoryTable& table = m_tables[i];
      const CQelString& type = table.type;
      // Types dispatch by exact name; an unknown type is passed over without a warning.
      if (type == u"JobInfo")
        LoadJobInfo(table);
      else if (type == u"JobUnits")
        LoadJobUnits(table);
      else if (type == u"PointAdded")
        pointIndex = i;
      else if (type == u"InstrumentParams")
        LoadInstrumentParams(table);
      else if (type == u"BackSightChanged")
        LoadBackSightInfo(table);
      else if (type == u"OccupationChanged")
        LoadOccupationInfo(table);
      else if (type == u"StakeoutAdded")
        LoadStakeout(table);
      else if (type == u"ResectionAdded" || type == u"RawTSAdded") {
        result =
            type == u"ResectionAdded" ? LoadResection(table, pointIndex) : LoadTSSurvey(table, pointIndex);
        // IE_RESULT_BAD_FILE is what NoPointBefore gives, so it marks a table that came before any
        // point table.
        if (result == IE_RESULT_BAD_FILE) withoutPoint.Add(i);
      }
    }
    // Notes are written only when the final result is not a failure; withoutPoint[i] + 1 is the
    // table's number.
    for (int i = 0; result >= 0 && i < withoutPoint.GetSize(); ++i) {
      const bool survey = m_tables[withoutPoint[i]].type == u"RawTSAdded";
      m_warnings.Note(m_strFile,
                      survey ? "survey record before any PointAdded table skipped"
                             : "resection before any PointAdded table skipped",
                      survey ? "survey records before any PointAdded table skipped"
                             : "resections before any PointAdded table skipped",
                      "", withoutPoint[i] + 1);
    }
  } catch (const std::bad_alloc&) {
    // Any out-of-memory during reading or loading, including the bad_alloc the loaders throw,
    // becomes IE_RESULT_OUT_OF_MEMORY.
    result = Fail(IE_RESULT_OUT_OF_MEMORY, u"out of memory");
  } catch (...) {
    result = Fail(IE_RESULT_FAILED, u"the file cannot be read");
  }
  // On failure the loaded elements and records are deleted and Fail's cause remains; on success
  // any cause a skipped table left behind is cleared.
  if (result < 0)
    DeleteLoadedData();
  else
    m_strFailure.Empty();
  return result;
}

EIEResult CIEJobHistory::ParseJHDataToTables(CIEXMLParser* parser) {
  if (!parser) return IE_RESULT_FAILED;
  const TNames& n = Names();
  CTokenStream tokens(*parser);
  TIEJobHistoryXMLTag token;
  bool rootSeen = false;
  // Stays true unless the root's end or an empty token name ends the loop, so running out of
  // tokens counts as a cut-off file.
  bool cutOff = true;
  // Tables read up to their end.
  int lastComplete = m_tables.GetSize();
  // Reads the next token and checks its name; false with cut set when the tokens ran out.
  auto expect = [&](const CQelString& name, bool& cut) {
    // cut tells a caller that false came from running out of tokens and not from a wrong name.
    cut = !tokens.Next(token);
    return !cut && token.tagName == name;
  };
  // The text of the element just read, taken with one more token: its end tag, which the tokens
  // give by name alone, or else whatever that token carries. False when the tokens ran out.
  auto textThroughEnd = [&](const CQelString& endName, CQelString& text) {
    // The start token's text is moved out first, because reading the next token overwrites token.
    CQelString own = std::move(token.text);
    if (!tokens.Next(token)) return false;
    // A Type start token followed by its end token keeps the start token's own text; followed by
    // any other token, it takes that token's text instead, and that token is used up.
    text = token.tagName == endName ? std::move(own) : std::move(token.text);
    return true;
  };
  while (tokens.Next(token)) {
    // Checked at every token, so a stop request ends reading with IE_RESULT_STOPPED.
    if (CIEData::m_bStopProcess) return Fail(IE_RESULT_STOPPED, u"reading was stopped");
    // An empty token name ends reading like the root's end tag, so it does not count as a cut-off.
    if (token.tagName.IsEmpty() || token.tagName == n.rootEnd) {
      cutOff = false;
      break;
    }
    if (!rootSeen) {
      // Tokens before the root are skipped until the root element appears.
      rootSeen = token.tagName == n.root;
      continue;
    }
    // Only Table elements are read; anything else between them is passed over.
    if (token.tagName != n.table) continue;
    TIEJobHistoryTable table;
    bool cut = false;
    // A table whose parts are not where they belong fails the file; the end of the tokens there
    // is a file cut off.
    auto misplaced = [this](const char16_t* part) {
      return Fail(IE_RESULT_BAD_FILE, u"table " + qel_formats::IntToString(m_tables.GetSize() + 1) +
                                          u" has no " + part + u" where it belongs");
    };
    // Date, Type and Content must come first and in this order.
    if (!expect(n.date, cut)) {
      if (cut) break;
      return misplaced(u"Date");
    }
    if (!textThroughEnd(n.dateEnd, table.date)) break;
    if (!expect(n.type, cut)) {
      if (cut) break;
      return misplaced(u"Type");
    }
    if (!textThroughEnd(n.typeEnd, table.type)) break;
    if (!expect(n.content, cut)) {
      if (cut) break;
      return misplaced(u"Content");
    }
    bool contentEnded = false;
    // Every token up to the content's end tag goes into the table, nested start and end tokens
    // alike, for the loaders to interpret.
    while (!contentEnded && tokens.Next(token)) {
      contentEnded = token.tagName == n.contentEnd;
      if (contentEnded) break;
      table.tags.Add(std::move(token));
    }
    // Spare capacity is released because the tables stay held after loading.
    table.tags.FreeExtra();
    // A table cut off inside its content is still stored, with the tokens read so far.
    m_tables.Add(std::move(table));
    if (!contentEnded) break;
    lastComplete = m_tables.GetSize();
  }
  // Example: three whole tables and a fourth cut inside its Content give lastComplete 3 and size
  // 4, so the warning reads "in table 4"; a cut inside the fourth's Date stores nothing and reads
  // "at table 4".
  if (rootSeen && cutOff) {
    const CQelString number = qel_formats::IntToString(lastComplete + 1);
    m_warnings.Add(m_strFile, lastComplete < m_tables.GetSize()
                                  ? u"the file is cut off or malformed in table " + number +
                                        u"; the rest of that table and what follows is not read"
                                  : u"the file is cut off or malformed at table " + number +
                                        u"; that table and what follows are not read");
  }
  // A cut-off file that has a root still gives OK, with the warning above.
  return rootSeen ? IE_RESULT_OK
                  : Fail(IE_RESULT_BAD_FILE, u"the file has no KelmoraJobHistory root element");
}

void CIEJobHistory::LoadJobInfo(const TIEJobHistoryTable& table) {
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    if (tag.text.IsEmpty()) continue;
    const CQelString name = Text(tag, u"Name");
    const CQelString product = Text(tag, u"Product");
    const CQelString version = Text(tag, u"Version");
    const CQelString author = Text(tag, u"Author");
    // A token that repeats the current job's four values adds nothing, so the records hold only
    // changes.
    if (m_pCurrentJob && m_pCurrentJob->GetJobName() == name &&
        m_pCurrentJob->GetApplicationName() == product && m_pCurrentJob->GetVersionName() == version &&
        m_pCurrentJob->GetSurveyorName() == author)
      continue;
    // The new record starts as a copy of the current one, so the instrument parameters set earlier
    // carry over; LoadInstrumentParams adds to the same chain.
    auto* job =
        m_pCurrentJob ? new CIECommonJobHistoryRecord(*m_pCurrentJob) : new CIECommonJobHistoryRecord();
    if (!job) throw std::bad_alloc();
    job->SetJobName(name);
    job->SetApplicationName(product);
    job->SetVersionName(version);
    job->SetSurveyorName(author);
    m_jobRecords.Add(job);
    m_pCurrentJob = job;
  }
}

void CIEJobHistory::LoadInstrumentParams(const TIEJobHistoryTable& table) {
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    if (tag.text.IsEmpty()) continue;
    const double temperature = Number(tag, u"T");
    const double pressure = Number(tag, u"P");
    const double height = Number(tag, u"InstrHeight");
    // Values are compared exactly as read, so any difference adds a record.
    if (m_pCurrentJob && m_pCurrentJob->GetTemperature() == temperature &&
        m_pCurrentJob->GetPressure() == pressure && m_pCurrentJob->GetInstrHeight() == height)
      continue;
    // Copying the current record carries the job names over.
    auto* job =
        m_pCurrentJob ? new CIECommonJobHistoryRecord(*m_pCurrentJob) : new CIECommonJobHistoryRecord();
    if (!job) throw std::bad_alloc();
    job->SetTemperature(temperature);
    job->SetPressure(pressure);
    job->SetInstrHeight(height);
    m_jobRecords.Add(job);
    m_pCurrentJob = job;
  }
}

void CIEJobHistory::LoadJobUnits(const TIEJobHistoryTable& table) {
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    if (tag.text.IsEmpty()) continue;
    // An unknown text takes that unit's default, so the comparison below sees the defaults.
    CIEJobHistoryUnits read;
    read.SetDistanceUnits(DistanceUnitsFromStringToEnum(Text(tag, u"Distance")));
    read.SetAngleUnits(AngleUnitsFromStringToEnum(Text(tag, u"Angles")));
    read.SetPressureUnits(PressureUnitsFromStringToEnum(Text(tag, u"Pressure")));
    read.SetTemperatureUnits(TemperatureUnitsFromStringToEnum(Text(tag, u"Temperature")));
    const CIEJobHistoryUnits* current = m_pCurrentUnits;
    // Units equal to the current ones add nothing.
    if (current && current->GetDistanceUnits() == read.GetDistanceUnits() &&
        current->GetAngleUnits() == read.GetAngleUnits() &&
        current->GetPressureUnits() == read.GetPressureUnits() &&
        current->GetTemperatureUnits() == read.GetTemperatureUnits())
      continue;
    auto* units = new CIEJobHistoryUnits(read);
    if (!units) throw std::bad_alloc();
    m_unitsRecords.Add(units);
    m_pCurrentUnits = units;
  }
}

void CIEJobHistory::LoadBackSightInfo(const TIEJobHistoryTable& table) {
  const TNames& n = Names();
  // Each BackSightChanged table adds one record, even with no usable tokens, and that record
  // becomes current before its tokens are read.
  auto* record = new CIEBackSightJobHistoryRecord();
  if (!record) throw std::bad_alloc();
  m_backSightRecords.Add(record);
  m_pCurrentBackSight = record;
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    if (tag.text.IsEmpty()) continue;
    if (tag.tagName == n.station) {
      // A later Station or Params token overwrites what an earlier one set.
      record->SetBSStation(StationOf(tag));
    } else if (tag.tagName == n.params) {
      record->SetBSAngleCalc(Angle(tag, u"BSAngleCalc"));
      record->SetBSAngleMeas(Angle(tag, u"BSAngleMeas"));
    }
  }
}

void CIEJobHistory::LoadOccupationInfo(const TIEJobHistoryTable& table) {
  const TNames& n = Names();
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    // Each Station token adds an occupation record, and the last one read becomes current.
    if (tag.text.IsEmpty() || tag.tagName != n.station) continue;
    auto* station = new CIEStation(StationOf(tag));
    if (!station) throw std::bad_alloc();
    m_occupationRecords.Add(station);
    m_pCurrentOccupation = station;
  }
}

void CIEJobHistory::AttachContextAndAdd(CIEJobHistoryInterface* element) {
  // Only a kind already loaded is attached; a kind not yet seen is left unset on the element.
  if (m_pCurrentJob) element->SetCommonJHRecord(m_pCurrentJob);
  if (m_pCurrentUnits) element->SetJHUnits(m_pCurrentUnits);
  if (m_pCurrentBackSight) element->SetJHBackSight(m_pCurrentBackSight);
  if (m_pCurrentOccupation) element->SetJHOccupation(m_pCurrentOccupation);
  m_elements.Add(element);
}

EIEResult CIEJobHistory::LoadTSSurvey(const TIEJobHistoryTable& table, int pointIndex) {
  const TNames& n = Names();
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    // Each Type token with text is one measurement of the survey table, so one table can add
    // several records.
    if (tag.text.IsEmpty() || tag.tagName != n.type) continue;
    const int kind = ConvertMeasType(tag.text);
    // An unknown kind is skipped even when no point table has come yet.
    if (kind < 0) {
      m_warnings.Note(m_strFile, "survey record of an unknown measurement kind skipped",
                      "survey records of an unknown measurement kind skipped", "", TableNumber(table));
      continue;
    }
    // A known kind with no point table before it ends this table with IE_RESULT_BAD_FILE.
    if (!m_tables.IsValidIndex(pointIndex)) return NoPointBefore(table);
    LoadSurveyPoint(table, m_tables[pointIndex], static_cast<CIETSRawFS::EMeasType>(kind));
  }
  return IE_RESULT_OK;
}

void CIEJobHistory::LoadSurveyPoint(const TIEJobHistoryTable& surveyTable,
                                    const TIEJobHistoryTable& pointTable, CIETSRawFS::EMeasType kind) {
  const TNames& n = Names();
  // Held by unique_ptr until stored, so a throw while loading deletes it.
  std::unique_ptr<CIETSRawFS> record(new CIETSRawFS(kind, JH_TS_SURVEY));
  if (!record) throw std::bad_alloc();
  // The survey table's date is the record's time; the name, coordinates and codes come from the
  // point table.
  record->SetTime(GetLocalTimeFromString(surveyTable.date));
  for (const TIEJobHistoryXMLTag& tag : pointTable.tags) {
    if (tag.tagName == n.station && !tag.text.IsEmpty()) {
      record->SetName(Text(tag, n.name));
      record->SetResultCoords(PositionOf(tag));
    } else if (tag.tagName == n.codes) {
      // LoadCodes walks the whole point table, not only the tokens after this one.
      LoadCodes(pointTable, record.get());
    }
  }
  for (const TIEJobHistoryXMLTag& tag : surveyTable.tags) {
    if (tag.tagName != n.data || tag.text.IsEmpty()) continue;
    // Each Data token with text sets the observation and the RodHt target height in turn.
    std::unique_ptr<CIETSRawData> data(LoadTSRawRecord(tag));
    if (!data) throw std::bad_alloc();
    record->SetTSRawData(data.get());
    record->SetTargetHeight(Number(tag, u"RodHt"));
  }
  // The record is released only when it is stored.
  AttachContextAndAdd(record.release());
}

CIETSRawData* CIEJobHistory::LoadTSRawRecord(const TIEJobHistoryXMLTag& tag) const {
  const TNames& n = Names();
  const int shot = ConvertShotType(Text(tag, u"Shot"));
  // An unknown shot type reads as e_HVS.
  const auto contents = static_cast<CIETSRawData::EIERawDataContents>(shot < 0 ? CIETSRawData::e_HVS : shot);
  auto* data = new CIETSRawData(contents);
  if (!data) return nullptr;
  // Which of X, Y and Z are packed angles, which numbers, and which are not read at all.
  enum { kAngle, kNumber, kUnread };
  // Rows are indexed by the contents value, in the order their comments name, so they must follow
  // the enumerators starting with e_HVS.
  static const int kForms[][3] = {
      {kAngle, kAngle, kNumber},    // e_HVS
      {kAngle, kNumber, kNumber},   // e_HVD
      {kAngle, kAngle, kUnread},    // e_HV
      {kNumber, kNumber, kNumber},  // e_Offset
      {kNumber, kNumber, kNumber},  // e_NEU
      {kAngle, kAngle, kUnread},    // e_BRGAZ
  };
  const CQelString* attributes[3] = {&n.x, &n.y, &n.z};
  for (int i = 0; i < 3; ++i) {
    // Example: e_HVD reads X as a packed angle and Y and Z as numbers, while e_HV and e_BRGAZ
    // leave the third value unset.
    const int form = kForms[contents][i];
    if (form == kUnread) continue;
    const double value = form == kAngle ? Angle(tag, *attributes[i]) : Number(tag, *attributes[i]);
    // X, Y and Z go to value slots 1 to 3 by position.
    data->SetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(i), value);
  }
  return data;
}

void CIEJobHistory::LoadCodes(const TIEJobHistoryTable& table, CIECodesDataInterface* codes) {
  if (!codes) return;
  const TNames& n = Names();
  // A Code token opens a code and an Attrib token opens an attribute; each flag pairs the next
  // Params token that has text with the element that opened it.
  bool inCode = false;
  bool inAttribute = false;
  CIECodeValues* current = nullptr;
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    const bool hasText = !tag.text.IsEmpty();
    if (tag.tagName == n.code) {
      // Makes sure the dictionary exists before any code description is looked up or added.
      Dictionary();
      inCode = true;
    } else if (tag.tagName == n.params && hasText && inCode) {
      const CQelString name = Text(tag, n.name);
      // Code descriptions are shared by name through the dictionary, so points with the same code
      // use one description.
      CIECodeDescription* description = Dictionary().FindCodeDiscription(name);
      if (!description) {
        description = new CIECodeDescription(name);
        if (!description) throw std::bad_alloc();
        Dictionary().AddCodeDescription(description);
      }
      current = new CIECodeValues(description);
      if (!current) throw std::bad_alloc();
      codes->AddCode(current);
      const CQelString text = Text(tag, u"String");
      if (!text.IsEmpty()) current->AddCodeString(text);
      const CQelString control1 = Text(tag, u"Ctrl1");
      if (!control1.IsEmpty()) current->SetControlCode(CIECodeValues::CONTROL_CODE_1, control1);
      const CQelString control2 = Text(tag, u"Ctrl2");
      if (!control2.IsEmpty()) current->SetControlCode(CIECodeValues::CONTROL_CODE_2, control2);
      // Closing the code lets a later Params token be taken for an attribute.
      inCode = false;
    } else if (tag.tagName == n.attrib && current) {
      inAttribute = true;
    } else if (tag.tagName == n.params && hasText && inAttribute) {
      const CQelString name = Text(tag, n.name);
      CIECodeDescription* description = current->GetDescription();
      // An attribute name new to the code is added to its description, so later points of that
      // code find it too.
      if (!description->FindAttrDescription(name)) {
        auto* attribute = new CIEAttrDescription(name);
        if (!attribute) throw std::bad_alloc();
        description->AddAttrDescription(attribute);
      }
      // The value goes to its attribute's place: points of one code may name its attributes in
      // different orders, or only some of them.
      current->SetAttrAt(description->FindAttrDescriptionIndex(name), Text(tag, u"Value"));
      inAttribute = false;
    }
  }
}

EIEResult CIEJobHistory::LoadResection(const TIEJobHistoryTable& table, int pointIndex) {
  // Checked first, so a resection without a point table adds nothing.
  if (!m_tables.IsValidIndex(pointIndex)) return NoPointBefore(table);
  const TNames& n = Names();
  std::unique_ptr<CIETSRawStn> station(new CIETSRawStn(JH_RESECTION));
  std::unique_ptr<CIEAdditionalResectionData> results(new CIEAdditionalResectionData());
  if (!station || !results) throw std::bad_alloc();
  station->SetTime(GetLocalTimeFromString(table.date));
  // The point table's stations become occupation records before the station is stored, so the
  // resection is attached to that occupation.
  LoadOccupationInfo(m_tables[pointIndex]);
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    if (tag.text.IsEmpty()) continue;
    if (tag.tagName == n.elem) {
      // Each Elem token becomes one shot inside its own resection on the station.
      std::unique_ptr<CIETSRawResShot> shot(new CIETSRawResShot());
      std::unique_ptr<CIETSRawResection> resection(new CIETSRawResection());
      if (!shot || !resection) throw std::bad_alloc();
      shot->SetName(Text(tag, n.name));
      shot->SetCoords(PositionOf(tag));
      // The measured values come from HA, VA and SD and the residuals from RHA, RVA and RSD, both
      // as e_HVS.
      const CIETSRawData measured = HVS(tag, u"HA", u"VA", u"SD");
      shot->SetTSRawData(&measured);
      shot->SetTSRawDataResidials(new CIETSRawData(HVS(tag, u"RHA", u"RVA", u"RSD")));
      shot->SetTargetHeight(Number(tag, u"RodHt"));
      // An unlisted Use text gives USED_NONE.
      shot->SetUsedData(Lookup(kUsedData, Text(tag, u"Use"), CIETSRawResShot::USED_NONE));
      resection->AddTSResShot(shot.release());
      station->AddTSRawResection(resection.release());
    } else if (tag.tagName == n.params) {
      results->gg = Number(tag, u"GG");
      results->sigmas = CIEPosition3D(Number(tag, u"SigN"), Number(tag, u"SigE"), Number(tag, u"SigU"));
      results->sigBS = Angle(tag, u"SigBS");
      // An unlisted dimension text gives 3.
      results->dimType = Lookup(kDimTypes, Text(tag, u"DimType"), 3);
      results->bsAngle = Angle(tag, u"BSAngle");
    }
  }
  station->SetAdditionalResectionData(results.release());
  AttachContextAndAdd(station.release());
  return IE_RESULT_OK;
}

void CIEJobHistory::LoadStakeout(const TIEJobHistoryTable& table) {
  const TNames& n = Names();
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    if (tag.text.IsEmpty() || tag.tagName != n.stakeType) continue;
    // Each Point or Line StakeType token loads the whole table once as that kind; other texts add
    // nothing.
    if (tag.text == u"Point")
      LoadStakeoutData(table, JH_POINT_STAKEOUT);
    else if (tag.text == u"Line")
      LoadStakeoutData(table, JH_LINE_STAKEOUT);
  }
}

void CIEJobHistory::LoadStakeoutData(const TIEJobHistoryTable& table, EIEJobHistoryDataType kind) {
  const TNames& n = Names();
  std::unique_ptr<CIETSRawStakeout> record(new CIETSRawStakeout(kind));
  if (!record) throw std::bad_alloc();
  record->SetTime(GetLocalTimeFromString(table.date));
  bool pointsSeen = false;
  for (const TIEJobHistoryXMLTag& tag : table.tags) {
    // Any token whose name contains StakePts, with or without text, opens the staked points; Pt
    // tokens before it are ignored.
    if (!pointsSeen && tag.tagName.Find(u"StakePts") >= 0) pointsSeen = true;
    if (tag.text.IsEmpty()) continue;
    if (pointsSeen && tag.tagName == n.pt) {
      const int slot = Lookup(kStakePoints, Text(tag, u"PtAddInfo"), -1);
      // The Pt's name and coordinates fill the slot that PtAddInfo names, and a later Pt for the
      // same slot replaces it.
      if (slot >= 0) record->SetStation(static_cast<CIETSRawStakeout::EStationType>(slot), StationOf(tag));
    } else if (tag.tagName == n.ptl) {
      // Only the position of the point-to-line reference changes; the rest of that station stays
      // as it was.
      CIEStation reference = record->GetStation(CIETSRawStakeout::STAKE_PTL_REF);
      reference.SetPosition(CIEPosition3D(Number(tag, n.x), Number(tag, n.y), Number(tag, n.z)));
      record->SetStation(CIETSRawStakeout::STAKE_PTL_REF, reference);
    } else if (tag.tagName == n.params) {
      // A Params token sets the observation and target height, with the shot type from its Shot
      // attribute.
      std::unique_ptr<CIETSRawData> data(LoadTSRawRecord(tag));
      if (!data) throw std::bad_alloc();
      record->SetTSRawData(data.get());
      record->SetTargetHeight(Number(tag, u"RodHt"));
    }
  }
  const long tableNumber = TableNumber(table);
  // Returning here lets the unique_ptr delete the record.
  if (!pointsSeen) {
    m_warnings.Note(m_strFile, "stakeout without staked points skipped",
                    "stakeouts without staked points skipped", "", tableNumber);
    return;
  }
  // A back sight is not needed; the job, its units and an occupation are.
  if (!m_pCurrentJob || !m_pCurrentUnits || !m_pCurrentOccupation) {
    m_warnings.Note(m_strFile, "stakeout before the job, its units and an occupation were known skipped",
                    "stakeouts before the job, its units and an occupation were known skipped", "",
                    tableNumber);
    return;
  }
  AttachContextAndAdd(record.release());
}

// -1 for any text not in the table.
int CIEJobHistory::ConvertShotType(const CQelString& text) const { return Lookup(kShotTypes, text, -1); }

int CIEJobHistory::ConvertMeasType(const CQelString& text) const { return Lookup(kMeasTypes, text, -1); }

EANGLE_UNITS CIEJobHistory::AngleUnitsFromStringToEnum(const CQelString& text) const {
  return Lookup(kAngleUnits, text, EANGLE_UNITS::DECDEG);
}

EDIST_UNITS CIEJobHistory::DistanceUnitsFromStringToEnum(const CQelString& text) const {
  return Lookup(kDistanceUnits, text, EDIST_UNITS::METERS);
}

EPRESSURE_UNITS CIEJobHistory::PressureUnitsFromStringToEnum(const CQelString& text) const {
  return Lookup(kPressureUnits, text, PRESSURE_MMHG);
}

ETEMPERATURE_UNITS CIEJobHistory::TemperatureUnitsFromStringToEnum(const CQelString& text) const {
  return Lookup(kTemperatureUnits, text, TEMPERATURE_CELSIUS);
}

long CIEJobHistory::TableNumber(const TIEJobHistoryTable& table) const {
  // std::less orders any two pointers, so comparing a table from another array is well defined.
  const std::less<const TIEJobHistoryTable*> before;
  // 0 for a table not held in m_tables; otherwise its index plus 1.
  if (before(&table, m_tables.begin()) || !before(&table, m_tables.end())) return 0;
  return static_cast<long>(&table - m_tables.begin()) + 1;
}

CTime CIEJobHistory::GetLocalTimeFromString(const CQelString& date) const {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  // The fields are month, day, year, hour, minute and second; a date that yields fewer than six
  // gives the default CTime.
  if (qel_formats::ScanText(date, "%02d/%02d/%d %02d:%02d:%02d", &month, &day, &year, &hour, &minute,
                            &second) != 6)
    return CTime();
  // The system's calendar takes the years 1601 to 30827 and fields in their ranges; other fields
  // are taken as local time as they stand, normalised as the calendar does.
  const bool valid = year >= 1601 && year <= 30827 && month >= 1 && month <= 12 && day >= 1 &&
                     day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                     minute <= 59 && second >= 0 && second <= 59;
  // DaysInMonth runs only after the month check, because && stops at the first false, so its table
  // index stays in range; fields out of range, such as 31 April, go to the field constructor.
  if (!valid) return CTime(year, month, day, hour, minute, second, -1);
  const long long days = DaysFromCivil(year, month, day);
  // Example: 03/15/2021 10:30:00 gives day 18701, and 18701*86400 + 37800 = 1615804200 seconds,
  // with the fields counted without a time-zone shift.
  return CTime(static_cast<time_t>(days * 86400LL + hour * 3600LL + minute * 60LL + second));
}
