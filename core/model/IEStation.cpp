/*
 * Implements the station and the offset station built on it. Rarely used data lives in a heap
 * block that is made on first need. A rare setter skips the allocation while no block exists and
 * the value equals its default, and the getters answer defaults when there is no block. Copying
 * and comparing go through these getters and setters, so a station whose block holds only defaults
 * equals one without a block.
 */
#include "IEStation.h"

#include <algorithm>
#include <cstdlib>

// With no rare block yet, reset here only sets the name, the geoid height and the height flag.
CIEStation::CIEStation(EStationType type) : CIEPosition3D(), m_eStationType(type) { CIEStation::reset(); }

CIEStation::CIEStation(const CIEStation& other) : CIEPosition3D(other), IIENameInterface() { Copy(other); }

CIEStation::~CIEStation() { delete m_pRare; }

CIEStation& CIEStation::operator=(const CIEStation& other) {
  if (this != &other) {
    CIEPosition3D::operator=(other);
    Copy(other);
  }
  return *this;
}

void CIEStation::reset() {
  if (m_pRare) {
    m_pRare->notes.Empty();
    m_pRare->timeStamps.Empty();
    m_pRare->bulge = 0.0;
  }
  m_strName.Empty();
  m_dGeoidHeight = 0.0;
  m_bHeightDefined = true;
}

CIEStation::TRare& CIEStation::Rare() {
  if (!m_pRare) {
    m_pRare = new TRare;
    // Out of memory here is as fatal as in the arrays of the model.
    if (!m_pRare) std::abort();
  }
  return *m_pRare;
}

void CIEStation::SetBulge(double bulge) {
  // A block that exists takes any value, so a bulge can be set back to 0; without a block, 0 needs
  // none.
  if (m_pRare || bulge != 0.0) Rare().bulge = bulge;
}

void CIEStation::SetScaleFactor(double f) {
  if (m_pRare || f != 1.0) Rare().scaleFactor = f;
}

void CIEStation::SetNotes(const CQelString& notes) {
  if (m_pRare || !notes.IsEmpty()) Rare().notes = notes;
}

void CIEStation::SetTimeStamps(const CQelString& stamps) {
  if (m_pRare || !stamps.IsEmpty()) Rare().timeStamps = stamps;
}

const CQelString& CIEStation::GetNotes() const {
  static const CQelString kNone;
  // Without a block, every station returns this one shared empty string.
  return m_pRare ? m_pRare->notes : kNone;
}

const CQelString& CIEStation::GetTimeStamps() const {
  static const CQelString kNone;
  return m_pRare ? m_pRare->timeStamps : kNone;
}

void CIEStation::ShiftCoords(const CIEPosition3D& origin, double sx, double sy, double sz, double angle) {
  ShiftValues(origin, sx, sy, sz, angle);
  // Example: geoid height 10, sz 2 and origin z 5 give 25.
  m_dGeoidHeight = m_dGeoidHeight * sz + origin.z;
}

void CIEStation::Copy(const CIEStation& other) {
  // Through the setters, an empty note or a zero bulge from the source creates no block here, but
  // it does overwrite a block that exists.
  SetNotes(other.GetNotes());
  SetTimeStamps(other.GetTimeStamps());
  SetBulge(other.GetBulge());
  SetName(other.GetName());
  m_eStationType = other.m_eStationType;
  m_bHeightDefined = other.m_bHeightDefined;
  m_dGeoidHeight = other.m_dGeoidHeight;
}

bool CIEStation::operator==(const CIEStation& other) const {
  return CIEPosition3D::operator==(other) && GetNotes() == other.GetNotes() &&
         GetTimeStamps() == other.GetTimeStamps() && GetName() == other.GetName() &&
         m_eStationType == other.m_eStationType && m_bHeightDefined == other.m_bHeightDefined &&
         m_dGeoidHeight == other.m_dGeoidHeight && GetBulge() == other.GetBulge();
}

void CIEStation::SetPosition(const CIEPosition3D& pos) {
  x = pos.x;
  y = pos.y;
  z = pos.z;
}

void CIEStation::SetPosition(double px, double py, double pz, double geoidHeight) {
  x = px;
  y = py;
  z = pz;
  m_dGeoidHeight = geoidHeight;
}

CIEOffsetStation::CIEOffsetStation(EStationType type) : CIEStation(type) {}

// The base copy has already taken the descriptive data; this call resolves to the offset overload
// of Copy.
CIEOffsetStation::CIEOffsetStation(const CIEOffsetStation& other) : CIEStation(other) { Copy(other); }

CIEOffsetStation& CIEOffsetStation::operator=(const CIEOffsetStation& other) {
  if (this != &other) {
    Copy(other);
    CIEStation::operator=(other);
  }
  return *this;
}

void CIEOffsetStation::Copy(const CIEOffsetStation& other) {
  value1 = other.value1;
  text1 = other.text1;
  value2 = other.value2;
  text2 = other.text2;
  value3 = other.value3;
  std::copy(other.vector3, other.vector3 + 3, vector3);
  std::copy(other.values5, other.values5 + 5, values5);
}
