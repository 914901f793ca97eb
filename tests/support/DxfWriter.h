// CDxf: a drawing exchange file written group pair by group pair, as ASCII or as binary with one-
// or two-byte group codes. The tests, the fuzz seeds, the bundled sample and the benchmark's
// generator write their drawings with it; it states the value types of the group codes on its own,
// so that the engine's reader is checked against a second reading of the format.
#pragma once

#include <charconv>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dxf_writer {

class CDxf {
 public:
  CDxf& operator()(int code, const std::string& value) {
    m_pairs.emplace_back(code, value);
    return *this;
  }
  CDxf& operator()(int code, const char* value) { return (*this)(code, std::string(value)); }
  CDxf& operator()(int code, double value) { return (*this)(code, Number(value)); }
  CDxf& operator()(int code, int value) { return (*this)(code, std::to_string(value)); }
  // A point of the group codes base, base + 10 and base + 20.
  CDxf& Point(int base, double x, double y, double z) { return (*this)(base, x)(base + 10, y)(base + 20, z); }

  CDxf& Section(const char* name) { return (*this)(0, "SECTION")(2, name); }
  CDxf& EndSection() { return (*this)(0, "ENDSEC"); }
  // A header with the version, and the code page and unit code when given.
  CDxf& Header(const char* version, const char* codePage = nullptr, int units = -1) {
    Section("HEADER")(9, "$ACADVER")(1, version);
    if (codePage) (*this)(9, "$DWGCODEPAGE")(3, codePage);
    if (units >= 0) (*this)(9, "$INSUNITS")(70, units);
    return EndSection();
  }
  // A layer table entry: colour negative when off, flags 1 when frozen; an empty line type, a
  // weight of -3 and a true colour of -1 leave their groups out.
  CDxf& Layer(const std::string& name, int colour, int flags = 0, const std::string& lineType = "",
              int lineWeight = -3, int trueColour = -1) {
    (*this)(0, "LAYER")(2, name)(70, flags)(62, colour);
    if (!lineType.empty()) (*this)(6, lineType);
    if (lineWeight != -3) (*this)(370, lineWeight);
    if (trueColour >= 0) (*this)(420, trueColour);
    return *this;
  }
  CDxf& Tables(const std::vector<std::function<void(CDxf&)>>& layers) {
    Section("TABLES")(0, "TABLE")(2, "LAYER")(70, static_cast<int>(layers.size()));
    for (const auto& layer : layers) layer(*this);
    return (*this)(0, "ENDTAB").EndSection();
  }
  CDxf& Block(const std::string& name, double bx = 0, double by = 0, double bz = 0) {
    return (*this)(0, "BLOCK")(8, "0")(2, name)(70, 0).Point(10, bx, by, bz);
  }
  CDxf& EndBlock() { return (*this)(0, "ENDBLK"); }
  CDxf& End() { return (*this)(0, "EOF"); }

  std::string Ascii() const {
    std::string out;
    for (const auto& pair : m_pairs) out += std::to_string(pair.first) + "\n" + pair.second + "\n";
    return out;
  }

  std::string Binary(bool twoByteCodes = true) const {
    std::string out("AutoCAD Binary DXF\r\n\x1a", 21);
    out += '\0';
    for (const auto& pair : m_pairs) {
      const int code = pair.first;
      if (twoByteCodes) {
        Put(out, code, 2);
      } else if (code < 255) {
        Put(out, code, 1);
      } else {
        Put(out, 255, 1);
        Put(out, code, 2);
      }
      const int size = BinarySize(code);
      if (size == 0) {
        out += pair.second;
        out += '\0';
      } else if (size == 8 && IsReal(code)) {
        double real = 0.0;
        std::from_chars(pair.second.data(), pair.second.data() + pair.second.size(), real);
        long long bits = 0;
        std::memcpy(&bits, &real, 8);
        Put(out, bits, 8);
      } else {
        long long integer = 0;
        std::from_chars(pair.second.data(), pair.second.data() + pair.second.size(), integer);
        Put(out, integer, size);
      }
    }
    return out;
  }

