/*
 * Builds a 256-entry CAD colour palette for each object and converts between it and 0x00BBGGRR
 * colours by nearest match. It also maps line types, line weights, angle and distance unit codes,
 * object coordinates and names between the data model and CAD conventions. The palette is filled
 * only in the constructor, so every colour conversion reads that copy. The unit setters and
 * getters share the two unit members. Each Set by code is undone by its Get, except where several
 * units fold into one code.
 */
#include "IEAutoCADUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

// The brightness of the five shade pairs of a hue block, brightest first.
const int kShadeValues[5] = {255, 204, 153, 127, 76};
// Channel value of the five greys at indices 250 to 254, darkest first.
const int kGreys[5] = {51, 91, 132, 173, 214};
// Indices 10 to 249 are the 240 computed hue entries: 24 blocks of 10.
const int kFirstHueIndex = 10;
const int kLastHueIndex = 249;

// One channel of a hue block entry: the pure colour's share of the shade's brightness, or for the
// paler entry of each pair half way to that brightness.
int Channel(double share, int value, bool pale) {
  return static_cast<int>(std::floor(value * (pale ? 0.5 + 0.5 * share : share)));
}

// One row of the unit table below, read by code in SetAutoCADDistUnits and by units in
// GetAutoCADDistUnits.
struct TUnitCode {
  int code;
  EDIST_UNITS units;
};

// Codes whose units are one fixed value (codes 0 and 2 depend on the job).
const TUnitCode kFixedUnitCodes[] = {
    {1, EDIST_UNITS::INCHES},
    {3, EDIST_UNITS::MILE},
    {4, EDIST_UNITS::MILLIMETERS},
    {5, EDIST_UNITS::CENTIMETERS},
    {6, EDIST_UNITS::METERS},
    {7, EDIST_UNITS::KILOMETERS},
    {8, EDIST_UNITS::MICROINCHES},
    {9, EDIST_UNITS::MILS},
    {10, EDIST_UNITS::IYARDS},
    {11, EDIST_UNITS::ANGSTROMS},
    {12, EDIST_UNITS::NANOMETERS},
    {13, EDIST_UNITS::MICRONS},
    {14, EDIST_UNITS::DECIMETERS},
    {15, EDIST_UNITS::DECAMETERS},
    {16, EDIST_UNITS::HECTOMETER},
    {17, EDIST_UNITS::GIGAMETERS},
    {18, EDIST_UNITS::ASTRONOMICAL_UNITS},
    {19, EDIST_UNITS::LIGHT_YEARS},
    {20, EDIST_UNITS::PARSECS},
    {21, EDIST_UNITS::USYARDS},
};

// Feet are handled outside the table; metres also have a row but serve as the fallback code of
// GetAutoCADDistUnits.
const int kFeetCode = 2;
const int kMetersCode = 6;

// Line type names by style; the first row doubles as the fallback name for an unknown style.
struct TLineTypeName {
  CIEDrawLineProperties::EDashStyleType style;
  const char16_t* name;
};

const TLineTypeName kLineTypes[] = {
    {CIEDrawLineProperties::DASH_SOLID, u"Continuous"},
    {CIEDrawLineProperties::DASH_DASH, u"DASHED"},
    {CIEDrawLineProperties::DASH_DOT, u"DOTTED"},
    {CIEDrawLineProperties::DASH_DASH_DOT, u"DASHDOTTED"},
    {CIEDrawLineProperties::DASH_DASH_DOT_DOT, u"DASHDOTDOTTED"},
};

// Characters replaced by '_' in symbol-table names; the shorter set below is used for
// CAD_FILE_NAME.
const char16_t kSymbolNameRefused[] = u"! .,?%*@#$^&'\"\\/|~;[]{}()<>`\t\r\n+=";
const char16_t kFileNameRefused[] = u"< >\\/\":?*|,+=";

// A zero vector is left as it is, so a zero normal yields zero axes and a zero point.
void Normalise(double v[3]) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0.0) return;
  for (int i = 0; i < 3; ++i) v[i] /= length;
}

// Right-handed cross product a × b; out must be a separate array, as out[0] is written before the
// later components read the inputs.
void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

