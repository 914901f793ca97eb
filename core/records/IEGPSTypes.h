// Plain values of GPS raw data: TGPSCoordCovMatrix, the covariance of a position with the
// precision figures derived from it; TGPSDOP, three dilution-of-precision figures; and
// TGPSAntennaSettings, the antenna settings of a survey. Which figure each member holds is set by
// the importers that fill them.
#pragma once

#include "QelAlloc.h"
#include "qel_text.h"

struct TGPSCoordCovMatrix {
  TGPSCoordCovMatrix() = default;
  TGPSCoordCovMatrix(const TGPSCoordCovMatrix&) = default;
  TGPSCoordCovMatrix& operator=(const TGPSCoordCovMatrix&) = default;
  virtual ~TGPSCoordCovMatrix() = default;

  // Precision figures; absolute values guard against negative variances. HRMS is the horizontal
  // precision when the matrix is in north, east, up.
  double GetHRMS() const;
  double GetVRMS() const;
  double GetRMS() const;

  double variance1 = 0.0;
  double variance2 = 0.0;
  double variance3 = 0.0;
  double covariance1 = 0.0;
  double covariance2 = 0.0;
  double covariance3 = 0.0;

  QEL_DECLARE_SHARED_ALLOCATION()
};

struct TGPSDOP {
  TGPSDOP() = default;
  TGPSDOP(const TGPSDOP&) = default;
  TGPSDOP& operator=(const TGPSDOP&) = default;
  virtual ~TGPSDOP() = default;

  double dop1 = 0.0;
  double dop2 = 0.0;
  double dop3 = 0.0;

  QEL_DECLARE_SHARED_ALLOCATION()
};

struct TGPSAntennaSettings {
  TGPSAntennaSettings() = default;
  TGPSAntennaSettings(const TGPSAntennaSettings&) = default;
  TGPSAntennaSettings& operator=(const TGPSAntennaSettings&) = default;
  virtual ~TGPSAntennaSettings() = default;

  CQelString antennaText1;
  CQelString antennaText2;
  CQelString antennaText3;

  QEL_DECLARE_SHARED_ALLOCATION()
};
