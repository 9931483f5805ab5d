#include "tools/artgen/src/music.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "engine/base/bundle.h"
#include "tools/artgen/src/jobs.h"
#include "tools/artgen/src/rng.h"

namespace artgen {
namespace {

constexpr double kBpm = 84;
// About 22 kB a second of mono; far above the level where the soft bells and
// pads would smear, and the join of the loop stays below the music's own steps.
constexpr float kOggQuality = 0.4f;
constexpr int kBars = 24;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Voice {
  std::vector<std::pair<double, double>> partials;  // (frequency ratio, amplitude)
  double attack, decay;  // seconds; decay is the exponential time constant
  double release;        // fade after the held length
};

// Adds one note into the circular buffer so that a note ringing past the end
// continues at the start: the loop has no seam.
void AddNote(std::vector<float>& buf, int rate, double start, double length, int midi, double gain, const Voice& v) {
  const double f0 = Midi(midi);
  const size_t n = buf.size();
  const double total = length + v.release;
  const int count = static_cast<int>(total * rate);
  const size_t s0 = static_cast<size_t>(start * rate);
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    double env = std::min(1.0, t / v.attack) * std::exp(-t / v.decay);
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / v.release);
    if (env < 1e-5) continue;
    double s = 0;
    for (const auto& [ratio, amp] : v.partials) s += amp * std::sin(2 * M_PI * f0 * ratio * t);
    buf[(s0 + static_cast<size_t>(i)) % n] += static_cast<float>(gain * env * s);
  }
}

}  // namespace

Tune SynthesiseTune() {
  Tune tune;
  tune.sampleRate = 32000;
  const double beat = 60.0 / kBpm;
  const double bar = 4 * beat;
  const size_t length = static_cast<size_t>(std::llround(kBars * bar * tune.sampleRate));
  std::vector<float> buf(length, 0.0f);

  // C major: I vi IV V / I iii IV V / vi IV I V / IV V I I, each chord one bar.
  static const int roots[16] = {60, 57, 53, 55, 60, 52, 53, 55, 57, 53, 60, 55, 53, 55, 60, 60};
  static const bool minor[16] = {false, true, false, false, false, true, false, false,
                                 true,  false, false, false, false, false, false, false};
  const Voice pad{{{1, 1.0}, {2, 0.25}, {3, 0.08}}, 0.45, 6.0, 0.9};
  const Voice bass{{{1, 1.0}, {2, 0.35}, {3, 0.1}}, 0.01, 0.9, 0.25};
  const Voice bell{{{1, 1.0}, {2, 0.42}, {3, 0.12}, {4.17, 0.06}}, 0.004, 0.55, 0.35};
  const Voice pluck{{{1, 1.0}, {2, 0.2}}, 0.003, 0.25, 0.15};

  // Melody: a motif per four bars, built from chord tones and passing notes of
  // the pentatonic scale, repeated with a varied ending (A A' B A'').
  static const int penta[] = {0, 2, 4, 7, 9};
  SplitMix64 rng{20240611};
  std::vector<std::vector<std::pair<double, int>>> motifs;  // (beats, note offset in scale steps)
  for (int m = 0; m < 3; ++m) {
    std::vector<std::pair<double, int>> notes;
    double t = 0;
    int step = 7 + rng.Int(3);
    while (t < 16 - 1e-9) {
      static const double lens[] = {0.5, 0.5, 1, 1, 1, 1.5, 2};
      double len = lens[rng.Int(7)];
      if (t + len > 16) len = 16 - t;
      notes.emplace_back(len, step);
      step = std::clamp(step + rng.Int(5) - 2, 4, 12);
      t += len;
    }
    motifs.push_back(notes);
  }
  const int form[6] = {0, 0, 1, 0, 2, 0};
  for (int section = 0; section < 6; ++section) {
    double t0 = section * 4 * bar;
    double t = 0;
    const auto& motif = motifs[static_cast<size_t>(form[section])];
    for (size_t k = 0; k < motif.size(); ++k) {
      auto [len, step] = motif[k];
      int chord = ((section * 4) + static_cast<int>((t) / 4)) % 16;
      int octave = step / 5, deg = step % 5;
      int note = 60 + 12 * (octave - 1) + penta[deg];
      // land on a chord tone on strong beats
      if (std::fmod(t, 2.0) < 1e-9) {
        int root = roots[chord] % 12;
        int best = note, bestDist = 99;
        for (int cand = note - 4; cand <= note + 4; ++cand) {
          int pc = ((cand % 12) - root + 12) % 12;
          bool tone = pc == 0 || pc == 7 || pc == (minor[chord] ? 3 : 4);
          if (tone && std::abs(cand - note) < bestDist) best = cand, bestDist = std::abs(cand - note);
        }
        note = best;
      }
      if (section == 5 && k + 1 == motif.size()) note = 72;  // resolve home before the loop restarts
      AddNote(buf, tune.sampleRate, t0 + t * beat, len * beat * 0.9, note, 0.22, bell);
      t += len;
    }
  }
  for (int b = 0; b < kBars; ++b) {
    int c = b % 16;
    double t0 = b * bar;
    int third = minor[c] ? 3 : 4;
    for (int off : {0, third, 7}) AddNote(buf, tune.sampleRate, t0, bar * 0.98, roots[c] - 12 + off, 0.05, pad);
    AddNote(buf, tune.sampleRate, t0, beat * 1.6, roots[c] - 24, 0.16, bass);
    AddNote(buf, tune.sampleRate, t0 + 2 * beat, beat * 1.6, roots[c] - 17, 0.12, bass);
    static const int arp[8] = {0, 7, 12, 16, 12, 7, 12, 7};
    for (int e = 0; e < 8; ++e) {
      int off = arp[e] == 16 ? 12 + third : arp[e];
      AddNote(buf, tune.sampleRate, t0 + e * beat / 2, beat * 0.4, roots[c] + off, 0.035, pluck);
    }
  }
  // Soft echo, circular so it also wraps over the loop point.
  const size_t d = static_cast<size_t>(beat * 0.75 * tune.sampleRate);
  std::vector<float> wet(length, 0.0f);
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i < length; ++i) wet[i] = 0.3f * (buf[(i + length - d) % length] + wet[(i + length - d) % length]);
  float peak = 1e-6f;
  for (size_t i = 0; i < length; ++i) {
    buf[i] += wet[i];
    peak = std::max(peak, std::abs(buf[i]));
  }
  tune.samples.resize(length);
  const float scale = 0.7f * 32767.0f / peak;
  for (size_t i = 0; i < length; ++i) tune.samples[i] = static_cast<int16_t>(std::lround(buf[i] * scale));
  return tune;
}

