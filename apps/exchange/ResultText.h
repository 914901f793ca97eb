// The results of jobs in words: the name of an EIEResult and what a failed import or export means
// for the person who ran it.
#pragma once

#include <string>

#include "IEDefs.h"

// "IE_RESULT_OK" and so on; "IE_RESULT_UNKNOWN" for a value without a name.
const char* ResultName(EIEResult result);

// The cause of a failed job in words, naming the file, followed by the result in parentheses:
// "cannot create out.shp (IE_RESULT_CANNOT_OPEN, -12)".
std::string FailureText(bool exporting, const std::string& file, EIEResult result);
