/*
 * Builds the ad settings from key=value text and then lets environment variables replace some of
 * them. Load reads the built-in file, Parse checks it line by line, and ApplyEnvironment runs last
 * so that its values win. Both sources go through the same unit and switch checks, and a bad value
 * throws instead of falling back to a default.
 */
#include "game/ads/ads_settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/base/resources.h"
#include "game/config/table_error.h"

namespace game {
namespace {

// The result is a view into the caller's text and is valid only as long as that text. The casts
// are needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

float ParseSeconds(std::string_view text, const std::string& file, int line, const std::string& key, bool zeroOk) {
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text, so "5s" fails because parsing stops at the "s". Testing
  // for the negated good range also rejects NaN, for which each comparison is false. The upper
  // limit is 3600, and zero passes only with zeroOk.
  if (ec != std::errc() || end != text.data() + text.size() || !(zeroOk ? v >= 0 : v > 0) || v > 3600) {
    throw TableError(file, line, key, zeroOk ? "seconds >= 0" : "seconds > 0", "'" + std::string(text) + "'");
  }
  return v;
}

std::string CheckUnit(std::string_view text, const std::string& file, int line, const std::string& key) {
  if (!AdsSettings::IsUnitId(text)) {
    throw TableError(file, line, key, "32 upper-case hexadecimal digits", "'" + std::string(text) + "'");
  }
  return std::string(text);
}

}  // namespace

bool AdsSettings::IsUnitId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// Trims and lower-cases its input first, so " Yes " counts as on. Empty text gives nullopt, which
// callers must keep apart from false.
std::optional<bool> AdsSettings::ParseSwitch(std::string_view text) {
  std::string t;
  for (char c : Trim(text)) t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
  if (t == "0" || t == "false" || t == "no" || t == "off") return false;
  return std::nullopt;
}

// Goes through the text one line at a time; for example "video_seconds = 7.5 # short" loses its
// comment, splits at the "=" and yields the key "video_seconds" with the value 7.5. When a key is
// repeated, the last line wins. Keys that are left out keep the struct's defaults, except the two
// unit ids, which are required.
AdsSettings AdsSettings::Parse(std::string_view text, const std::string& file) {
  AdsSettings s;
  bool haveRewarded = false, haveBanner = false;
  int lineNo = 0;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    // On a last line without a newline, nl is npos and substr takes all that remains.
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // Blank and comment lines are counted too, so the numbers in errors match the file.
    ++lineNo;
    // A '#' ends the line wherever it stands, so no value can contain one.
    if (const size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    // Splits at the first '='; any later one stays in the value.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) throw TableError(file, lineNo, "", "key=value", "'" + std::string(line) + "'");
    const std::string key(Trim(line.substr(0, eq)));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key == "rewarded_unit") {
      s.rewardedUnitId = CheckUnit(value, file, lineNo, key);
      haveRewarded = true;
    } else if (key == "banner_unit") {
      s.bannerUnitId = CheckUnit(value, file, lineNo, key);
      haveBanner = true;
    } else if (key == "application_id") {
      if (value.empty()) throw TableError(file, lineNo, key, "an application identifier", "nothing");
      s.applicationId = std::string(value);
    } else if (key == "video_seconds") {
      s.videoSeconds = ParseSeconds(value, file, lineNo, key, false);
    } else if (key == "reload_seconds") {
      s.reloadSeconds = ParseSeconds(value, file, lineNo, key, true);
    } else if (key == "analytics_log") {
      const auto on = ParseSwitch(value);
      if (!on) throw TableError(file, lineNo, key, "0 or 1", "'" + std::string(value) + "'");
      s.analyticsLog = *on;
    } else {
      throw TableError(file, lineNo, key, "a known setting", "unknown key");
    }
  }
  if (!haveRewarded) throw TableError(file, 0, "rewarded_unit", "a rewarded_unit line", "none");
  if (!haveBanner) throw TableError(file, 0, "banner_unit", "a banner_unit line", "none");
  return s;
}

void AdsSettings::ApplyEnvironment() {
  // A variable that is set but empty is not treated as unset: it fails the check and throws. The
  // variable's name takes the place of the file name in the error.
  if (const char* v = std::getenv("DRESSUP_REWARDED_UNIT")) rewardedUnitId = CheckUnit(v, "DRESSUP_REWARDED_UNIT", 0, "rewarded_unit");
  if (const char* v = std::getenv("DRESSUP_BANNER_UNIT")) bannerUnitId = CheckUnit(v, "DRESSUP_BANNER_UNIT", 0, "banner_unit");
  if (const char* v = std::getenv("DRESSUP_ANALYTICS_LOG")) {
    const auto on = ParseSwitch(v);
    if (!on) throw TableError("DRESSUP_ANALYTICS_LOG", 0, "analytics_log", "0 or 1", std::string("'") + v + "'");
    analyticsLog = *on;
  }
}

AdsSettings AdsSettings::Load() {
  const std::string file = std::string(kResource) + ".txt";
  const auto text = engine::Resources::ReadBuiltinText(kResource, ".txt");
  if (!text) throw TableError(file, 0, "", "the ad settings file", "no such file");
  // Parse needs both unit lines before the environment is looked at, so an override cannot stand
  // in for a missing line.
  AdsSettings s = Parse(*text, file);
  s.ApplyEnvironment();
  return s;
}

}  // namespace game
