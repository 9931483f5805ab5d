// The error every table and text load raises when a file is missing or a line
// is not what the record expects. It names what a designer needs to fix the
// file: file, line (1-based, as an editor shows it), field, expected, found.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class TableError : public std::runtime_error {
 public:
  TableError(std::string file, int line, std::string field, std::string expected, std::string found);

  const std::string& file() const { return file_; }
  int line() const { return line_; }           // 0 when the whole file is at fault
  const std::string& field() const { return field_; }  // empty when no single field is at fault
  const std::string& expected() const { return expected_; }
  const std::string& found() const { return found_; }

  // "<file>:<line>: field '<field>': expected <expected>, found <found>"
  static std::string Format(const std::string& file, int line, const std::string& field,
                            const std::string& expected, const std::string& found);

 private:
  std::string file_;
  int line_;
  std::string field_;
  std::string expected_;
  std::string found_;
};

}  // namespace game
