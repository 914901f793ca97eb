// A road plug-in for tests (libtestroadplug.so): a format that keeps a road in three text files of
// one base name, on the framework's multi-file road bases. Lines of a file are a keyword and its
// values separated by blanks, the name last so that it may hold blanks:
//   .thl  "HAL <station start> <name>", then "LINE x0 y0 x1 y1" or "CURVE x0 y0 x1 y1 radius"
//   .tvl  "VAL <station start> <name>", then "LS <station> <level>" or "VE <type> <station> <level>"
//   .txs  "XS <name>", then "T <template> [<offset> <height>]..." and "S <station> <template>..."
// A file that cannot be opened is no error (a road may lack a part); anything else that does not
// read as above is. The fifth format raises the stop flag once the horizontal alignment is read
// or written.
#include <algorithm>
#include <vector>

#include "IEData.h"
#include "IEFormat.h"
#include "IEFramework.h"
#include "IERoads.h"
#include "IEUtils.h"
#include "TestPluginGuids.h"
#include "qel_formats.h"

// The entry points use C linkage and default visibility so that the loader can look up
// MakeImporter and MakeExporter by their plain names in the shared library.
#define TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using test_plugins::kRoadGuids;

// The format's index in kRoadGuids, or -1.
int Lookup(const CIEFormat* format) {
  // A null format matches nothing. Otherwise the GUIDs are compared in order, so the index
  // returned equals the ERoadFormat value; for example, the fifth GUID gives 4, which is
  // ROAD_STOPS.
  if (!format) return -1;
  for (int i = 0; i < test_plugins::ROAD_FORMATS; ++i)
    if (format->IsIdEqual(reinterpret_cast<const unsigned short*>(kRoadGuids[i]))) return i;
  return -1;
}

// One line cut at blanks; the numbers and the rest of the line after a given token.
class CLine {
 public:
  // Splits only at u' ', so runs of spaces collapse and tabs stay inside tokens. m_starts keeps
  // each token's offset in the original text so that Rest can return the tail with its inner
  // blanks. For example, "  HAL 100 Main road" gives the tokens HAL, 100, Main and road, starting
  // at 2, 6, 10 and 15.
  explicit CLine(const CQelString& text) : m_text(text) {
    for (int i = 0; i < text.GetLength();) {
      while (i < text.GetLength() && text[i] == u' ') ++i;
      if (i == text.GetLength()) break;
      m_starts.push_back(i);
      while (i < text.GetLength() && text[i] != u' ') ++i;
      m_tokens.push_back(text.Mid(m_starts.back(), i - m_starts.back()));
    }
  }
  int Count() const { return static_cast<int>(m_tokens.size()); }
  // Compares only the first token, so an empty line never matches any keyword.
  bool Is(const char16_t* keyword) const { return Count() > 0 && m_tokens[0] == keyword; }
  const CQelString& Token(int i) const { return m_tokens[i]; }
  // The whole number token i holds; false when it holds anything else.
  bool Number(int i, double& value) const {
    // Succeeds only when WideToDouble consumed the whole token: end must stop on the terminating
    // zero and must have moved past the token's start. So "12.5" passes, while "12x" fails. The
    // value is assigned before the check, so it can change even when false is returned.
    if (i >= Count()) return false;
    const unsigned short* end = nullptr;
    value = qel_formats::WideToDouble(m_tokens[i], &end);
    return end && *end == 0 && end != static_cast<const unsigned short*>(m_tokens[i]);
  }
  // Everything from token i on, blanks included; empty when there is no such token.
  CQelString Rest(int i) const { return i < Count() ? m_text.Mid(m_starts[i]) : CQelString(); }

 private:
  CQelString m_text;
  // m_starts and m_tokens run in parallel, with entry i of each describing the same token.
  std::vector<int> m_starts;
  std::vector<CQelString> m_tokens;
};

// The read stops at the first line that comes back empty from ReadLineAndTrim, just as at the end
// of the file, so any lines after a blank line are dropped.
std::vector<CLine> ReadLines(CFile& file) {
  std::vector<CLine> lines;
  for (;;) {
    CQelString text;
    IEUtils::ReadLineAndTrim(file, text, false, true);
    if (text.IsEmpty()) return lines;
    lines.emplace_back(text);
  }
}

// "HAL 100 Main road": the station start and the name of a part's first line.
bool ReadHeader(const std::vector<CLine>& lines, const char16_t* keyword, IIEAlignmentPart& part) {
  double start = 0.0;
  // Besides the keyword, a header needs a numeric station at token 1 and at least one name token
  // at 2, so "HAL 100" with no name fails.
  if (lines.empty() || !lines[0].Is(keyword) || !lines[0].Number(1, start) || lines[0].Count() < 3)
    return false;
  part.SetStaStart(start);
  part.SetName(lines[0].Rest(2));
  return true;
}

