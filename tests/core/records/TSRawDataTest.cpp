// Total-station records and the raw-data container: ownership, copies and the searches and
// fix-ups that depend on the order of the records.
#include <gtest/gtest.h>

#include <memory>

#include "IEDesignPoint.h"
#include "IERecords.h"
#include "support/TestSupport.h"

namespace {

// Builds an observation of the given contents kind with its three raw values set in order. It is
// returned by value, so each caller gets its own object.
CIETSRawData Observation(CIETSRawData::EIERawDataContents contents, double v1, double v2, double v3) {
  CIETSRawData data(contents);
  data.SetTSRawData(CIETSRawData::RAW_VALUE_1, v1);
  data.SetTSRawData(CIETSRawData::RAW_VALUE_2, v2);
  data.SetTSRawData(CIETSRawData::RAW_VALUE_3, v3);
  return data;
}

// Allocates the record with new, forwarding any constructor arguments, and then names it. The raw
// pointer goes to whatever the test adds it to; nothing here frees it.
template <class Record, class... Args>
Record* Named(const char16_t* name, Args... args) {
  auto* record = new Record(args...);
  record->SetName(name);
  return record;
}

// Only the three named value slots exist. Writes at 3 or -1 are dropped, reads there return -1.0,
// and the real third value keeps its 3.0.
TEST(TSRawDataTest, ObservationsIgnoreIndicesOutsideTheirThreeValues) {
  CIETSRawData data = Observation(CIETSRawData::e_HVD, 1.0, 2.0, 3.0);
  data.SetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(3), 9.0);
  data.SetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(-1), 9.0);
  // Reading -1.0 rather than the 9.0 just written shows that the out-of-range writes were not
  // stored anywhere.
  EXPECT_DOUBLE_EQ(-1.0, data.GetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(3)));
  EXPECT_DOUBLE_EQ(-1.0, data.GetTSRawData(static_cast<CIETSRawData::EIERawDataValues>(-1)));
  EXPECT_DOUBLE_EQ(3.0, data.GetTSRawData(CIETSRawData::RAW_VALUE_3));
  EXPECT_EQ(CIETSRawData::e_HVD, data.GetContentsType());
  EXPECT_EQ(CIETSRawData::METHOD_DEFAULT, data.GetMethodType());
  // Method and offset types outside the named enumerators are stored as given, and the copy
  // constructor must reproduce them exactly (7 and 3).
  data.SetMethodType(static_cast<CIETSRawData::EIETSMethodType>(7));
  data.SetOffsetType(static_cast<CIETSRawData::EIETSOffsetType>(3));
  const CIETSRawData copy(data);
  EXPECT_EQ(7, copy.GetMethodType());
  EXPECT_EQ(3, copy.GetOffsetType());
}

// A new back-sight is an active total-station record that holds no observation until one is set.
TEST(TSRawDataTest, RecordsCopyTheObservationsTheyAreGiven) {
  CIETSRawBS bs;
  EXPECT_EQ(IIERawDataInterface::RAW_DATA_TS, bs.GetRawDataType());
  EXPECT_EQ(TS_RAW_BS, bs.GetType());
  EXPECT_EQ(IIEStateInterface::STATE_ACTIVE, bs.GetStateType());
  EXPECT_EQ(nullptr, bs.GetTSRawData());
  const CIETSRawData first = Observation(CIETSRawData::e_HVS, 10.0, 90.0, 25.0);
  bs.SetTSRawData(&first);
  const CIETSRawData* held = bs.GetTSRawData();
  ASSERT_NE(nullptr, held);
  // SetTSRawData stores a copy, so the held pointer differs from the address of the local it was
  // given.
  EXPECT_NE(&first, held);
  const CIETSRawData second = Observation(CIETSRawData::e_HV, 11.0, 91.0, 0.0);
  bs.SetTSRawData(&second);
  // A second set overwrites the held object in place. The pointer stays the same while its
  // contents become e_HV.
  EXPECT_EQ(held, bs.GetTSRawData());
  EXPECT_EQ(CIETSRawData::e_HV, bs.GetTSRawData()->GetContentsType());
  // Passing nullptr clears the held observation.
  bs.SetTSRawData(nullptr);
  EXPECT_EQ(nullptr, bs.GetTSRawData());

  // SetXYZ stores the coordinates as an e_HVS observation whose three values are X, Y and Z in
  // order, so Y = 2.0 reads back as RAW_VALUE_2.
  bs.SetXYZ(1.0, 2.0, 3.0);
  ASSERT_NE(nullptr, bs.GetXYZ());
  EXPECT_EQ(CIETSRawData::e_HVS, bs.GetXYZ()->GetContentsType());
  EXPECT_DOUBLE_EQ(2.0, bs.GetXYZ()->GetTSRawData(CIETSRawData::RAW_VALUE_2));
}

