#include "DbfCodesExporter.h"

#include <cstring>
#include <memory>
#include <string>

#include "BufferedFile.h"
#include "IEData.h"
#include "IEFormat.h"
#include "IEUtils.h"
#include "ShapeLibAccess.h"
#include "ShapeSchema.h"
#include "ShapeText.h"

namespace {

using shape_schema::kFieldNameBytes;
using shape_schema::kLogicalWidth;

// A text attribute, which has no size of its own, gets a column of this width.
constexpr int kUnsizedWidth = 128;

struct TColumnType {
  char type;
  int width;
  int decimals;
};

// The column of an attribute: text, list and date attributes are text columns as wide as the
// attribute's size; numbers are as wide as their size, but always wide enough for "0." and their
// decimals, since a narrower column cannot hold any value with them.
TColumnType ColumnTypeOf(const CIEAttrDescription& attr) {
  const int size = attr.GetAttrSize();
  const int width = size > 0 ? size : kUnsizedWidth;
  switch (attr.GetType()) {
    case CIEAttrDescription::ATTR_BOOL:
      return {'L', kLogicalWidth, 0};
    case CIEAttrDescription::ATTR_INTEGER:
      return {'N', width, 0};
    case CIEAttrDescription::ATTR_FLOAT: {
      int decimals = attr.GetMaxFracLength();
      if (decimals < 0) decimals = 0;
      if (decimals > XBASE_FLD_MAX_WIDTH - 2) decimals = XBASE_FLD_MAX_WIDTH - 2;
      return {'N', width < decimals + 2 ? decimals + 2 : width, decimals};
    }
    default:
      return {'C', width, 0};
  }
}

}  // namespace

CDbfCodesExporter::CDbfCodesExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format)
    : CExporterImpl(data, fileName, format) {}

bool CDbfCodesExporter::SingleStep() {
  ++m_nCurrentStep;
  if (!m_pData) return false;
  m_nCurrentStep = 0;
  CShapeMessages messages(m_strFileName);
  const CIEDataDictionary* dictionary = static_cast<const CIEData*>(m_pData)->GetIEDataDictionary();
  if (!dictionary || dictionary->GetSize() == 0) {
    messages.Add("the code library holds no code");
    m_eResult = messages.Finish(IE_RESULT_NOTHING_DONE);
    return false;
  }
  int written = 0, declined = 0, failed = 0, writeFailed = 0, skipped = 0, badNames = 0;
  dictionary->Reset();
  while (const CIECodeDescription* code = dictionary->GetNextCodeDescription()) {
    if (CIEData::m_bStopProcess.load()) break;
    switch (WriteTable(*code, messages)) {
      case TABLE_WRITTEN:
        ++written;
        break;
      case TABLE_DECLINED:
        ++declined;
        break;
      case TABLE_FAILED:
        ++failed;
        break;
      case TABLE_WRITE_FAILED:
        ++writeFailed;
        break;
      case TABLE_SKIPPED_NAME:
        ++badNames;
        ++skipped;
        break;
      case TABLE_SKIPPED_COLUMNS:
        ++skipped;
        break;
    }
  }
  // A stopped export reports that instead.
  if (CIEData::m_bStopProcess.load()) return false;
  // A table that could not be made or written fails the export, which then leaves none of its
  // tables; codes that no table can carry are named in warnings, and with nothing written at all
  // the export has failed as well.
  if (failed > 0 || writeFailed > 0) {
    shape_lib::RemoveFiles(m_created);
    m_created.clear();
  }
  if (writeFailed > 0)
    m_eResult = IE_RESULT_FAILED;
  else if (failed > 0 || (written == 0 && declined > 0))
    m_eResult = IE_RESULT_CANNOT_OPEN;
  else if (written == 0)
    m_eResult = IE_RESULT_NOTHING_DONE;
  else
    m_eResult = badNames > 0 ? IE_RESULT_INVALID_NAMES : IE_RESULT_OK;
  if (written == 0 && skipped > 0) messages.Add("no code could be written as a table");
  m_eResult = messages.Finish(m_eResult);
  return false;
}

