// Whether the plug-in that runs a format is installed: its library can be bound and has the entry
// of the job's direction. The host lists, chooses and refuses formats by it.
#pragma once

#include <string>

class CIEFormat;

// True when the format's direction lets it import (exporting false) or export.
bool CanGo(const CIEFormat& format, bool exporting);

// True when the format can go that way and its library for that way is installed. Each library
// and entry is tried once per run.
bool IsInstalled(const CIEFormat& format, bool exporting);

// Why the format cannot run that way, for a format that IsInstalled refuses: "library stdreaders
// not found", "library X has no MakeExporter entry", ...
std::string WhyNotInstalled(const CIEFormat& format, bool exporting);
