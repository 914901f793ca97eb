#include "DxfGeometry.h"

namespace dxf {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Relative tolerance of the tests that a transformation keeps circles circles.
constexpr double kSimilarity = 1e-9;
// The highest degree of a spline this engine evaluates.
constexpr int kMaxDegree = 25;
// How often a knot span is halved at most while a spline is followed.
constexpr int kMaxSplineDepth = 16;

double DistanceToChord(const TPoint& p, const TPoint& a, const TPoint& b) {
  const TPoint chord = b - a;
  const double length = Length(chord);
  if (length == 0.0) return Length(p - a);
  return Length(Cross(p - a, chord)) / length;
}

}  // namespace

TMatrix TMatrix::operator*(const TMatrix& other) const {
  TMatrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.a[i][j] = a[i][0] * other.a[0][j] + a[i][1] * other.a[1][j] + a[i][2] * other.a[2][j];
  r.t = Apply(other.t);
  return r;
}

double TMatrix::Scale() const {
  // The square root of the largest eigenvalue of the symmetric matrix aᵀa, in closed form.
  double b[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[i][j] = a[0][i] * a[0][j] + a[1][i] * a[1][j] + a[2][i] * a[2][j];
  const double q = (b[0][0] + b[1][1] + b[2][2]) / 3.0;
  const double off = b[0][1] * b[0][1] + b[0][2] * b[0][2] + b[1][2] * b[1][2];
  const double p2 = (b[0][0] - q) * (b[0][0] - q) + (b[1][1] - q) * (b[1][1] - q) + (b[2][2] - q) * (b[2][2] - q) +
                    2.0 * off;
  // A hair over the exact value, so that rounding never makes a stretch look smaller.
  constexpr double kHair = 1.0 + 1e-12;
  if (!(p2 > 0.0)) return std::sqrt(std::fmax(q, 0.0)) * kHair;
  const double p = std::sqrt(p2 / 6.0);
  double c[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = (b[i][j] - (i == j ? q : 0.0)) / p;
  const double det = c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1]) -
                     c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0]) +
                     c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0]);
  const double phi = std::acos(std::fmax(-1.0, std::fmin(1.0, det / 2.0))) / 3.0;
  return std::sqrt(std::fmax(q + 2.0 * p * std::cos(phi), 0.0)) * kHair;
}

bool TMatrix::IsFinite() const {
  for (const auto& row : a)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return dxf::IsFinite(t);
}

TMatrix TMatrix::Translation(const TPoint& by) {
  TMatrix m;
  m.t = by;
  return m;
}

TMatrix TMatrix::Scaling(double sx, double sy, double sz) {
  TMatrix m;
  m.a[0][0] = sx;
  m.a[1][1] = sy;
  m.a[2][2] = sz;
  return m;
}

TMatrix TMatrix::RotationZ(double radians) {
  TMatrix m;
  const double c = std::cos(radians), s = std::sin(radians);
  m.a[0][0] = c;
  m.a[0][1] = -s;
  m.a[1][0] = s;
  m.a[1][1] = c;
  return m;
}

TMatrix TMatrix::Ocs(const TPoint& normal) {
  TMatrix m;
  if (!dxf::IsFinite(normal) || Length(normal) == 0.0) return m;
  const double limit = 1.0 / 64.0;
  const TPoint reference =
      std::fabs(normal.x) < limit && std::fabs(normal.y) < limit ? TPoint{0, 1, 0} : TPoint{0, 0, 1};
  TPoint ax = Cross(reference, normal);
  if (Length(ax) != 0.0) ax = ax * (1.0 / Length(ax));
  TPoint ay = Cross(normal, ax);
  if (Length(ay) != 0.0) ay = ay * (1.0 / Length(ay));
  const TPoint columns[3] = {ax, ay, normal};
  for (int j = 0; j < 3; ++j) {
    m.a[0][j] = columns[j].x;
    m.a[1][j] = columns[j].y;
    m.a[2][j] = columns[j].z;
  }
  return m;
}

TPlaneMap PlaneMapOf(const TMatrix& m) {
  TPlaneMap map;
  const TPoint u = m.ApplyVector({1, 0, 0});
  const TPoint v = m.ApplyVector({0, 1, 0});
  const double lu = Length(u), lv = Length(v);
  if (!(lu > 0.0) || !std::isfinite(lu) || !std::isfinite(lv)) return map;
  const double eps = kSimilarity * lu;
  if (std::fabs(u.z) > eps || std::fabs(v.z) > eps || std::fabs(lu - lv) > eps ||
      std::fabs(Dot(u, v)) > eps * lu)
    return map;
  map.similar = true;
  map.scale = lu;
  map.angle = std::atan2(u.y, u.x);
  map.mirrored = u.x * v.y - u.y * v.x < 0.0;
  return map;
}

