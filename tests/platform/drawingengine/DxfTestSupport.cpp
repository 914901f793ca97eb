/*
 * Builds drawing text for tests and imports it into a fresh data root in one of two ways: through
 * the named engine library, reading a file written to a temporary directory, or through the
 * in-process reader, reading from memory. Both ways start from NewData, which sets the data types,
 * the units override, the optional drawing flag and the job units. Both fill the result and
 * warnings of a TImport.
 */
#include "DxfTestSupport.h"

#include "DrawingImportCallback.h"
#include "DrawingImporter.h"
#include "DxfDrawing.h"
#include "DxfReader.h"

namespace dxf_test {

std::string Entities(const std::function<void(CDxf&)>& add, const char* version, int units) {
  CDxf d;
  // Sections are closed in the reverse of the order they were opened, after add has written its
  // pairs between them.
  d.Header(version, nullptr, units).Section("ENTITIES");
  add(d);
  return d.EndSection().End().Ascii();
}

std::string TImport::Warning(const std::string& part) const {
  // Returns the first warning that holds part, in the order the warnings were collected.
  for (const std::string& w : warnings)
    if (w.find(part) != std::string::npos) return w;
  return std::string();
}

namespace {

std::unique_ptr<CIEData> NewData(const TJob& job) {
  TIESettings settings;
  settings.AddDataType(POINTS);
  settings.AddDataType(LINES);
  settings.AddDataType(SURFACES);
  settings.m_eDistUnits = job.overrideUnits;
  if (job.importOption) {
    settings.m_pBlock = new TIESettingsBlock();
    settings.m_pBlock->m_bytes[TIESettingsBlock::DRAWING_FLAG_BYTE] = 1;
  }
  auto data = std::make_unique<CIEData>(settings);
  TIEJobInfo info;
  info.SetDistUnits(job.jobUnits);
  data->SetJobInfo(info);
  data->GetCurDataset();
  return data;
}

void CollectWarnings(TImport& import) {
  const CIEJobWarnings& warnings = import.data->GetJobWarnings();
  for (int i = 0; i < warnings.GetCount(); ++i) {
    const CQelString text = warnings.GetText(i);
    std::string narrow;
    // Characters at or above 0x80 each become '?', so the narrow copy keeps one char per
    // character; a warning holding "é" gets "?" in its place.
    for (int c = 0; c < text.GetLength(); ++c) narrow += text[c] < 0x80 ? static_cast<char>(text[c]) : '?';
    import.warnings.push_back(narrow);
  }
}

}  // namespace

TImport Import(const std::string& bytes, const TJob& job) {
  TempDir dir;
  TImport import;
  import.data = NewData(job);
  dir.Write("plan.dxf", bytes);
  import.result =
      CDrawingImporter::ImportWithEngine(import.data.get(), dir.WPath("plan.dxf"), u"drawingengine");
  CollectWarnings(import);
  return import;
}

TImport ImportInProcess(const std::string& bytes, const TJob& job, const dxf::TLimits& limits) {
  TImport import;
  import.data = NewData(job);
  CDrawingImportCallback callback(import.data.get(), u"plan.dxf");
  callback.Prepare();
  dxf::CMemorySource source(bytes.data(), bytes.size());
  dxf::CDxfNotes notes;
  const int32_t code = dxf::ImportDxf(source, &callback, notes, limits);
  import.result = CDrawingImporter::FinalResult(callback, code);
  const char* text = nullptr;
  long count = 0;
  // Notes are read by index until Get returns false; a positive count is put in front, so count 3
  // with text "x skipped" gives "3 x skipped".
  for (int i = 0; notes.Get(i, &text, &count); ++i)
    import.warnings.push_back((count > 0 ? std::to_string(count) + " " : std::string()) + text);
  return import;
}

}  // namespace dxf_test
