// Chief header of the helpers family: IEUtils (units, numbers, names, paths, text), IEMath, the
// ASCII field vocabulary IEAsciiFields and the CAD conventions of CIEAutoCADUtils.
#pragma once

#include "util/IEAsciiFields.h"
#include "util/IEAutoCADUtils.h"
#include "util/IEDefs.h"
#include "util/IEMath.h"
#include "util/IEUtils.h"