TEST(TSRawDataTest, AClonedForeSightOwnsCopiesOfEverythingTheSourceOwns) {
  CIECodeDescription desc(u"TREE");
  // The source is built with JH_TS_SURVEY, yet the clone reports JH_NONE (checked further down),
  // so the job-history type is not carried by clone.
  auto source = std::make_unique<CIETSRawFS>(CIETSRawFS::MEAS_PTL_OFFSET, JH_TS_SURVEY);
  source->SetName(u"101");
  source->SetTime(CTime(1300000000));
  source->SetTargetHeight(1.8);
  source->SetNameSource(static_cast<IIETSRawDataInterface::ENameSource>(2));
  source->SetStateType(IIEStateInterface::STATE_INACTIVE);
  source->SetNote(u"kerb");
  const CIETSRawData obs = Observation(CIETSRawData::e_HVS, 12.5, 88.0, 40.0);
  source->SetTSRawData(&obs);
  source->SetAveragedTSRawData(&obs);
  source->SetSecondData(&obs);
  source->SetXYZ(5.0, 6.0, 7.0);
  // The position, photo notes and code values are handed over with new and never freed by the
  // test. The fore-sight is therefore treated as their owner, and the clone must hold separate
  // copies.
  source->SetResultCoords(new CIEPosition3D(100.0, 200.0, 3.0));
  auto* notes = new CIEPhotoNotes;
  auto* note = new CIEPhotoNote;
  note->SetFileName(u"kerb.jpg");
  notes->AddPhotoNote(note);
  source->SetPhotoNotes(notes);
  source->AddCode(new CIECodeValues(&desc));
  CIEJobHistoryUnits units;
  // The units object lives on the stack, but the clone's units pointer differs from the source's,
  // so the copy does not share it.
  source->SetJHUnits(&units);

  // clone returns a new object through the interface; dynamic_cast confirms that its concrete type
  // is still a fore-sight.
  std::unique_ptr<IIETSRawDataInterface> cloned(source->clone());
  auto* copy = dynamic_cast<CIETSRawFS*>(cloned.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(TS_RAW_FS, copy->GetType());
  EXPECT_EQ(CIETSRawFS::MEAS_PTL_OFFSET, copy->GetMeasType());
  EXPECT_EQ(JH_NONE, copy->GetJHDataType());
  EXPECT_NE(source->GetTSRawData(), copy->GetTSRawData());
  EXPECT_NE(source->GetResultCoords(), copy->GetResultCoords());
  EXPECT_NE(source->GetPhotoNotes(), copy->GetPhotoNotes());
  EXPECT_NE(source->GetJHUnits(), copy->GetJHUnits());
  // Destroying the source before any value is read means a pointer shared with the copy would
  // dangle. The checks below therefore prove the copy stands on its own.
  source.reset();

  EXPECT_EQ(u"101", copy->GetName());
  EXPECT_EQ(CTime(1300000000), copy->GetTime());
  EXPECT_DOUBLE_EQ(1.8, copy->GetTargetHeight());
  EXPECT_EQ(2, copy->GetNameSource());
  EXPECT_EQ(IIEStateInterface::STATE_INACTIVE, copy->GetStateType());
  EXPECT_EQ(u"kerb", copy->GetNote());
  EXPECT_DOUBLE_EQ(12.5, copy->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_1));
  EXPECT_DOUBLE_EQ(40.0, copy->GetAveragedTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  EXPECT_DOUBLE_EQ(88.0, copy->GetSecondData()->GetTSRawData(CIETSRawData::RAW_VALUE_2));
  EXPECT_DOUBLE_EQ(7.0, copy->GetXYZ()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  EXPECT_EQ(CIEPosition3D(100.0, 200.0, 3.0), *copy->GetResultCoords());
  EXPECT_EQ(u"kerb.jpg", copy->GetPhotoNotes()->GetPhotoNote(0)->GetFileName());
  EXPECT_EQ(1, copy->GetNumberOfCodes());
  // The units were default-constructed, and the copy reports the same distance units as meters.
  EXPECT_EQ(EDIST_UNITS::METERS, copy->GetJHUnits()->GetDistanceUnits());
}

TEST(TSRawDataTest, ClonedBackSightsReferToNoPointAndClonedSideShotsHaveNoImages) {
  CIEDesignPoint point;
  CIETSRawBKB bkb;
  // The back-sight point is a stack object that is only referenced. A cloned BKB or BS comes back
  // with a null point instead of a reference to it.
  bkb.SetBSPoint(&point);
  bkb.SetName(u"B");
  std::unique_ptr<IIETSRawDataInterface> bkbCopy(bkb.clone());
  EXPECT_EQ(TS_RAW_BKB, bkbCopy->GetType());
  EXPECT_EQ(u"B", bkbCopy->GetName());
  EXPECT_EQ(nullptr, static_cast<CIETSRawBKB*>(bkbCopy.get())->GetBSPoint());
  CIETSRawBS bs;
  bs.SetBSPoint(&point);
  std::unique_ptr<IIETSRawDataInterface> bsCopy(bs.clone());
  EXPECT_EQ(nullptr, static_cast<CIETSRawBS*>(bsCopy.get())->GetBSPoint());

  CIETSRawSS ss(CIETSRawFS::MEAS_HAVA_OFFSET);
  EXPECT_EQ(JH_NONE, ss.GetJHDataType());
  ss.AddImage(CIETSRawSS::IMAGE_LIST_2, u"a.jpg");
  ss.AddImage(CIETSRawSS::IMAGE_LIST_2, u"b.jpg");
  // List index 2 lies outside the two image lists, so the add is ignored and that list later
  // counts 0.
  ss.AddImage(static_cast<CIETSRawSS::EImageType>(2), u"lost.jpg");
  EXPECT_EQ(0, ss.GetNumberOfImages(CIETSRawSS::IMAGE_LIST_1));
  EXPECT_EQ(2, ss.GetNumberOfImages(CIETSRawSS::IMAGE_LIST_2));
  EXPECT_EQ(0, ss.GetNumberOfImages(static_cast<CIETSRawSS::EImageType>(2)));
  EXPECT_EQ(u"b.jpg", ss.GetImageAt(CIETSRawSS::IMAGE_LIST_2, 1));
  // An index past the end of a list, or a list index of -1, yields an empty string rather than
  // failing.
  EXPECT_EQ(u"", ss.GetImageAt(CIETSRawSS::IMAGE_LIST_2, 2));
  EXPECT_EQ(u"", ss.GetImageAt(static_cast<CIETSRawSS::EImageType>(-1), 0));
  // Images are not cloned: the copy's second list is empty although the source holds two entries.
  std::unique_ptr<IIETSRawDataInterface> ssCopy(ss.clone());
  EXPECT_EQ(TS_RAW_SS, ssCopy->GetType());
  EXPECT_EQ(CIETSRawFS::MEAS_HAVA_OFFSET, static_cast<CIETSRawSS*>(ssCopy.get())->GetMeasType());
  EXPECT_EQ(0, static_cast<CIETSRawSS*>(ssCopy.get())->GetNumberOfImages(CIETSRawSS::IMAGE_LIST_2));
  ss.RemoveAllImages(CIETSRawSS::IMAGE_LIST_2);
  EXPECT_EQ(0, ss.GetNumberOfImages(CIETSRawSS::IMAGE_LIST_2));
}

TEST(TSRawDataTest, ResectionsNameTheirShotsAndCopiesCloneThem) {
  CIETSRawResection named;
  named.SetName(u"R1");
  auto* nameless = new CIETSRawResShot;
  // A nameless shot added to a named resection takes the resection's name. Adding nullptr stores
  // nothing, so the count stays 1.
  named.AddTSResShot(nameless);
  named.AddTSResShot(nullptr);
  EXPECT_EQ(u"R1", nameless->GetName());
  EXPECT_EQ(1, named.GetNumberOfTSResShots());

  CIETSRawResection unnamed;
  auto* shot = Named<CIETSRawResShot>(u"K7");
  shot->SetTSRawDataResidials(new CIETSRawData(Observation(CIETSRawData::e_HVS, 0.001, 0.002, 0.003)));
  shot->SetCoords(new CIEPosition3D(1.0, 2.0, 3.0));
  shot->SetUsedData(CIETSRawResShot::USED_H_SD);
  // In the other direction, an unnamed resection takes its name from the first named shot added,
  // K7.
  unnamed.AddTSResShot(shot);
  EXPECT_EQ(u"K7", unnamed.GetName());

  // The copy constructor deep-copies each shot, giving a new pointer with the same used-data flag,
  // residuals and coordinates.
  CIETSRawResection copy(unnamed);
  ASSERT_EQ(1, copy.GetNumberOfTSResShots());
  EXPECT_NE(shot, copy.GetTSResShotAt(0));
  EXPECT_EQ(CIETSRawResShot::USED_H_SD, copy.GetTSResShotAt(0)->GetUsedData());
  EXPECT_DOUBLE_EQ(0.002,
                   copy.GetTSResShotAt(0)->GetTSRawDataResidials()->GetTSRawData(CIETSRawData::RAW_VALUE_2));
  EXPECT_EQ(CIEPosition3D(1.0, 2.0, 3.0), *copy.GetTSResShotAt(0)->GetCoords());
  // An index past the last shot returns nullptr.
  EXPECT_EQ(nullptr, copy.GetTSResShotAt(1));
  // Assignment replaces what the target held; assigning a resection to itself changes nothing.
  copy = named;
  EXPECT_EQ(u"R1", copy.GetName());
  EXPECT_EQ(1, copy.GetNumberOfTSResShots());
  // The alias makes the next line a self-assignment, which must leave the single shot in place.
  CIETSRawResection& alias = copy;
  copy = alias;
  EXPECT_EQ(1, copy.GetNumberOfTSResShots());
}

TEST(TSRawDataTest, AClonedStationCarriesItsResectionsAndResults) {
  CIETSRawStn station(JH_RESECTION);
  EXPECT_EQ(TS_RAW_STN, station.GetType());
  auto* resection = Named<CIETSRawResection>(u"R");
  resection->AddTSResShot(Named<CIETSRawResShot>(u"K1"));
  station.AddTSRawResection(resection);
  // The clone below lists two resections, so the nullptr added here leaves no entry.
  station.AddTSRawResection(nullptr);
  station.AddTSRawResection(Named<CIETSRawResection>(u"r"));
  // The search for "R" returns the first resection and not the later "r". An unknown name returns
  // nullptr.
  EXPECT_EQ(resection, station.FindTSRawResection(u"R"));
  EXPECT_EQ(nullptr, station.FindTSRawResection(u"X"));
  auto* results = new CIEAdditionalResectionData;
  // Fresh additional resection data starts with dimType 1 and gg 1.0. The test changes dimType and
  // sigmas and then passes the object to the station.
  EXPECT_EQ(1, results->dimType);
  EXPECT_DOUBLE_EQ(1.0, results->gg);
  results->dimType = 2;
  results->sigmas = CIEPosition3D(0.01, 0.02, 0.03);
  station.SetAdditionalResectionData(results);
  station.SetNote(u"free station");
  station.SetPhotoNotes(new CIEPhotoNotes);

  std::unique_ptr<IIETSRawDataInterface> cloned(station.clone());
  auto* copy = static_cast<CIETSRawStn*>(cloned.get());
  // As with fore-sights, the clone drops the JH_RESECTION job-history type and reports JH_NONE.
  EXPECT_EQ(JH_NONE, copy->GetJHDataType());
  ASSERT_EQ(2, copy->GetNumberOfTSRawResections());
  // Resections are deep-copied: the pointer differs, but the nested shot K1 keeps its name.
  EXPECT_NE(resection, copy->GetTSRawResectionAt(0));
  EXPECT_EQ(u"K1", copy->GetTSRawResectionAt(0)->GetTSResShotAt(0)->GetName());
  EXPECT_EQ(nullptr, copy->GetTSRawResectionAt(2));
  EXPECT_EQ(2, copy->GetAdditionalResectionData()->dimType);
  EXPECT_EQ(CIEPosition3D(0.01, 0.02, 0.03), copy->GetAdditionalResectionData()->sigmas);
  EXPECT_NE(nullptr, copy->GetPhotoNotes());
  EXPECT_EQ(u"free station", copy->GetNote());
}

TEST(TSRawDataTest, StakeoutStationsOutsideTheFourSlotsFallBackToTheDesign) {
  CIETSRawStakeout stakeout(JH_POINT_STAKEOUT);
  CIEStation design;
  design.SetName(u"D");
  CIEStation staked;
  staked.SetName(u"S");
  stakeout.SetStation(CIETSRawStakeout::STAKE_DESIGN, design);
  stakeout.SetStation(CIETSRawStakeout::STAKE_STAKED, staked);
  // Index 4 lies outside the four station slots, so this set is ignored. A get with index 5 falls
  // back to the design slot and returns D.
  stakeout.SetStation(static_cast<CIETSRawStakeout::EStationType>(4), staked);
  EXPECT_EQ(u"D", stakeout.GetStation(static_cast<CIETSRawStakeout::EStationType>(5)).GetName());
  EXPECT_EQ(u"S", stakeout.GetStation(CIETSRawStakeout::STAKE_STAKED).GetName());
  // A slot that was never set returns a default station with an empty name.
  EXPECT_EQ(u"", stakeout.GetStation(CIETSRawStakeout::STAKE_PTL_REF).GetName());
  std::unique_ptr<IIETSRawDataInterface> cloned(stakeout.clone());
  EXPECT_EQ(TS_RAW_STAKEOUT, cloned->GetType());
  EXPECT_EQ(
      u"S",
      static_cast<CIETSRawStakeout*>(cloned.get())->GetStation(CIETSRawStakeout::STAKE_STAKED).GetName());
  EXPECT_EQ(JH_NONE, static_cast<CIETSRawStakeout*>(cloned.get())->GetJHDataType());

  // A multi-leg record carries a second name, and its clone keeps it.
  CIETSRawMLM mlm;
  mlm.SetName(u"A");
  mlm.SetSecondName(u"B");
  std::unique_ptr<IIETSRawDataInterface> mlmCopy(mlm.clone());
  EXPECT_EQ(TS_RAW_MLM, mlmCopy->GetType());
  EXPECT_EQ(u"B", static_cast<CIETSRawMLM*>(mlmCopy.get())->GetSecondName());
}

// A container with the records of one small survey, in order.
class RawDataSearchTest : public ::testing::Test {
 protected:
  // Records passed to AddRawData are never deleted by the tests; they stay with the container
  // until the fixture ends.
  CIERawData raw;

  // Adds a named direct fore-sight in the given state and returns its pointer, which stays valid
  // while raw holds it.
  CIETSRawFS* ForeSight(const char16_t* name, IIEStateInterface::ECurrentState state) {
    auto* fs = Named<CIETSRawFS>(name, CIETSRawFS::MEAS_DIRECT, JH_NONE);
    fs->SetStateType(state);
    raw.AddRawData(fs);
    return fs;
  }
};

TEST_F(RawDataSearchTest, FindRawDataReturnsTheNewestRecordOfTheNameAndKind) {
  auto* olderShot = Named<CIETSRawSS>(u"P", CIETSRawFS::MEAS_DIRECT);
  raw.AddRawData(olderShot);
  ForeSight(u"P", IIEStateInterface::STATE_INACTIVE);
  raw.AddRawData(Named<CIETSRawStn>(u"P", JH_NONE));
  raw.AddRawData(Named<CIETSRawBS>(u"P"));
  auto* dl = Named<CIEDLRawDataSight>(u"L", CIEDLRawDataSight::DL_SIGHT_DEFAULT);
  raw.AddRawData(dl);
  auto* gps = Named<CIEGPSPosition>(u"G");
  raw.AddRawData(gps);
  auto* any = Named<CIEGPSPosition>(u"A");
  any->SetRawDataType(IIERawDataInterface::RAW_DATA_ANY);
  raw.AddRawData(any);
  // nullptr is not stored, so the count is 7 rather than 8.
  raw.AddRawData(nullptr);
  EXPECT_EQ(7, raw.GetNumberOfRawData());

  typedef IIERawDataInterface R;
  // Records are 0 SS, 1 inactive FS, 2 Stn, 3 BS (all named P), then L, G and A. With the third
  // flag set, the search passes over indices 3 to 1 and returns the older side shot at 0.
  EXPECT_EQ(olderShot, raw.FindRawData(R::RAW_DATA_TS, u"P", true, false));
  // With both flags false, the newest total-station record named P is the back-sight at index 3.
  EXPECT_EQ(raw.GetRawDataAt(3), raw.FindRawData(R::RAW_DATA_TS, u"P", false, false));
  // Asking for RAW_DATA_ANY matches a record of any kind.
  EXPECT_EQ(raw.GetRawDataAt(3), raw.FindRawData(R::RAW_DATA_ANY, u"P", false, false));
  // Names are compared case-sensitively, so "p" finds nothing.
  EXPECT_EQ(nullptr, raw.FindRawData(R::RAW_DATA_TS, u"p", false, false));
  EXPECT_EQ(dl, raw.FindRawData(R::RAW_DATA_DL, u"L", false, false));
  EXPECT_EQ(nullptr, raw.FindRawData(R::RAW_DATA_GPS, u"L", false, false));
  EXPECT_EQ(gps, raw.FindRawData(R::RAW_DATA_GPS, u"G", false, false));
  EXPECT_EQ(gps, raw.FindRawData(R::RAW_DATA_ANY, u"G", false, false));
  // The last record has its own type set to RAW_DATA_ANY. It matches GPS and DL requests, the
  // lastOnly request succeeds because it is the final record, but a TS request finds nothing.
  EXPECT_EQ(any, raw.FindRawData(R::RAW_DATA_GPS, u"A", false, true));
  EXPECT_EQ(any, raw.FindRawData(R::RAW_DATA_DL, u"A", false, false));
  EXPECT_EQ(nullptr, raw.FindRawData(R::RAW_DATA_TS, u"A", false, false));
  // lastOnly looks at the last record alone.
  EXPECT_EQ(nullptr, raw.FindRawData(R::RAW_DATA_GPS, u"G", false, true));
  // Index 7 equals the count and -1 is negative; both return nullptr.
  EXPECT_EQ(nullptr, raw.GetRawDataAt(7));
  EXPECT_EQ(nullptr, raw.GetRawDataAt(-1));
}

TEST_F(RawDataSearchTest, TheLargestNumericNameIgnoresOtherNames) {
  // The result is 0 with no records, and still 0 when no name is purely digits, as with "-5", "A7"
  // and "12x".
  EXPECT_EQ(0, raw.GetMaxNumericRawDataName());
  for (const char16_t* name : {u"-5", u"A7", u"12x"}) raw.AddRawData(Named<CIETSRawMLM>(name));
  EXPECT_EQ(0, raw.GetMaxNumericRawDataName());
  // "0012" reads as 12, so the maximum is 12 and the duplicate value changes nothing.
  for (const char16_t* name : {u"12", u"3", u"0012"}) raw.AddRawData(Named<CIETSRawMLM>(name));
  EXPECT_EQ(12, raw.GetMaxNumericRawDataName());
}

TEST_F(RawDataSearchTest, ABackSightByBearingTakesTheVerticalAngleOfTheBackSightAfterIt) {
  // The bearing observation has 0.0 in its third value; the fix-up is expected to fill that slot.
  const CIETSRawData bearing = Observation(CIETSRawData::e_BRGAZ, 45.0, 45.0, 0.0);
  const CIETSRawData sight = Observation(CIETSRawData::e_HVS, 10.0, 91.5, 30.0);
  // Sets the observation, which the record copies, then appends the record to the container so
  // that record order matches call order.
  auto add = [&](IIETSRawDataInterface* record, const CIETSRawData* data) {
    record->SetTSRawData(data);
    raw.AddRawData(record);
    return record;
  };
  // BS, BKB (reversed), BKB without data, BS, BKB, BS, FS.
  add(new CIETSRawBS, &sight);
  auto* reversed = add(new CIETSRawBKB, &bearing);
  auto* withoutData = add(new CIETSRawBKB, nullptr);
  add(new CIETSRawBS, &sight);
  auto* fixedUp = add(new CIETSRawBKB, &bearing);
  add(new CIETSRawBS, &sight);
  auto* fs = add(new CIETSRawFS(CIETSRawFS::MEAS_DIRECT, JH_NONE), &bearing);
  // Trace: the BKB at index 4 is followed by a BS whose second value is 91.5, so it gains 91.5 as
  // its third value while its 45.0 stays. The BKB at index 1 is followed by another BKB, so it
  // keeps 0.0.
  raw.AddVAToBKBRecords();
  EXPECT_DOUBLE_EQ(91.5, fixedUp->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  EXPECT_DOUBLE_EQ(45.0, fixedUp->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_2));
  EXPECT_DOUBLE_EQ(0.0, reversed->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  // A BKB without an observation stays null; the fix-up does not create one.
  EXPECT_EQ(nullptr, withoutData->GetTSRawData());
  // The fore-sight is not a BKB and keeps its 0.0.
  EXPECT_DOUBLE_EQ(0.0, fs->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
}

TEST_F(RawDataSearchTest, TheTimeSpanRunsFromTheEarliestFirstTimeToTheLatestTime) {
  CTime start(1), end(1);
  // With no records, GetRawTime returns false and resets both outputs from 1 to CTime(0).
  EXPECT_FALSE(raw.GetRawTime(start, end));
  EXPECT_EQ(CTime(0), start);
  EXPECT_EQ(CTime(0), end);

  auto gps = [&](time_t t) {
    auto* position = new CIEGPSPosition;
    position->SetTime(CTime(t));
    raw.AddRawData(position);
  };
  // The zero time is skipped. The start becomes 5000, not the smaller 4000 added later, and the
  // end is the largest time, 7000.
  gps(0);
  gps(5000);
  gps(4000);
  gps(7000);
  EXPECT_TRUE(raw.GetRawTime(start, end));
  EXPECT_EQ(CTime(5000), start);
  EXPECT_EQ(CTime(7000), end);

  auto* station = new CIETSRawStn(JH_NONE);
  station->SetTime(CTime(6000));
  auto* resection = new CIETSRawResection;
  auto* shot = new CIETSRawResShot;
  shot->SetTime(CTime(9000));
  resection->AddTSResShot(shot);
  station->AddTSRawResection(resection);
  raw.AddRawData(station);
  auto* fs = new CIETSRawFS(CIETSRawFS::MEAS_DIRECT, JH_NONE);
  fs->SetTime(CTime(3000));
  raw.AddRawData(fs);
  // The end moves to 9000, the time of a shot nested in the station's resection. The start stays
  // 5000 even though the fore-sight's 3000 is smaller.
  EXPECT_TRUE(raw.GetRawTime(start, end));
  EXPECT_EQ(CTime(5000), start);
  EXPECT_EQ(CTime(9000), end);
}

TEST_F(RawDataSearchTest, TheContainerOwnsRunsAndAntennaSettings) {
  raw.AddDLRun(new TIEDLRun(u"R1", u"first"));
  // A second run with the same name replaces the first: the lookup returns "second" and the count
  // stays 1. nullptr is ignored.
  raw.AddDLRun(new TIEDLRun(u"R1", u"second"));
  raw.AddDLRun(nullptr);
  ASSERT_NE(nullptr, raw.FindDLRun(u"R1"));
  EXPECT_EQ(u"second", raw.FindDLRun(u"R1")->runText);
  EXPECT_EQ(nullptr, raw.FindDLRun(u"r1"));
  EXPECT_EQ(1, raw.GetNumberOfDLRuns());
  TIEDLRun* run = raw.FindDLRun(u"R1");
  // Re-adding the pointer already stored must not free it, so it still resolves afterwards.
  raw.AddDLRun(run);
  EXPECT_EQ(run, raw.FindDLRun(u"R1"));

  auto* settings = new TGPSAntennaSettings;
  settings->antennaText1 = u"ANT";
  raw.SetAntennaSettings(settings);
  // The copy is made before the call replaces the old settings. The container then holds only the
  // new object, and setting nullptr clears it.
  raw.SetAntennaSettings(new TGPSAntennaSettings(*settings));
  EXPECT_EQ(u"ANT", raw.GetAntennaSettings()->antennaText1);
  raw.SetAntennaSettings(nullptr);
  EXPECT_EQ(nullptr, raw.GetAntennaSettings());
}

}  // namespace
