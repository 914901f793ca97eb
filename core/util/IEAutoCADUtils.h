// CIEAutoCADUtils: conversions between the survey data model and CAD conventions (colour index,
// line types, line weights, unit codes, object coordinate systems, names CAD programs accept).
#pragma once

#include "IEDefs.h"
#include "IEDrawProperties.h"
#include "QelAlloc.h"
#include "WinTypes.h"
#include "qel_text.h"

class CIEAutoCADUtils {
 public:
  // The character sets that CreateCorrectCADName replaces: symbol-table names (layers, line
  // types) and names that also end up as file names (blocks, external references).
  enum IEObjectTypeWithName : int { CAD_SYMBOL_NAME = 0, CAD_FILE_NAME = 1 };

  static constexpr int PALETTE_SIZE = 256;

  CIEAutoCADUtils();
  CIEAutoCADUtils(const CIEAutoCADUtils&) = default;
  CIEAutoCADUtils& operator=(const CIEAutoCADUtils&) = default;
  virtual ~CIEAutoCADUtils() = default;

  // The nearest colour index (sum of the channel differences); never 0, which stands for "by
  // block" in drawings: black and an index-0 winner give the dark grey 250.
  int ConvertRGBTo256(unsigned long color) const;
  // The palette entry as 0x00BBGGRR; 0 outside the palette.
  unsigned long Convert256ToRGB(int index) const;

  static CQelString ConvertPredefinedStylesToCADStyles(CIEDrawLineProperties::EDashStyleType style);
  // Case-insensitive; a line type outside the predefined ones draws as dashed.
  static CIEDrawLineProperties::EDashStyleType ConvertCustomLineTypeToPredefined(const CQelString& name);
  // weight in hundredths of a millimetre; the window is not consulted.
  static int ConvertLineWeightFromMMtoPixels(HWND window, double weight);
  static int ConvertLineWeightFromPixelsToMM(int pixels);

  // A point of an entity's object coordinate system in world coordinates, by the arbitrary axis
  // rule of the drawing exchange format; the normal is used as given, not normalised.
  static void ConvertCPInOCSToWCS(double x, double y, double z, double nx, double ny, double nz, double& wx,
                                  double& wy, double& wz);

  // The name with every character CAD programs refuse for that kind replaced by '_' (an empty
  // name becomes "0"); unchanged when correct is false.
  static CQelString CreateCorrectCADName(IEObjectTypeWithName kind, const CQelString& name, bool correct);
  static CQelString CreateCorrectCADName(const CQelString& name) {
    return CreateCorrectCADName(CAD_SYMBOL_NAME, name, true);
  }

  // MILS is kept as DECDEG: drawings have no mils.
  void SetAngleUnits(EANGLE_UNITS units) {
    m_eAngleUnits = units == EANGLE_UNITS::MILS ? EANGLE_UNITS::DECDEG : units;
  }
  EANGLE_UNITS GetAngleUnits() const { return m_eAngleUnits; }
  void SetDistUnits(EDIST_UNITS units) { m_eDistUnits = units; }
  EDIST_UNITS GetDistUnits() const { return m_eDistUnits; }

  // CAD angle-unit codes: 0 decimal degrees, 1 degrees-minutes-seconds, 2 grads, 3 radians;
  // another code leaves the units as they are.
  void SetAutoCADAngleUnits(int code);
  int GetAutoCADAngleUnits() const;
  // CAD unit codes 0 to 21. Code 0 (unitless) takes the job's units; code 2 (feet) takes
  // international feet in a job that works in them, US survey feet otherwise. Other codes leave
  // the units as they are.
  void SetAutoCADDistUnits(int code, EDIST_UNITS jobUnits);
  int GetAutoCADDistUnits() const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  struct TRGB {
    int red;
    int green;
    int blue;
  };

  TRGB m_palette[PALETTE_SIZE];
  EANGLE_UNITS m_eAngleUnits = EANGLE_UNITS::ANY_UNITS;
  EDIST_UNITS m_eDistUnits = EDIST_UNITS::METERS;
};
