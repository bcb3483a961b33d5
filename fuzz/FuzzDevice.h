// What every fuzz target shares: a simulated device whose every file holds
// the bytes under test, and a check that stops the run loudly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim.h"

namespace fuzz {

// Reports the broken promise and aborts, so libFuzzer keeps the input.
void Check(bool holds, const char* promise);

class FuzzDevice : public platform::sim::Simulator {
 public:
  // Installed once for the whole run: powering on per input would cost more
  // than the load itself.
  static FuzzDevice& Install();

  void Serve(const uint8_t* data, size_t size) { file.assign(data, data + size); }
  const std::vector<uint8_t>& File() const { return file; }
  size_t ReportCount() const { return reports; }

  platform::Result ReadFile(const std::string& hostPath, size_t maxBytes,
                            std::vector<uint8_t>& data) override;
  // Counted, not printed: millions of inputs fail to load.
  void Report(const std::string& message) override;

 private:
  std::vector<uint8_t> file;
  size_t reports = 0;
};

// Loads the served bytes into a Surface and checks the loader's promises:
// true gives the decoder's size and every pixel packed to RGB565; false
// gives an empty Surface; either way exactly the right reports and no GDI
// object left behind. Answers whether it loaded.
bool CheckedLoad(FuzzDevice& device);

}  // namespace fuzz
