// The background tune: a gentle loop synthesised from additive voices with
// soft envelopes, written as 16-bit PCM WAV for SDL2_mixer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Tune {
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono
};

// Deterministic; the end joins the beginning without a click (notes that ring
// past the end are folded back onto the start).
Tune SynthesiseTune();
std::vector<uint8_t> EncodeWav(const Tune& tune);
// Writes the WAV unless the cached stamp says the same generator already wrote it.
bool WriteMusicIfChanged(const std::string& path, const std::string& cacheDir, bool* written, std::string* error);

}  // namespace artgen
