/*
 * Turns option text into values of the settings catalogue, and checks the formats settings file
 * before the catalogue is built from it. Keywords are matched upper-cased against the catalogue's
 * keyword table. Distance units try a fixed table of short forms first, then the keywords, and
 * reuse the keyword error to list every unit. ReadSettingsOption checks the folder and the size,
 * then lets GuardSettingsFile decide on the file before IntializeIEFormatsDataFromFile reads it;
 * each refusal is thrown before that call.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "HostText.h"
#include "IECatalogue.h"
#include "IERounding.h"
#include "IEXMLParser.h"
#include "Suggest.h"
#include "qel_formats.h"
#include "XmlParser.h"
#include "detail/IEFormatsSettingsFile.h"

// Upper-casing is byte by byte, so only ASCII letters change case: "meters" is looked up as
// "METERS". The list of keywords for the error is built only when no keyword matches.
int ParseKeyword(const std::string& option, IEKeywords::EMaskKind kind, const std::string& text) {
  std::string upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  const int value = IEKeywords::FindKeyword(kind, FromUtf8(upper));
  if (value < 0) {
    std::vector<std::string> keywords;
    for (int v = 0; v < IEKeywords::GetKeywordCount(kind); ++v)
      if (const char16_t* keyword = IEKeywords::GetKeyword(kind, v))
        keywords.push_back(ToUtf8(CQelString(keyword)));
    throw CUsageError("option '--" + option + "' does not know '" + text + "'" + DidYouMean(text, keywords));
  }
  return value;
}

namespace {

// The short forms of distance units that people write, besides the keywords.
const struct {
  const char* name;
  EDIST_UNITS unit;
} kUnitShortForms[] = {{"m", EDIST_UNITS::METERS},      {"mm", EDIST_UNITS::MILLIMETERS},
                       {"cm", EDIST_UNITS::CENTIMETERS}, {"km", EDIST_UNITS::KILOMETERS},
                       {"ft", EDIST_UNITS::IFEET},       {"usft", EDIST_UNITS::USFEET},
                       {"ftUS", EDIST_UNITS::USFEET},    {"in", EDIST_UNITS::INCHES},
                       {"mi", EDIST_UNITS::MILE},        {"yd", EDIST_UNITS::IYARDS}};

// Lengths are compared first, so std::equal never reads past b's terminator; "FT" matches "ft".
bool SameNoCase(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) &&
         std::equal(a.begin(), a.end(), b, [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

EDIST_UNITS ParseDistanceUnit(const std::string& option, const std::string& text) {
  // Short forms are tried before the keywords, so a short form wins over a keyword spelled the
  // same.
  for (const auto& form : kUnitShortForms)
    if (SameNoCase(text, form.name)) return form.unit;
  try {
    return static_cast<EDIST_UNITS>(ParseKeyword(option, IEKeywords::MASK_DISTANCE_UNITS, text));
  } catch (const CUsageError& error) {
    std::string known;
    // Short forms come first, comma-separated: "m, mm, cm, ...".
    for (const auto& form : kUnitShortForms) known += std::string(known.empty() ? "" : ", ") + form.name;
    for (int v = 0; v < IEKeywords::GetKeywordCount(IEKeywords::MASK_DISTANCE_UNITS); ++v)
      if (const char16_t* keyword = IEKeywords::GetKeyword(IEKeywords::MASK_DISTANCE_UNITS, v))
        if (static_cast<EDIST_UNITS>(v) != EDIST_UNITS::ANY_UNITS) known += ", " + ToUtf8(CQelString(keyword));
    const std::string message = error.what();
    // A message ending in '?' gets the units as a new sentence; any other gets them after a
    // semicolon.
    throw CUsageError(message + (message.back() == '?' ? " Units: " : "; units: ") + known);
  }
}

// An unknown item throws, so no partial mask is returned; a repeated item sets the same bit again,
// so "POINTS,POINTS" gives one flag.
TIEMask ParseKeywordList(const CCommandLine& line, const std::string& option, IEKeywords::EMaskKind kind) {
  TIEMask mask = 0;
  if (line.Has(option))
    for (const std::string& item : SplitList(option, line.Value(option)))
      mask |= IEUtils::ToFlag(ParseKeyword(option, kind, item));
  return mask;
}

namespace {

// What an existing file named by --settings is, by its root element.
enum class ESettingsFileKind { NOT_XML, OTHER_ROOT, OLDER_VERSION, CURRENT_VERSION };

// Only the first token is read. A file that cannot be opened, or that yields no token, counts as
// NOT_XML.
ESettingsFileKind SettingsFileKind(const std::string& path) {
  CIEXMLParser* opened = nullptr;
  if (CIEXMLParser::Initialize(FromUtf8(path), opened) != IE_RESULT_OK) return ESettingsFileKind::NOT_XML;
  std::unique_ptr<CIEXMLParser> parser(opened);
  CQelString tag, attributes, text;
  if (!parser->ReadToken(tag, attributes, text)) return ESettingsFileKind::NOT_XML;
  // Slashes are removed, so an empty element such as <IEFormatsData/> still matches.
  tag.Remove('/');
  if (tag != u"IEFormatsData") return ESettingsFileKind::OTHER_ROOT;
  const CQelString version = CXmlParserBase::ReadAttrib(attributes, u"version");
  // A missing version, or one that does not reach kMinimumVersion, counts as older. The negated
  // comparison also puts a NaN among the older versions.
  return version.IsEmpty() || !(qel_formats::WideToDouble(version) >= IEFormatsSettingsFile::kMinimumVersion)
             ? ESettingsFileKind::OLDER_VERSION
             : ESettingsFileKind::CURRENT_VERSION;
}

// The catalogue replaces a settings file that it cannot use with its defaults. The file was named
// by the user, so it goes that way only when it is a settings file of an older version, which is
// kept as FILE.bak first; anything else is refused before the catalogue sees it.
void GuardSettingsFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A missing file is left to the catalogue, which writes the defaults there.
  if (!fs::exists(status)) return;
  const std::string left = "; it was left as it is";
  if (!fs::is_regular_file(status))
    throw CUsageError("option '--settings': " + path + " is no regular file" + left);
  // A trial load tells whether the catalogue would replace the file. The formats it creates are
  // deleted at once.
  qel_templ::CQelArray<CIEFormat*> formats;
  bool replaced = false;
  IEFormatsSettingsFile::Load(FromUtf8(path), formats, replaced);
  for (CIEFormat* format : formats) delete format;
  if (!replaced) return;
  // The kind only chooses the error text; just OLDER_VERSION goes on to the backup.
  switch (SettingsFileKind(path)) {
    case ESettingsFileKind::NOT_XML:
      throw CUsageError("option '--settings': " + path + " is no formats settings file (no XML that can be read)" +
                        left);
    case ESettingsFileKind::OTHER_ROOT:
      throw CUsageError("option '--settings': " + path +
                        " is no formats settings file (its root element is not IEFormatsData)" + left);
    case ESettingsFileKind::CURRENT_VERSION:
      throw CUsageError("option '--settings': the settings file " + path +
                        " cannot be used (it breaks off or is malformed, or it is switched on without a "
                        "format that can be read)" +
                        left);
    case ESettingsFileKind::OLDER_VERSION:
      break;
  }
  const std::string backup = path + ".bak";
  // copy_options::none fails when the backup exists, so an earlier FILE.bak is never overwritten;
  // the message then says it exists.
  if (!fs::copy_file(path, backup, fs::copy_options::none, error))
    throw CUsageError("option '--settings': the settings file " + path +
                      " is of an older version and would be replaced, but it cannot be kept as " + backup +
                      (fs::exists(backup, error) ? ", which exists" : "") + left);
  std::cerr << "warning: the settings file " << path << " is of an older version: kept as " << backup
            << " and replaced by the current defaults\n";
}

}  // namespace

void ReadSettingsOption(const CCommandLine& line) {
  if (!line.Has("settings")) return;
  const std::string path = line.Value("settings");
  // A missing settings file is written with the defaults, which cannot happen without its folder:
  // a mistyped folder would otherwise pass for "use the defaults".
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  // An empty folder means a bare file name in the current folder, which needs no check.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error))
    throw CUsageError("option '--settings': the folder " + folder.string() + " does not exist");
  // The catalogue refuses a file beyond the bound of every XML document without reading it; the
  // user asked for this file, so that is an error here.
  if (CXmlParserBase::IsTooLarge(FromUtf8(path)))
    throw CRunError("the settings file " + path + " is larger than " +
                    std::to_string(CXmlParserBase::kMaxDocumentBytes >> 20) +
                    " MiB, which no formats settings file is; it was not read");
  // The guard must come first, since building the catalogue may replace the file.
  GuardSettingsFile(path);
  IntializeIEFormatsDataFromFile(FromUtf8(path));
}
