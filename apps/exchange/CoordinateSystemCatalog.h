// CCoordinateSystemCatalog: the exchange host's catalogue of coordinate systems, the EPSG systems
// that make_geo_data took from PROJ into "Geo/catalogue.ini" beside the program, with their datums
// and ellipsoids. Jobs reach it through their settings when they read or write projection files.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "IEDefs.h"
#include "IIECoordinateSystemCatalog.h"
#include "qel_text.h"

struct TIESettings;

class CCoordinateSystemCatalog : public IIECoordinateSystemCatalog {
 public:
  // The catalogue of the folder's "catalogue.ini" with the ready-made files of its "prj" folder.
  // The file is read at the first question, once for this object and all its copies.
  explicit CCoordinateSystemCatalog(const CQelString& geoFolder);
  CCoordinateSystemCatalog(const CCoordinateSystemCatalog&) = default;
  CCoordinateSystemCatalog& operator=(const CCoordinateSystemCatalog&) = default;
  ~CCoordinateSystemCatalog() override = default;

  IIECoordinateSystemCatalog* clone() const override;
  bool GetDatumEllipsoid(const CQelString& datum, CQelString& ellipsoid, double& number1,
                         double& number2) const override;
  // Always false: every system has its ready-made file, so a file is never composed from
  // parameters.
  bool GetProjectionParameters(const CQelString& projection, TProjectionParameters& params) const override;
  bool AcceptDatum(const CQelString& datum) const override;
  // A projected system of the catalogue on its own datum. A file whose datum is not known (empty)
  // is refused: it would be imported without a datum, and a system without one is not written.
  bool AcceptProjection(const CQelString& datum, const CQelString& projection) const override;
  // The code of a geographic or projected system of the catalogue.
  bool GetEpsgCode(const CQelString& projection, int& code) const override;
  CQelString GetProjectionFilesFolder() const override;

  // The unit in which a projected system states its coordinates; false for any other name.
  bool GetLinearUnit(const CQelString& projection, EDIST_UNITS& unit) const;
  // Whether the catalogue file could be read (read now when it was not yet).
  bool IsLoaded() const;

  static void* operator new(std::size_t n) noexcept { return dlmalloc(n ? n : 1); }
  static void operator delete(void* p) noexcept { dlfree(p); }

 private:
  struct TContent;
  class CStore;
  const TContent& Content() const;

  std::shared_ptr<CStore> m_pStore;
};

// Puts the catalogue beside the program into the settings, which own it from then on (one held
// before is deleted). False when there is no catalogue file; the settings keep theirs then.
bool InstallCoordinateSystemCatalog(TIESettings& settings);
