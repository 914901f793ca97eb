// The code library through the host: a shapefile's code converted into a folder of dBASE tables,
// and each table read back by info as that code with its typed attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ExchangeRun.h"
#include "support/TestSupport.h"

namespace {

nlohmann::json Codes(const TempDir& dir, const std::string& path) {
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"info", path, "--json"});
  EXPECT_EQ(0, run.exitCode) << run.err;
  return nlohmann::json::parse(run.out)["codes"];
}

TEST(DbfCodesCommand, ShapefileCodesBecomeTablesThatReadBackAsTheSameCodes) {
  TempDir dir;
  const std::string input = std::string(EXCHCORE_SAMPLE_DIR) + "/site_POINTS.shp";
  exchange_test::TRun run =
      exchange_test::Run(dir.Path(), {"convert", input, dir.Path("codes"), "--to", "DBF"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path("codes")))
    written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(std::vector<std::string>({"site.cpg", "site.dbf"}), written);

  nlohmann::json expected = Codes(dir, input);
  ASSERT_EQ(1u, expected.size());
  ASSERT_FALSE(expected[0]["attributes"].empty());
  // A table keeps the attributes; dates travel as text, and code type and description stay behind.
  for (auto& attr : expected[0]["attributes"])
    if (attr["type"] == "Date-Time") attr["type"] = "String";
  const nlohmann::json tables = Codes(dir, dir.Path("codes/site.dbf"));
  ASSERT_EQ(1u, tables.size());
  EXPECT_EQ("site", tables[0]["name"]);
  EXPECT_EQ(expected[0]["attributes"], tables[0]["attributes"]);

  run = exchange_test::Run(dir.Path(),
                           {"convert", dir.Path("codes/site.dbf"), dir.Path("again"), "--to", "DBF"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(tables, Codes(dir, dir.Path("again/site.dbf")));
}

}  // namespace
