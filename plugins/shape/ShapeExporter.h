// CShapeExporter: writes the points, polylines and areas of the current dataset as shapefile
// sets, one per geometry kind (points, polylines, polygons, with Z when the kind has heights), each
// with its table, cross-link file, projection file and a folder of photo images.
#pragma once

#include <shapefil.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CrossLink.h"
#include "IEExporterImpl.h"
#include "QelAlloc.h"
#include "ShapeSchema.h"
#include "qel_text.h"

class CIECodeDescription;
class CIECodeValues;
class CIEPhotoNote;
class CIEObject;
class CShapeMessages;

// name without its leading invalid characters, every later one replaced by '_'.
CQelString MakeDbfFieldName(const CQelString& name);

class CShapeExporter : public CExporterImpl {
 public:
  CShapeExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format);
  CShapeExporter(const CShapeExporter&) = delete;
  CShapeExporter& operator=(const CShapeExporter&) = delete;
  ~CShapeExporter() override;

  // As the base, except that a set that could not be written while it was made is a failed
  // export, not one whose output could not be opened.
  EIEResult Export() const override;
  int GetNumberOfSteps() override;
  bool SingleStep() override;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  enum EColumnRole { COLUMN_OBJNAME, COLUMN_CODEDESC, COLUMN_ATTRIBUTE, COLUMN_IMAGE, COLUMN_PHOTO_DATA };
  struct TColumn {
    EColumnRole role;
    std::string name;  // in the table's code page, at most 10 bytes
    char type;
    int width;  // the least width; each table's column is as wide as its values need
    int decimals;
    int index;     // the attribute, or the photo note (from 0)
    int dataType;  // photo data: azimuth, tilt X or tilt Y
  };

  enum EOpened { KIND_OPENED, KIND_DECLINED, KIND_FAILED };

  // What the set of one kind holds while it is written.
  struct TSet {
    // The set's path without extension.
    CQelString name;
    // The set's .shp, which its warnings name.
    CQelString file;
    int shapeType = 0;
    SHPInfo* shapes = nullptr;
    DBFInfo* table = nullptr;
    std::unique_ptr<CCrossLinkWriter> links;
    // The width of each column of the table.
    std::vector<int> widths;
    // The last record's shape, refilled for the next record of as many vertices.
    SHPObject* shape = nullptr;
    CQelString photoFolder;
    bool photoFolderMade = false;
    // Photo copies made, each with its source.
    std::vector<std::pair<CQelString, CQelString>> copiedPhotos;
  };

  bool Prepare();
  // The columns of every set; Prepare has counted the photo columns.
  void BuildColumns();
  EOpened OpenKind(int kind, const CQelString& base);
  // Every file that the kind's set may consist of, photo copies included.
  std::vector<CQelString> SetFiles(int kind) const;
  // Asks once before any existing file of the set is replaced, and removes what may go.
  EOpened ReplaceExistingFiles(int kind);
  // Removes the photos left in the photo folder of the set that is replaced; false when one
  // cannot be removed.
  bool RemoveOldPhotos(int kind);
  bool WriteObject(const CIEObject& object);
  // The widths of each kind's columns: what the kind's values need, at least the column's least.
  void SizeColumns();
  // The values of the exported code that the object carries, or null.
  const CIECodeValues* ExportedValues(const CIEObject& object) const;
  // The photo note that a photo column writes from, null for other columns and for a note
  // without a file.
  static const CIEPhotoNote* PhotoNote(const TColumn& column, const CIEObject& object);
  // The text a text column writes: the object's name, the code's description, a text attribute
  // or a photo's file name; null for the columns of numbers, logicals and dates.
  const CQelString* FieldText(const TColumn& column, const CIEObject& object,
                              const CIECodeValues* values) const;
  // The bytes of one field of an object, numbers not aligned; true when a text had to be cut to
  // the most a field holds.
  bool FieldBytes(const TColumn& column, const CIEObject& object, const CIECodeValues* values,
                  std::string& bytes) const;
  bool WriteRecord(TSet& set, int record, const CIEObject& object);
  // The set's shape object holding the vertices in m_xs, m_ys and m_zs: the previous object's,
  // refilled, when it has as many vertices, else a new one. Null when it cannot be made.
  SHPObject* MakeShape(TSet& set);
  static CQelString PhotoTarget(const TSet& set, const CQelString& source);
  // Makes the set's photo folder once; false when it cannot be made where it belongs.
  static bool MakePhotoFolder(TSet& set);
  // Copies the image of the object's photo note with that index into the set's photo folder;
  // an image that cannot be copied is counted in a warning.
  void CopyPhoto(TSet& set, int record, const CIEObject& object, int index);
  // Closing writes what is still held: false when anything could not be written.
  bool CloseSet(TSet& set);
  bool CloseAll();
  void Say(const std::string& message);
  void SayCannotWrite(const CQelString& file, int error);
  // Registers a file this export made: a stopped export has it removed by the runner, a failed one
  // removes it itself.
  void Register(const CQelString& file);

  TSet m_sets[shape_schema::KIND_COUNT];
  int m_nPhotoColumns = 0;
  bool m_bSplit = false;

  const CIECodeDescription* m_pCode = nullptr;
  std::vector<TColumn> m_columns;
  std::vector<CQelString> m_created;
  // The messages of the step that runs.
  CShapeMessages* m_pMessages = nullptr;
  int m_nObjects = 0;
  // Reused from object to object, so that writing one allocates nothing of its own.
  std::vector<double> m_xs, m_ys, m_zs;
  std::string m_fieldBytes;
  std::string m_record;
};
