// Fuzz target: a dBASE table read as a code library, and the library written back as a table.
#include <cstdio>
#include <filesystem>
#include <string>

#include "DbfCodesExporter.h"
#include "DbfCodesImporter.h"
#include "FuzzSupport.h"
#include "IEData.h"
#include "IESettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = fuzz_support::ScratchFolder() + "/in", out = fuzz_support::ScratchFolder() + "/out";
  std::error_code error;
  std::filesystem::create_directories(in, error);
  std::filesystem::create_directories(out, error);
  fuzz_support::WriteFile(in + "/CODE.dbf", data, size);
  TIESettings settings;
  settings.AddDataType(CODES);
  CIEData root(settings);
  CDbfCodesImporter* importer = new CDbfCodesImporter(&root, CQelString((in + "/CODE.dbf").c_str()), nullptr);
  if (!importer) return 0;
  const EIEResult imported = importer->Import();
  delete importer;
  if (imported != IE_RESULT_OK) return 0;
  // The last run's table goes first: a file that exists is not replaced without an answer.
  for (const char* name : {"/CODE.dbf", "/CODE.cpg"}) std::remove((out + name).c_str());
  CDbfCodesExporter* exporter =
      new CDbfCodesExporter(&root, CQelString((out + "/library.dbf").c_str()), nullptr);
  if (exporter) {
    exporter->Export();
    delete exporter;
  }
  return 0;
}
