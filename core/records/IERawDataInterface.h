// IIERawDataInterface: the common base of every raw-data record (total station, GPS, digital
// level), so that records of all three kinds stand in one ordered list of a dataset.
#pragma once

#include "IEInterfaces.h"
#include "QelAlloc.h"

class IIERawDataInterface : public IIENameInterface, public IIETimeInterface {
 public:
  // RAW_DATA_ANY: as a query kind it matches every kind; a record of this kind matches GPS and
  // digital-level queries.
  enum ERawDataType : int { RAW_DATA_TS = 0, RAW_DATA_GPS = 1, RAW_DATA_DL = 2, RAW_DATA_ANY = 4 };

  ~IIERawDataInterface() override = default;
  virtual ERawDataType GetRawDataType() const = 0;

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  IIERawDataInterface() = default;
  IIERawDataInterface(const IIERawDataInterface&) = default;
  IIERawDataInterface& operator=(const IIERawDataInterface&) = default;
};
