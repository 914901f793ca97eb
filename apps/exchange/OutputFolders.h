// COutputFolders: the folders that the host makes for an export, so that a failed or stopped
// export leaves none of them behind.
#pragma once

#include <filesystem>
#include <string>

class COutputFolders {
 public:
  COutputFolders() = default;
  COutputFolders(const COutputFolders&) = delete;
  COutputFolders& operator=(const COutputFolders&) = delete;
  ~COutputFolders() = default;

  // Makes the folder and its missing parents. False when a folder cannot be made.
  bool Make(const std::string& folder);
  // After a failed export: removes the folders made here, with everything the export put in them.
  void RemoveAfterFailure();

 private:
  std::filesystem::path m_made;  // the outermost folder made here; empty when none was
};
