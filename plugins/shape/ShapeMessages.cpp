#include "ShapeMessages.h"

#include <cstdio>
#include <string>

#include "ShapeText.h"

namespace {

// The shapefile library ends some messages with advice on its configuration options, which nobody
// can set through this plug-in. Such a message is said as what is wrong with the file instead.
std::string Reworded(const std::string& message) {
  const size_t option = message.find(" config option");
  if (option == std::string::npos) return message;
  // "Unable to open BASE.shx or BASE.SHX. Set SHAPE_RESTORE_SHX config option to YES ...".
  const std::string unable = "Unable to open ";
  const size_t shx = message.find(".shx or ");
  if (message.compare(0, unable.size(), unable) == 0 && shx != std::string::npos)
    return "the shape index " + message.substr(unable.size(), shx + 4 - unable.size()) +
           " is missing or cannot be opened; without it the shapes cannot be found";
  // Any other such advice: the sentence that gives it is left out.
  const size_t start = message.rfind(". ", option);
  return start == std::string::npos ? std::string("the shapefile library cannot read the file")
                                    : message.substr(0, start + 1);
}

}  // namespace

EIEResult CShapeMessages::Finish(EIEResult result) {
  if (GetMessages().empty()) return result;
  std::string file = qel_path::ToSystemPath(m_strFileName);
  for (const std::string& message : GetMessages())
    std::fprintf(stderr, "shapeplug: %s: %s\n", file.c_str(), Reworded(message).c_str());
  return result;
}
