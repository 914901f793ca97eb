/*
 * Precision figures as square roots of summed absolute variances: HRMS from the first two, VRMS
 * from the third, RMS from all three.
 */
#include "IEGPSTypes.h"

#include <cmath>

// Example: variances 0.0009 and 0.0016 give HRMS 0.05.
double TGPSCoordCovMatrix::GetHRMS() const { return std::sqrt(std::fabs(variance1) + std::fabs(variance2)); }

double TGPSCoordCovMatrix::GetVRMS() const { return std::sqrt(std::fabs(variance3)); }

double TGPSCoordCovMatrix::GetRMS() const {
  return std::sqrt(std::fabs(variance1) + std::fabs(variance2) + std::fabs(variance3));
}
