/*
 * Turns drawing colour indices, true colours and line weights into packed 0x00BBGGRR colours and
 * pixel widths. The three functions share no state.
 */
#include "DxfColours.h"

#include <cmath>

namespace dxf {

int AciColour(int index) {
  static const int kPure[7][3] = {{0, 0, 0},     {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                                  {0, 255, 255}, {0, 0, 255}, {255, 0, 255}};
  static const int kShades[5] = {255, 204, 153, 127, 76};
  static const int kGreys[5] = {51, 91, 132, 173, 214};
  int r = 0, g = 0, b = 0;
  // Row 0 of kPure is never read. Index 7 and any index not matched below leave r, g and b at 0,
  // so the result is 0.
  if (index >= 1 && index <= 6) {
    r = kPure[index][0], g = kPure[index][1], b = kPure[index][2];
  } else if (index == 8 || index == 9) {
    r = g = b = index == 8 ? 128 : 192;
  } else if (index >= 10 && index <= 249) {
    // Each ten indices are one hue, and block / 4 picks one of six sectors with four steps of f
    // each. Odd shades move each channel halfway toward full. For example, index 12 gives block 0,
    // shade 2, f 0 and rgb {1, 0, 0}, so value is kShades[1], 204, and the colour is 204.
    const int block = (index - 10) / 10, shade = (index - 10) % 10;
    const double f = (block % 4) * 0.25;
    double rgb[3] = {0, 0, 0};
    switch (block / 4) {
      case 0:
        rgb[0] = 1, rgb[1] = f;
        break;
      case 1:
        rgb[0] = 1 - f, rgb[1] = 1;
        break;
      case 2:
        rgb[1] = 1, rgb[2] = f;
        break;
      case 3:
        rgb[1] = 1 - f, rgb[2] = 1;
        break;
      case 4:
        rgb[0] = f, rgb[2] = 1;
        break;
      default:
        rgb[0] = 1, rgb[2] = 1 - f;
        break;
    }
    const int value = kShades[shade / 2];
    int channels[3];
    for (int c = 0; c < 3; ++c)
      channels[c] = static_cast<int>(std::floor(value * (shade % 2 ? 0.5 + 0.5 * rgb[c] : rgb[c])));
    r = channels[0], g = channels[1], b = channels[2];
  } else if (index >= 250 && index <= 254) {
    r = g = b = kGreys[index - 250];
  }
  return r | g << 8 | b << 16;
}

int TrueColour(long long rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  return r | g << 8 | b << 16;
}

int LineWeightPixels(long long weight) {
  if (weight <= 30) return 1;
  if (weight <= 60) return 2;
  if (weight <= 90) return 3;
  if (weight <= 106) return 4;
  return 5;
}

}  // namespace dxf
