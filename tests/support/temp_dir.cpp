/*
 * Makes uniquely named scratch folders and deletes them again; the destructor and Clear() share
 * one removal path, which first restores the owner's permissions.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>

namespace test_support {

namespace fs = std::filesystem;

namespace {

void RemoveAll(const fs::path& path) {
  std::error_code ec;
  // Give back write permission first so that read-only sub-folders go too.
  for (auto& e : fs::recursive_directory_iterator(path, ec)) {
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path, ec);
}

}  // namespace

TempDir::TempDir(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / ("dressup-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the X's in the buffer itself, so `pattern` holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() { RemoveAll(path_); }

void TempDir::Clear() const {
  RemoveAll(path_);
  fs::create_directories(path_);
}

void WriteFile(const fs::path& file, const std::string& text) {
  // A bare file name has no parent folder to create.
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace test_support
