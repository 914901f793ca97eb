/*
 * Creates an export's folder chain and records the outermost folder that did not exist before,
 * which RemoveAfterFailure later deletes with everything inside it.
 */
#include "OutputFolders.h"

namespace fs = std::filesystem;

bool COutputFolders::Make(const std::string& folder) {
  const fs::path wanted(folder);
  std::error_code error;
  fs::path existing = wanted;
  while (!existing.empty() && !fs::exists(existing, error)) existing = existing.parent_path();
  // For wanted a/b/c with only a present, existing becomes a and m_made becomes a/b.
  if (existing != wanted) {
    // The outermost missing folder: everything below it is made here.
    fs::path made = wanted;
    while (!made.parent_path().empty() && made.parent_path() != existing) made = made.parent_path();
    m_made = made;
  }
  fs::create_directories(wanted, error);
  return fs::is_directory(wanted, error);
}

void COutputFolders::RemoveAfterFailure() {
  std::error_code error;
  if (!m_made.empty()) fs::remove_all(m_made, error);
}