  static std::string Number(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  }

 private:
  static bool IsReal(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
  }
  // Bytes of a binary value; 0 for text.
  static int BinarySize(int code) {
    if (IsReal(code) || (code >= 160 && code <= 169)) return 8;
    if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) ||
        code == 1071)
      return 4;
    if ((code >= 290 && code <= 299)) return 1;
    if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
        (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
      return 2;
    return 0;
  }
  static void Put(std::string& out, long long value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }

  std::vector<std::pair<int, std::string>> m_pairs;
};

// The bundled sample drawing (data/sample/site.dxf): a small site plan in metres with layers of
// their own colours, an off and a frozen layer, points, lines, polylines with arcs, a circle, a
// block of a tree placed three times, a patch of terrain as faces, a text and a paper-space line.
inline CDxf SampleDrawing() {
  CDxf d;
  d.Header("AC1015", "ANSI_1252", 6)
      .Tables({[](CDxf& t) { t.Layer("0", 7); }, [](CDxf& t) { t.Layer("BOUNDARY", 1, 0, "DASHED", 50); },
               [](CDxf& t) { t.Layer("ROAD", 8, 0, "Continuous", 35); }, [](CDxf& t) { t.Layer("TREES", 3); },
               [](CDxf& t) { t.Layer("TERRAIN", 30); }, [](CDxf& t) { t.Layer("SURVEY", 5); },
               [](CDxf& t) { t.Layer("OLD", -2); }, [](CDxf& t) { t.Layer("NOTES", 7, 1); }});
  d.Section("BLOCKS").Block("TREE", 0, 0, 0);
  d(0, "CIRCLE")(8, "0")(62, 0).Point(10, 0, 0, 0)(40, 2.5);
  d(0, "POINT")(8, "0").Point(10, 0, 0, 0);
  d.EndBlock().EndSection().Section("ENTITIES");
  d(0, "LWPOLYLINE")(8, "BOUNDARY")(90, 4)(70, 1)(38, 0.0);
  const double corners[4][2] = {{0, 0}, {120, 0}, {120, 80}, {0, 80}};
  for (const auto& p : corners) d(10, p[0])(20, p[1]);
  d(0, "LWPOLYLINE")(8, "ROAD")(90, 3)(70, 0)(10, 0.0)(20, 40.0)(42, 0.0)(10, 50.0)(20, 40.0)(
      42, 0.414213562373095)(10, 70.0)(20, 60.0);
  d(0, "LINE")(8, "ROAD").Point(10, 70, 60, 0).Point(11, 70, 80, 0);
  d(0, "ARC")(8, "ROAD").Point(10, 90, 40, 0)(40, 10.0)(50, 0.0)(51, 180.0);
  for (int i = 0; i < 4; ++i) d(0, "POINT")(8, "SURVEY").Point(10, 10.0 + 30 * i, 10.0, 100.0 + i);
  for (int i = 0; i < 3; ++i)
    d(0, "INSERT")(8, "TREES")(2, "TREE").Point(10, 20.0 + 25 * i, 65.0, 0)(41, 1.0 + i * 0.5)(
        42, 1.0 + i * 0.5)(43, 1.0);
  d(0, "3DFACE")(8, "TERRAIN")
      .Point(10, 80, 5, 101)
      .Point(11, 110, 5, 102)
      .Point(12, 110, 30, 104)
      .Point(13, 80, 30, 103);
  d(0, "3DFACE")(8, "TERRAIN").Point(10, 80, 30, 103).Point(11, 110, 30, 104).Point(12, 95, 38, 105);
  d(0, "POINT")(8, "OLD").Point(10, 5, 5, 0);
  d(0, "TEXT")(8, "NOTES").Point(10, 5, 75, 0)(40, 2.5)(1, "Site plan");
  d(0, "LINE")(8, "NOTES")(67, 1).Point(10, 0, 0, 0).Point(11, 297, 0, 0);
  return d.EndSection().End();
}

}  // namespace dxf_writer
