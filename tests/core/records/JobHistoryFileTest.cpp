// Reading job-history files: tables, context records, elements and codes, and what a damaged or
// hostile file gives. Every fixture is a small file written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "IEData.h"
#include "IEDataDictionary.h"
#include "IERecords.h"
#include "XmlParser.h"
#include "support/TestSupport.h"

namespace {

// Builds one table with its children in the order the reader requires: Date, then Type, then
// Content. The cause cases below show that a Type before the Date, or a missing Content, makes the
// file refused. Every table shares one fixed date unless a caller passes another.
std::string Table(const std::string& type, const std::string& content,
                  const std::string& date = "03/04/2011 10:20:30") {
  return "<Table><Date>" + date + "</Date><Type>" + type + "</Type><Content>" + content +
         "</Content></Table>";
}

// Prints a CQelString through gtest's printer, so a failed check shows the read failure or warning
// text in readable form.
std::string ToText(const CQelString& text) { return testing::PrintToString(text); }

// Wraps the tables in an XML declaration and the KelmoraJobHistory root. The newline after the end
// tag is the file's last byte, which the cut-at-every-byte loop below relies on.
std::string History(const std::string& tables) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KelmoraJobHistory>\n" + tables +
         "\n</KelmoraJobHistory>\n";
}

// One element whose text holds attribute-style pairs.
std::string Element(const std::string& name, const std::string& pairs) {
  return "<" + name + ">" + pairs + "</" + name + ">";
}

// Fills the job name, application, version and surveyor of a common record. A second identical
// kJob adds no new record.
const std::string kJob =
    Table("JobInfo", Element("Job", "Name=\"SITE\" Product=\"Field\" Version=\"2.1\" Author=\"Ann\""));
// Uses the exact keywords the keyword test maps. "Degrees" selects DDDMMSSS angles, so angle texts
// in later tables are read as degrees and minutes: 45.3 becomes 45.5.
const std::string kUnits = Table("JobUnits", Element("Units",
                                                     "Distance=\"US Feet\" Angles=\"Degrees\" "
                                                     "Pressure=\"hPa\" Temperature=\"Fahrenheit\""));
// Repeating this table later in a file adds a second occupation record, and surveys after it refer
// to that one.
const std::string kOccupation =
    Table("OccupationChanged", Element("Station", "Name=\"OCC\" X=\"10\" Y=\"20\" Z=\"3\""));
// With kUnits loaded, BSAngleCalc 45.3 is read as 45 degrees 30 minutes and kept as 45.5.
const std::string kBackSight =
    Table("BackSightChanged", Element("Station", "Name=\"BS\" X=\"1\" Y=\"2\" Z=\"0.5\"") +
                                  Element("Params", "BSAngleCalc=\"45.3\" BSAngleMeas=\"45.2959\""));

// A following survey takes this point's name and coordinates as its result. Codes, when given,
// follow the Station element inside the same Content.
std::string Point(const std::string& name, const std::string& codes = "") {
  return Table("PointAdded",
               Element("Station", "Name=\"" + name + "\" X=\"100.5\" Y=\"200.25\" Z=\"12\"") + codes);
}

std::string Survey(const std::string& kind, const std::string& data) {
  // Type names the measurement kind. The date differs from the default, so a test can tell that a
  // foresight takes its survey's time, not its point's.
  return Table("RawTSAdded", "<Type>" + kind + "</Type>" + Element("Data", data), "05/06/2012 07:08:09");
}

class JobHistoryFileTest : public ::testing::Test {
 protected:
  // Each Load rewrites job.jhx here, so one test can load several files in turn.
  TempDir dir;
  CIEDataDictionary dictionary;
  // Codes read from a file go into the fixture's dictionary. Tests replace the history before each
  // further load, so every count and warning starts from a fresh object.
  std::unique_ptr<CIEJobHistory> history = std::make_unique<CIEJobHistory>(&dictionary);

  EIEResult Load(const std::string& content) {
    dir.Write("job.jhx", content);
    return history->ParseAndLoadJHData(dir.WPath("job.jhx"));
  }
  // The dynamic_cast gives null when the element at index is missing or is another kind, such as a
  // station or a stakeout.
  const CIETSRawFS* ForeSight(int index) const {
    return dynamic_cast<const CIETSRawFS*>(history->GetJHElementAt(index));
  }
};

