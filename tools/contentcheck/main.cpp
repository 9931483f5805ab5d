// contentcheck [content-folder]
// Checks the shipped tables, texts and contact data; prints one line per
// problem and exits 1 when there is any, 0 when the content is consistent.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/base/resources.h"
#include "tools/contentcheck/content_check.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: contentcheck [content-folder]\n");
    return 2;
  }
  const std::string root = argc == 2 ? argv[1] : engine::Resources::BuiltinRoot();
  const auto start = std::chrono::steady_clock::now();
  const contentcheck::Report report = contentcheck::Run(root);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (const auto& p : report.problems()) std::printf("%s\n", p.ToString().c_str());
  std::printf("%s: %zu problem(s) in %s (%.1f ms)\n", report.ok() ? "ok" : "FAILED", report.problems().size(),
              root.c_str(), ms);
  return report.ok() ? 0 : 1;
}
