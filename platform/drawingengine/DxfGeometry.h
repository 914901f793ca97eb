// Plane and space geometry of the drawing engine: points, affine transformations, the arbitrary
// axis rule of object coordinate systems, and curves turned into vertices within a chord
// tolerance.
#pragma once

#include <cmath>

#include "EngineBuffer.h"

namespace dxf {

struct TPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline TPoint operator+(const TPoint& a, const TPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TPoint operator-(const TPoint& a, const TPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TPoint operator*(const TPoint& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline double Dot(const TPoint& a, const TPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline TPoint Cross(const TPoint& a, const TPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const TPoint& a) { return std::sqrt(Dot(a, a)); }
inline bool IsFinite(const TPoint& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// A vertex of a delivered polyline; bulge as in the callback interface.
struct TVertex {
  TPoint p;
  double bulge = 0.0;
};

// x' = a x + t.
struct TMatrix {
  double a[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  TPoint t;

  TPoint Apply(const TPoint& p) const { return ApplyVector(p) + t; }
  TPoint ApplyVector(const TPoint& v) const {
    return {a[0][0] * v.x + a[0][1] * v.y + a[0][2] * v.z, a[1][0] * v.x + a[1][1] * v.y + a[1][2] * v.z,
            a[2][0] * v.x + a[2][1] * v.y + a[2][2] * v.z};
  }
  // This transformation after other.
  TMatrix operator*(const TMatrix& other) const;
  // The largest factor by which the transformation stretches a length in any direction.
  double Scale() const;
  bool IsFinite() const;

  static TMatrix Translation(const TPoint& by);
  static TMatrix Scaling(double sx, double sy, double sz);
  static TMatrix RotationZ(double radians);
  // From an object coordinate system to the world by the arbitrary axis rule: the normal is used
  // as given (its length scales z). A zero or unusable normal stands for the world's Z axis.
  static TMatrix Ocs(const TPoint& normal);
};

// How a transformation maps the plane z = 0: when it is a similarity onto a plane parallel to the
// world's XY plane, a circle stays a circle of radius times scale, turned by angle, mirrored when
// the orientation flips.
struct TPlaneMap {
  bool similar = false;
  double scale = 0.0;
  double angle = 0.0;
  bool mirrored = false;
};
TPlaneMap PlaneMapOf(const TMatrix& m);

// The engine states its chord tolerance: curves are turned into vertices no farther than this
// from the curve, in drawing units. A curve gets at most kMaxCurveVertices vertices; one that
// would need more is delivered coarser, and the delivery says so.
constexpr double kChordTolerance = 0.001;
constexpr int kMaxCurveVertices = 65536;

// Segments for an arc of that radius and sweep (radians) within the tolerance; coarse, when given,
// tells whether the vertex limit made them fewer than the tolerance needs.
int SegmentsFor(double radius, double sweep, double tolerance, bool* coarse = nullptr);

// The largest distance from the centre of the ellipse c + u cos t + v sin t, for any two vectors
// u and v: what bounds how far its chords stray, as the radius of a circle does.
double SemiMajor(const TPoint& u, const TPoint& v);

// The vertices after p of the arc that a bulge puts between p and q (q itself last), in the plane
// of p and q, within the tolerance. False when memory runs out.
bool AppendBulgeArc(const TPoint& p, const TPoint& q, double bulge, double tolerance,
                    CEngineBuffer<TPoint>& out);

// A NURBS curve: the control points (weights may be empty for a plain B-spline) and knots of that
// degree. Valid() tells whether they fit together.
struct TSpline {
  int degree = 0;
  const TPoint* control = nullptr;
  const double* weights = nullptr;
  size_t count = 0;
  const double* knots = nullptr;
  size_t knotCount = 0;

  bool Valid() const;
  TPoint At(double u) const;
};

// Vertices along the spline from start to end within the tolerance, at most kMaxCurveVertices;
// coarse is set when that limit kept the tolerance from being met. False when memory runs out.
bool AppendSpline(const TSpline& spline, double tolerance, CEngineBuffer<TPoint>& out, bool& coarse);

// The smooth cubic curve through fit points as control points and knots of a cubic B-spline
// made of Bezier pieces: parameters by chord length, the bending continuous at inner points, the
// ends along the given tangents or, without one (null or zero), along the parabola through the
// three end points. Repeated points count once; fewer than two distinct points give nothing.
// False when memory runs out.
bool InterpolateFitPoints(const TPoint* fit, size_t count, const TPoint* startTangent,
                          const TPoint* endTangent, CEngineBuffer<TPoint>& control,
                          CEngineBuffer<double>& knots);

}  // namespace dxf