// Shared by all three exporters so that every numeric field is formatted the same way.
CQelString Number(double value) { return qel_formats::DoubleToString(value); }

// Appends the newline that ends each line of the files and passes on the result of WriteString.
bool WriteLine(FILE* file, const CQelString& line) { return qel_formats::WriteString(file, line + u"\n"); }

// Uses m_HALFile, m_VALFile and m_XSectFile from the multi-file base, found by the extensions
// below. Each Read method returns true without touching part when its file is not open, which is
// how a missing file counts as no error.
class TestRoadImporter : public IIEMultipleFilesRoadImporter {
 public:
  TestRoadImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format, bool stops)
      : IIEMultipleFilesRoadImporter(data, fileName, format), m_bStops(stops) {}

  CQelString GetHALExtension() const override { return u".thl"; }
  CQelString GetVALExtension() const override { return u".tvl"; }
  CQelString GetXSectExtension() const override { return u".txs"; }

  // A part that fails to read is handed back all the same: the base deletes it.
  bool ReadHAL(IIEAlignmentPart*& part) override {
    if (!m_HALFile.IsOpen()) return true;
    const std::vector<CLine> lines = ReadLines(m_HALFile);
    auto* horizontal = new CIEHorizontalAlignment;
    part = horizontal;
    // The first line must be the HAL header, and every later line is exactly one segment.
    if (!ReadHeader(lines, u"HAL", *horizontal)) return false;
    for (size_t i = 1; i < lines.size(); ++i) {
      const CLine& line = lines[i];
      double v[5] = {};
      const int values = line.Is(u"LINE") ? 4 : line.Is(u"CURVE") ? 5 : 0;
      if (!values || line.Count() != values + 1) return false;
      // Numbers fill v in order: start x and y, end x and y, then the radius for a curve.
      for (int k = 0; k < values; ++k)
        if (!line.Number(k + 1, v[k])) return false;
      if (values == 4) {
        auto* segment = new CIELine2D;
        segment->SetPosition(CIELine2D::LINE_START_POINT, v[0], v[1]);
        segment->SetPosition(CIELine2D::LINE_END_POINT, v[2], v[3]);
        horizontal->AddSegment(segment);
      } else {
        auto* curve = new CIECurve;
        curve->SetPosition(CIECurve::CURVE_START_POINT, v[0], v[1]);
        curve->SetPosition(CIECurve::CURVE_END_POINT, v[2], v[3]);
        curve->SetData(CIECurve::CURVE_RADIUS, v[4]);
        horizontal->AddSegment(curve);
      }
    }
    // The stop flag is raised only after the whole HAL has parsed, so a read that fails earlier
    // never raises it.
    if (m_bStops) CIEData::m_bStopProcess = true;
    return true;
  }

  bool ReadVAL(IIEAlignmentPart*& part) override {
    if (!m_VALFile.IsOpen()) return true;
    const std::vector<CLine> lines = ReadLines(m_VALFile);
    // LS and VE lines may come in any mix. Each goes to its own list, and ExportVAL writes all LS
    // lines before all VE lines, so the file's interleaving is not kept.
    auto* vertical = new CIEVerticalAlignment;
    part = vertical;
    if (!ReadHeader(lines, u"VAL", *vertical)) return false;
    for (size_t i = 1; i < lines.size(); ++i) {
      const CLine& line = lines[i];
      double station = 0.0, level = 0.0, type = 0.0;
      // LS takes exactly a station and a level, as in "LS 50 12.3".
      if (line.Is(u"LS") && line.Count() == 3 && line.Number(1, station) && line.Number(2, level)) {
        auto* section = new CIELongSection(CIELongSection::LS_POINT);
        section->SetData(CIELongSection::LS_STATION, station);
        section->SetData(CIELongSection::LS_LEVEL, level);
        vertical->AddLongSection(section);
      } else if (line.Is(u"VE") && line.Count() == 4 && line.Number(1, type) && line.Number(2, station) &&
                 line.Number(3, level)) {
        // The type is read as a double and cast to the element enum, so "VE 1 20 5" makes an
        // element of type 1 starting at station 20, level 5.
        auto* element = new CIEVerticalElement(static_cast<CIEVerticalElement::EElementType>(type));
        element->SetData(CIEVerticalElement::VE_START_STATION, station);
        element->SetData(CIEVerticalElement::VE_START_LEVEL, level);
        vertical->AddVerticalElement(element);
      } else {
        return false;
      }
    }
    return true;
  }

  // Templates are filed in the data root's dictionary under their name; a section names them.
  bool ReadXSect(IIEAlignmentPart*& part) override {
    if (!m_XSectFile.IsOpen()) return true;
    const std::vector<CLine> lines = ReadLines(m_XSectFile);
    auto* set = new CIECrossSectionSet(true);
    part = set;
    // The XS header needs a name, which is everything from token 1 on.
    if (lines.empty() || !lines[0].Is(u"XS") || lines[0].Count() < 2) return false;
    set->SetName(lines[0].Rest(1));
    for (size_t i = 1; i < lines.size(); ++i) {
      const CLine& line = lines[i];
      // A T line is the keyword, a name and offset/height pairs, hence an even token count. "T
      // crown 0 0 3.5 -0.1" has six tokens, and "T bare" with no pairs is accepted.
      if (line.Is(u"T") && line.Count() >= 2 && line.Count() % 2 == 0) {
        auto* roadTemplate = new CIERoadTemplate;
        roadTemplate->SetName(line.Token(1));
        for (int k = 2; k < line.Count(); k += 2) {
          double offset = 0.0, height = 0.0;
          if (!line.Number(k, offset) || !line.Number(k + 1, height)) {
            // The template is not yet in the dictionary, so it is deleted here when a pair fails
            // to read.
            delete roadTemplate;
            return false;
          }
          auto* segment = new CIETemplateSegment;
          segment->SetData(CIETemplateSegment::TS_OFFSET, offset);
          segment->SetData(CIETemplateSegment::TS_HEIGHT, height);
          roadTemplate->AddSegment(segment);
        }
        // When the dictionary does not take the template, it is deleted here, and later S lines
        // can only find whatever template the dictionary holds under that name.
        if (!m_pData->AddIERoadTemplateToDictionary(roadTemplate)) delete roadTemplate;
        continue;
      }
      double station = 0.0;
      // Any line that is not a T line must be an S line with a station and at least one template
      // name, as in "S 120 crown kerb".
      if (!line.Is(u"S") || line.Count() < 3 || !line.Number(1, station)) return false;
      const CIERoadTemplatesDictionary* templates = m_pData->GetIERoadTemplatesDictionary();
      // Lookup happens when the S line is read, so a template defined in this file must appear on
      // a T line above the S line that names it.
      const CIERoadTemplate* first = templates ? templates->FindRoadTemplate(line.Token(2)) : nullptr;
      if (!first) return false;
      auto* section = new CIECrossSection(first);
      section->SetSta(station);
      for (int k = 3; k < line.Count(); ++k) {
        const CIERoadTemplate* more = templates->FindRoadTemplate(line.Token(k));
        if (!more) {
          // The section is not yet in the set, so it is deleted here when a later template name is
          // unknown.
          delete section;
          return false;
        }
        section->AddRoadTemplate(more);
      }
      set->AddCrossSection(section);
    }
    return true;
  }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  bool m_bStops;
};

