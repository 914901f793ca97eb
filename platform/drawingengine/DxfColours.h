// The engine's own colour and line-weight conventions: the colour index palette of drawings and
// line weights as pixel widths. The engine is an outside library and brings its own tables; the
// tests hold them equal to CIEAutoCADUtils.
#pragma once

namespace dxf {

// The palette entry as 0x00BBGGRR: 1 to 6 the pure colours, 7 black (a light background), 8 and 9
// greys, 10 to 249 hue blocks of ten shades, 250 to 254 greys; 0 for 0, 255 and anything else.
int AciColour(int index);
// A true colour of group 420 (0x00RRGGBB) as 0x00BBGGRR.
int TrueColour(long long rgb);
// A line weight in hundredths of a millimetre as a width in pixels.
int LineWeightPixels(long long weight);

}  // namespace dxf