CDbfCodesExporter::EOutcome CDbfCodesExporter::WriteTable(const CIECodeDescription& code,
                                                          CShapeMessages& messages) {
  const CQelString& name = code.GetName();
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  if (name.IsEmpty() || !IEUtils::IsValidFileName(name)) {
    warnings.Add(m_strFileName, CQelString(u"code \"") + name +
                                    CQelString(u"\" not written: its name cannot be a file name"));
    return TABLE_SKIPPED_NAME;
  }
  const int columns = code.GetSize();
  if (columns == 0 || columns > shape_lib::kMaxTableColumns) {
    warnings.Add(m_strFileName,
                 CQelString(u"code \"") + name +
                     CQelString(columns == 0 ? u"\" not written: a dBASE table needs at least one column"
                                             : u"\" not written: a dBASE table holds at most 255 columns"));
    return TABLE_SKIPPED_COLUMNS;
  }
  const bool intoFolder = m_pFormat && m_pFormat->IsParameterSupported(CIEFormat::MULTIPLE_FILES_EXP);
  const CQelString base = IEUtils::CreateFileName(m_strFileName, name, intoFolder);
  const CQelString tableFile = base + CQelString(u".dbf");
  const CQelString codePageFile = base + CQelString(u".cpg");
  const TIESettings& settings = m_pData->GetSettings();
  // One question for the table, about whichever of its two files is there already.
  const CQelString& existing = qel_path::PathExists(tableFile) ? tableFile : codePageFile;
  if (!IEUtils::IsExportFileWithSameName(existing, settings.m_pMessageBox, settings.m_hNotifyWnd)) {
    messages.Add(("not replaced: " + qel_path::ToSystemPath(existing)).c_str());
    return TABLE_DECLINED;
  }
  // What the user lets replace goes first, so that the table is created new: never written into
  // through a link that stands where it was, and without bytes of the old file left over.
  for (const CQelString* file : {&tableFile, &codePageFile}) {
    if (!qel_path::PathExists(*file)) continue;
    if (!CBufferedFile::Remove(qel_path::ToSystemPath(*file).c_str())) {
      messages.Add(("cannot replace " + qel_path::ToSystemPath(*file)).c_str());
      return TABLE_FAILED;
    }
  }

  const std::string systemFile = qel_path::ToSystemPath(tableFile);
  std::vector<CQelString> created;
  std::unique_ptr<DBFInfo, shape_lib::TTableCloser> table(
      shape_lib::CreateTable(systemFile.c_str(), CodePageForNewTable().c_str(), created));
  // Only what this export made is registered, so that a stopped export removes nothing else.
  for (const CQelString& file : created) {
    m_pData->AddFileNameToExported(file);
    m_created.push_back(file);
  }
  auto fail = [&](const std::string& message) {
    messages.Add(message.c_str());
    table.reset();
    return created.empty() ? TABLE_FAILED : TABLE_WRITE_FAILED;
  };
  if (!table) return fail("cannot create " + systemFile + ": " + std::strerror(shape_lib::LastWriteError()));

  std::string fieldName;
  for (int i = 0; i < columns; ++i) {
    const CIEAttrDescription* attr = code.GetAttrDescriptionAt(i);
    // The whole name first: no code page takes more than four bytes for a UTF-16 unit.
    TextToAnsi(attr->m_strName, attr->m_strName.GetLength() * 4, fieldName);
    if (static_cast<int>(fieldName.size()) > kFieldNameBytes) {
      TextToAnsi(attr->m_strName, kFieldNameBytes, fieldName);
      warnings.Note(tableFile, "attribute name cut to 10 bytes", "attribute names cut to 10 bytes", "", 0);
    }
    const TColumnType column = ColumnTypeOf(*attr);
    if (DBFAddNativeFieldType(table.get(), fieldName.c_str(), column.type, column.width, column.decimals) !=
        i)
      return fail("cannot add the columns of " + systemFile);
  }

  // The placeholder record: blanks, with 0 in integer and 0.0 in decimal columns, written as the
  // field's bytes so that the decimal point never follows the process locale.
  std::string record(static_cast<size_t>(table->nRecordLength), ' ');
  std::string number;
  for (int i = 0; i < columns; ++i) {
    if (table->pachFieldType[i] != 'N') continue;
    const int width = table->panFieldSize[i];
    FormatFieldNumber(0.0, table->panFieldDecimals[i], width, number);
    const size_t n = number.size() < static_cast<size_t>(width) ? number.size() : static_cast<size_t>(width);
    std::memcpy(&record[static_cast<size_t>(table->panFieldOffset[i] + width) - n], number.data(), n);
  }
  if (!shape_lib::WriteRecord(table.get(), 0, record.c_str()) || !shape_lib::CloseTable(table.release()))
    return fail("cannot write " + systemFile + ": " + std::strerror(shape_lib::LastWriteError()));
  return TABLE_WRITTEN;
}
