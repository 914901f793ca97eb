// Cost of the road model for many roads: filing parts in the data root's alignment-parts
// dictionary (which refuses a second part of the same type and name) and a template per road in
// its road-templates dictionary, adding alignments that share the parts to a dataset, finding
// roads by name and by part name, and freeing the root. Counts are 1k, 10k and 30k roads of three
// parts each (or those given as arguments). Prints processor time per road. Filing and finding
// parts go through the dictionary's name index and templates through an ordered map, so their
// time per road stays flat or grows with the logarithm; FindAlignment walks the dataset's roads in
// order.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "IEModel.h"
#include "IERoads.h"
#include "qel_formats.h"

namespace {

double Seconds(std::clock_t since) { return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC; }

void Report(const char* what, double seconds, int n) {
  std::printf("  %-40s %10.3f s %10.3f us/road\n", what, seconds, seconds * 1e6 / n);
}

void Run(int n) {
  std::printf("%d roads, three parts each\n", n);
  std::vector<CQelString> names(n);
  for (int i = 0; i < n; ++i) names[i] = CQelString(u"R") + qel_formats::IntToString(i);
  TIESettings settings;
  settings.AddDataType(ROADS);
  auto* data = new CIEData(settings);

  std::clock_t begin = std::clock();
  std::vector<IIEAlignmentPart*> parts;
  parts.reserve(static_cast<size_t>(n) * 3);
  for (int i = 0; i < n; ++i) {
    IIEAlignmentPart* made[] = {new CIEHorizontalAlignment, new CIEVerticalAlignment, new CIECrossSectionSet};
    for (IIEAlignmentPart* part : made) {
      part->SetName(names[i]);
      data->AddIEAlignmentPartToDictionary(part);
      parts.push_back(part);
    }
  }
  Report("AddIEAlignmentPartToDictionary x3", Seconds(begin), n);

  begin = std::clock();
  for (int i = 0; i < n; ++i) {
    auto* roadTemplate = new CIERoadTemplate;
    roadTemplate->SetName(names[i]);
    data->AddIERoadTemplateToDictionary(roadTemplate);
  }
  Report("AddIERoadTemplateToDictionary", Seconds(begin), n);

  CIEDataset* dataset = data->GetCurDataset();
  begin = std::clock();
  for (int i = 0; i < n; ++i) {
    auto* road = new CIEAlignment;
    road->SetName(names[i]);
    for (int k = 0; k < 3; ++k) road->SetAlignmentPart(parts[static_cast<size_t>(i) * 3 + k]);
    dataset->Add(road);
  }
  Report("CIEAlignment with three parts, Add", Seconds(begin), n);

  const int lookups = 1000;
  begin = std::clock();
  int found = 0;
  for (int k = 0; k < lookups; ++k) {
    const CQelString& name = names[static_cast<size_t>(k) * n / lookups];
    found += dataset->FindAlignment(name) != nullptr;
    found += dataset->FindAlignmentByPartName(name, IIEAlignmentPart::PART_VERTICAL) != nullptr;
  }
  std::printf("  %-40s %10.3f s %10.3f us/lookup (%d found)\n", "FindAlignment, FindAlignmentByPartName",
              Seconds(begin), Seconds(begin) * 1e6 / (2 * lookups), found);

  begin = std::clock();
  delete data;
  Report("delete the data root", Seconds(begin), n);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {1000, 10000, 30000};
  for (int n : counts)
    if (n > 0) Run(n);
  return 0;
}
