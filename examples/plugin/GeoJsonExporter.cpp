// An example exchcore plug-in: exports the design points of every dataset as one GeoJSON
// FeatureCollection (RFC 7946). Positions are written east, north and, where defined, height, as
// the model holds them (x is the northing, y the easting); the name and the first code go into the
// properties.
#include <cstdio>
#include <string>

#include "CodePage.h"
#include "IEData.h"
#include "IEDesignPoint.h"
#include "IEExporterImpl.h"
#include "IEFormat.h"
#include "IEUtils.h"
#include "SystemPath.h"
#include "qel_formats.h"

namespace {

// The name as UTF-8 inside JSON quotes, with the characters JSON reserves escaped.
std::string JsonText(const CQelString& text) {
  std::string utf8;
  qel_cp::Utf16ToEncoding("UTF-8", text, static_cast<size_t>(text.GetLength()), utf8);
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Number(double value) {
  std::string text;
  qel_formats::DoubleToAscii(value, -1, text);
  return text;
}

// Steps: -2 opens the file, -1 writes the head, 0..n-1 write one dataset each, n closes.
class CGeoJsonExporter : public CExporterImpl {
 public:
  CGeoJsonExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format)
      : CExporterImpl(data, fileName, format) {}
  ~CGeoJsonExporter() override {
    if (m_pFile) std::fclose(m_pFile);
  }

  int GetNumberOfSteps() override { return m_pData ? m_pData->GetNumberOfDatasets() + 3 : 0; }

  bool SingleStep() override {
    if (!m_pData) return Fail(IE_RESULT_FAILED);
    if (m_nCurrentStep == -2) return Open();
    if (m_nCurrentStep == -1) return Advance(Write("{\"type\":\"FeatureCollection\",\"features\":["));
    if (m_nCurrentStep < m_pData->GetNumberOfDatasets())
      return Advance(WriteDataset(*m_pData->GetDatasetAt(m_nCurrentStep)));
    const bool written = Write("]}\n");
    const bool closed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    if (!written || !closed) return Fail(IE_RESULT_FAILED);
    if (m_nFeatures == 0) m_eResult = IE_RESULT_NOTHING_DONE;
    return false;
  }

 private:
  bool Open() {
    const TIESettings& settings = m_pData->GetSettings();
    if (!IEUtils::IsExportFileWithSameName(m_strFileName, settings.m_pMessageBox, settings.m_hNotifyWnd))
      return Fail(IE_RESULT_CANNOT_OPEN);
    m_pFile = std::fopen(qel_path::ToSystemPath(m_strFileName).c_str(), "wb");
    if (!m_pFile) return Fail(IE_RESULT_CANNOT_OPEN);
    m_pData->AddFileNameToExported(m_strFileName);
    return Advance(true);
  }

  bool WriteDataset(const CIEDataset& dataset) {
    const int entries = dataset.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
    for (int i = 0; i < entries; ++i) {
      const CIEDesignPoint* point = dynamic_cast<const CIEDesignPoint*>(dataset.GetObjectAt(i));
      if (!point) continue;
      const CIEStation& station = point->GetStation();
      std::string feature = m_nFeatures++ ? "," : "";
      feature += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[" + Number(station.y) +
                 "," + Number(station.x);
      if (station.IsHeightDefined()) feature += "," + Number(station.GetHeight());
      feature += "]},\"properties\":{\"name\":" + JsonText(point->GetName()) + "}}";
      if (!Write(feature.c_str())) return false;
    }
    return true;
  }

  bool Advance(bool done) {
    if (done) ++m_nCurrentStep;
    return done;
  }

  bool Write(const char* text) {
    if (std::fputs(text, m_pFile) >= 0) return true;
    return Fail(IE_RESULT_FAILED);
  }

  // Ends the export with result; the step counter tells the framework whether the file was open.
  bool Fail(EIEResult result) {
    m_eResult = result;
    return false;
  }

  FILE* m_pFile = nullptr;
  long m_nFeatures = 0;
};

const char16_t kGeoJsonFormatId[] = u"{5B0E4C1A-7D35-4F6E-9A21-3C8D2E6F1B47}";

}  // namespace

extern "C" __attribute__((visibility("default"))) CExporterImpl* MakeExporter(CIEData* data,
                                                                              const CQelString& fileName,
                                                                              const CIEFormat* format) {
  if (!format || !format->IsIdEqual(reinterpret_cast<const unsigned short*>(kGeoJsonFormatId))) return nullptr;
  return new CGeoJsonExporter(data, fileName, format);
}
