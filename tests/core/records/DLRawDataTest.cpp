// Digital-level sights and their observations.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <type_traits>

#include "IEDesignPoint.h"
#include "IERecords.h"
#include "support/TestSupport.h"

namespace {

TEST(DLRawDataTest, ANewSightHasNoObservationRunOrValues) {
  // A new sight holds no observation, run or target point, and each of its values reads 0.
  const CIEDLRawDataSight sight(CIEDLRawDataSight::DL_SIGHT_DEFAULT);
  EXPECT_EQ(IIERawDataInterface::RAW_DATA_DL, sight.GetRawDataType());
  EXPECT_EQ(nullptr, sight.GetMeasData());
  EXPECT_EQ(nullptr, sight.GetDLRun());
  EXPECT_EQ(nullptr, sight.GetTargetPoint());
  EXPECT_DOUBLE_EQ(0.0, sight.GetVOffset());
  EXPECT_DOUBLE_EQ(0.0, sight.GetDistance());
  EXPECT_DOUBLE_EQ(0.0, sight.GetHI());
  EXPECT_DOUBLE_EQ(0.0, sight.GetIElevation());
}

TEST(DLRawDataTest, ObservationsIgnoreIndicesOutsideTheirThreeValues) {
  // Contents type 3 is stored as given and survives copy construction.
  CIEDLRawData data(static_cast<CIEDLRawData::EIERawDataContents>(3));
  data.SetDLRawData(CIEDLRawData::DL_VALUE_2, 1.25);
  // Index 5 lies outside the three values, so the write is dropped. Reading index 3 gives -1,
  // while an unset valid value reads 0.
  data.SetDLRawData(static_cast<CIEDLRawData::EIERawDataValues>(5), 9.0);
  EXPECT_DOUBLE_EQ(-1.0, data.GetDLRawData(static_cast<CIEDLRawData::EIERawDataValues>(3)));
  EXPECT_DOUBLE_EQ(1.25, data.GetDLRawData(CIEDLRawData::DL_VALUE_2));
  EXPECT_DOUBLE_EQ(0.0, data.GetDLRawData(CIEDLRawData::DL_VALUE_3));
  EXPECT_EQ(3, CIEDLRawData(data).GetContentsType());
}

TEST(DLRawDataTest, SightsOwnTheirObservationAndReferToPointAndRun) {
  CIEDesignPoint point;
  // The point and the run live on the stack and outlive every sight here, since sights only point
  // to them.
  TIEDLRun run(u"RUN1", u"forward");
  auto source = std::make_unique<CIEDLRawDataSight>(static_cast<CIEDLRawDataSight::EIEDLRawDataType>(2));
  source->SetName(u"BM1");
  source->SetBPName(u"BP");
  source->SetTime(CTime(1234));
  source->SetHI(1.4);
  source->SetDistance(25.0);
  source->SetTargetPoint(&point);
  source->SetDLRun(&run);
  CIEDLRawData data(CIEDLRawData::DL_CONTENTS_DEFAULT);
  data.SetDLRawData(CIEDLRawData::DL_VALUE_1, 1.5);
  // The sight keeps its own observation: the second SeMeasData call leaves the held pointer
  // unchanged and only updates its value to 1.75.
  source->SeMeasData(&data);
  const CIEDLRawData* held = source->GetMeasData();
  data.SetDLRawData(CIEDLRawData::DL_VALUE_1, 1.75);
  source->SeMeasData(&data);
  EXPECT_EQ(held, source->GetMeasData());
  EXPECT_DOUBLE_EQ(1.75, source->GetMeasData()->GetDLRawData(CIEDLRawData::DL_VALUE_1));

  // Copy and assignment each give the new sight its own observation, so the checks still pass
  // after source is deleted. Target point and run stay shared pointers to the same objects.
  CIEDLRawDataSight copy(*source);
  CIEDLRawDataSight assigned(CIEDLRawDataSight::DL_SIGHT_DEFAULT);
  assigned = *source;
  source.reset();
  for (const CIEDLRawDataSight* sight : {&copy, &assigned}) {
    EXPECT_EQ(2, sight->GetType());
    EXPECT_EQ(u"BM1", sight->GetName());
    EXPECT_EQ(u"BP", sight->GetBPName());
    EXPECT_EQ(CTime(1234), sight->GetTime());
    EXPECT_DOUBLE_EQ(1.4, sight->GetHI());
    EXPECT_DOUBLE_EQ(25.0, sight->GetDistance());
    EXPECT_EQ(&point, sight->GetTargetPoint());
    EXPECT_EQ(&run, sight->GetDLRun());
    ASSERT_NE(nullptr, sight->GetMeasData());
    EXPECT_DOUBLE_EQ(1.75, sight->GetMeasData()->GetDLRawData(CIEDLRawData::DL_VALUE_1));
  }
  // Passing nullptr drops the held observation.
  copy.SeMeasData(nullptr);
  EXPECT_EQ(nullptr, copy.GetMeasData());
  TIEDLRun other;
  other = run;
  EXPECT_EQ(u"forward", other.runText);
}

// Plug-ins share the run's layout: its two strings and no virtual table before them.
TEST(DLRawDataTest, ARunIsTwoStringsWithoutAVirtualTable) {
  EXPECT_FALSE(std::is_polymorphic<TIEDLRun>::value);
  EXPECT_TRUE(std::is_standard_layout<TIEDLRun>::value);
  // The size must be exactly two strings with no padding, with runName at offset 0 and runText
  // directly after it.
  EXPECT_EQ(2 * sizeof(CQelString), sizeof(TIEDLRun));
  EXPECT_EQ(0u, offsetof(TIEDLRun, runName));
  EXPECT_EQ(sizeof(CQelString), offsetof(TIEDLRun, runText));
}

}  // namespace
