// Any bytes as an image file: loaded whole and exact, or refused and empty.
#include "FuzzDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::FuzzDevice& device = fuzz::FuzzDevice::Install();
  device.Serve(data, size);
  fuzz::CheckedLoad(device);
  return 0;
}
