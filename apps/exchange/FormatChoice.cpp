/*
 * Picks the exchange format for an input or output file, either from an explicit option value
 * (index, GUID or title) or from the file's extension. It throws CUsageError when the choice is
 * unknown, ambiguous or cannot go the needed way. RequireInstalled then checks the chosen format's
 * plug-in and throws CRunError, with hints naming an installed alternative. Every lookup walks
 * GetIEFormatsData() in catalogue order.
 */
#include "FormatChoice.h"

#include <cctype>
#include <vector>

#include "CommandLine.h"
#include "HostText.h"
#include "IECatalogue.h"
#include "PluginProbe.h"
#include "Suggest.h"

namespace {

const char16_t kDwgFormatId[] = u"{E1EE3440-4E57-491c-B580-2CC94DFDCD82}";

bool EqualsNoCase(const std::string& text, const char* word) {
  return FromUtf8(text).CompareNoCase(FromUtf8(word)) == 0;
}

// The extension of the last path component, without the dot; empty when it has none.
std::string ExtensionOf(const std::string& path) {
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension, "a/c.tar.gz" gives
  // "gz", and "c." gives an empty one.
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot + 1);
}

// The formats that go that way and have this extension, in catalogue order; none for an empty one.
std::vector<const CIEFormat*> FormatsForExtension(const std::string& extension, bool exporting) {
  std::vector<const CIEFormat*> formats;
  if (extension.empty()) return formats;
  const CIEFormatsData& catalogue = GetIEFormatsData();
  for (unsigned i = 0; const CIEFormat* format = catalogue.GetFormatByInd(i); ++i)
    if (CanGo(*format, exporting) && format->GetExtension(false).CompareNoCase(FromUtf8(extension)) == 0)
      formats.push_back(format);
  return formats;
}

std::vector<const CIEFormat*> AllFormats() {
  std::vector<const CIEFormat*> formats;
  const CIEFormatsData& catalogue = GetIEFormatsData();
  for (unsigned i = 0; const CIEFormat* format = catalogue.GetFormatByInd(i); ++i) formats.push_back(format);
  return formats;
}

// True for the 36 characters of a GUID in registry form without its braces.
bool IsBareGuid(const std::string& value) {
  if (value.size() != 36) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    // Dashes at 8, 13, 18 and 23 give the 8-4-4-4-12 shape; every other character must be a hex
    // digit.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? value[i] != '-' : !std::isxdigit(static_cast<unsigned char>(value[i]))) return false;
  }
  return true;
}

const CIEFormat* ByValue(const std::string& option, const std::string& value) {
  const std::vector<const CIEFormat*> formats = AllFormats();
  bool digits = !value.empty();
  for (char c : value) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (digits) {
    // More than nine digits count as out of range, keeping stoul clear of overflow; leading zeros
    // are allowed, so "007" is index 7.
    const unsigned long index = value.size() <= 9 ? std::stoul(value) : formats.size();
    if (index < formats.size()) return formats[index];
    throw CUsageError("option '--" + option + "': no format has the index " + value);
  }
  // Any value starting with '{' is taken as a GUID; a bare one gets its braces before the lookup.
  if (value[0] == '{' || IsBareGuid(value)) {
    const std::string guid = value[0] == '{' ? value : "{" + value + "}";
    if (const CIEFormat* format = GetIEFormatsData().GetFormatById(FromUtf8(guid))) return format;
    throw CUsageError("option '--" + option + "': no format has the GUID " + value);
  }
  std::vector<const CIEFormat*> matches;
  std::vector<std::string> titles;
  for (const CIEFormat* format : formats) {
    // Titles must match whole, without regard to case; every title also feeds the DidYouMean
    // suggestion.
    if (format->GetTitle().CompareNoCase(FromUtf8(value)) == 0) matches.push_back(format);
    titles.push_back(ToUtf8(format->GetTitle()));
  }
  if (matches.size() == 1) return matches[0];
  if (matches.empty())
    throw CUsageError("option '--" + option + "': no format has the title '" + value + "'" +
                      DidYouMean(value, titles));
  // Duplicate titles cannot be resolved by title, so the index or GUID is asked for.
  throw CUsageError("option '--" + option + "': several formats have the title '" + value +
                    "'; give the index or GUID");
}

}  // namespace