// Each case is loaded into a fresh history. No case may leave elements, and the read failure must
// contain the case's cause text.
TEST_F(JobHistoryFileTest, FilesThatAreNoJobHistoryGiveTheirCause) {
  const struct {
    const char* what;
    std::string content;
    EIEResult result;
    const char16_t* cause;
  } cases[] = {
      {"empty file", "", IE_RESULT_BAD_FILE, u"not XML"},
      {"not XML", "no markup here", IE_RESULT_BAD_FILE, u"not XML"},
      {"other root", "<Other>" + Table("JobInfo", "") + "</Other>", IE_RESULT_BAD_FILE,
       u"no KelmoraJobHistory root"},
      {"document type",
       "<!DOCTYPE KelmoraJobHistory [<!ENTITY e SYSTEM \"/etc/passwd\">]><KelmoraJobHistory/>",
       IE_RESULT_BAD_FILE, u"document type"},
      {"Type before Date",
       History(kJob + "<Table><Type>JobInfo</Type><Date>03/04/2011 10:20:30</Date><Content/></Table>"),
       IE_RESULT_BAD_FILE, u"table 2 has no Date where it belongs"},
      {"no Content", History("<Table><Date>d</Date><Type>JobInfo</Type><Other/></Table>"), IE_RESULT_BAD_FILE,
       u"table 1 has no Content"},
      {"root alone", "<KelmoraJobHistory/>", IE_RESULT_OK, u""},
      {"root without tables", History("<Note>skipped</Note>"), IE_RESULT_OK, u""},
  };
  for (const auto& c : cases) {
    history = std::make_unique<CIEJobHistory>(&dictionary);
    EXPECT_EQ(c.result, Load(c.content)) << c.what;
    EXPECT_EQ(0, history->GetNumberOfJHElements()) << c.what;
    EXPECT_NE(-1, history->GetReadFailure().Find(c.cause))
        << c.what << ": " << ToText(history->GetReadFailure());
    // Needs IE_RESULT_OK above zero and IE_RESULT_BAD_FILE at or below it. A success must leave
    // the failure text empty, and a refusal must fill it.
    EXPECT_EQ(c.result > 0, history->GetReadFailure().IsEmpty()) << c.what;
  }
  // A file that cannot be opened counts as no history rather than a bad file, and gets a fixed
  // failure text.
  EXPECT_EQ(IE_RESULT_NO_JOB_HISTORY, history->ParseAndLoadJHData(dir.WPath("missing.jhx")));
  EXPECT_EQ(u"the file cannot be opened", history->GetReadFailure());
  // A directory path gives the same result as a missing file.
  EXPECT_EQ(IE_RESULT_NO_JOB_HISTORY, history->ParseAndLoadJHData(dir.WPath()));
}

// Four tables give two common records. The repeated JobInfo equals the record before it, and so
// does the repeated InstrumentParams. The first InstrumentParams changes temperature and
// instrument height, so it starts the second record. Every table is still kept in GetJHTables.
TEST_F(JobHistoryFileTest, JobRecordsChangeOnlyWhenTheJobOrItsInstrumentParametersChange) {
  ASSERT_EQ(
      IE_RESULT_OK,
      Load(History(kJob + kJob +
                   Table("InstrumentParams", Element("P", "T=\"21.5\" P=\"1013\" InstrHeight=\"1.55\"")) +
                   Table("InstrumentParams", Element("P", "T=\"21.5\" P=\"1013\" InstrHeight=\"1.55\"")))));
  ASSERT_EQ(2, history->GetNumberOfCommonJHRecords());
  const CIECommonJobHistoryRecord* first = history->GetCommonJHRecordAt(0);
  const CIECommonJobHistoryRecord* second = history->GetCommonJHRecordAt(1);
  EXPECT_EQ(u"SITE", first->GetJobName());
  // The first record comes before any InstrumentParams, so its temperature is still 0.
  EXPECT_DOUBLE_EQ(0.0, first->GetTemperature());
  EXPECT_EQ(u"Ann", second->GetSurveyorName());
  EXPECT_EQ(u"Field", second->GetApplicationName());
  EXPECT_DOUBLE_EQ(21.5, second->GetTemperature());
  EXPECT_DOUBLE_EQ(1.55, second->GetInstrHeight());
  // An index past the last record gives null rather than failing.
  EXPECT_EQ(nullptr, history->GetCommonJHRecordAt(2));
  EXPECT_EQ(4, history->GetJHTables().GetSize());
  // Tables keep file order, so index 3 is the fourth table, the second InstrumentParams.
  EXPECT_EQ(u"InstrumentParams", history->GetJHTables()[3].type);
}

