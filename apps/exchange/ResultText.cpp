/*
 * Turns an EIEResult into its enumerator name and into a sentence about a failed import or export.
 * FailureText picks a cause by result and by direction, then appends ResultName and the result's
 * numeric value in parentheses, so the message names the result even when its wording is generic.
 */
#include "ResultText.h"

// The switch has no default, so any value without a case, including one cast from an int outside
// the enum, falls out of it to the fallback return.
const char* ResultName(EIEResult result) {
  switch (result) {
    case IE_RESULT_OK:
      return "IE_RESULT_OK";
    case IE_RESULT_INVALID_NAMES:
      return "IE_RESULT_INVALID_NAMES";
    case IE_RESULT_NOTHING_DONE:
      return "IE_RESULT_NOTHING_DONE";
    case IE_RESULT_BAD_FILE:
      return "IE_RESULT_BAD_FILE";
    case IE_RESULT_NO_ENGINE:
      return "IE_RESULT_NO_ENGINE";
    case IE_RESULT_CANNOT_OPEN:
      return "IE_RESULT_CANNOT_OPEN";
    case IE_RESULT_NO_PARSER:
      return "IE_RESULT_NO_PARSER";
    case IE_RESULT_NO_JOB_HISTORY:
      return "IE_RESULT_NO_JOB_HISTORY";
    case IE_RESULT_STOPPED:
      return "IE_RESULT_STOPPED";
    case IE_RESULT_OUT_OF_MEMORY:
      return "IE_RESULT_OUT_OF_MEMORY";
    case IE_RESULT_FAILED:
      return "IE_RESULT_FAILED";
  }
  return "IE_RESULT_UNKNOWN";
}

// Results without a case of their own, such as IE_RESULT_OK and IE_RESULT_FAILED, get the generic
// "reading X failed" or "writing X failed" wording.
std::string FailureText(bool exporting, const std::string& file, EIEResult result) {
  std::string cause;
  switch (result) {
    case IE_RESULT_NOTHING_DONE:
      cause = exporting ? "nothing was written to " + file : "nothing was read from " + file;
      break;
    case IE_RESULT_BAD_FILE:
      cause = exporting ? "the data cannot be written as " + file
                        : file + " is unreadable or not in the expected form";
      break;
    case IE_RESULT_NO_ENGINE:
      cause = "the outside engine library for " + file + " or its entry is missing";
      break;
    case IE_RESULT_CANNOT_OPEN:
      cause = exporting ? "cannot create " + file : "cannot open " + file;
      break;
    case IE_RESULT_NO_PARSER:
      // This cause, like the job-history one, does not name the file; only the trailing
      // parenthesis identifies the result.
      cause = std::string("the format's plug-in has no ") + (exporting ? "exporter" : "importer") + " for it";
      break;
    case IE_RESULT_NO_JOB_HISTORY:
      cause = "the job history file cannot be opened";
      break;
    case IE_RESULT_STOPPED:
      cause = exporting ? "stopped; what was written to " + file + " is removed" : "stopped reading " + file;
      break;
    case IE_RESULT_OUT_OF_MEMORY:
      cause = std::string("out of memory while ") + (exporting ? "writing " : "reading ") + file;
      break;
    default:
      cause = (exporting ? "writing " : "reading ") + file + " failed";
      break;
  }
  return cause + " (" + ResultName(result) + ", " + std::to_string(static_cast<int>(result)) + ")";
}
