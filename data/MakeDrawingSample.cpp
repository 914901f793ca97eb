// Writes the bundled sample drawing data/sample/site.dxf (make_drawing_sample FOLDER).
#include <cstdio>
#include <fstream>

#include "support/DxfWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_drawing_sample FOLDER\n");
    return 2;
  }
  std::ofstream out(std::string(argv[1]) + "/site.dxf", std::ios::binary);
  out << dxf_writer::SampleDrawing().Ascii();
  return out ? 0 : 1;
}