int SegmentsFor(double radius, double sweep, double tolerance, bool* coarse) {
  sweep = std::fabs(sweep);
  double segments = 1.0;
  if (radius > tolerance && tolerance > 0.0) {
    const double step = 2.0 * std::acos(1.0 - tolerance / radius);
    segments = step > 0.0 ? std::ceil(sweep / step) : kMaxCurveVertices + 1.0;
  } else {
    segments = std::ceil(sweep / (kPi / 2.0));
  }
  if (!(segments >= 1.0)) segments = 1.0;
  const bool limited = segments >= kMaxCurveVertices;
  if (coarse && limited) *coarse = true;
  return limited ? kMaxCurveVertices - 1 : static_cast<int>(segments);
}

double SemiMajor(const TPoint& u, const TPoint& v) {
  // The largest singular value of the matrix whose columns are u and v.
  const double a = Dot(u, u), c = Dot(v, v), b = Dot(u, v);
  const double half = (a - c) / 2.0;
  return std::sqrt((a + c) / 2.0 + std::sqrt(half * half + b * b)) * (1.0 + 1e-12);
}

bool AppendBulgeArc(const TPoint& p, const TPoint& q, double bulge, double tolerance,
                    CEngineBuffer<TPoint>& out) {
  const TPoint chord = q - p;
  const double d = std::sqrt(chord.x * chord.x + chord.y * chord.y);
  if (bulge == 0.0 || d == 0.0) return out.Push(q);
  const double theta = 4.0 * std::atan(bulge);
  const double radius = d / (2.0 * std::fabs(std::sin(theta / 2.0)));
  const TPoint mid = (p + q) * 0.5;
  const TPoint normal = {-chord.y / d, chord.x / d, 0.0};
  const double h = d / 2.0 / std::tan(theta / 2.0);
  const TPoint centre = mid + normal * h;
  const double start = std::atan2(p.y - centre.y, p.x - centre.x);
  const int segments = SegmentsFor(radius, theta, tolerance);
  for (int i = 1; i < segments; ++i) {
    const double a = start + theta * i / segments;
    const double t = static_cast<double>(i) / segments;
    if (!out.Push({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), p.z + (q.z - p.z) * t}))
      return false;
  }
  return out.Push(q);
}

bool TSpline::Valid() const {
  if (degree < 1 || degree > kMaxDegree || count < static_cast<size_t>(degree) + 1) return false;
  if (knotCount != count + static_cast<size_t>(degree) + 1) return false;
  for (size_t i = 0; i < knotCount; ++i) {
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
  }
  if (!(knots[count] > knots[degree])) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!dxf::IsFinite(control[i])) return false;
    if (weights && !(weights[i] > 0.0 && std::isfinite(weights[i]))) return false;
  }
  return true;
}

TPoint TSpline::At(double u) const {
  const size_t p = static_cast<size_t>(degree);
  // The span holding u: knots[k] <= u < knots[k + 1], the last non-empty one at the end.
  size_t k = count - 1;
  while (k > p && knots[k] > u) --k;
  while (k > p && knots[k] == knots[k + 1]) --k;
  double d[kMaxDegree + 1][4];
  for (size_t j = 0; j <= p; ++j) {
    const TPoint& c = control[j + k - p];
    const double w = weights ? weights[j + k - p] : 1.0;
    d[j][0] = c.x * w;
    d[j][1] = c.y * w;
    d[j][2] = c.z * w;
    d[j][3] = w;
  }
  for (size_t r = 1; r <= p; ++r) {
    for (size_t j = p; j >= r; --j) {
      const size_t i = j + k - p;
      const double denominator = knots[i + p - r + 1] - knots[i];
      const double alpha = denominator > 0.0 ? (u - knots[i]) / denominator : 0.0;
      for (int c = 0; c < 4; ++c) d[j][c] = (1.0 - alpha) * d[j - 1][c] + alpha * d[j][c];
    }
  }
  const double w = d[p][3] != 0.0 ? d[p][3] : 1.0;
  return {d[p][0] / w, d[p][1] / w, d[p][2] / w};
}

namespace {

// Halves [a, b] while the curve strays from the chord farther than the tolerance. The stray is
// sampled at eighths of the span, so that the largest one of a piece bent unevenly is not missed.
bool Follow(const TSpline& spline, double a, const TPoint& pa, double b, const TPoint& pb, double tolerance,
            int depth, CEngineBuffer<TPoint>& out, bool& coarse) {
  double stray = 0.0;
  TPoint middle;
  for (int i = 1; i < 8; ++i) {
    const TPoint p = spline.At(a + (b - a) * i / 8.0);
    if (i == 4) middle = p;
    stray = std::fmax(stray, DistanceToChord(p, pa, pb));
  }
  if (stray > tolerance) {
    if (depth < kMaxSplineDepth && out.Size() + 2 < static_cast<size_t>(kMaxCurveVertices)) {
      const double m = (a + b) / 2.0;
      return Follow(spline, a, pa, m, middle, tolerance, depth + 1, out, coarse) &&
             Follow(spline, m, middle, b, pb, tolerance, depth + 1, out, coarse);
    }
    coarse = true;
  }
  return out.Push(pb);
}

}  // namespace