// Keywords must match whole and with the same case. A near miss falls to the default of its kind:
// "degrees" gives decimal degrees, "Feet" metres, "MBAR" mmHg and "Kelvin" Celsius.
TEST_F(JobHistoryFileTest, UnitKeywordsCompareExactly) {
  const struct {
    const char16_t* word;
    EANGLE_UNITS angle;
  } angles[] = {{u"Degrees", EANGLE_UNITS::DDDMMSSS}, {u"degrees", EANGLE_UNITS::DECDEG},
                {u"Radians", EANGLE_UNITS::RADIANS},  {u"Grads", EANGLE_UNITS::GRADS_GONS},
                {u"Mils", EANGLE_UNITS::MILS},        {u"", EANGLE_UNITS::DECDEG}};
  for (const auto& a : angles) EXPECT_EQ(a.angle, history->AngleUnitsFromStringToEnum(a.word));
  EXPECT_EQ(EDIST_UNITS::IFEETINCHES, history->DistanceUnitsFromStringToEnum(u"IFeet and Inches"));
  EXPECT_EQ(EDIST_UNITS::METERS, history->DistanceUnitsFromStringToEnum(u"Feet"));
  EXPECT_EQ(PRESSURE_MBAR, history->PressureUnitsFromStringToEnum(u"mbar"));
  EXPECT_EQ(PRESSURE_MMHG, history->PressureUnitsFromStringToEnum(u"MBAR"));
  EXPECT_EQ(TEMPERATURE_CELSIUS, history->TemperatureUnitsFromStringToEnum(u"Kelvin"));
  EXPECT_EQ(CIETSRawData::e_BRGAZ, history->ConvertShotType(u"e_BRGAZ"));
  // Shot and measurement kinds give -1 when unknown. Here e_hvs differs from the known e_HVS only
  // in case.
  EXPECT_EQ(-1, history->ConvertShotType(u"e_hvs"));
  EXPECT_EQ(CIETSRawFS::MEAS_DIRECT, history->ConvertMeasType(u"ERawMeasShotTsForeSight"));
  EXPECT_EQ(CIETSRawFS::MEAS_PLANE_CORNER_OFFSET,
            history->ConvertMeasType(u"ERawMeasShotTsPlaneAndCornerOffset"));
  EXPECT_EQ(-1, history->ConvertMeasType(u"ERawMeasShotGps"));

  // Two equal units tables keep one record.
  ASSERT_EQ(IE_RESULT_OK, Load(History(kUnits + kUnits)));
  ASSERT_EQ(1, history->GetNumberOfUnitsJHRecords());
  const CIEJobHistoryUnits* units = history->GetUnitsJHRecordAt(0);
  EXPECT_EQ(EDIST_UNITS::USFEET, units->GetDistanceUnits());
  EXPECT_EQ(EANGLE_UNITS::DDDMMSSS, units->GetAngleUnits());
  EXPECT_EQ(PRESSURE_HPA, units->GetPressureUnits());
  EXPECT_EQ(TEMPERATURE_FAHRENHEIT, units->GetTemperatureUnits());
}

class JobHistoryDateTest : public CentralEuropeanTime {
 protected:
  // The history is built without a dictionary, because only its date parsing is used here.
  CIEJobHistory history{nullptr};
};

// Dates are month/day/year. Text that does not parse, including an empty string, gives CTime(0).
TEST_F(JobHistoryDateTest, TableDatesAreUniversalTime) {
  EXPECT_EQ(CTime(1299234030), history.GetLocalTimeFromString(u"03/04/2011 10:20:30"));
  EXPECT_EQ(CTime(1309774830), history.GetLocalTimeFromString(u"07/04/2011 10:20:30"));
  EXPECT_EQ(CTime(0), history.GetLocalTimeFromString(u"yesterday"));
  EXPECT_EQ(CTime(0), history.GetLocalTimeFromString(u""));
  // A field outside its range is taken as local time, normalised: month 13 of 2011 is January 2012.
  EXPECT_EQ(CTime(2012, 1, 1, 0, 0, 0), history.GetLocalTimeFromString(u"13/01/2011 00:00:00"));
}

