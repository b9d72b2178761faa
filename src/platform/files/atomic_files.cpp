#include "platform/files/atomic_files.h"

#include "platform/files/file_writer.h"

namespace platform {

bool WriteFilesAtomically(const std::vector<FileContents>& files, std::string& error) {
  std::vector<FileWriter> writers(files.size());
  for (size_t i = 0; i < files.size(); ++i)
    if (!writers[i].Open(files[i].first, error)) return false;
  for (size_t i = 0; i < files.size(); ++i)
    if (!writers[i].Write(files[i].second, error) || !writers[i].Flush(error)) return false;
  // Only now, with every file whole on the disk, do they take their names.
  for (FileWriter& writer : writers)
    if (!writer.Commit(error)) return false;
  return true;
}

}  // namespace platform