std::string DescribeFormat(const CIEFormat& format) {
  return ToUtf8(format.GetTitle()) + " (" + ToUtf8(format.GetName()) + ")";
}

const CIEFormat* ChooseFormat(const std::string& option, const std::string& value, const std::string& path,
                              bool exporting) {
  const char* way = exporting ? "export" : "import";
  // An explicit value overrides the extension but must still go the needed way.
  if (!value.empty()) {
    const CIEFormat* format = ByValue(option, value);
    if (!CanGo(*format, exporting))
      throw CUsageError("option '--" + option + "': " + DescribeFormat(*format) + " cannot " + way);
    return format;
  }
  const std::vector<const CIEFormat*> candidates = FormatsForExtension(ExtensionOf(path), exporting);
  std::vector<const CIEFormat*> installed;
  for (const CIEFormat* format : candidates)
    if (IsInstalled(*format, exporting)) installed.push_back(format);
  // An installed format first: the others fail at once.
  if (installed.size() == 1) return installed[0];
  // With no installed candidate, a single candidate is still returned, chosen by extension alone.
  if (installed.empty() && candidates.size() == 1) return candidates[0];
  if (candidates.empty())
    throw CUsageError("no format can " + std::string(way) + " '" + path + "' by its extension; use --" +
                      option);
  // E.g. two installed formats for the extension give an error listing those two; one installed
  // among three candidates was already returned above.
  const std::vector<const CIEFormat*>& offered = installed.empty() ? candidates : installed;
  std::string list;
  for (const CIEFormat* format : offered) list += (list.empty() ? "" : ", ") + DescribeFormat(*format);
  throw CUsageError("the extension of '" + path + "' fits several " +
                    (installed.empty() ? "formats, none of them installed" : "installed formats") + " (" +
                    list + "); use --" + option);
}

bool ReadsDxfDrawingsOnly(const CIEFormat& format) {
  // The GUID is compared with kDwgFormatId without regard to case.
  return format.GetGUIDAsString().CompareNoCase(CQelString(kDwgFormatId)) == 0;
}

void RequireInstalled(const CIEFormat& format, const std::string& path, bool exporting) {
  if (IsInstalled(format, exporting)) return;
  std::string message =
      "no plug-in installed for \"" + ToUtf8(format.GetName()) + "\": " + WhyNotInstalled(format, exporting);
  std::string extension = ToUtf8(format.GetExtension(false));
  // The format's own extension is preferred; the path's is used only when the format has none.
  if (extension.empty()) extension = ExtensionOf(path);
  bool named = false;
  // Only the first installed format for the extension, in catalogue order, is named.
  for (const CIEFormat* other : FormatsForExtension(extension, exporting)) {
    if (!IsInstalled(*other, exporting)) continue;
    message += "; ." + extension + " is " + (exporting ? "written" : "read") + " by the installed " +
               DescribeFormat(*other);
    named = true;
    break;
  }
  // The drawing plug-in reads drawing exchange files through its engine, under the DWG format.
  const CIEFormat* dwg =
      GetIEFormatsData().GetFormatById(reinterpret_cast<const unsigned short*>(kDwgFormatId));
  // The DXF hint is added only on import, when no other format was named, the extension is dxf and
  // the DWG format's import plug-in is installed.
  if (!named && !exporting && EqualsNoCase(extension, "dxf") && dwg && IsInstalled(*dwg, false))
    message += "; --from DWG reads DXF files";
  // CRunError rather than CUsageError: the command line was valid, but the plug-in cannot be
  // loaded.
  throw CRunError(message);
}
