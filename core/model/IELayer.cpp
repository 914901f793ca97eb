/*
 * Copies a layer and sets its states, each setter also clearing the all-by-default flag; the copy
 * constructor and assignment copy the same fields, and the name goes through GetName and SetName.
 */
#include "IELayer.h"

CIELayer::CIELayer(const CIELayer& other)
    : IIENameInterface(),
      m_bActive(other.m_bActive),
      m_bPlot(other.m_bPlot),
      m_bAllByDefault(other.m_bAllByDefault),
      m_drawProps(other.m_drawProps),
      m_strNotes(other.m_strNotes),
      m_strName(other.GetName()) {}

// Assignment also copies the all-by-default flag, so a layer made from a default-looking one still
// reports the defaults.
CIELayer& CIELayer::operator=(const CIELayer& other) {
  if (this != &other) {
    m_bActive = other.m_bActive;
    m_bPlot = other.m_bPlot;
    m_bAllByDefault = other.m_bAllByDefault;
    m_drawProps = other.m_drawProps;
    m_strNotes = other.m_strNotes;
    SetName(other.GetName());
  }
  return *this;
}

void CIELayer::SetActiveStatus(bool active) {
  m_bActive = active;
  m_bAllByDefault = false;
}

void CIELayer::SetPlotStatus(bool plot) {
  m_bPlot = plot;
  m_bAllByDefault = false;
}

void CIELayer::SetNotes(const CQelString& notes) {
  m_strNotes = notes;
  m_bAllByDefault = false;
}

CIELayer::~CIELayer() = default;
