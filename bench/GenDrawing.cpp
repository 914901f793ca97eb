// Writes the drawing of the drawing benchmark: 100,000 lightweight polylines of 10 vertices (a
// third with bulges), 100,000 points, 20,000 3-D faces and a block of a circle, a point and a
// square inserted 10,000 times, on ten layers, all scaled by a percentage.
//   gen_drawing FILE [PERCENT]      (default 100)
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Group pairs written as they come, numbers without the locale.
class CWriter {
 public:
  // The writer does not own the file; main opens it and closes it.
  explicit CWriter(FILE* file) : m_pFile(file) {}
  void Pair(int code, const char* value) { std::fprintf(m_pFile, "%d\n%s\n", code, value); }
  // std::to_chars with no format writes the shortest text that reads back to the same double, with
  // no locale (1.5 gives "1.5"). The result fits in 32 bytes, and the terminator goes where the
  // text ends.
  void Pair(int code, double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    Pair(code, text);
  }
  void Pair(int code, int value) { std::fprintf(m_pFile, "%d\n%d\n", code, value); }
  // Writes a coordinate triple with codes base, base+10 and base+20; base 10 gives codes 10, 20,
  // 30, and base 13 gives 13, 23, 33.
  void Point(int base, double x, double y, double z) {
    Pair(base, x);
    Pair(base + 10, y);
    Pair(base + 20, z);
  }

 private:
  FILE* m_pFile;
};

// Cycles through the ten layers written in the table section; i = 23 gives "LAYER3".
std::string LayerName(int i) { return "LAYER" + std::to_string(i % 10); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: gen_drawing FILE [PERCENT]\n");
    return 2;
  }
  // PERCENT 50 gives share 0.5: 50,000 polylines, 50,000 points, 10,000 faces and 5,000 inserts,
  // each count truncated to an int. atof returns 0 for text that is not a number, which leaves
  // only the sections and the block.
  const double share = (argc == 3 ? std::atof(argv[2]) : 100.0) / 100.0;
  const int lines = static_cast<int>(100000 * share), points = static_cast<int>(100000 * share),
            faces = static_cast<int>(20000 * share), inserts = static_cast<int>(10000 * share);
  FILE* file = std::fopen(argv[1], "wb");
  if (!file) return 1;
  CWriter w(file);
  w.Pair(0, "SECTION");
  w.Pair(2, "HEADER");
  w.Pair(9, "$ACADVER");
  w.Pair(1, "AC1015");
  w.Pair(9, "$INSUNITS");
  w.Pair(70, 6);
  w.Pair(0, "ENDSEC");
  w.Pair(0, "SECTION");
  w.Pair(2, "TABLES");
  w.Pair(0, "TABLE");
  w.Pair(2, "LAYER");
  for (int i = 0; i < 10; ++i) {
    w.Pair(0, "LAYER");
    w.Pair(2, LayerName(i).c_str());
    w.Pair(70, 0);
    // Layer colours run from 1 to 10, one per layer.
    w.Pair(62, i + 1);
    w.Pair(6, "CONTINUOUS");
  }
  w.Pair(0, "ENDTAB");
  w.Pair(0, "ENDSEC");
  w.Pair(0, "SECTION");
  w.Pair(2, "BLOCKS");
  // The MARK block is defined before the entities section that inserts it, with its base point at
  // the origin.
  w.Pair(0, "BLOCK");
  w.Pair(8, "0");
  w.Pair(2, "MARK");
  w.Pair(70, 0);
  w.Point(10, 0, 0, 0);
  w.Pair(0, "CIRCLE");
  w.Pair(8, "0");
  w.Point(10, 0, 0, 0);
  w.Pair(40, 1.5);
  w.Pair(0, "POINT");
  w.Pair(8, "0");
  w.Point(10, 0, 0, 0);
  w.Pair(0, "LWPOLYLINE");
  w.Pair(8, "0");
  w.Pair(90, 4);
  w.Pair(70, 1);
  // The corners go (-1,-1), (1,-1), (1,1), (-1,1), and flag 70 = 1 closes the square.
  for (int c = 0; c < 4; ++c) {
    w.Pair(10, c == 1 || c == 2 ? 1.0 : -1.0);
    w.Pair(20, c >= 2 ? 1.0 : -1.0);
  }
  w.Pair(0, "ENDBLK");
  w.Pair(0, "ENDSEC");
  w.Pair(0, "SECTION");
  w.Pair(2, "ENTITIES");
  for (int i = 0; i < lines; ++i) {
    w.Pair(0, "LWPOLYLINE");
    w.Pair(8, LayerName(i).c_str());
    w.Pair(90, 10);
    w.Pair(70, 0);
    w.Pair(38, 100.0 + i % 50);
    // Polylines sit on a grid of 1000 columns, 10 apart. For i = 1234, x0 = 502340 and y0 =
    // 5400010; vertices step 0.8 in x and alternate 0 and 0.5 in y.
    const double x0 = 500000.0 + (i % 1000) * 10.0, y0 = 5400000.0 + (i / 1000) * 10.0;
    for (int v = 0; v < 10; ++v) {
      w.Pair(10, x0 + v * 0.8);
      w.Pair(20, y0 + (v % 2) * 0.5);
      // Only polylines with i divisible by 3 get bulges, and only on their even vertices.
      if (i % 3 == 0 && v % 2 == 0) w.Pair(42, 0.25);
    }
  }
  for (int i = 0; i < points; ++i) {
    w.Pair(0, "POINT");
    w.Pair(8, LayerName(i).c_str());
    // Each point lies in the same grid cell as polyline i, offset by (3.3, 4.4), with a height of
    // 100 + i % 97.
    w.Point(10, 500000.0 + (i % 1000) * 10.0 + 3.3, 5400000.0 + (i / 1000) * 10.0 + 4.4, 100.0 + i % 97);
  }
  for (int i = 0; i < faces; ++i) {
    // Faces tile a grid of 200 columns, 50 apart; each fills its cell, with corner heights 100,
    // 101, 102 and 101.5.
    const double x = 500000.0 + (i % 200) * 50.0, y = 5400000.0 + (i / 200) * 50.0;
    w.Pair(0, "3DFACE");
    w.Pair(8, "TERRAIN");
    w.Point(10, x, y, 100.0);
    w.Point(11, x + 50, y, 101.0);
    w.Point(12, x + 50, y + 50, 102.0);
    w.Point(13, x, y + 50, 101.5);
  }
  // Inserts sit on a 100-column grid, 100 apart. The x and y scale cycle through 1, 1.5 and 2, and
  // the rotation steps by 45 degrees through eight values.
  for (int i = 0; i < inserts; ++i) {
    w.Pair(0, "INSERT");
    w.Pair(8, LayerName(i).c_str());
    w.Pair(2, "MARK");
    w.Point(10, 500000.0 + (i % 100) * 100.0 + 5, 5400000.0 + (i / 100) * 100.0 + 5, 100.0);
    w.Pair(41, 1.0 + (i % 3) * 0.5);
    w.Pair(42, 1.0 + (i % 3) * 0.5);
    w.Pair(43, 1.0);
    w.Pair(50, (i % 8) * 45.0);
  }
  w.Pair(0, "ENDSEC");
  w.Pair(0, "EOF");
  // Buffered pairs are written out at close, so the exit code comes from fclose.
  return std::fclose(file) == 0 ? 0 : 1;
}
