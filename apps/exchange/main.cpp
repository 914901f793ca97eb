// exchange: the command-line host of exchcore. One verb per job; "exchange help VERB" describes
// each. Exit code 0 on success, 1 when a job failed, 2 on a usage error.
#include <clocale>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CatalogueCommands.h"
#include "CommandLine.h"
#include "HistoryCommand.h"
#include "IEVersion.h"
#include "JobCommands.h"
#include "JobHost.h"
#include "QelAlloc.h"
#include "Suggest.h"

namespace {

// One row of the verb table: the name matched against the first argument, the function run with
// the arguments after it, and the one-line summary shown in the usage text.
struct TVerb {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* summary;
};

// Usage lists verbs in this order, and FindVerb returns the first row whose name matches, so each
// name should appear once.
const TVerb kVerbs[] = {
    {"formats", RunFormatsCommand, "list the exchange formats of the catalogue"},
    {"types", RunTypesCommand, "list the data types of the catalogue"},
    {"convert", RunConvertCommand, "import a file and export what was read to another file"},
    {"info", RunInfoCommand, "import a file and describe what was read"},
    {"history", RunHistoryCommand, "read a job-history file and list its surveyed points"},
};

void PrintUsage(std::ostream& out) {
  out << "Usage: exchange VERB [OPTIONS]\n"
         "       exchange help [VERB]\n"
         "       exchange --version\n\nVerbs:\n";
  // Each name is padded to a ten-column field so the summaries line up; for example, "formats" (7
  // characters) gets 3 spaces.
  for (const TVerb& verb : kVerbs)
    out << "  " << verb.name << std::string(10 - std::strlen(verb.name), ' ') << verb.summary << '\n';
  out << "\nexchange help VERB (or exchange VERB --help) describes a verb and its options.\n"
         "Exit codes: 0 success, 1 a job failed, 2 a usage error.\n";
}

// Linear search of the static table; the pointer returned stays valid for the whole run, and
// nullptr means no verb has that name.
const TVerb* FindVerb(const std::string& name) {
  for (const TVerb& verb : kVerbs)
    if (name == verb.name) return &verb;
  return nullptr;
}

// Collects every verb name so DidYouMean can suggest a near one; the exit code is always 2, a
// usage error.
int UnknownVerb(const std::string& name) {
  std::vector<std::string> names;
  for (const TVerb& verb : kVerbs) names.push_back(verb.name);
  std::cerr << "exchange: unknown verb '" << name << "'" << DidYouMean(name, names)
            << "; try 'exchange --help'\n";
  return 2;
}

// Turns exceptions from a verb into exit codes: CUsageError gives 2, CRunError and other
// std::exception types give 1. The specific clauses come first because, if those types derive from
// std::exception, a general clause placed earlier would catch them. An exception not derived from
// std::exception is not caught here.
int RunVerb(const TVerb& verb, const std::vector<std::string>& args) {
  try {
    return verb.run(args);
  } catch (const CUsageError& error) {
    std::cerr << "exchange " << verb.name << ": " << error.what() << '\n';
    return 2;
  } catch (const CRunError& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "exchange " << verb.name << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Like any host: the user's locale for everything the system leaves to it.
  std::setlocale(LC_ALL, "");
  MemoryFuncs::TuneHeapForLargeJobs();
  if (argc < 2) {
    std::cerr << "exchange: no verb given; try 'exchange --help'\n";
    return 2;
  }
  const std::string verbName = argv[1];
  // "help" alone prints usage; "help VERB" falls through to the branch below.
  if (verbName == "--help" || verbName == "-h" || (verbName == "help" && argc == 2)) {
    PrintUsage(std::cout);
    return 0;
  }
  if (verbName == "--version") {
    std::cout << "exchange " EXCHCORE_VERSION "\n";
    return 0;
  }
  // Here argc is at least 3, since argc == 2 was handled above, so argv[2] exists; more than one
  // VERB is refused.
  if (verbName == "help") {
    if (argc > 3) {
      std::cerr << "exchange help: takes one VERB\n";
      return 2;
    }
    const TVerb* verb = FindVerb(argv[2]);
    // Help for a verb runs that verb with the single argument "--help", so each verb prints its
    // own option text through the same exit-code mapping.
    return verb ? RunVerb(*verb, {"--help"}) : UnknownVerb(argv[2]);
  }
  const TVerb* verb = FindVerb(verbName);
  EndProcessAfterVerb();
  // The verb receives only the arguments after its name, argv[2] onward; an empty vector when none
  // were given.
  return verb ? RunVerb(*verb, std::vector<std::string>(argv + 2, argv + argc)) : UnknownVerb(verbName);
}
