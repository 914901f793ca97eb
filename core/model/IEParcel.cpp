/*
 * Gives the parcel its out-of-line defaulted destructor.
 */
#include "IEParcel.h"

CIEParcel::~CIEParcel() = default;
