/*
 * Reports the road model as JSON members and as indented text lines. Roads come from each dataset,
 * and road templates and loose alignment parts come from the data root's dictionaries. A part is
 * described through the same helpers whether it sits in a road or in the dictionary, so it looks
 * the same in both places. Its counts come from CountsOf, which casts to the concrete part class;
 * JSON and text differ only in the name they take from each TPartCount.
 */
#include "RoadReport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "HostText.h"
#include "IEModel.h"
#include "IERoads.h"
#include "JsonWriter.h"

namespace {

// These are the JSON "type" values; PartWords gives the words for text lines. A value outside the
// four part types gives "PART_UNKNOWN".
const char* PartTypeName(IIEAlignmentPart::EIEAlignmentPartType type) {
  switch (type) {
    case IIEAlignmentPart::PART_HORIZONTAL:
      return "PART_HORIZONTAL";
    case IIEAlignmentPart::PART_VERTICAL:
      return "PART_VERTICAL";
    case IIEAlignmentPart::PART_CROSS_SECTIONS:
      return "PART_CROSS_SECTIONS";
    case IIEAlignmentPart::PART_ROAD_STRINGS:
      return "PART_ROAD_STRINGS";
  }
  return "PART_UNKNOWN";
}

const char* PartWords(IIEAlignmentPart::EIEAlignmentPartType type) {
  switch (type) {
    case IIEAlignmentPart::PART_HORIZONTAL:
      return "horizontal";
    case IIEAlignmentPart::PART_VERTICAL:
      return "vertical";
    case IIEAlignmentPart::PART_CROSS_SECTIONS:
      return "cross sections";
    case IIEAlignmentPart::PART_ROAD_STRINGS:
      return "road strings";
  }
  return "part";
}

// The counts that tell how much a part holds, by the names JSON and text give them.
struct TPartCount {
  // The member name in JSON.
  const char* key;
  // The words that follow the number in a text line.
  const char* text;
  // Set to -1 for an unused entry.
  int count;
};

// At most two counts per part; count is -1 for an unused entry.
void CountsOf(const IIEAlignmentPart& part, TPartCount (&counts)[2]) {
  // Both entries are reset first. A part of no known class, or one with a single count, therefore
  // leaves -1 behind, and callers skip or stop at -1.
  counts[0] = counts[1] = {nullptr, nullptr, -1};
  // The dynamic class decides the counts, not GetType, so the counts follow the object's actual
  // class.
  if (const auto* h = dynamic_cast<const CIEHorizontalAlignment*>(&part)) {
    counts[0] = {"elements", "elements", h->GetNumberOfSegments()};
  } else if (const auto* v = dynamic_cast<const CIEVerticalAlignment*>(&part)) {
    counts[0] = {"longSections", "long sections", v->GetNumberOfLongSections()};
    counts[1] = {"verticalElements", "vertical elements", v->GetNumberOfVerticalElements()};
  } else if (const auto* x = dynamic_cast<const CIECrossSectionSet*>(&part)) {
    counts[0] = {"crossSections", "cross sections", x->GetNumberOfCrossSections()};
  } else if (const auto* s = dynamic_cast<const CIERoadStringSet*>(&part)) {
    counts[0] = {"roadStrings", "road strings", s->GetNumberOfRoadStrings()};
  }
}

// The names of the templates the sections of a set use, each once, in order of first use.
std::vector<std::string> TemplatesOf(const CIECrossSectionSet& set) {
  // Null sections and null templates are skipped. For example, sections using templates A, B and
  // then B, C give [A, B, C].
  std::vector<std::string> names;
  for (int i = 0; i < set.GetNumberOfCrossSections(); ++i) {
    const CIECrossSection* section = set.GetCrossSectionAt(i);
    for (int k = 0; section && k < section->GetNumberOfRoadTemplates(); ++k) {
      const CIERoadTemplate* roadTemplate = section->GetRoadTemplateAt(k);
      if (!roadTemplate) continue;
      const std::string name = ToUtf8(roadTemplate->GetName());
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

void WritePart(CJsonWriter& json, const IIEAlignmentPart& part) {
  json.BeginObject(true);
  json.Key("type").String(PartTypeName(part.GetType()));
  json.Key("name").String(ToUtf8(part.GetName()));
  json.Key("staStart").Number(part.GetStaStart());
  json.Key("length").Number(part.GetLength());
  TPartCount counts[2];
  CountsOf(part, counts);
  // Only used entries become members. A horizontal part gets "elements", and a vertical part gets
  // both "longSections" and "verticalElements".
  for (const TPartCount& count : counts)
    if (count.count >= 0) json.Key(count.key).Integer(count.count);
  // Only cross-section sets get "templates", which may be an empty array.
  if (const auto* set = dynamic_cast<const CIECrossSectionSet*>(&part)) {
    json.Key("templates");
    json.BeginArray(true);
    for (const std::string& name : TemplatesOf(*set)) json.String(name);
    json.EndArray();
  }
  json.EndObject();
}

// "horizontal 'Main' (2 elements)".
void PrintPart(std::ostream& out, const IIEAlignmentPart& part) {
  out << PartWords(part.GetType()) << " '" << ToUtf8(part.GetName()) << "' (";
  TPartCount counts[2];
  CountsOf(part, counts);
  // The loop stops at the first unused entry, relying on CountsOf filling entry 0 before entry 1.
  // A vertical part with 3 long sections and 5 elements prints "vertical 'V1' (3 long sections, 5
  // vertical elements)"; a part with no counts prints "()".
  for (int k = 0; k < 2 && counts[k].count >= 0; ++k)
    out << (k ? ", " : "") << counts[k].count << ' ' << counts[k].text;
  out << ')';
}

// Every part of the data root's alignment-parts dictionary, list by list in type order.
template <class F>
void ForEachDictionaryPart(const CIEData& data, F visit) {
  // A missing dictionary means no visits. The int loop over 0 to PART_TYPES_COUNT - 1 relies on
  // the part types being those consecutive numbers.
  const CIEAlignmentPartsDictionary* parts = data.GetIEAlignmentPartsDictionary();
  for (int type = 0; parts && type < IIEAlignmentPart::PART_TYPES_COUNT; ++type) {
    const auto partType = static_cast<IIEAlignmentPart::EIEAlignmentPartType>(type);
    for (int i = 0; i < parts->GetNumberOfElements(partType); ++i)
      if (const IIEAlignmentPart* part = parts->GetAlignmentPartAt(partType, i)) visit(*part);
  }
}

template <class F>
void ForEachRoad(const CIEDataset& dataset, F visit) {
  // STATE_ANY counts roads in every state, and the same index range is used with GetAlignmentAt;
  // null roads are skipped.
  for (int i = 0; i < dataset.GetNumberOfAlignments(IIEStateInterface::STATE_ANY); ++i)
    if (const CIEAlignment* road = dataset.GetAlignmentAt(i)) visit(*road);
}

}  // namespace

// "active" is true only for STATE_ACTIVE. The three trailing counts are written even when zero,
// unlike the text report, which omits zeros.
void WriteDatasetRoads(CJsonWriter& json, const CIEDataset& dataset) {
  json.Key("roads");
  json.BeginArray();
  ForEachRoad(dataset, [&json](const CIEAlignment& road) {
    json.BeginObject();
    json.Key("name").String(ToUtf8(road.GetName()));
    json.Key("active").Bool(road.GetStateType() == IIEStateInterface::STATE_ACTIVE);
    json.Key("staStart").Number(road.GetStaStart());
    json.Key("length").Number(road.GetLength());
    json.Key("parts");
    json.BeginArray();
    for (int i = 0; i < road.GetNumberOfAlignmentParts(); ++i)
      if (const IIEAlignmentPart* part = road.GetAlignmentPartAt(i)) WritePart(json, *part);
    json.EndArray();
    json.EndObject();
  });
  json.EndArray();
  json.Key("compositeLines").Integer(dataset.GetNumberOfCompositeLines());
  json.Key("surveyCrossSections").Integer(dataset.GetNumberOfSurveyXSections());
  json.Key("findChainageReports").Integer(dataset.GetNumberOfFindChainageReports());
}

void WriteRoadDictionaries(CJsonWriter& json, const CIEData& data) {
  json.Key("roadTemplates");
  json.BeginArray();
  const CIERoadTemplatesDictionary* dictionary = data.GetIERoadTemplatesDictionary();
  // With no dictionary, pos starts null and the array stays empty. GetNextRoadTemplate advances
  // pos itself, so the continue on a null template still moves forward.
  for (auto pos = dictionary ? dictionary->GetStartPosition() : nullptr; pos;) {
    const CIERoadTemplate* roadTemplate = dictionary->GetNextRoadTemplate(pos);
    if (!roadTemplate) continue;
    json.BeginObject(true);
    json.Key("name").String(ToUtf8(roadTemplate->GetName()));
    json.Key("segments").Integer(roadTemplate->GetNumberOfSegments());
    json.EndObject();
  }
  json.EndArray();
  json.Key("alignmentParts");
  json.BeginArray();
  ForEachDictionaryPart(data, [&json](const IIEAlignmentPart& part) { WritePart(json, part); });
  json.EndArray();
}

void PrintDatasetRoads(std::ostream& out, const CIEDataset& dataset) {
  ForEachRoad(dataset, [&out](const CIEAlignment& road) {
    out << "    road " << ToUtf8(road.GetName()) << ':';
    // A road without parts still gets its line, reading "no parts".
    if (road.GetNumberOfAlignmentParts() == 0) out << " no parts";
    for (int i = 0; i < road.GetNumberOfAlignmentParts(); ++i) {
      const IIEAlignmentPart* part = road.GetAlignmentPartAt(i);
      if (!part) continue;
      out << (i ? ", " : " ");
      PrintPart(out, *part);
    }
    out << '\n';
  });
  // Only counts above zero are printed.
  const struct {
    const char* text;
    int count;
  } others[] = {{"composite lines", dataset.GetNumberOfCompositeLines()},
                {"survey cross sections", dataset.GetNumberOfSurveyXSections()},
                {"find-chainage reports", dataset.GetNumberOfFindChainageReports()}};
  for (const auto& other : others)
    if (other.count > 0) out << "    " << other.text << ": " << other.count << '\n';
}

void PrintRoadDictionaries(std::ostream& out, const CIEData& data) {
  const CIERoadTemplatesDictionary* dictionary = data.GetIERoadTemplatesDictionary();
  // The header and template lines appear only for a dictionary that exists and is not empty.
  if (dictionary && dictionary->GetNumberOfRoadTemplates() > 0) {
    out << "road templates: " << dictionary->GetNumberOfRoadTemplates() << '\n';
    for (auto pos = dictionary->GetStartPosition(); pos;)
      if (const CIERoadTemplate* roadTemplate = dictionary->GetNextRoadTemplate(pos))
        out << "  " << ToUtf8(roadTemplate->GetName()) << " (" << roadTemplate->GetNumberOfSegments()
            << " segments)\n";
  }
  int parts = 0;
  // The dictionary is walked twice: first to count, so that nothing at all is printed when it
  // holds no parts, and then to print.
  ForEachDictionaryPart(data, [&parts](const IIEAlignmentPart&) { ++parts; });
  if (parts == 0) return;
  out << "alignment parts: " << parts << '\n';
  ForEachDictionaryPart(data, [&out](const IIEAlignmentPart& part) {
    out << "  ";
    PrintPart(out, part);
    out << '\n';
  });
}
