// The content check passes on the shipped files and catches each broken
// fixture (see fixtures/README.md for the fixture format).
#include "tests/support/temp_dir.h"
#include "tools/contentcheck/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged, carriage returns included, so lines that a fixture doesn't touch are
// written back as they were. A file that can't be opened reads as empty text.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Describe(const contentcheck::Report& report) {
  std::string s;
  for (const auto& p : report.problems()) s += "  " + p.ToString() + "\n";
  return s;
}

// A scratch copy of the shipped tables and data files.
class ContentCopy {
 public:
  ContentCopy() {
    for (const char* sub : {"Table", "Data"}) {
      fs::create_directories(dir_ / sub);
      fs::copy(fs::path(DRESSUP_SOURCE_CONTENT) / sub, dir_ / sub, fs::copy_options::recursive);
    }
    fs::create_directories(dir_ / "art");
    // Of the art folder only the item list is copied. copy_file doesn't create folders, so "art"
    // has to exist first.
    fs::copy_file(fs::path(DRESSUP_SOURCE_CONTENT) / "art/items.json", dir_ / "art/items.json");
  }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;
  const fs::path& dir() const { return dir_; }

 private:
  // Must stay declared before dir_, which is initialised from its path.
  test_support::TempDir scratch_{"content"};
  fs::path dir_ = scratch_.path();
};

// One "expect" line of a fixture. An empty field matches any field, and source is the fixture's
// file name and line for the failure message.
struct Expectation {
  std::string rule, file, field, text;
  int line = -1;  // -1: any line
  std::string source;
};

// Keeps the empty piece after a final line feed: "a\nb\n" gives "a", "b" and "". JoinLf therefore
// restores the same text, with or without a line feed at its end.
std::vector<std::string> SplitLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    auto lf = text.find('\n', start);
    lines.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) return lines;
    start = lf + 1;
  }
}

std::string JoinLf(const std::vector<std::string>& lines) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
  return s;
}

// Applies a fixture's edits to `root` and returns its expectations.
std::vector<Expectation> ApplyFixture(const fs::path& fixture, const fs::path& root) {
  std::vector<Expectation> expect;
  std::vector<std::string> lines;  // the file being edited
  fs::path current;
  std::size_t at = std::string::npos;  // index of the line replaced by the last "-"
  // Edits are held in memory until this writes them, so it runs before each change of file and
  // once at the end.
  auto flush = [&] {
    if (!current.empty()) std::ofstream(current, std::ios::binary) << JoinLf(lines);
  };
  std::istringstream in(ReadAll(fixture));
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    const std::string where = fixture.filename().string() + ":" + std::to_string(n);
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("file ", 0) == 0) {
      flush();
      current = root / line.substr(5);
      // Read after the flush, so a fixture that opens the same file again sees its own earlier
      // edits.
      lines = SplitLf(ReadAll(current));
      at = std::string::npos;
    } else if (line.rfind("new ", 0) == 0) {
      flush();
      current = root / line.substr(4);
      fs::create_directories(current.parent_path());
      lines.clear();
      // A new file has no line to match, so "+" may follow at once and starts at the top.
      at = 0;
    } else if (line.rfind("delete ", 0) == 0) {
      flush();
      // Without this, the next flush would write the edited file again, even if it is the one
      // deleted here.
      current.clear();
      fs::remove(root / line.substr(7));
    } else if (line == "append-lf") {
      // An empty last piece makes JoinLf end the file with one more line feed.
      lines.push_back("");
    } else if (line.rfind("- ", 0) == 0) {
      const std::string prefix = line.substr(2);
      at = std::string::npos;
      // Only the first line that starts with the prefix is taken, so a fixture needs a prefix long
      // enough to single out its line.
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) {
          at = i;
          break;
        }
      }
      if (at == std::string::npos) {
        ADD_FAILURE() << where << ": no line starts with " << prefix << " (update the fixture?)";
        // The position stays unset, so "+" lines that follow are reported too instead of landing
        // in a wrong place.
        continue;
      }
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (line == "+" || line.rfind("+ ", 0) == 0) {
      if (at == std::string::npos) {
        ADD_FAILURE() << where << ": '+' without a matched '-'";
        continue;
      }
      // Moving the position on keeps several "+" lines in order: in a, b, c, "- b" then "+ x" and
      // "+ y" gives a, x, y, c. A bare "+" inserts nothing.
      if (line != "+") lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), line.substr(2));
    } else if (line.rfind("expect ", 0) == 0) {
      std::istringstream words(line.substr(7));
      Expectation e;
      std::string lineText;
      // The order is rule, file, line, field, then the rest of the line as text, spaces included.
      // A "-" for line or field means any, so those two can't be left out.
      words >> e.rule >> e.file >> lineText >> e.field;
      std::getline(words >> std::ws, e.text);
      e.line = lineText == "-" ? -1 : std::stoi(lineText);
      if (e.field == "-") e.field.clear();
      e.source = where;
      expect.push_back(e);
    } else {
      ADD_FAILURE() << where << ": unknown fixture line: " << line;
    }
  }
  flush();
  return expect;
}

