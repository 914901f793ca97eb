// Fuzz target: a shapefile set (.shp, .shx, .dbf, .prj, .clf) imported, the data exported again as
// shapefile sets into a folder of this process, and the host's JSON report of what was read.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "IECatalogue.h"
#include "IEData.h"
#include "IESettings.h"
#include "JsonWriter.h"
#include "ModelReport.h"
#include "ShapeExporter.h"
#include "ShapeImporter.h"

namespace {

// The catalogue's shapefile format, as the host would choose it.
const CIEFormat& ShapefileFormat() {
  static const CIEFormat* format = [] {
    IntializeIEFormatsDataFromFile(CQelString());
    return GetIEFormatsData().GetFormatById(
        reinterpret_cast<const unsigned short*>(u"{79241EB7-2DDB-4fbf-A677-8E0DB4DF8204}"));
  }();
  return *format;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> files = fuzz_support::SplitFiles(data, size);
  const std::string base = fuzz_support::ScratchFolder() + "/set";
  const char* const extensions[] = {".shp", ".shx", ".dbf", ".prj", ".clf"};
  for (size_t i = 0; i < 5; ++i) {
    std::string path = base + extensions[i];
    if (i < files.size())
      fuzz_support::WriteFile(path, reinterpret_cast<const uint8_t*>(files[i].data()), files[i].size());
    else
      std::remove(path.c_str());
  }
  const CIEFormat& format = ShapefileFormat();
  TIESettings settings;
  settings.AddDataType(POINTS);
  settings.AddDataType(LINES);
  settings.AddDataType(AREAS);
  CIEData root(settings);
  const std::string input = base + ".shp";
  EIEResult result = IE_RESULT_FAILED;
  if (CShapeImporter* importer = new CShapeImporter(&root, CQelString(input.c_str()), &format)) {
    result = importer->Import();
    delete importer;
  }

  // Every run exports into an empty folder: files of the run before would only be asked about.
  const std::string output = fuzz_support::ScratchFolder() + "/out";
  std::error_code error;
  std::filesystem::remove_all(output, error);
  std::filesystem::create_directories(output, error);
  if (CShapeExporter* exporter =
          new CShapeExporter(&root, CQelString((output + "/set.shp").c_str()), &format)) {
    exporter->Export();
    delete exporter;
  }

  std::ostringstream report;
  {
    CJsonWriter json(report);
    WriteJsonReport(json, TReportSource{input, format, root, result}, true);
    json.Finish();
  }
  return 0;
}
