/*
 * Maps the spiral type to its text name through a table in enumeration order.
 */
#include "IESpiral.h"

CQelString CIESpiral::GetSpiralTypeAsString() const {
  static const char16_t* const kNames[] = {u"biquadratic", u"bloss",      u"clothoid",       u"cosine",
                                           u"cubic",       u"sinusoid",   u"revBiquadratic", u"revBloss",
                                           u"revCosine",   u"revSinusoid"};
  const int type = m_eSpiralType;
  // An out-of-range value, such as 12, reads the clothoid entry instead of reading past the table.
  return CQelString(type >= 0 && type <= SPIRAL_REV_SINUSOID ? kNames[type] : kNames[SPIRAL_CLOTHOID]);
}
