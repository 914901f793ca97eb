/*
 * Gives localization points ownership of their measurement and residuals, and a localization
 * ownership of its points. Copying is deep in both: a point clones or copies what it owns, and a
 * localization copies every point through CopyFrom. CopyFrom appends to the point list, so callers
 * empty it first. Parameters are read and written through a bounds check, and the rotation and
 * scale are derived from parameters 2 and 3.
 */
#include "IELocalization.h"

#include <cmath>

#include "records/detail/IERecordsDetail.h"

using IERecordsDetail::CopyOf;

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

CIELocalizationPoint::CIELocalizationPoint(const CIELocalizationPoint& other)
    : m_pRawData(other.m_pRawData ? other.m_pRawData->clone() : nullptr),
      m_pResiduals(CopyOf(other.m_pResiduals)),
      m_bUsage{other.m_bUsage[0], other.m_bUsage[1]} {}

CIELocalizationPoint& CIELocalizationPoint::operator=(const CIELocalizationPoint& other) {
  if (this == &other) return *this;
  // The copies are made first, so that they are whole even when the other point shares the
  // objects this one deletes.
  CIEGPSPosition* rawData = other.m_pRawData ? other.m_pRawData->clone() : nullptr;
  CIEPosition3D* residuals = CopyOf(other.m_pResiduals);
  delete m_pRawData;
  delete m_pResiduals;
  m_pRawData = rawData;
  m_pResiduals = residuals;
  m_bUsage[0] = other.m_bUsage[0];
  m_bUsage[1] = other.m_bUsage[1];
  return *this;
}

CIELocalizationPoint::~CIELocalizationPoint() {
  delete m_pRawData;
  delete m_pResiduals;
}

// The new object starts with no points, so CopyFrom's appending yields exactly the source's
// points.
CIELocalization::CIELocalization(const CIELocalization& other) : IIENameInterface() { CopyFrom(other); }

CIELocalization& CIELocalization::operator=(const CIELocalization& other) {
  if (this != &other) {
    // Without this the old points would stay in the list ahead of the copies and never be deleted.
    DeletePoints();
    CopyFrom(other);
  }
  return *this;
}

CIELocalization::~CIELocalization() { DeletePoints(); }

void CIELocalization::SetData(ELocalizationParam index, double value) {
  if (index >= 0 && index < kParamCount) m_dParams[index] = value;
}

double CIELocalization::GetData(ELocalizationParam index) const {
  return index >= 0 && index < kParamCount ? m_dParams[index] : 0.0;
}

void CIELocalization::GetAngleAndScale(double& angle, double& scale) const {
  const double a = GetData(LOC_PARAM_SCALED_COS);
  const double b = GetData(LOC_PARAM_SCALED_SIN);
  // For a = 1, b = -1: scale is the square root of 2 and atan2 gives -pi/4, which becomes 7pi/4.
  scale = m_bKeepScale1 ? 1.0 : std::sqrt(b * b + a * a);
  angle = std::atan2(b, a);
  if (angle < 0.0) angle += 2.0 * kPi;
}

void CIELocalization::AddPoint(CIELocalizationPoint* point) {
  if (point) m_points.Add(point);
}

void CIELocalization::DeletePoints() {
  // The array is emptied after deleting so that it holds no dangling pointers.
  for (CIELocalizationPoint* point : m_points) delete point;
  m_points.RemoveAll();
}

void CIELocalization::CopyFrom(const CIELocalization& other) {
  for (int i = 0; i < kParamCount; ++i) m_dParams[i] = other.m_dParams[i];
  m_bKeepScale1 = other.m_bKeepScale1;
  for (const CIELocalizationPoint* point : other.m_points)
    if (auto* copy = new CIELocalizationPoint(*point)) m_points.Add(copy);
  m_strGeoidName = other.m_strGeoidName;
  m_strName = other.m_strName;
}
