// CIECodeValues: one code as applied to one object: the code's description, the attribute values
// in the order of the description's attributes, code strings and two control codes.
#pragma once

#include <memory>

#include "IECodeDescription.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIECodeValues {
 public:
  enum ECodeControlCode : int { CONTROL_CODE_1 = 0, CONTROL_CODE_2 = 1 };

  // The description is not owned; it belongs to the code library.
  explicit CIECodeValues(CIECodeDescription* desc);
  // Copies every member; the description is shared.
  CIECodeValues(const CIECodeValues& other);
  CIECodeValues& operator=(const CIECodeValues& other);
  // Defined in exchcore, so that the virtual table lives there: plug-ins make these objects and
  // may be unloaded while the objects live on.
  virtual ~CIECodeValues();

  CIECodeDescription* GetDescription() const { return m_pDescription; }

  void AddAttr(const CQelString& value);
  // Takes the text over instead of copying it, unless it carries much spare room.
  void AddAttr(CQelString&& value);
  // Stores the value of the description's attribute at index, with empty values for the
  // attributes before it that have none yet; a negative index is ignored. For readers that meet
  // a code's attributes in an order of their own.
  void SetAttrAt(int index, const CQelString& value);
  // The empty string for an index outside the values.
  const CQelString& GetAttrAt(int index) const;
  int GetNumberOfAttrs() const { return m_attrValues.GetSize(); }
  // The value of the description's first attribute with exactly this name; empty when there is
  // none or no value was given for it yet.
  const CQelString& GetAttrByName(const CQelString& name) const;

  void AddCodeString(const CQelString& text);
  void AddCodeString(CQelString&& text);
  int GetNumberOfTheCodeStrings() const;
  const CQelString& GetCodeStringAt(int index) const;

  void SetControlCode(ECodeControlCode which, const CQelString& text);
  void SetControlCode(ECodeControlCode which, CQelString&& text);
  const CQelString& GetControlCode(ECodeControlCode which) const;
  // True when either control code equals the text exactly.
  bool DoesCodeHasControlCode(const CQelString& text) const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  // Code strings and control codes: few codes carry any, so they share one block that is made
  // when the first of them is set.
  struct TCodeTexts {
    qel_templ::CQelArray<CQelString> codeStrings;
    CQelString controlCodes[2];

    QEL_DECLARE_SHARED_ALLOCATION()
  };

  static bool IsValid(ECodeControlCode which) { return which == CONTROL_CODE_1 || which == CONTROL_CODE_2; }
  // The block of code strings and control codes, made when there is none.
  TCodeTexts& CodeTexts();
  // Once a value has come for every attribute of the description, the values' texts move into one
  // block (m_pAttrTexts): a handful of short texts costs one allocation instead of one each.
  void PlaceAttrTextsWhenComplete();
  // Frees the block of attribute texts; no value may still lie in it.
  void FreeAttrTexts();

  qel_templ::CQelArray<CQelString> m_attrValues;
  CIECodeDescription* m_pDescription;
  std::unique_ptr<TCodeTexts> m_pCodeTexts;
  // The block that holds the attribute values' texts once they are placed; values refer into it,
  // so it is freed only after they are destroyed or copied out.
  void* m_pAttrTexts = nullptr;
};
