// A fresh folder per use, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class TempDir {
 public:
  // Creates <system temp>/dressup-<tag>-XXXXXX; aborts when it cannot.
  explicit TempDir(const std::string& tag = "test");
  // Removes the folder, read-only sub-folders included.
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // The path of `name` inside, as text.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // Empties the folder and keeps it.
  void Clear() const;

 private:
  std::filesystem::path path_;
};

// Writes `text` to `file`, creating its folders.
void WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace test_support
