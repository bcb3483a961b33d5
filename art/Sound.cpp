// The explosion sound: a crack, a falling thump and a rumble that darkens
// as it dies away, written as a plain 16-bit PCM wave file.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "art/Makers.h"
#include "art/Noise.h"

std::vector<int16_t> MakeExplosionSound() {
  const int count = kSoundRate * 7 / 10;
  Random random(901);
  std::vector<float> wave(count);
  float low = 0, lower = 0, phase = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSoundRate;
    const float noise = random.Range(-1, 1);
    // Noise through two low-pass stages whose cutoff falls from 3 kHz to 150 Hz.
    const float cutoff = 150 + 2900 * std::exp(-t / 0.12f);
    const float a = 1 - std::exp(-2 * kPi * cutoff / kSoundRate);
    low += a * (noise - low);
    lower += a * (low - lower);
    const float rumble = 2.2f * lower * std::exp(-t / 0.22f);
    const float crack = 0.6f * noise * std::exp(-t / 0.012f);
    phase += 2 * kPi * (40 + 70 * std::exp(-t / 0.08f)) / kSoundRate;
    const float thump = 0.8f * std::sin(phase) * std::exp(-t / 0.15f);
    // A short attack and release keep the ends free of clicks.
    const float ends = std::min({1.0f, t / 0.002f, (count - i) / (0.03f * kSoundRate)});
    wave[i] = (rumble + crack + thump) * ends;
  }
  float peak = 0;
  for (float v : wave) peak = std::max(peak, std::abs(v));
  std::vector<int16_t> samples(count);
  for (int i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(std::lround(wave[i] / peak * 0.9f * 32767));
  return samples;
}

namespace {

void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void SaveWav(const std::vector<int16_t>& samples, int rate, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);                               // format chunk size
  Put(out, 1, 2);                                // PCM
  Put(out, 1, 2);                                // mono
  Put(out, static_cast<uint32_t>(rate), 4);      // samples per second
  Put(out, static_cast<uint32_t>(rate) * 2, 4);  // bytes per second
  Put(out, 2, 2);                                // bytes per sample frame
  Put(out, 16, 2);                               // bits per sample
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}
