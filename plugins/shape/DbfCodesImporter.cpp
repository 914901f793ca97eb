/*
 * Turns the structure of one dBASE table into a single code named after the file. The name is
 * checked as a code name first. The table must open, and HeaderFault must find nothing wrong with
 * its header, before any attribute is made. Each column then becomes an attribute whose type comes
 * from the column's letter and decimals. The table's records are never read: only their count is
 * used, for a warning. The finished code is the only entry of a new dictionary attached to the
 * job, which replaces the job's code library.
 */
#include "DbfCodesImporter.h"

#include <cctype>
#include <memory>
#include <string>

#include "FileFuncs.h"
#include "IEData.h"
#include "IEUtils.h"
#include "ShapeLibAccess.h"
#include "ShapeMessages.h"
#include "ShapeText.h"

namespace {

// C and D columns are text, so dates keep their stored text. L is a boolean. Every other letter is
// a number, a float only when it has decimals: 'N' with 2 decimals gives ATTR_FLOAT, and 'F' with
// 0 gives ATTR_INTEGER.
CIEAttrDescription::EAttributeType AttributeTypeOf(char type, int decimals) {
  switch (type) {
    case 'C':
    case 'D':
      return CIEAttrDescription::ATTR_STRING;
    case 'L':
      return CIEAttrDescription::ATTR_BOOL;
    default:
      return decimals > 0 ? CIEAttrDescription::ATTR_FLOAT : CIEAttrDescription::ATTR_INTEGER;
  }
}

// What makes the header unusable: no column or too many, a column that is not a letter type or has
// no width, or columns that do not fill the record the header announces. Empty when it is sound.
std::string HeaderFault(DBFInfo* table) {
  const int columns = DBFGetFieldCount(table);
  if (columns <= 0) return "the table has no column";
  if (columns > shape_lib::kMaxTableColumns) return "the table has more than 255 columns";
  int length = 1;  // the deletion mark
  for (int i = 0; i < columns; ++i) {
    const unsigned char type = static_cast<unsigned char>(DBFGetNativeFieldType(table, i));
    // Only ASCII letters pass. The check on 0x80 also rejects bytes that a locale-dependent
    // isalpha might count as letters, while a digit or a zero byte fails isalpha itself.
    if (!std::isalpha(type) || type >= 0x80) return "column " + std::to_string(i + 1) + " has no valid type";
    if (table->panFieldSize[i] <= 0) return "column " + std::to_string(i + 1) + " has no width";
    length += table->panFieldSize[i];
  }
  // For example, columns of widths 10, 8 and 1 need a header record length of 20. Any other length
  // means the offsets the library reads by would not match the columns.
  if (length != table->nRecordLength) return "the columns do not fill the record length of the header";
  return std::string();
}

}  // namespace

CDbfCodesImporter::CDbfCodesImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format)
    : CImporterImpl(data, fileName, format) {}

EIEResult CDbfCodesImporter::Import() const {
  if (!m_pData) return IE_RESULT_FAILED;
  CShapeMessages messages(m_strFileName);
  const CQelString codeName = IEUtils::GetNameFromFileName(m_strFileName);
  if (!IEUtils::IsValidCodeName(codeName)) {
    messages.Add(
        "the file's name cannot be a code name: 1 to 50 characters, none of , | { } or a tab or line break");
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  // The table is always the .dbf beside the chosen file: whatever extension the chosen name has is
  // replaced.
  const CQelString base = FileFuncs::ExtractPathNameWithoutExtFromPathName(m_strFileName);
  const std::string systemFile = qel_path::ToSystemPath(base + CQelString(u".dbf"));
  std::unique_ptr<DBFInfo, shape_lib::TTableCloser> table(shape_lib::OpenTable(systemFile.c_str(), false));
  if (!table) {
    messages.Add("the table cannot be opened");
    return messages.Finish(IE_RESULT_BAD_FILE);
  }
  const std::string fault = HeaderFault(table.get());
  if (!fault.empty()) {
    messages.Add(fault.c_str());
    return messages.Finish(IE_RESULT_BAD_FILE);
  }

  bool guessed = false;
  // guessed is set by TableCodePage and only leads to the warning below. Column names are decoded
  // with whatever code page it returns.
  const CDbfTextDecoder decoder(shape_lib::TableCodePage(table.get(), guessed).c_str());
  std::unique_ptr<CIECodeDescription> code(new CIECodeDescription(codeName));
  if (!code) return messages.Finish(IE_RESULT_OUT_OF_MEMORY);
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  if (guessed) warnings.Add(m_strFileName, CQelString(kGuessedCodePage));
  const int columns = DBFGetFieldCount(table.get());
  for (int i = 0; i < columns; ++i) {
    // The buffer is zeroed and one byte longer than a read name, so the name stays terminated
    // whatever DBFGetFieldInfo copies.
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(table.get(), i, name, &width, &decimals);
    const char type = DBFGetNativeFieldType(table.get(), i);
    // Other letters are still imported, as numbers through AttributeTypeOf. Note gathers them
    // under a singular or plural text.
    if (type != 'C' && type != 'D' && type != 'L' && type != 'N' && type != 'F')
      warnings.Note(m_strFileName, "column of another dBASE type read as a number attribute",
                    "columns of other dBASE types read as number attributes", "", 0);
    CIEAttrDescription* attr = new CIEAttrDescription(decoder.Decode(name));
    if (!attr) return messages.Finish(IE_RESULT_OUT_OF_MEMORY);
    attr->SetType(AttributeTypeOf(type, decimals));
    // The column's decimals are stored for every type, including text and boolean columns.
    attr->m_nFracLength = decimals;
    code->AddAttrDescription(attr);
  }
  const int records = DBFGetRecordCount(table.get());
  // A single record, such as the placeholder record of an exported code table, passes without a
  // warning.
  if (records > 1) {
    CQelString text;
    text.Format(u"the table's %d records are not imported: a code table carries only its columns", records);
    warnings.Add(m_strFileName, text);
  }
  // The table is closed before the dictionary is built, since nothing more is read from it.
  table.reset();

  std::unique_ptr<CIEDataDictionary> dictionary(new CIEDataDictionary);
  if (!dictionary) return messages.Finish(IE_RESULT_OUT_OF_MEMORY);
  dictionary->AddCodeDescription(code.release());
  // The size is checked after adding, so a code the dictionary does not keep gives NOTHING_DONE
  // rather than an empty library.
  if (dictionary->GetSize() == 0) return messages.Finish(IE_RESULT_NOTHING_DONE);
  // The job takes ownership of the dictionary, and with it the code.
  m_pData->AttachIEDataDictionary(dictionary.release());
  return messages.Finish(IE_RESULT_OK);
}