// Each survey becomes one foresight to the last PointAdded before it. The foresight refers to the
// job, units, occupation and backsight records current at its own table.
TEST_F(JobHistoryFileTest, ASurveyIsAForeSightToThePointBeforeItWithTheContextOfItsTime) {
  ASSERT_EQ(IE_RESULT_OK,
            Load(History(kJob + kUnits + kOccupation + kBackSight + Point("P1") +
                         Survey("ERawMeasShotTsPtlOffset",
                                "Shot=\"e_HVD\" X=\"90.3\" Y=\"1.25\" Z=\"30.5\" RodHt=\"1.8\"") +
                         kOccupation + Point("P2") +
                         Survey("ERawMeasShotTsSideShot", "Shot=\"e_HV\" X=\"10\" Y=\"80.3\" Z=\"7\"") +
                         Survey("ERawMeasShotTsUnknown", "Shot=\"e_HVS\""))));
  // Three surveys give two elements, because the third has a measurement kind the reader does not
  // know.
  ASSERT_EQ(2, history->GetNumberOfJHElements());
  const CIETSRawFS* fs = ForeSight(0);
  ASSERT_NE(nullptr, fs);
  EXPECT_EQ(JH_TS_SURVEY, fs->GetJHDataType());
  EXPECT_EQ(CIETSRawFS::MEAS_PTL_OFFSET, fs->GetMeasType());
  EXPECT_EQ(u"P1", fs->GetName());
  EXPECT_EQ(CIEPosition3D(100.5, 200.25, 12.0), *fs->GetResultCoords());
  // The time comes from the RawTSAdded table's date, not from the PointAdded table's default date.
  EXPECT_EQ(CTime(1336288089), fs->GetTime());
  const CIETSRawData* data = fs->GetTSRawData();
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(CIETSRawData::e_HVD, data->GetContentsType());
  // X 90.3 is read as 90 degrees 30 minutes, i.e. 90.5. The tolerance absorbs the division by 60.
  // Y 1.25 below is kept as given.
  EXPECT_NEAR(90.5, data->GetTSRawData(CIETSRawData::RAW_VALUE_1), 1e-9);
  EXPECT_DOUBLE_EQ(1.25, data->GetTSRawData(CIETSRawData::RAW_VALUE_2));
  EXPECT_DOUBLE_EQ(30.5, data->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  EXPECT_DOUBLE_EQ(1.8, fs->GetTargetHeight());
  // The foresight points at the history's own records, not at copies of them.
  EXPECT_EQ(history->GetCommonJHRecordAt(0), fs->GetCommonJHRecord());
  EXPECT_EQ(history->GetUnitsJHRecordAt(0), fs->GetJHUnits());
  EXPECT_EQ(history->GetOccupationJHRecordAt(0), fs->GetJHOccupation());
  ASSERT_NE(nullptr, fs->GetJHBackSight());
  EXPECT_EQ(u"BS", fs->GetJHBackSight()->GetBSStation().GetName());
  EXPECT_EQ(CIEPosition3D(1.0, 2.0, 0.5),
            static_cast<const CIEPosition3D&>(fs->GetJHBackSight()->GetBSStation()));
  EXPECT_NEAR(45.5, fs->GetJHBackSight()->GetBSAngleCalc(), 1e-9);

  // The second survey keeps the context of its own time: the later occupation.
  const CIETSRawFS* second = ForeSight(1);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(u"P2", second->GetName());
  EXPECT_EQ(CIETSRawFS::MEAS_DIRECT, second->GetMeasType());
  EXPECT_EQ(history->GetOccupationJHRecordAt(1), second->GetJHOccupation());
  // For this e_HV shot, Y 80.3 becomes 80.5. The Z of 7 is not kept: the third raw value stays 0.
  EXPECT_NEAR(80.5, second->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_2), 1e-9);
  EXPECT_DOUBLE_EQ(0.0, second->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));

  // The survey of an unknown kind is named, not silently lost.
  ASSERT_EQ(1, history->GetReadWarnings().GetCount());
  EXPECT_NE(-1, history->GetReadWarnings().GetText(0).Find(u"unknown measurement kind"));
}

// A survey with no earlier PointAdded has no point to aim at. The file fails only if no survey is
// read at all.
TEST_F(JobHistoryFileTest, ASurveyBeforeAnyPointFailsTheFileUnlessALaterOneSucceeds) {
  const std::string early = Survey("ERawMeasShotTsSideShot", "Shot=\"e_HVS\"");
  // Tables are counted from 1 in file order, so the early survey is table 4.
  ASSERT_EQ(IE_RESULT_BAD_FILE, Load(History(kJob + kUnits + kOccupation + early)));
  EXPECT_EQ(u"table 4 (RawTSAdded) comes before any PointAdded table", history->GetReadFailure());
  // On failure the history drops every element and record it had read.
  EXPECT_EQ(0, history->GetNumberOfJHElements());
  EXPECT_EQ(0, history->GetNumberOfCommonJHRecords());
  EXPECT_EQ(0, history->GetNumberOfUnitsJHRecords());
  EXPECT_EQ(0, history->GetNumberOfOccupationJHRecords());
  // The raw tables stay available even after the failure.
  EXPECT_EQ(4, history->GetJHTables().GetSize());

  history = std::make_unique<CIEJobHistory>(&dictionary);
  // A survey after P1 is read, so the file loads. The early survey in table 2 is skipped and
  // reported.
  ASSERT_EQ(IE_RESULT_OK, Load(History(kJob + early + Point("P1") + early)));
  EXPECT_EQ(1, history->GetNumberOfJHElements());
  // The early survey that the later one outlives is named, not silently lost.
  ASSERT_EQ(1, history->GetReadWarnings().GetCount());
  EXPECT_NE(-1, history->GetReadWarnings().GetText(0).Find(
                    u"1 survey record before any PointAdded table skipped (record 2)"))
      << ToText(history->GetReadWarnings().GetText(0));

  // Resections likewise, each kind counted with the tables it was in.
  const std::string resection = Table("ResectionAdded", Element("Elem", "Name=\"K1\" HA=\"10\""));
  history = std::make_unique<CIEJobHistory>(&dictionary);
  // The resections are tables 1 and 3, and the survey is table 2. Each kind gets one warning,
  // resections first, listing its table numbers.
  ASSERT_EQ(IE_RESULT_OK, Load(History(resection + early + resection + Point("P1") + early)));
  EXPECT_EQ(1, history->GetNumberOfJHElements());
  ASSERT_EQ(2, history->GetReadWarnings().GetCount());
  EXPECT_NE(-1, history->GetReadWarnings().GetText(0).Find(
                    u"2 resections before any PointAdded table skipped (records 1, 3)"))
      << ToText(history->GetReadWarnings().GetText(0));
  EXPECT_NE(-1, history->GetReadWarnings().GetText(1).Find(
                    u"1 survey record before any PointAdded table skipped (record 2)"))
      << ToText(history->GetReadWarnings().GetText(1));
}

