/*
 * Parses one verb's arguments into a map from option name to value plus a list of positional
 * arguments, read later through Has, Value and Positional. Unknown options are refused with a
 * DidYouMean suggestion built from the spec names. SplitList splits the comma-separated value of
 * an option into its items.
 */
#include "CommandLine.h"

#include "Suggest.h"

namespace {

const TOptionSpec* FindSpec(const std::vector<TOptionSpec>& specs, const std::string& name) {
  for (const TOptionSpec& option : specs)
    if (name == option.name) return &option;
  return nullptr;
}

// A shortName of 0 means no short form, so such specs are skipped instead of matching '\0'.
const TOptionSpec* FindShort(const std::vector<TOptionSpec>& specs, char name) {
  for (const TOptionSpec& option : specs)
    if (option.shortName && name == option.shortName) return &option;
  return nullptr;
}

std::string UnknownOption(const std::vector<TOptionSpec>& specs, const std::string& text) {
  std::vector<std::string> names;
  for (const TOptionSpec& option : specs) names.push_back(option.name);
  // The leading dashes are stripped so DidYouMean compares bare names; it is given "--" to put
  // back in front of a suggestion.
  const std::string word = text.substr(text.find_first_not_of('-'));
  return "unknown option '" + text + "'" + DidYouMean(word, names, "--");
}

}  // namespace

CCommandLine::CCommandLine(const std::vector<std::string>& args, const std::vector<TOptionSpec>& specs,
                           size_t maxPositional) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A short option such as "-h" is stored as a flag with an empty value under its spec's name;
    // it never takes a value.
    if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
      const TOptionSpec* option = FindShort(specs, arg[1]);
      if (!option) throw CUsageError(UnknownOption(specs, arg));
      m_values[option->name].clear();
      continue;
    }
    // Anything not starting with "--" or shorter than three characters is positional, so "-", "--"
    // and "x" all count against maxPositional, which by default refuses any.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      if (m_positional.size() >= maxPositional) throw CUsageError("unexpected argument '" + arg + "'");
      m_positional.push_back(arg);
      continue;
    }
    const size_t equals = arg.find('=');
    // The name ends at the first '=': "--config=A,B" gives name config and value "A,B", and
    // "--config=" gives an empty value.
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const TOptionSpec* option = FindSpec(specs, name);
    if (!option) throw CUsageError(UnknownOption(specs, "--" + name));
    // An alias stores its value under the option it stands for, so Has and Value answer only to
    // that name.
    const std::string key = option->aliasOf ? option->aliasOf : option->name;
    if (!option->takesValue) {
      if (equals != std::string::npos) throw CUsageError("option '--" + name + "' takes no value");
      m_values[key].clear();
    } else if (equals != std::string::npos) {
      m_values[key] = arg.substr(equals + 1);
    } else {
      if (i + 1 >= args.size()) throw CUsageError("option '--" + name + "' needs a value");
      // The next argument is taken as the value whatever it looks like, so "--settings --json"
      // sets settings to "--json".
      m_values[key] = args[++i];
    }
  }
}

// A flag's value is empty, so Has, not Value, tells whether it was given.
bool CCommandLine::Has(const std::string& name) const { return m_values.count(name) != 0; }

std::string CCommandLine::Value(const std::string& name) const {
  auto it = m_values.find(name);
  return it == m_values.end() ? std::string() : it->second;
}

// Example: "A,B" gives {"A", "B"}, while "", "A,,B" and "A," each throw CUsageError for the empty
// item.
std::vector<std::string> SplitList(const std::string& option, const std::string& value) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string item =
        value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty()) throw CUsageError("option '--" + option + "' has an empty list item");
    items.push_back(item);
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}
