/*
 * Answers the overwrite question for each existing file. With m_bOverwrite set, every file is
 * replaced. Otherwise the user is asked on the terminal, and every kept file is added to a locked
 * list that Take empties.
 */
#include "HostMessageBox.h"

#include <iostream>
#include <string>

#include "Console.h"
#include "HostText.h"
#include "WinMessageBox.h"

void CKeptFiles::Add(const std::string& file, bool asked) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_kept.push_back({file, asked});
}

std::vector<CKeptFiles::TKept> CKeptFiles::Take() {
  std::lock_guard<std::mutex> guard(m_lock);
  std::vector<TKept> kept;
  kept.swap(m_kept);
  return kept;
}

int CHostMessageBox::AskQuestion(HWND, const CQelString& fileName) {
  if (m_bOverwrite) return IDYES;
  // Without a terminal on stdin or stderr, the file is kept without asking and recorded as not
  // asked.
  if (!qel_console::IsTerminal(0) || !qel_console::IsTerminal(2)) {
    m_kept->Add(ToUtf8(fileName), false);
    return IDNO;
  }
  CQelString question;
  question.Format(u"File %s already exists. Overwrite?", static_cast<const unsigned short*>(fileName));
  std::cerr << ToUtf8(question) << " [y/N] " << std::flush;
  std::string answer;
  // Only an answer starting with y or Y overwrites; an empty line or end of input keeps the file.
  const bool yes =
      qel_console::ReadAnswerLine(answer) && !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
  if (!yes) m_kept->Add(ToUtf8(fileName), true);
  return yes ? IDYES : IDNO;
}
