// A job-history file as read before it is loaded: TIEJobHistoryXMLTag is one token of a table's
// content as the XML tokenizer gives it, TIEJobHistoryTable one table with its date, its type word
// and every token of its content in file order.
#pragma once

#include <utility>

#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

struct TIEJobHistoryXMLTag {
  TIEJobHistoryXMLTag() = default;
  TIEJobHistoryXMLTag(CQelString name, CQelString attribs, CQelString content)
      : tagName(std::move(name)), attributes(std::move(attribs)), text(std::move(content)) {}
  TIEJobHistoryXMLTag(const TIEJobHistoryXMLTag&) = default;
  TIEJobHistoryXMLTag(TIEJobHistoryXMLTag&&) noexcept = default;
  TIEJobHistoryXMLTag& operator=(const TIEJobHistoryXMLTag&) = default;
  TIEJobHistoryXMLTag& operator=(TIEJobHistoryXMLTag&&) noexcept = default;
  virtual ~TIEJobHistoryXMLTag() = default;

  // The element name; a closing tag's begins with "/".
  CQelString tagName;
  // The attribute text of a start tag; a job history keeps none for a closing tag.
  CQelString attributes;
  // The element's own character data, with its start tag; a job history keeps none for a closing
  // tag, whose text is its start tag's.
  CQelString text;

  QEL_DECLARE_SHARED_ALLOCATION()
};

struct TIEJobHistoryTable {
  TIEJobHistoryTable() = default;
  TIEJobHistoryTable(const TIEJobHistoryTable&) = default;
  TIEJobHistoryTable(TIEJobHistoryTable&&) noexcept = default;
  TIEJobHistoryTable& operator=(const TIEJobHistoryTable&) = default;
  TIEJobHistoryTable& operator=(TIEJobHistoryTable&&) noexcept = default;
  virtual ~TIEJobHistoryTable() = default;

  // As written: "MM/DD/YYYY hh:mm:ss" in universal time.
  CQelString date;
  // The event, such as "PointAdded".
  CQelString type;
  qel_templ::CQelArray<TIEJobHistoryXMLTag> tags;

  QEL_DECLARE_SHARED_ALLOCATION()
};
