// Options that several verbs of the host share: keywords of the settings file given on the
// command line, and the formats settings file to read before anything else.
#pragma once

#include <string>

#include "CommandLine.h"
#include "IEDefs.h"
#include "IEKeywords.h"

// The value of a settings-file keyword, in any letter case; a usage error naming option otherwise.
int ParseKeyword(const std::string& option, IEKeywords::EMaskKind kind, const std::string& text);
// A distance unit by its keyword or a common short form (m, mm, cm, km, ft, usft or ftUS, in, mi,
// yd), in any letter case; a usage error naming option and the units it takes otherwise.
EDIST_UNITS ParseDistanceUnit(const std::string& option, const std::string& text);
// The mask of the option's comma-separated keywords; 0 when the option was not given.
TIEMask ParseKeywordList(const CCommandLine& line, const std::string& option, IEKeywords::EMaskKind kind);
// Builds the catalogue from --settings FILE when the option was given; a usage error when FILE's
// folder does not exist, or when FILE exists and the catalogue would replace it without it being a
// settings file of an older version (which is kept as FILE.bak before it is replaced).
void ReadSettingsOption(const CCommandLine& line);
