// The host under hostile input and signals: a settings file far too large, dataset names that no
// file can carry, a stop while a job runs, and a job that does not return.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "XmlParser.h"
#include "support/TestSupport.h"

namespace {

using exchange_test::TRun;

class HardeningCommand : public testing::Test {
 protected:
  std::string CopySample(const std::string& kind, const std::string& name) {
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg", ".clf"})
      std::filesystem::copy_file(std::string(EXCHCORE_SAMPLE_DIR) + "/site_" + kind + extension,
                                 m_dir.Path(name + extension));
    return m_dir.Path(name + ".shp");
  }
  TRun Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    return exchange_test::Run(m_dir.Path(), args, prefix);
  }
  TempDir m_dir;
};

// A settings file beyond the bound of every XML document is refused before it is parsed, with a
// message, and is not replaced by the defaults.
TEST_F(HardeningCommand, ASettingsFileFarTooLargeIsRefusedAndKept) {
  const std::string content = "<x>" + std::string(CXmlParserBase::kMaxDocumentBytes, ' ') + "</x>";
  const std::string settings = m_dir.Write("settings.xml", content);
  const TRun run = Run({"info", CopySample("POINTS", "site"), "--settings", settings});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("the settings file " + settings + " is larger than 16 MiB"))
      << run.err;
  EXPECT_EQ(content.size(), std::filesystem::file_size(settings));
}

}  // namespace
