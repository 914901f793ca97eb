// The group codes of drawing exchange files that the engine reads, named after what they hold,
// entity by entity: one code holds different values in different entities (40 is the radius of
// an arc, the axis ratio of an ellipse and a knot of a spline).
#pragma once

namespace dxf {
namespace group {

// A pair of code 0 starts a section, a table, a table entry, a block or an entity and holds its
// type; code 2 names a section, a table, a table entry or a block.
constexpr int kType = 0;
constexpr int kName = 2;
// In the header section: the name of the variable whose value follows.
constexpr int kVariable = 9;

// Coordinates: the n-th point of an entity (n from 0 to 9) is kX + n, kY + n and kZ + n.
constexpr int kX = 10;
constexpr int kY = 20;
constexpr int kZ = 30;
// The n of a coordinate code.
constexpr int PointOf(int code) { return code % 10; }

// The properties of every entity; a layer entry holds them under the same codes.
constexpr int kLineType = 6;
constexpr int kLayer = 8;
constexpr int kColour = 62;
constexpr int kPaperSpace = 67;
constexpr int kFlags = 70;
constexpr int kExtrusionX = 210;
constexpr int kExtrusionY = 220;
constexpr int kExtrusionZ = 230;
constexpr int kLineWeight = 370;
constexpr int kTrueColour = 420;

// The reals that follow the coordinates, and the 16-bit integers.
constexpr int kFirstReal = 38;
constexpr int kLastReal = 59;
constexpr int kFirstInteger = 60;
constexpr int kLastInteger = 79;

// The values of the header variables the engine reads.
namespace header {
constexpr int kVersion = 1;   // $ACADVER
constexpr int kCodePage = 3;  // $DWGCODEPAGE
constexpr int kUnits = 70;    // $INSUNITS
}  // namespace header

// ARC and CIRCLE.
namespace arc {
constexpr int kRadius = 40;
constexpr int kStartAngle = 50;
constexpr int kEndAngle = 51;
}  // namespace arc

namespace ellipse {
constexpr int kRatio = 40;
constexpr int kStartParameter = 41;
constexpr int kEndParameter = 42;
}  // namespace ellipse

// LWPOLYLINE: a vertex starts with its x.
namespace lwpolyline {
constexpr int kVertexX = 10;
constexpr int kVertexY = 20;
constexpr int kElevation = 38;
constexpr int kBulge = 42;
}  // namespace lwpolyline

// POLYLINE: a polygon mesh has M rows of N vertices.
namespace polyline {
constexpr int kMeshM = 71;
constexpr int kMeshN = 72;
}  // namespace polyline

// VERTEX: a face record of a polyface mesh holds four vertex numbers, from kFaceVertex on.
namespace vertex {
constexpr int kBulge = 42;
constexpr int kFaceVertex = 71;
}  // namespace vertex

// SPLINE: lists of control points and fit points, each starting with its x, of knots and weights.
namespace spline {
constexpr int kControlX = 10;
constexpr int kFitX = 11;
constexpr int kControlY = 20;
constexpr int kFitY = 21;
constexpr int kControlZ = 30;
constexpr int kFitZ = 31;
constexpr int kKnot = 40;
constexpr int kWeight = 41;
constexpr int kDegree = 71;
}  // namespace spline

namespace insert {
constexpr int kXScale = 41;
constexpr int kYScale = 42;
constexpr int kZScale = 43;
constexpr int kColumnSpacing = 44;
constexpr int kRowSpacing = 45;
constexpr int kRotation = 50;
constexpr int kColumns = 70;
constexpr int kRows = 71;
}  // namespace insert

}  // namespace group
}  // namespace dxf