bool AppendSpline(const TSpline& spline, double tolerance, CEngineBuffer<TPoint>& out, bool& coarse) {
  const size_t p = static_cast<size_t>(spline.degree);
  double u = spline.knots[p];
  TPoint previous = spline.At(u);
  if (!out.Push(previous)) return false;
  for (size_t k = p; k < spline.count; ++k) {
    const double next = spline.knots[k + 1];
    if (!(next > u)) continue;
    const TPoint end = spline.At(next);
    if (!Follow(spline, u, previous, next, end, tolerance, 0, out, coarse)) return false;
    u = next;
    previous = end;
  }
  return true;
}

bool InterpolateFitPoints(const TPoint* fit, size_t count, const TPoint* startTangent,
                          const TPoint* endTangent, CEngineBuffer<TPoint>& control,
                          CEngineBuffer<double>& knots) {
  control.Clear();
  knots.Clear();
  CEngineBuffer<TPoint> points(control.Callback()), slopes(control.Callback());
  CEngineBuffer<double> params(knots.Callback()), factors(knots.Callback());
  for (size_t i = 0; i < count; ++i) {
    const double step = points.Empty() ? 0.0 : Length(fit[i] - points.Back());
    if (!points.Empty() && !(step > 0.0)) continue;
    if (!points.Push(fit[i]) || !params.Push(params.Empty() ? 0.0 : params.Back() + step)) return false;
  }
  const size_t n = points.Size();
  if (n < 2) return true;
  const auto h = [&params](size_t i) { return params[i + 1] - params[i]; };
  const auto chord = [&points, &h](size_t i) { return (points[i + 1] - points[i]) * (1.0 / h(i)); };
  // With chord-length parameters the curve moves at about unit speed: an end tangent is a
  // direction, given or else estimated from the differences next to that end (those beyond the
  // end are extrapolated), weighted by how sharply the curve turns on either side.
  const auto direction = [](const TPoint& t) {
    const double length = Length(t);
    return length > 0.0 && std::isfinite(length) ? t * (1.0 / length) : TPoint();
  };
  const auto estimate = [&points, n](bool atStart) {
    const auto q = [&points, atStart, n](size_t k) {
      return atStart ? points[k + 1] - points[k] : points[n - 1 - k] - points[n - 2 - k];
    };
    // Differences in the curve's direction, counted from the end: d[0] and d[1] lie beyond it,
    // d[2] and d[3] inside.
    TPoint d[4];
    d[2] = q(0);
    d[3] = n > 2 ? q(1) : q(0);
    d[1] = d[2] * 2.0 - d[3];
    d[0] = d[1] * 2.0 - d[2];
    const double outer = Length(Cross(d[0], d[1])), inner = Length(Cross(d[2], d[3]));
    const double weight = outer + inner > 0.0 ? outer / (outer + inner) : 0.5;
    return d[1] * (1.0 - weight) + d[2] * weight;
  };
  const TPoint givenStart = startTangent ? direction(*startTangent) : TPoint();
  const TPoint givenEnd = endTangent ? direction(*endTangent) : TPoint();
  const TPoint start = Length(givenStart) > 0.0 ? givenStart : direction(estimate(true));
  const TPoint end = Length(givenEnd) > 0.0 ? givenEnd : direction(estimate(false));
  // The slopes at the fit points, with the bending continuous at the inner ones, solve a
  // tridiagonal system, eliminated forward here (factors keep the upper diagonal, slopes the
  // right-hand sides) and substituted back below.
  for (size_t i = 0; i < n; ++i) {
    double lower = 0.0, diagonal = 1.0, upper = 0.0;
    TPoint right = i == 0 ? start : end;
    if (i > 0 && i + 1 < n) {
      lower = h(i), diagonal = 2.0 * (h(i - 1) + h(i)), upper = h(i - 1);
      right = (chord(i - 1) * h(i) + chord(i) * h(i - 1)) * 3.0;
    }
    if (i > 0) {
      diagonal -= lower * factors[i - 1];
      right = right - slopes[i - 1] * lower;
    }
    if (!factors.Push(upper / diagonal) || !slopes.Push(right * (1.0 / diagonal))) return false;
  }
  for (size_t i = n - 1; i-- > 0;) slopes[i] = slopes[i] - slopes[i + 1] * factors[i];
  // Each piece is a Bezier curve between two fit points; inner knots are threefold.
  for (size_t i = 0; i + 1 < n; ++i) {
    const double third = h(i) / 3.0;
    const TPoint piece[3] = {points[i], points[i] + slopes[i] * third, points[i + 1] - slopes[i + 1] * third};
    if (!control.Append(piece, 3)) return false;
    for (int k = i == 0 ? 0 : 1; k < 4; ++k)
      if (!knots.Push(params[i])) return false;
  }
  if (!control.Push(points.Back())) return false;
  for (int k = 0; k < 4; ++k)
    if (!knots.Push(params.Back())) return false;
  return true;
}

}  // namespace dxf
