#include "HostOptions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "HostText.h"
#include "IECatalogue.h"
#include "IERounding.h"
#include "Suggest.h"
#include "XmlParser.h"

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

TIEMask ParseKeywordList(const CCommandLine& line, const std::string& option, IEKeywords::EMaskKind kind) {
  TIEMask mask = 0;
  if (line.Has(option))
    for (const std::string& item : SplitList(option, line.Value(option)))
      mask |= IEUtils::ToFlag(ParseKeyword(option, kind, item));
  return mask;
}

void ReadSettingsOption(const CCommandLine& line) {
  if (!line.Has("settings")) return;
  const std::string path = line.Value("settings");
  // A missing settings file is written with the defaults, which cannot happen without its folder:
  // a mistyped folder would otherwise pass for "use the defaults".
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error))
    throw CUsageError("option '--settings': the folder " + folder.string() + " does not exist");
  // The catalogue refuses a file beyond the bound of every XML document without reading it; the
  // user asked for this file, so that is an error here.
  if (CXmlParserBase::IsTooLarge(FromUtf8(path)))
    throw CRunError("the settings file " + path + " is larger than " +
                    std::to_string(CXmlParserBase::kMaxDocumentBytes >> 20) +
                    " MiB, which no formats settings file is; it was not read");
  IntializeIEFormatsDataFromFile(FromUtf8(path));
}
