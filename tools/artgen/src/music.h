// The background tune: a gentle loop synthesised from additive voices with
// soft envelopes, written as Ogg Vorbis for SDL2_mixer (a twentieth of the
// PCM's size, which matters most for the browser build's download).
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
// Ogg Vorbis at a VBR quality in -0.1..1; the stream's last granule position
// is the exact sample count, so the decoded tune is exactly as long and the
// loop keeps its join. Empty (with *error) when the encoder refuses.
std::vector<uint8_t> EncodeOggVorbis(const Tune& tune, float quality, std::string* error);
// Decodes an Ogg Vorbis stream (first channel) to 16-bit samples.
bool DecodeOggVorbis(const std::vector<uint8_t>& ogg, Tune& out, std::string* error);
// Writes the Ogg file unless the cached stamp says the same generator already wrote it.
bool WriteMusicIfChanged(const std::string& path, const std::string& cacheDir, bool* written, std::string* error);

}  // namespace artgen
