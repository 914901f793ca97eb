/*
 * Checks find-chainage results and their report, and the survey cross-section record. A result's
 * cut flag turns on with the first write to FC_CUT, whatever the value, and survives copying. The
 * report keeps null entries in its list, and the record borrows its code description rather than
 * owning it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "IECodeDescription.h"
#include "IEFindChainageReport.h"
#include "IESurveyXSection.h"
#include "RoadTestSupport.h"

namespace {

TEST(FindChainageTest, ValuesNameAndTheCutFlag) {
  CIEFindChainage result;
  EXPECT_FALSE(result.IsCutUsed());
  ExpectIndexedData<CIEFindChainage::EFCDataType>(result, 7, "find chainage");
  // ExpectIndexedData wrote FC_CUT among the seven values, so the flag is now on.
  EXPECT_TRUE(result.IsCutUsed());

  CIEFindChainage zeroCut;
  zeroCut.SetData(CIEFindChainage::FC_STATION, 5.0);
  EXPECT_FALSE(zeroCut.IsCutUsed());
  // A cut of 0.0 still sets the flag.
  zeroCut.SetData(CIEFindChainage::FC_CUT, 0.0);
  EXPECT_TRUE(zeroCut.IsCutUsed());
  EXPECT_EQ(0.0, zeroCut.GetData(CIEFindChainage::FC_CUT));
  zeroCut.SetPtName(u"P7");
  const CIEFindChainage copy(zeroCut);
  EXPECT_EQ(u"P7", copy.GetPtName());
  EXPECT_TRUE(copy.IsCutUsed());
}

TEST(FindChainageTest, ReportOwnsItsResultsAndKeepsNullEntries) {
  CIEFindChainageReport report;
  EXPECT_TRUE(report.GetRoadName().IsEmpty());
  report.SetRoadName(u"Main");
  EXPECT_EQ(u"Main", report.GetRoadName());
  // A null entry is kept and counted.
  report.AddFindChainage(nullptr);
  auto* result = new CIEFindChainage;
  report.AddFindChainage(result);
  EXPECT_EQ(2, report.GetNumberOfFindChainages());
  EXPECT_EQ(nullptr, report.GetFindChainageAt(0));
  EXPECT_EQ(result, report.GetFindChainageAt(1));
  EXPECT_EQ(nullptr, report.GetFindChainageAt(2));
}

TEST(SurveyXSectionTest, ValuesAndABorrowedCodeDescription) {
  CIECodeDescription code;
  code.SetName(u"EDGE");
  {
    CIESurveyXSection record;
    ExpectIndexedData<CIESurveyXSection::ESXSDataType>(record, 3, "survey cross section");
    EXPECT_EQ(nullptr, record.GetCodeDescription());
    record.SetCodeDescription(&code);
    EXPECT_EQ(&code, record.GetCodeDescription());
  }
  // The code description outlives the record, which did not delete it.
  EXPECT_EQ(u"EDGE", code.GetName());
}

}  // namespace