TEST_F(JobHistoryFileTest, CodesAndAttributesOfAPointGoIntoTheDictionary) {
  // A code with a code string, two control codes and two attributes. An empty Ctrl2 must read back
  // as an empty control code.
  const std::string treeWithHeight =
      "<Codes><Code>" + Element("Params", "Name=\"TREE\" String=\"oak\" Ctrl1=\"ST\" Ctrl2=\"\"") +
      "<Attrib>" + Element("Params", "Name=\"HEIGHT\" Value=\"12\"") + "</Attrib><Attrib>" +
      Element("Params", "Name=\"GIRTH\" Value=\"1.5\"") + "</Attrib></Code></Codes>";
  // A second point names the code's attributes in the other order.
  const std::string treeWithGirth = "<Codes><Code>" + Element("Params", "Name=\"TREE\"") + "<Attrib>" +
                                    Element("Params", "Name=\"GIRTH\" Value=\"2\"") +
                                    "</Attrib></Code></Codes>";
  const std::string survey = Survey("ERawMeasShotTsSideShot", "Shot=\"e_HVS\"");
  // Each point is followed by its survey, so each code reaches a foresight.
  ASSERT_EQ(IE_RESULT_OK,
            Load(History(Point("T1", treeWithHeight) + survey + Point("T2", treeWithGirth) + survey)));
  ASSERT_EQ(2, history->GetNumberOfJHElements());
  EXPECT_EQ(&dictionary, history->GetDataDictionary());
  // Both points use TREE, so one description holds both attributes, HEIGHT and GIRTH, whatever
  // order the points name them in.
  ASSERT_EQ(1, dictionary.GetSize());
  const CIECodeDescription* tree = dictionary.FindCodeDiscription(u"TREE");
  ASSERT_NE(nullptr, tree);
  EXPECT_EQ(2, tree->GetSize());

  const CIECodeValues* first = ForeSight(0)->GetCode(0);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(tree, first->GetDescription());
  EXPECT_EQ(u"12", first->GetAttrByName(u"HEIGHT"));
  EXPECT_EQ(u"1.5", first->GetAttrByName(u"GIRTH"));
  EXPECT_EQ(u"oak", first->GetCodeStringAt(0));
  EXPECT_EQ(u"ST", first->GetControlCode(CIECodeValues::CONTROL_CODE_1));
  EXPECT_EQ(u"", first->GetControlCode(CIECodeValues::CONTROL_CODE_2));
  const CIECodeValues* second = ForeSight(1)->GetCode(0);
  EXPECT_EQ(u"2", second->GetAttrByName(u"GIRTH"));
  // T2 gave no HEIGHT, so looking it up by name gives an empty value.
  EXPECT_EQ(u"", second->GetAttrByName(u"HEIGHT"));
}

// A history built without a dictionary has none until a file with codes is read. Then it makes its
// own dictionary and keeps it.
TEST_F(JobHistoryFileTest, AHistoryWithoutADictionaryMakesAndOwnsOne) {
  history = std::make_unique<CIEJobHistory>(nullptr);
  EXPECT_EQ(nullptr, history->GetDataDictionary());
  const std::string codes = "<Codes><Code>" + Element("Params", "Name=\"CP\"") + "</Code></Codes>";
  ASSERT_EQ(IE_RESULT_OK, Load(History(Point("C1", codes) + Survey("ERawMeasShotTsForeSight", ""))));
  ASSERT_NE(nullptr, history->GetDataDictionary());
  EXPECT_NE(nullptr, history->GetDataDictionary()->FindCodeDiscription(u"CP"));
  // The fixture's dictionary is left untouched.
  EXPECT_EQ(0, dictionary.GetSize());
}

