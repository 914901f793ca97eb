// CIETSRawStakeout: the record of a staked point or line: the observation to the staked point
// (its target height the rod height), the design, staked and line-end stations and the
// point-to-line reference position, with the job context of its time.
#pragma once

#include "IEJobHistoryInterface.h"
#include "IEStation.h"
#include "IETSRawDataInterface.h"
#include "QelAlloc.h"

class CIETSRawStakeout : public IIETSRawDataInterface, public CIEJobHistoryInterface {
 public:
  enum EStationType : int {
    STAKE_DESIGN = 0,    // design point
    STAKE_STAKED = 1,    // point as staked
    STAKE_LINE_END = 2,  // end point of the design line
    STAKE_PTL_REF = 3    // point-to-line reference position (coordinates only)
  };

  explicit CIETSRawStakeout(EIEJobHistoryDataType dataType) : CIEJobHistoryInterface(dataType) {}
  ~CIETSRawStakeout() override = default;

  EIETSRawDataType GetType() const override { return TS_RAW_STAKEOUT; }
  IIETSRawDataInterface* clone() const override;
  void SetTime(const CTime& time) override { IIETSRawDataInterface::SetTime(time); }
  const CTime& GetTime() const override { return IIETSRawDataInterface::GetTime(); }

  // Copies the station into the slot; an index of 4 or more is ignored.
  void SetStation(EStationType index, const CIEStation& station) {
    if (IsValid(index)) m_stations[index] = station;
  }
  // The design station for an index of 4 or more.
  const CIEStation& GetStation(EStationType index) const { return m_stations[IsValid(index) ? index : 0]; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  static bool IsValid(int index) { return index >= STAKE_DESIGN && index <= STAKE_PTL_REF; }

  CIEStation m_stations[4];
};
