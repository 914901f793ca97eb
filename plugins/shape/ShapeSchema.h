// The layout that shapefile import and export share: the kinds of set an export writes, the
// suffixes that tell them apart, the table columns with a meaning of their own, and how a ring
// tells an outer boundary from a hole.
#pragma once

namespace shape_schema {

// The kinds of set, one a geometry; an object of no kind is not exported.
enum EKind { KIND_NONE = -1, KIND_POINTS, KIND_POLYLINES, KIND_POLYGONS, KIND_COUNT };

// Appended to a set's name when the data holds several kinds, indexed by kind.
constexpr const char16_t* kKindSuffixes[KIND_COUNT] = {u"_POINTS", u"_POLYLINES", u"_POLYGONS"};

// The object's name and its code's description.
// The files of one set, by extension. An export replaces all of them; the projection file counts
// even when none is written, since an old one beside a new set would give it a wrong system.
constexpr int kSetFileCount = 6;
constexpr const char16_t* kSetFileExtensions[kSetFileCount] = {u".shp", u".shx", u".dbf",
                                                               u".cpg", u".clf", u".prj"};

constexpr char16_t kObjectNameColumn[] = u"OBJNAME";
constexpr char16_t kCodeDescriptionColumn[] = u"CODEDESC";
// A photo's file name and its angles, each followed by the photo's number from 1; the angles are
// indexed by CIEPhotoNote::EPhotoPropertyDataType (azimuth, tilt X, tilt Y).
constexpr char16_t kImageColumn[] = u"IMAGECAP";
// The image column as older files name it; read, never written.
constexpr char16_t kOlderImageColumn[] = u"IMAGE_CAP";
constexpr int kPhotoDataCount = 3;
constexpr const char16_t* kPhotoDataColumns[kPhotoDataCount] = {u"AZMVAL", u"TILTXVAL", u"TILTYVAL"};

// The most bytes of a dBASE column name.
constexpr int kFieldNameBytes = 10;
// dBASE logical fields have one width, which other programs insist on.
constexpr int kLogicalWidth = 1;

// Twice the signed area of a ring of count vertices in the file's X (east) and Y (north), the
// segment back to the first vertex included: negative for a ring that runs clockwise, as outer
// rings do, positive for one that runs counter-clockwise, which the format takes for a hole.
inline double TwiceSignedArea(const double* xs, const double* ys, int count) {
  double twiceArea = 0.0;
  for (int v = 0; v < count; ++v) {
    const int next = v + 1 < count ? v + 1 : 0;
    twiceArea += xs[v] * ys[next] - xs[next] * ys[v];
  }
  return twiceArea;
}

}  // namespace shape_schema
