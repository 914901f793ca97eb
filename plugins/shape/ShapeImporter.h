// CShapeImporter: reads one shapefile set (.shp, .shx, .dbf with the optional .prj and cross-link
// file) into the current dataset: every shape becomes a design point, polyline or area carrying
// one code whose attributes are the table's columns.
#pragma once

#include <memory>
#include <vector>

#include "CrossLink.h"
#include "IEDefs.h"
#include "IEImporterImpl.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIECodeDescription;
class CIEObject;
class CIEStation;

class CShapeImporter : public CImporterImpl {
 public:
  CShapeImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format);
  CShapeImporter(const CShapeImporter&) = delete;
  CShapeImporter& operator=(const CShapeImporter&) = delete;
  ~CShapeImporter() override = default;

  EIEResult Import() const override;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  struct TJob;
  struct TRecord;
  // Opens the set's shapefile and table, which stay null when they cannot be opened, and reads its
  // cross-link records.
  void OpenSet(TJob& job, const CQelString& base) const;
  // The unit the coordinates are read in and, when the .prj names one the host knows, the
  // dataset's coordinate system; a .prj that is not understood is named in a warning.
  void ReadProjection(const CQelString& base) const;
  // The table's text decoder, the axis order and the folder of the photo notes.
  void PrepareReading(TJob& job, const CQelString& base) const;
  // The code the table's columns describe, its attributes, and the role of every column; null
  // when memory runs out.
  std::unique_ptr<CIECodeDescription> ReadCode(TJob& job, const CQelString& codeName) const;
  // Puts a new code into the dictionary, in place of an earlier one of the same name if replacing.
  void AddCode(std::unique_ptr<CIECodeDescription> code, bool replacing) const;
  // Adds the objects of every record to the dataset, or none when a record fails the import.
  EIEResult ImportShapes(TJob& job) const;
  // Adds the objects of the record at index to objects. A record that cannot be read fails the
  // import; one that the model cannot hold, or holds only in part, is counted in a warning.
  EIEResult ImportRecord(TJob& job, int index, std::vector<CIEObject*>& objects) const;
  // True, with a warning, for a record of a shape type that the model cannot hold.
  bool SkipsRecord(const TRecord& record) const;
  // False when memory runs out; what was added stays in objects.
  bool AddPieces(TJob& job, const TRecord& record, std::vector<CIEObject*>& objects) const;
  // Null when memory runs out.
  CIEObject* NewPiece(const TJob& job, const TRecord& record, int piece) const;
  // The vertex as the model holds it (in metres, or degrees in a geographic system, northing
  // first), with the name, type and height its cross-link record gives.
  CIEStation Station(const TJob& job, const TRecord& record, int vertex) const;
  // Warns of what the model could not hold of a record that became that many objects.
  void NotePieces(const TRecord& record, size_t made) const;
  // The record's attribute values and photo notes; false when memory runs out.
  bool FillCodeValues(TJob& job, int record, CIEObject& object) const;
  // Name, code values and photo notes of an earlier piece of the same record; false when memory
  // runs out.
  static bool CopyRecordData(const CIEObject& from, CIEObject& to);

  // The job interface makes Import const; what it reads is kept for the importer's lifetime.
  mutable CCrossLinkReader m_links;
  mutable EDIST_UNITS m_eImportUnit = EDIST_UNITS::ANY_UNITS;
};
