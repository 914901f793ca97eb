// How the host picks the format of a job: a catalogue index, a GUID or a title given with
// --from/--to, or else the one format whose extension matches the file.
#pragma once

#include <string>

class CIEFormat;

// "SHP (ESRI Shape (*.shp))": the title and the name, as messages name a format.
std::string DescribeFormat(const CIEFormat& format);

// The format for reading (exporting false) or writing path. value is the option's text, empty
// when the option was not given; otherwise the format is chosen by path's extension, among the
// installed formats first. Throws CUsageError naming option when the value matches no format,
// when the format cannot go that way, or when the extension matches none or several (the message
// then lists the candidates).
const CIEFormat* ChooseFormat(const std::string& option, const std::string& value, const std::string& path,
                              bool exporting);

// Throws CRunError when the format's plug-in for that way is not installed: one line naming the
// format, the missing library and, where there is one, an installed format for the same extension.
void RequireInstalled(const CIEFormat& format, const std::string& path, bool exporting);

// True for the drawing format whose plug-in reads drawing exchange files (.dxf) through its
// engine and refuses DWG drawings, although its catalogue row names .dwg.
bool ReadsDxfDrawingsOnly(const CIEFormat& format);
