/*
 * Collects log lines in memory for as long as the object lives, so that a test can search, count
 * or print them.
 */
#include "tests/support/log_capture.h"

namespace test_support {

LogCapture::LogCapture() {
  engine::Log::SetStderrEnabled(false);
  // The sink holds this object's address, so the destructor must remove it. The text is copied
  // because a string_view owns nothing.
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
  engine::Log::SetSink({});
  engine::Log::SetStderrEnabled(true);
}

bool LogCapture::Has(std::string_view part) const {
  for (const Line& l : lines)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

size_t LogCapture::CountAtLeast(engine::LogLevel level) const {
  size_t n = 0;
  // The comparison adds 1 or 0, so lines exactly at the given level count too.
  for (const Line& l : lines) n += l.level >= level;
  return n;
}

std::string LogCapture::All() const {
  std::string out;
  for (const Line& l : lines) out += l.text + "\n";
  return out;
}

}  // namespace test_support