// Each Export method first opens its file through the base with this format's extension and
// returns false if that fails. After that, ok short-circuits, so once one write fails no further
// lines are written.
class TestRoadExporter : public IIEMultipleFilesRoadExporter {
 public:
  TestRoadExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format, bool stops)
      : IIEMultipleFilesRoadExporter(data, fileName, format), m_bStops(stops) {}

  bool ExportHAL(IIEAlignmentPart* part) override {
    const auto* horizontal = dynamic_cast<const CIEHorizontalAlignment*>(part);
    if (!OpenHALFile(horizontal, u".thl")) return false;
    // The header mirrors ReadHeader, with the name last so that its blanks survive a round trip.
    bool ok = WriteLine(m_pHALFile, u"HAL " + Number(part->GetStaStart()) + u" " + part->GetName());
    for (int i = 0; i < horizontal->GetNumberOfSegments(); ++i) {
      const IIEAlignmentObjInterface* segment = horizontal->GetSegmentAt(i);
      // Segments that are neither lines nor curves are skipped, so they do not survive a round
      // trip.
      if (const auto* line = dynamic_cast<const CIELine2D*>(segment)) {
        ok = ok && WriteLine(m_pHALFile, u"LINE " + Positions(*line, CIELine2D::LINE_START_POINT,
                                                              CIELine2D::LINE_END_POINT));
      } else if (const auto* curve = dynamic_cast<const CIECurve*>(segment)) {
        // Four positions and then the radius, the order ReadHAL expects.
        ok = ok &&
             WriteLine(m_pHALFile,
                       u"CURVE " + Positions(*curve, CIECurve::CURVE_START_POINT, CIECurve::CURVE_END_POINT) +
                           u" " + Number(curve->GetData(CIECurve::CURVE_RADIUS)));
      }
    }
    // As on import, the stop flag goes up only once the HAL has been written; the write result is
    // still returned.
    if (m_bStops) CIEData::m_bStopProcess = true;
    return ok;
  }

  bool ExportVAL(IIEAlignmentPart* part) override {
    const auto* vertical = dynamic_cast<const CIEVerticalAlignment*>(part);
    if (!OpenVALFile(vertical, u".tvl")) return false;
    bool ok = WriteLine(m_pVALFile, u"VAL " + Number(part->GetStaStart()) + u" " + part->GetName());
    // All LS lines are written before all VE lines, and null entries are skipped.
    for (int i = 0; i < vertical->GetNumberOfLongSections(); ++i)
      if (const CIELongSection* section = vertical->GetLongSectionAt(i))
        ok = ok && WriteLine(m_pVALFile, u"LS " + Number(section->GetData(CIELongSection::LS_STATION)) +
                                             u" " + Number(section->GetData(CIELongSection::LS_LEVEL)));
    // The element type is written as a number so that ReadVAL can cast it back.
    for (int i = 0; i < vertical->GetNumberOfVerticalElements(); ++i)
      if (const CIEVerticalElement* element = vertical->GetVerticalElementAt(i))
        ok = ok &&
             WriteLine(m_pVALFile, u"VE " + Number(element->GetElementType()) + u" " +
                                       Number(element->GetData(CIEVerticalElement::VE_START_STATION)) + u" " +
                                       Number(element->GetData(CIEVerticalElement::VE_START_LEVEL)));
    return ok;
  }

  // The templates the sections use are written first, each once.
  bool ExportXSect(IIEAlignmentPart* crossSections, IIEAlignmentPart*) override {
    const auto* set = dynamic_cast<const CIECrossSectionSet*>(crossSections);
    if (!OpenXSectFile(set, u".txs")) return false;
    bool ok = WriteLine(m_pXSectFile, u"XS " + set->GetName());
    // Holds the templates already emitted. Pointer identity decides, not the name, so two distinct
    // templates with one name are both written.
    std::vector<const CIERoadTemplate*> written;
    for (int i = 0; i < set->GetNumberOfCrossSections(); ++i) {
      const CIECrossSection* section = set->GetCrossSectionAt(i);
      for (int k = 0; k < section->GetNumberOfRoadTemplates(); ++k) {
        const CIERoadTemplate* roadTemplate = section->GetRoadTemplateAt(k);
        if (!roadTemplate || std::find(written.begin(), written.end(), roadTemplate) != written.end())
          continue;
        written.push_back(roadTemplate);
        // The name, then each segment's offset and height, matching the even-count rule in
        // ReadXSect.
        CQelString line = u"T " + roadTemplate->GetName();
        for (int s = 0; s < roadTemplate->GetNumberOfSegments(); ++s) {
          const CIETemplateSegment* segment = roadTemplate->GetSegmentAt(s);
          line += u" " + Number(segment->GetData(CIETemplateSegment::TS_OFFSET)) + u" " +
                  Number(segment->GetData(CIETemplateSegment::TS_HEIGHT));
        }
        ok = ok && WriteLine(m_pXSectFile, line);
      }
    }
    // The second pass writes one S line per section, so every template it names was already
    // written on a T line above it.
    for (int i = 0; i < set->GetNumberOfCrossSections(); ++i) {
      const CIECrossSection* section = set->GetCrossSectionAt(i);
      CQelString line = u"S " + Number(section->GetSta());
      for (int k = 0; k < section->GetNumberOfRoadTemplates(); ++k)
        if (const CIERoadTemplate* roadTemplate = section->GetRoadTemplateAt(k))
          line += u" " + roadTemplate->GetName();
      ok = ok && WriteLine(m_pXSectFile, line);
    }
    return ok;
  }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  // Lines and curves differ only in their position enum; both give "x0 y0 x1 y1" from the start
  // and end positions.
  template <class E, class P>
  static CQelString Positions(const E& element, P start, P end) {
    const CIEPosition2D& a = element.GetPosition(start);
    const CIEPosition2D& b = element.GetPosition(end);
    return Number(a.x) + u" " + Number(a.y) + u" " + Number(b.x) + u" " + Number(b.y);
  }

  bool m_bStops;
};

}  // namespace

// Returns null for a format this library does not know; only the ROAD_STOPS format gets an
// importer that raises the stop flag.
TEST_PLUGIN_EXPORT CImporterImpl* MakeImporter(CIEData* data, const CQelString& fileName,
                                               const CIEFormat* format) {
  const int index = Lookup(format);
  if (index < 0) return nullptr;
  return new TestRoadImporter(data, fileName, format, index == test_plugins::ROAD_STOPS);
}

// Uses the same lookup as MakeImporter, so the importer and exporter for one format agree on
// whether they stop.
TEST_PLUGIN_EXPORT CExporterImpl* MakeExporter(CIEData* data, const CQelString& fileName,
                                               const CIEFormat* format) {
  const int index = Lookup(format);
  if (index < 0) return nullptr;
  return new TestRoadExporter(data, fileName, format, index == test_plugins::ROAD_STOPS);
}
