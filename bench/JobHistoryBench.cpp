// Cost of reading a job history. For each count of surveyed points (10k, 30k and 100k, or those
// given as arguments) it writes a history in which every point is a PointAdded table (station,
// a code with two attributes) and a RawTSAdded table (one observation), with the occupation and
// back sight changing every 100 points. Then, in a process of its own, it reads the file twice:
// a bare expat parse whose callbacks do nothing, the project's tokenizer alone, and
// CIEJobHistory::ParseAndLoadJHData. Printed: file size, the three times with their ratio to the
// bare parse, load time per point, the peak memory of the load and the heap the loaded history
// keeps, each against the file's size. Like the host, it runs on mimalloc when the build links it.
#include <expat.h>
#ifdef BENCH_ON_MIMALLOC
#include <mimalloc.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "IERecords.h"
#include "IEXMLParser.h"
#include "QelAlloc.h"

namespace {

// Processor time of this process, so that other programs sharing the cores do not inflate it.
double Now() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A figure of /proc/self/status in bytes ("VmRSS:", "VmHWM:").
double Status(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::string(key).size();
  while (std::getline(status, line))
    if (line.compare(0, length, key) == 0) return std::atof(line.c_str() + length) * 1024.0;
  return 0.0;
}

// The heap in use: on mimalloc, as the host runs, the blocks in use of this thread's heap with
// their padding; otherwise what the C library's heap hands out.
double HeapInUse() {
#ifdef BENCH_ON_MIMALLOC
  size_t used = 0;
  mi_heap_visit_blocks(
      mi_heap_get_default(), false,
      [](const mi_heap_t*, const mi_heap_area_t* area, void*, size_t, void* sum) {
        *static_cast<size_t*>(sum) += area->used * area->full_block_size;
        return true;
      },
      &used);
  return static_cast<double>(used);
#else
  unsigned maxSystem = 0, system = 0, inUse = 0;
  dlmalloc_stats2(&maxSystem, &system, &inUse);
  return inUse;
#endif
}

std::string Table(int second, const char* type, const std::string& content) {
  char date[32];
  std::snprintf(date, sizeof date, "%02d/%02d/%d %02d:%02d:%02d", 3, 4 + second / 86400, 2011,
                second / 3600 % 24, second / 60 % 60, second % 60);
  return std::string("<Table><Date>") + date + "</Date><Type>" + type + "</Type><Content>" + content +
         "</Content></Table>\n";
}

std::string Number(double value, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Writes the history of count points to path; returns its size in bytes.
long WriteHistory(const std::string& path, int count) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KelmoraJobHistory>\n";
  out << Table(0, "JobInfo", "<Job>Name=\"BENCH\" Product=\"Field\" Version=\"2.1\" Author=\"Ann\"</Job>");
  out << Table(
      1, "JobUnits",
      "<Units>Distance=\"Meters\" Angles=\"Degrees\" Pressure=\"hPa\" Temperature=\"Celsius\"</Units>");
  const char* const species[] = {"Oak", "Ash", "Beech", "Lime"};
  for (int i = 0; i < count; ++i) {
    const int second = 2 + i * 3;
    if (i % 100 == 0) {
      const std::string station = "Name=\"STN" + std::to_string(i / 100) + "\" X=\"" + Number(1000.0 + i, 3) +
                                  "\" Y=\"" + Number(2000.0 + i, 3) + "\" Z=\"100.000\"";
      out << Table(second, "OccupationChanged", "<Station>" + station + "</Station>");
      out << Table(
          second, "BackSightChanged",
          "<Station>Name=\"BS" + std::to_string(i / 100) +
              "\" X=\"900.000\" Y=\"2000.000\" Z=\"101.000\"</Station><Params>BSAngleCalc=\"180.0000\" "
              "BSAngleMeas=\"180.0012\"</Params>");
    }
    const std::string point =
        "<Station>Name=\"" + std::to_string(i + 1) + "\" X=\"" + Number(1000.0 + i * 0.5, 3) + "\" Y=\"" +
        Number(2000.0 + i * 0.25, 3) + "\" Z=\"" + Number(99.0 + i % 7, 3) +
        "\"</Station><Codes><Code><Params>Name=\"TREE\" String=\"\" Ctrl1=\"\" "
        "Ctrl2=\"\"</Params><Attrib><Params>Name=\"HEIGHT\" Value=\"" +
        Number(5.0 + i % 300 * 0.1, 1) + "\"</Params></Attrib><Attrib><Params>Name=\"SPECIES\" Value=\"" +
        species[i % 4] + "\"</Params></Attrib></Code></Codes>";
    out << Table(second + 1, "PointAdded", point);
    out << Table(second + 2, "RawTSAdded",
                 "<Type>ERawMeasShotTsSideShot</Type><Data>Shot=\"e_HVS\" X=\"" +
                     Number(i % 360 + 0.3015, 4) + "\" Y=\"89.5530\" Z=\"" + Number(10.0 + i % 50, 3) +
                     "\" RodHt=\"1.800\"</Data>");
  }
  out << "</KelmoraJobHistory>\n";
  return static_cast<long>(out.tellp());
}

void XMLCALL OnStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL OnEnd(void*, const XML_Char*) {}
void XMLCALL OnText(void*, const XML_Char*, int) {}

// The bare parse: expat over the file in the tokenizer's chunks, its callbacks doing nothing.
bool BareParse(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  std::vector<char> buffer(64 << 10);
  bool ok = true;
  for (;;) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (XML_Parse(parser, buffer.data(), static_cast<int>(got), got == 0) == XML_STATUS_ERROR) ok = false;
    if (!ok || got == 0) break;
  }
  XML_ParserFree(parser);
  std::fclose(file);
  return ok;
}