// The text may appear anywhere in the printed problem, so it can match the expected or the found
// part.
bool Matches(const contentcheck::Problem& p, const Expectation& e) {
  return p.rule == e.rule && p.file == e.file && (e.line < 0 || p.line == e.line) && (e.field.empty() || p.field == e.field) &&
         p.ToString().find(e.text) != std::string::npos;
}

TEST(ContentCheck, ShippedContentIsConsistent) {
  const contentcheck::Report report = contentcheck::Run(DRESSUP_SOURCE_CONTENT);
  EXPECT_TRUE(report.ok()) << Describe(report);
}

TEST(ContentCheck, EveryFixtureIsCaughtWithFileLineFieldAndValue) {
  std::vector<fs::path> fixtures;
  for (const auto& entry : fs::directory_iterator(DRESSUP_FIXTURES)) {
    if (entry.path().extension() == ".fix") fixtures.push_back(entry.path());
  }
  // A directory is listed in no fixed order; sorting keeps the runs and their output alike.
  std::sort(fixtures.begin(), fixtures.end());
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& fixture : fixtures) {
    SCOPED_TRACE(fixture.filename().string());
    // Each fixture gets its own copy, so the damage done by one can't satisfy the expectations of
    // another.
    ContentCopy copy;
    const auto expectations = ApplyFixture(fixture, copy.dir());
    EXPECT_FALSE(expectations.empty()) << "fixture expects nothing";
    const contentcheck::Report report = contentcheck::Run(copy.dir().string());
    // Other problems may be reported as well, since one edit can break several rules; each
    // expectation needs just one match.
    for (const Expectation& e : expectations) {
      bool found = false;
      for (const auto& p : report.problems()) found = found || Matches(p, e);
      EXPECT_TRUE(found) << e.source << ": no problem [" << e.rule << "] " << e.file << ":" << e.line << " field '" << e.field
                         << "' mentioning '" << e.text << "'; reported:\n"
                         << Describe(report);
    }
  }
}

TEST(ContentCheck, ExtraChecksRunAfterTheBuiltinOnes) {
  int calls = 0;
  std::size_t seenDress = 0;
  const std::vector<contentcheck::NamedCheck> extra = {
      {"probe", [&](const contentcheck::Content& c, contentcheck::Report& r) {
         ++calls;
         seenDress = c.dress.rows.size();
         r.Add("sprites", "item/1000", 0, "", "a picture", "none");
       }}};
  const contentcheck::Report report = contentcheck::Run(DRESSUP_SOURCE_CONTENT, extra);
  EXPECT_EQ(calls, 1);
  EXPECT_GT(seenDress, 100u);
  ASSERT_FALSE(report.problems().empty());
  // The probe adds its problem to the shared report, and being last there shows that nothing was
  // reported after it.
  EXPECT_EQ(report.problems().back().rule, "sprites");
}

}  // namespace
