// The host's answer before an export overwrites a file: yes with --overwrite, the user's answer
// on a terminal, no otherwise. Every file that was not replaced is recorded, so that the host can
// say why an export wrote less than it was asked to.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "IIEMessageBox.h"

// The files an export was not let replace; shared by the copies of one message box, since the
// job settings keep copies of their own. Jobs ask from their worker thread.
class CKeptFiles {
 public:
  struct TKept {
    std::string file;
    bool asked;  // the user answered no; otherwise nobody could be asked
  };
  void Add(const std::string& file, bool asked);
  std::vector<TKept> Take();

 private:
  std::mutex m_lock;
  std::vector<TKept> m_kept;
};

class CHostMessageBox : public IIEMessageBox {
 public:
  CHostMessageBox(bool overwrite, std::shared_ptr<CKeptFiles> kept)
      : m_bOverwrite(overwrite), m_kept(std::move(kept)) {}
  IIEMessageBox* Duplicate() const override { return new CHostMessageBox(*this); }
  int AskQuestion(HWND parent, const CQelString& fileName) override;

 private:
  bool m_bOverwrite;
  std::shared_ptr<CKeptFiles> m_kept;
};