// The project's tokenizer alone: the file tokenized and every token read, as the reader reads them.
double Tokenize(const std::string& path) {
  const double start = Now();
  CIEXMLParser* parser = nullptr;
  if (CIEXMLParser::Initialize(CQelString(path.c_str()), parser, CIEJobHistory::kMaxFileBytes) !=
      IE_RESULT_OK)
    return -1.0;
  CQelString name, attributes, text;
  while (parser->TakeToken(name, attributes, text)) {
  }
  delete parser;
  return Now() - start;
}

int Measure(const std::string& path, int count, long size) {
  double start = Now();
  if (!BareParse(path)) return std::fprintf(stderr, "bare parse of %s failed\n", path.c_str()), 1;
  const double bare = Now() - start;

  // The peak from here on is the load's: reset the resident high-water mark to the resident set.
  std::ofstream("/proc/self/clear_refs") << "5";
  const double residentBefore = Status("VmRSS:");
  const double heapBefore = HeapInUse();
  start = Now();
  CIEJobHistory history(nullptr);
  const EIEResult result = history.ParseAndLoadJHData(CQelString(path.c_str()));
  const double load = Now() - start;
  const double peak = Status("VmHWM:") - residentBefore;
  const double kept = HeapInUse() - heapBefore;
  if (result != IE_RESULT_OK || history.GetNumberOfJHElements() != count)
    return std::fprintf(stderr, "load of %s gave %d with %d elements\n", path.c_str(), result,
                        history.GetNumberOfJHElements()),
           1;
  // After the load, so that the memory the tokenizer frees does not hide the load's peak.
  const double tokens = Tokenize(path);
  const double mb = size / 1048576.0;
  std::printf(
      "%7d points  %5.1f MB  bare parse %5.3f s  tokenizer %5.3f s (%.1f x bare)  load %5.3f s (%.1f x bare, "
      "%.1f us/point)  peak %6.1f MB (%.1f x file)  kept %6.1f MB (%.1f x file)\n",
      count, mb, bare, tokens, tokens / bare, load, load / bare, load / count * 1e6, peak / 1048576.0,
      peak / size, kept / 1048576.0, kept / size);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the command-line host does.
  MemoryFuncs::TuneHeapForLargeJobs();
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {10000, 30000, 100000};
  const std::string folder = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  for (int count : counts) {
    const std::string path = folder + "/bench_jobhistory_" + std::to_string(count) + ".xml";
    const long size = WriteHistory(path, count);
    std::fflush(stdout);
    // Each count in a process of its own, so that its peak memory is its own.
    const pid_t child = fork();
    if (child == 0) {
      const int code = Measure(path, count, size);
      std::fflush(stdout);
      std::_Exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::remove(path.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  }
  return 0;
}