std::vector<uint8_t> EncodeOggVorbis(const Tune& tune, float quality, std::string* error) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, tune.sampleRate, quality) != 0) {
    vorbis_info_clear(&vi);
    if (error) *error = "the Vorbis encoder refuses " + std::to_string(tune.sampleRate) + " Hz mono";
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "dressup artgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x44524553);  // fixed serial: the same tune gives the same bytes
  auto put = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page og;
  // Audio starts on a fresh page, as decoders expect.
  while (ogg_stream_flush(&os, &og) != 0) put(og);

  // The last block's granule position tells decoders the exact length, so the
  // decoded tune is as long as the synthesised one and the loop stays tight.
  constexpr size_t kChunk = 4096;
  size_t at = 0;
  bool eos = false;
  while (!eos) {
    const size_t n = std::min(kChunk, tune.samples.size() - at);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(tune.samples[at + i]) / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          put(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

namespace {
struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};
size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  const size_t want = size * count, left = f->bytes->size() - f->at, n = std::min(want, left);
  std::copy_n(f->bytes->data() + f->at, n, static_cast<uint8_t*>(ptr));
  f->at += n;
  return size ? n / size : 0;
}
}  // namespace

bool DecodeOggVorbis(const std::vector<uint8_t>& ogg, Tune& out, std::string* error) {
  MemoryFile file{&ogg};
  OggVorbis_File vf;
  const ov_callbacks callbacks{MemRead, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
    if (error) *error = "not an Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  out.sampleRate = static_cast<int>(vi->rate);
  out.samples.clear();
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&vf);
      if (error) *error = "damaged Ogg Vorbis data";
      return false;
    }
    for (long i = 0; i < n; ++i) {
      const float v = std::clamp(pcm[0][i] * 32768.0f, -32768.0f, 32767.0f);
      out.samples.push_back(static_cast<int16_t>(std::lround(v)));
    }
  }
  ov_clear(&vf);
  return true;
}

bool WriteMusicIfChanged(const std::string& path, const std::string& cacheDir, bool* written, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  fs::create_directories(cacheDir, ec);
  const std::string stampPath = cacheDir + "/music.stamp";
  const std::string stamp = GeneratorHash();
  std::ifstream in(stampPath);
  std::string old;
  std::getline(in, old);
  if (written) *written = false;
  if (old == stamp && fs::exists(path)) return true;
  const std::vector<uint8_t> ogg = EncodeOggVorbis(SynthesiseTune(), kOggQuality, error);
  if (ogg.empty() || !engine::WriteWholeFileAtomic(path, ogg, error)) return false;
  if (written) *written = true;
  return engine::WriteWholeFileAtomic(stampPath, std::vector<uint8_t>(stamp.begin(), stamp.end()), error);
}

}  // namespace artgen