// Indices 0 to 9 are fixed colours, 10 to 249 computed hue blocks, 250 to 254 greys and 255 black.
CIEAutoCADUtils::CIEAutoCADUtils() {
  m_palette[0] = {0, 0, 0};
  m_palette[1] = {255, 0, 0};
  m_palette[2] = {255, 255, 0};
  m_palette[3] = {0, 255, 0};
  m_palette[4] = {0, 255, 255};
  m_palette[5] = {0, 0, 255};
  m_palette[6] = {255, 0, 255};
  // Black rather than white: the model draws on a light background.
  m_palette[7] = {0, 0, 0};
  m_palette[8] = {128, 128, 128};
  m_palette[9] = {192, 192, 192};
  // 24 hue blocks of 15 degrees each; within a 60-degree sector one channel rises or falls in
  // quarter steps while the others stay full or empty.
  for (int index = kFirstHueIndex; index <= kLastHueIndex; ++index) {
    // Example: index 42 gives block 3 and shade 2, that is sector 0 with f 0.75 and the second
    // brightness, 204.
    const int block = (index - kFirstHueIndex) / 10;
    const int shade = (index - kFirstHueIndex) % 10;
    const double f = (block % 4) * 0.25;
    double rgb[3] = {0.0, 0.0, 0.0};
    // Six sectors of four blocks each: red to yellow, yellow to green, green to cyan, cyan to
    // blue, blue to magenta, magenta back to red.
    switch (block / 4) {
      case 0:
        rgb[0] = 1.0, rgb[1] = f;
        break;
      case 1:
        rgb[0] = 1.0 - f, rgb[1] = 1.0;
        break;
      case 2:
        rgb[1] = 1.0, rgb[2] = f;
        break;
      case 3:
        rgb[1] = 1.0 - f, rgb[2] = 1.0;
        break;
      case 4:
        rgb[0] = f, rgb[2] = 1.0;
        break;
      default:
        rgb[0] = 1.0, rgb[2] = 1.0 - f;
        break;
    }
    // Shades 0 and 1 share 255, 2 and 3 share 204, and so on; the odd shades are the pale ones.
    const int value = kShadeValues[shade / 2];
    const bool pale = shade % 2 == 1;
    // Index 42 becomes (204, 153, 0); its pale neighbour 43 becomes (204, 178, 102).
    m_palette[index] = {Channel(rgb[0], value, pale), Channel(rgb[1], value, pale),
                        Channel(rgb[2], value, pale)};
  }
  for (int i = 0; i < 5; ++i) m_palette[250 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  // Index 255 is black as well, like 0 and 7.
  m_palette[255] = {0, 0, 0};
}

int CIEAutoCADUtils::ConvertRGBTo256(unsigned long color) const {
  // Red is in the low byte and blue in the third; the top byte is ignored.
  const int red = static_cast<int>(color & 0xFF);
  const int green = static_cast<int>((color >> 8) & 0xFF);
  const int blue = static_cast<int>((color >> 16) & 0xFF);
  int best = 0;
  int bestDistance = -1;
  for (int index = 0; index < PALETTE_SIZE; ++index) {
    const TRGB& entry = m_palette[index];
    const int distance =
        std::abs(entry.red - red) + std::abs(entry.green - green) + std::abs(entry.blue - blue);
    // Only a strictly smaller distance replaces the best, so ties go to the lowest index; black
    // therefore lands on 0, never on 7 or 255.
    if (bestDistance < 0 || distance < bestDistance) {
      best = index;
      bestDistance = distance;
      // An exact match cannot be beaten, so the search stops.
      if (distance == 0) break;
    }
  }
  // Example: 0x000000 matches index 0 and returns 250; 0x0000FF matches index 1 at distance 0,
  // before the equal hue entry 10 is reached.
  return best == 0 ? 250 : best;
}

unsigned long CIEAutoCADUtils::Convert256ToRGB(int index) const {
  if (index < 0 || index >= PALETTE_SIZE) return 0;
  const TRGB& entry = m_palette[index];
  return static_cast<unsigned long>(entry.red) | static_cast<unsigned long>(entry.green) << 8 |
         static_cast<unsigned long>(entry.blue) << 16;
}

CQelString CIEAutoCADUtils::ConvertPredefinedStylesToCADStyles(CIEDrawLineProperties::EDashStyleType style) {
  for (const TLineTypeName& type : kLineTypes)
    if (type.style == style) return CQelString(type.name);
  // An unknown style is written as a continuous line.
  return CQelString(kLineTypes[0].name);
}

CIEDrawLineProperties::EDashStyleType CIEAutoCADUtils::ConvertCustomLineTypeToPredefined(
    const CQelString& name) {
  for (const TLineTypeName& type : kLineTypes)
    if (name.CompareNoCase(reinterpret_cast<const unsigned short*>(type.name)) == 0) return type.style;
  // Any name not in the table, an empty one included, maps to dashed.
  return CIEDrawLineProperties::DASH_DASH;
}

int CIEAutoCADUtils::ConvertLineWeightFromMMtoPixels(HWND, double weight) {
  // Bands in hundredths of a millimetre: 0.30 mm or less is 1 pixel, up to 0.60 mm 2, up to 0.90
  // mm 3, up to 1.06 mm 4, thicker 5; for example 50 gives 2.
  if (weight <= 30.0) return 1;
  if (weight <= 60.0) return 2;
  if (weight <= 90.0) return 3;
  if (weight <= 106.0) return 4;
  return 5;
}

int CIEAutoCADUtils::ConvertLineWeightFromPixelsToMM(int pixels) {
  // Each pixel count maps to its band's upper bound, so 2 gives 60, which converts back to 2; 0 or
  // less gives 30 and more than 5 gives 200, landing back in bands 1 and 5.
  switch (pixels) {
    case 2:
      return 60;
    case 3:
      return 90;
    case 4:
      return 106;
    case 5:
      return 140;
    default:
      return pixels <= 1 ? 30 : 200;
  }
}

void CIEAutoCADUtils::ConvertCPInOCSToWCS(double x, double y, double z, double nx, double ny, double nz,
                                          double& wx, double& wy, double& wz) {
  const double normal[3] = {nx, ny, nz};
  // When x and y of the normal are both below 1/64 the normal lies near the world z axis, and the
  // world y axis is crossed instead, so the x axis does not collapse.
  const double limit = 1.0 / 64.0;
  const double worldY[3] = {0.0, 1.0, 0.0};
  const double worldZ[3] = {0.0, 0.0, 1.0};
  double ax[3];
  double ay[3];
  Cross(std::fabs(nx) < limit && std::fabs(ny) < limit ? worldY : worldZ, normal, ax);
  Normalise(ax);
  // The y axis is normal × x axis, completing a right-handed frame.
  Cross(normal, ax, ay);
  Normalise(ay);
  // Example: normal (0, 0, 1) gives x axis (1, 0, 0) and y axis (0, 1, 0), so the point comes out
  // unchanged; a longer normal scales only the z term.
  wx = x * ax[0] + y * ay[0] + z * normal[0];
  wy = x * ax[1] + y * ay[1] + z * normal[1];
  wz = x * ax[2] + y * ay[2] + z * normal[2];
}

CQelString CIEAutoCADUtils::CreateCorrectCADName(IEObjectTypeWithName kind, const CQelString& name,
                                                 bool correct) {
  // Nothing is checked when correct is false, so an empty name stays empty.
  if (!correct) return name;
  if (name.IsEmpty()) return CQelString(u"0");
  // Any other kind has no refused set and returns the name unchanged.
  const char16_t* refused = kind == CAD_SYMBOL_NAME ? kSymbolNameRefused
                            : kind == CAD_FILE_NAME ? kFileNameRefused
                                                    : nullptr;
  if (!refused) return name;
  CQelString result(name);
  // Example: the symbol name "road edge;1" becomes "road_edge_1".
  for (int i = 0; i < result.GetLength(); ++i)
    for (const char16_t* c = refused; *c; ++c)
      if (result[i] == *c) result.SetAt(i, u'_');
  return result;
}

void CIEAutoCADUtils::SetAutoCADAngleUnits(int code) {
  switch (code) {
    case 0:
      m_eAngleUnits = EANGLE_UNITS::DECDEG;
      break;
    case 1:
      m_eAngleUnits = EANGLE_UNITS::DDDMMSSS;
      break;
    case 2:
      m_eAngleUnits = EANGLE_UNITS::GRADS_GONS;
      break;
    case 3:
      m_eAngleUnits = EANGLE_UNITS::RADIANS;
      break;
    default:
      break;
  }
}

int CIEAutoCADUtils::GetAutoCADAngleUnits() const {
  switch (m_eAngleUnits) {
    case EANGLE_UNITS::RADIANS:
      return 3;
    case EANGLE_UNITS::GRADS_GONS:
      return 2;
    case EANGLE_UNITS::DDDMMSSS:
      return 1;
    // Decimal degrees and every other unit, the initial ANY_UNITS included, report code 0.
    default:
      return 0;
  }
}

void CIEAutoCADUtils::SetAutoCADDistUnits(int code, EDIST_UNITS jobUnits) {
  if (code == 0) {
    m_eDistUnits = jobUnits;
  } else if (code == kFeetCode) {
    m_eDistUnits = jobUnits == EDIST_UNITS::IFEET || jobUnits == EDIST_UNITS::IFEETINCHES
                       ? EDIST_UNITS::IFEET
                       : EDIST_UNITS::USFEET;
  } else {
    // Each code appears once in the table, so at most one row matches.
    for (const TUnitCode& entry : kFixedUnitCodes)
      if (entry.code == code) m_eDistUnits = entry.units;
  }
}

int CIEAutoCADUtils::GetAutoCADDistUnits() const {
  switch (m_eDistUnits) {
    // All four feet kinds report code 2, so a USFEETINCHES setting passed back through
    // SetAutoCADDistUnits becomes plain feet.
    case EDIST_UNITS::USFEET:
    case EDIST_UNITS::IFEET:
    case EDIST_UNITS::USFEETINCHES:
    case EDIST_UNITS::IFEETINCHES:
      return kFeetCode;
    default:
      break;
  }
  for (const TUnitCode& entry : kFixedUnitCodes)
    if (entry.units == m_eDistUnits) return entry.code;
  // Units with no row in the table report metres.
  return kMetersCode;
}