// A ResectionAdded table gives one station element. Each Elem becomes one resection holding a
// single shot of the same name.
TEST_F(JobHistoryFileTest, AResectionIsAStationWithOneResectionPerShot) {
  std::string elems;
  for (const char* name : {"K1", "K2", "K3"})
    elems +=
        Element("Elem", std::string("Name=\"") + name +
                            "\" X=\"1\" Y=\"2\" Z=\"3\" HA=\"10.3\" VA=\"90\" SD=\"25.5\" RHA=\"0.0001\" "
                            "RVA=\"0\" RSD=\"0.002\" RodHt=\"1.5\" Use=\"H-SD\"");
  // Params carries the resection's results. SigN, SigE and SigU become the x, y and z of sigmas,
  // and DimType "3D" is stored as 2.
  const std::string params = Element("Params",
                                     "GG=\"0.8\" SigN=\"0.01\" SigE=\"0.02\" SigU=\"0.03\" SigBS=\"0.0010\" "
                                     "DimType=\"3D\" BSAngle=\"180.3\"");
  // The Point before the resection gives the station its occupation.
  ASSERT_EQ(IE_RESULT_OK,
            Load(History(kJob + kUnits + Point("FREE") + Table("ResectionAdded", elems + params))));
  ASSERT_EQ(1, history->GetNumberOfJHElements());
  const auto* station = dynamic_cast<const CIETSRawStn*>(history->GetJHElementAt(0));
  ASSERT_NE(nullptr, station);
  EXPECT_EQ(JH_RESECTION, station->GetJHDataType());
  ASSERT_EQ(3, station->GetNumberOfTSRawResections());
  for (int i = 0; i < 3; ++i) {
    const CIETSRawResection* resection = station->GetTSRawResectionAt(i);
    ASSERT_EQ(1, resection->GetNumberOfTSResShots());
    EXPECT_EQ(resection->GetName(), resection->GetTSResShotAt(0)->GetName());
  }
  const CIETSRawResShot* shot = station->GetTSRawResectionAt(1)->GetTSResShotAt(0);
  EXPECT_EQ(u"K2", shot->GetName());
  EXPECT_EQ(CIETSRawResShot::USED_H_SD, shot->GetUsedData());
  // HA 10.3 is read as 10 degrees 30 minutes, i.e. 10.5, because kUnits selected DDDMMSSS.
  EXPECT_NEAR(10.5, shot->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_1), 1e-9);
  EXPECT_DOUBLE_EQ(25.5, shot->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  // RSD of the Elem is the third residual value, kept apart from the measured SD.
  EXPECT_DOUBLE_EQ(0.002, shot->GetTSRawDataResidials()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  EXPECT_DOUBLE_EQ(1.5, shot->GetTargetHeight());
  EXPECT_EQ(CIEPosition3D(1.0, 2.0, 3.0), *shot->GetCoords());
  const CIEAdditionalResectionData* results = station->GetAdditionalResectionData();
  ASSERT_NE(nullptr, results);
  EXPECT_EQ(2, results->dimType);
  EXPECT_DOUBLE_EQ(0.8, results->gg);
  EXPECT_EQ(CIEPosition3D(0.01, 0.02, 0.03), results->sigmas);
  // The backsight angle 180.3 is converted in the same way, to 180.5.
  EXPECT_NEAR(180.5, results->bsAngle, 1e-9);
  // The resected point becomes the occupation the station refers to.
  ASSERT_NE(nullptr, station->GetJHOccupation());
  EXPECT_EQ(u"FREE", station->GetJHOccupation()->GetName());
}

TEST_F(JobHistoryFileTest, StakeoutsNeedTheirPointsAndTheJobContext) {
  // PtAddInfo picks the slot: Design, Stk and End fill their own stations. "Other" matches no slot
  // and is ignored.
  const std::string points = "<StakePts>" +
                             Element("Pt", "PtAddInfo=\"Design\" Name=\"D1\" X=\"1\" Y=\"2\" Z=\"3\"") +
                             Element("Pt", "PtAddInfo=\"Stk\" Name=\"S1\" X=\"1.01\" Y=\"2.02\" Z=\"3\"") +
                             Element("Pt", "PtAddInfo=\"End\" Name=\"E1\" X=\"9\" Y=\"9\" Z=\"9\"") +
                             Element("Pt", "PtAddInfo=\"Other\" Name=\"X\"") + "</StakePts>";
  // Ptl fills the STAKE_PTL_REF station with the offsets as coordinates.
  const std::string line =
      Table("StakeoutAdded", "<StakeType>Line</StakeType>" +
                                 Element("Params", "Shot=\"e_NEU\" X=\"5\" Y=\"6\" Z=\"7\" RodHt=\"2\"") +
                                 Element("Ptl", "X=\"0.5\" Y=\"0.25\" Z=\"0\"") + points);
  const std::string withoutPoints =
      Table("StakeoutAdded", "<StakeType>Point</StakeType>" + Element("Params", "Shot=\"e_HVS\""));
  // The Curve stakeout type is not read as an element, and the test's warning count shows it adds
  // no warning either.
  const std::string other = Table("StakeoutAdded", "<StakeType>Curve</StakeType>" + points);
  // The first line stakeout comes before the job context and is skipped. The point stakeout has no
  // points and is skipped too. Only the last line stakeout becomes an element.
  ASSERT_EQ(IE_RESULT_OK, Load(History(line + kJob + kUnits + kOccupation + withoutPoints + other + line)));
  ASSERT_EQ(1, history->GetNumberOfJHElements());
  const auto* stakeout = dynamic_cast<const CIETSRawStakeout*>(history->GetJHElementAt(0));
  ASSERT_NE(nullptr, stakeout);
  EXPECT_EQ(JH_LINE_STAKEOUT, stakeout->GetJHDataType());
  EXPECT_EQ(u"D1", stakeout->GetStation(CIETSRawStakeout::STAKE_DESIGN).GetName());
  EXPECT_EQ(u"S1", stakeout->GetStation(CIETSRawStakeout::STAKE_STAKED).GetName());
  EXPECT_EQ(u"E1", stakeout->GetStation(CIETSRawStakeout::STAKE_LINE_END).GetName());
  EXPECT_EQ(CIEPosition3D(0.5, 0.25, 0.0),
            static_cast<const CIEPosition3D&>(stakeout->GetStation(CIETSRawStakeout::STAKE_PTL_REF)));
  EXPECT_EQ(CIETSRawData::e_NEU, stakeout->GetTSRawData()->GetContentsType());
  EXPECT_DOUBLE_EQ(7.0, stakeout->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  EXPECT_DOUBLE_EQ(2.0, stakeout->GetTargetHeight());
  // No BackSightChanged table comes before the stakeout, so it has no backsight.
  EXPECT_EQ(nullptr, stakeout->GetJHBackSight());
  // The first line stakeout came before the job context, the point stakeout had no points.
  EXPECT_EQ(2, history->GetReadWarnings().GetCount());
}

TEST_F(JobHistoryFileTest, ACutOffFileKeepsTheTablesBeforeTheCutAndSaysSo) {
  const std::string whole = History(kJob + Point("P1") + Survey("ERawMeasShotTsSideShot", "Shot=\"e_HVS\"") +
                                    Point("P2") + Survey("ERawMeasShotTsSideShot", "Shot=\"e_HVS\""));
  // Start of the last table, the second survey. Every cut below lands inside that table or its
  // closing tags.
  const size_t secondSurvey = whole.rfind("<Table>");
  // Cuts at +3 and +40 fall early in that table, +80 falls later in it, and size-30 falls in the
  // last table's closing tags. Each cut keeps at least the first survey.
  for (size_t cut : {secondSurvey + 3, secondSurvey + 40, secondSurvey + 80, whole.size() - 30}) {
    history = std::make_unique<CIEJobHistory>(&dictionary);
    ASSERT_EQ(IE_RESULT_OK, Load(whole.substr(0, cut))) << cut;
    EXPECT_GE(history->GetNumberOfJHElements(), 1) << cut;
    ASSERT_EQ(1, history->GetReadWarnings().GetCount()) << cut;
    EXPECT_NE(-1, history->GetReadWarnings().GetText(0).Find(u"cut off")) << cut;
  }
  history = std::make_unique<CIEJobHistory>(&dictionary);
  ASSERT_EQ(IE_RESULT_OK, Load(whole));
  EXPECT_EQ(2, history->GetNumberOfJHElements());
  EXPECT_EQ(0, history->GetReadWarnings().GetCount());

  // Cut at every byte: before the root's start tag is whole the file is no history; after it the
  // tables before the cut are read and the cut is named, until the root's end tag is whole.
  const std::string rootStart = "<KelmoraJobHistory>";
  const std::string rootEnd = "</KelmoraJobHistory>";
  // First byte after the root's start tag. A cut here or later contains the whole start tag.
  const size_t firstTable = whole.find(rootStart) + rootStart.size();
  // One byte short of the file's length, because of the trailing newline. The loop therefore
  // reaches exactly one cut where the root end tag is whole and no warning is expected.
  const size_t complete = whole.find(rootEnd) + rootEnd.size();
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    history = std::make_unique<CIEJobHistory>(&dictionary);
    const EIEResult result = Load(whole.substr(0, cut));
    if (cut < firstTable) {
      EXPECT_EQ(IE_RESULT_BAD_FILE, result) << cut;
      continue;
    }
    ASSERT_EQ(IE_RESULT_OK, result) << cut;
    // A cut can never give more elements than the whole file, which has two.
    EXPECT_LE(history->GetNumberOfJHElements(), 2) << cut;
    EXPECT_EQ(cut < complete ? 1 : 0, history->GetReadWarnings().GetCount()) << cut;
  }
}

TEST_F(JobHistoryFileTest, TheStopFlagEndsTheReadingAsStopped) {
  // The flag is static. It is reset before any check, so a failed expectation cannot leave it set
  // for later tests.
  CIEData::m_bStopProcess = true;
  const EIEResult result = Load(History(kJob + kUnits));
  CIEData::m_bStopProcess = false;
  EXPECT_EQ(IE_RESULT_STOPPED, result);
  // Stopping leaves no tables and no records behind.
  EXPECT_EQ(0, history->GetJHTables().GetSize());
  EXPECT_EQ(0, history->GetNumberOfCommonJHRecords());
}

TEST_F(JobHistoryFileTest, DeepNestingAndLargeTextsAreBounded) {
  std::string deep;
  // 100000 nested elements, i.e. 200000 start and end tags inside one table of unknown type.
  for (int i = 0; i < 100000; ++i) deep += "<n>";
  for (int i = 0; i < 100000; ++i) deep += "</n>";
  EXPECT_EQ(IE_RESULT_OK, Load(History(Table("Unknown", deep))));
  ASSERT_EQ(1, history->GetJHTables().GetSize());
  // Either every token is kept, or a bound of the tokenizer ended the reading and it is said.
  const int tags = history->GetJHTables()[0].tags.GetSize();
  // Either the whole nesting is stored as tokens, or the tokenizer's bound ended the reading with
  // one warning.
  EXPECT_TRUE(tags == 200000 || history->GetReadWarnings().GetCount() == 1) << tags;

  // Text beyond the tokenizer's bound ends the reading at that element.
  history = std::make_unique<CIEJobHistory>(&dictionary);
  // Name alone, plus its quote and prefix, makes the element's text exceed kMaxTextBytes.
  const std::string huge = Element("Job", "Name=\"" + std::string(CXmlParserBase::kMaxTextBytes, 'x') + "\"");
  EXPECT_EQ(IE_RESULT_OK, Load(History(kJob + Table("JobInfo", huge) + kUnits)));
  // The first JobInfo, before the long text, is kept. Units after it are never read, and one
  // warning names the cut.
  EXPECT_EQ(1, history->GetNumberOfCommonJHRecords());
  EXPECT_EQ(0, history->GetNumberOfUnitsJHRecords());
  EXPECT_EQ(1, history->GetReadWarnings().GetCount());

  // So does an attribute of a tag beyond the tokenizer's bound, also in an empty-element tag.
  for (const char* end : {"/>", "></Job>"}) {
    history = std::make_unique<CIEJobHistory>(&dictionary);
    // One byte over kMaxAttributeBytes is enough. Both the empty-element form and the start-tag
    // form must end the reading in the same way.
    const std::string attribute =
        "<Job Name=\"" + std::string(CXmlParserBase::kMaxAttributeBytes + 1, 'x') + "\"" + end;
    EXPECT_EQ(IE_RESULT_OK, Load(History(kJob + Table("JobInfo", attribute) + kUnits))) << end;
    EXPECT_EQ(1, history->GetNumberOfCommonJHRecords()) << end;
    EXPECT_EQ(0, history->GetNumberOfUnitsJHRecords()) << end;
    EXPECT_EQ(1, history->GetReadWarnings().GetCount()) << end;
  }

  // A history may be larger than other XML documents, up to a bound of its own; a larger file is
  // refused before it is read (made sparse, so that the test writes nothing of it).
  history = std::make_unique<CIEJobHistory>(&dictionary);
  // The padding alone reaches the general kMaxDocumentBytes bound. A history must still read
  // through it and find the units after it.
  EXPECT_EQ(IE_RESULT_OK, Load(History(kJob + std::string(CXmlParserBase::kMaxDocumentBytes, ' ') + kUnits)));
  EXPECT_EQ(1, history->GetNumberOfUnitsJHRecords());
  history = std::make_unique<CIEJobHistory>(&dictionary);
  dir.Write("huge.jhx", History(kJob));
  // resize_file extends the file sparsely to one byte over the history's own bound. The size check
  // refuses it before any table is parsed.
  std::filesystem::resize_file(dir.Path("huge.jhx"), CIEJobHistory::kMaxFileBytes + 1);
  EXPECT_EQ(IE_RESULT_BAD_FILE, history->ParseAndLoadJHData(dir.WPath("huge.jhx")));
  EXPECT_NE(-1, history->GetReadFailure().Find(u"larger than 256 MiB"));
  EXPECT_EQ(0, history->GetNumberOfCommonJHRecords());
}

// Records and elements passed in as raw pointers are taken over by the history and freed by it.
TEST_F(JobHistoryFileTest, ElementsAndRecordsAddedByHandAreOwned) {
  history->AddJHElement(new CIETSRawFS(CIETSRawFS::MEAS_DIRECT, JH_TS_SURVEY));
  // A null element is ignored, so the count stays 1 and index 1 gives null.
  history->AddJHElement(nullptr);
  history->AddCommonJHRecord(new CIECommonJobHistoryRecord);
  history->AddUnitsJHRecord(new CIEJobHistoryUnits);
  history->AddBackSightJHRecord(new CIEBackSightJobHistoryRecord);
  history->AddOccupationJHRecord(new CIEStation);
  EXPECT_EQ(1, history->GetNumberOfJHElements());
  EXPECT_EQ(nullptr, history->GetJHElementAt(1));
  EXPECT_EQ(1, history->GetNumberOfBackSightJHRecords());
  // Deleting backsight records leaves other records and the elements in place.
  history->DeleteBackSightJHRecords();
  EXPECT_EQ(0, history->GetNumberOfBackSightJHRecords());
  EXPECT_EQ(nullptr, history->GetBackSightJHRecordAt(0));
  history->DeleteJHElements();
  EXPECT_EQ(0, history->GetNumberOfJHElements());
}

TEST_F(JobHistoryFileTest, ADatasetOwnsItsJobHistory) {
  CIEDataset dataset(u"job");
  EXPECT_EQ(nullptr, dataset.GetJobHistory());
  // The dataset takes over the history, so the unique_ptr gives up ownership first.
  auto* owned = history.release();
  dataset.SetJobHistory(owned);
  // Setting the same history again must leave it usable, as the next check reads it back.
  dataset.SetJobHistory(owned);
  EXPECT_EQ(owned, dataset.GetJobHistory());
  // A new history replaces the one held before.
  dataset.SetJobHistory(new CIEJobHistory(nullptr));
  EXPECT_NE(nullptr, dataset.GetJobHistory());
}

}  // namespace
