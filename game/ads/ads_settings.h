// Build settings of the ad service, from the built-in file "Config/ads"
// (content/Config/ads.txt), one key=value per line ('#' starts a comment):
//
//   rewarded_unit   ad unit of the rewarded video, 32 upper-case hex digits
//   banner_unit     ad unit of the banner, 32 upper-case hex digits
//   application_id  names the native bridge class (id + ".NativeBridge")
//   video_seconds   length of a desktop rewarded video (> 0)
//   reload_seconds  time after a video until the next is ready (>= 0)
//   analytics_log   1 to append analytics events to analytics.jsonl
//
// The environment overrides the file: DRESSUP_REWARDED_UNIT,
// DRESSUP_BANNER_UNIT, DRESSUP_ANALYTICS_LOG. A missing file, an unknown key,
// a line without '=' or a bad value is a TableError naming file, line and key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct AdsSettings {
  std::string rewardedUnitId;
  std::string bannerUnitId;
  std::string applicationId;
  float videoSeconds = 5.0f;
  float reloadSeconds = 3.0f;
  bool analyticsLog = false;

  static constexpr const char* kResource = "Config/ads";

  // Reads the built-in file and applies the environment. Throws TableError.
  static AdsSettings Load();
  // Parses the text of the file (named `file` in errors); no environment.
  static AdsSettings Parse(std::string_view text, const std::string& file);
  // Applies DRESSUP_* overrides; throws TableError for a bad value.
  void ApplyEnvironment();

  // 32 upper-case hexadecimal digits.
  static bool IsUnitId(std::string_view id);
  // "1", "true", "yes", "on" / "0", "false", "no", "off"; nullopt otherwise.
  static std::optional<bool> ParseSwitch(std::string_view text);
};

}  // namespace game
