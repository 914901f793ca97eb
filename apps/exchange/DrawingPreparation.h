// What convert does to imported data before it is written: arcs and bulged segments become
// polylines within a chord tolerance, objects without a code take their layer's name as code when
// each layer is to be written as a set of its own, and surfaces that the output format cannot
// hold are named.
#pragma once

#include <string>

class CIEData;
class CIEFormat;

// Metres by which a polyline made of an arc may stray from it, unless --chord-tolerance says.
constexpr double kDefaultChordTolerance = 0.01;

// Arcs and bulged segments of every dataset as vertices; a tolerance of 0 keeps them.
void FlattenCurves(CIEData& data, double chordTolerance);
// True when the format holds arcs and bulged segments: the drawing formats.
bool HoldsCurves(const CIEFormat& format);
// A sentence naming the smallest chord tolerance that changes anything for the data: below it
// the largest arc or bulged segment already has the most segments, 1024 a turn.
std::string SmallestUsefulTolerance(const CIEData& data);
// Every object without a code gets the code named after its layer, made in the code library when
// it is missing there.
void CodesFromLayers(CIEData& data);
// A job warning on the input file for its surfaces (and their triangles) when the output format
// carries no surfaces.
void WarnOfUnwrittenSurfaces(CIEData& data, const CIEFormat& format, const std::string& input);
