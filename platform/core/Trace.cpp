// The record of device calls that tests and game-sim --trace read.
#include "DeviceState.h"

namespace platform {

namespace core {

// Goes by the flag, not by whether the text is empty, so an empty first argument keeps its place:
// "" then "x" gives " x".
void TraceArguments::Separate() {
  if (!first) text += ' ';
  first = false;
}

void TraceArguments::Add(const wchar_t* wide) {
  Separate();
  text += wide ? Narrow(wide) : "0";
}

void TraceArguments::Add(const char* narrow) {
  Separate();
  text += narrow ? narrow : "0";
}

void TraceArguments::Add(const std::string& narrow) {
  Separate();
  text += narrow;
}

void TraceArguments::Number(long long value) {
  Separate();
  text += std::to_string(value);
}

void TraceArguments::Number(unsigned long long value) {
  Separate();
  text += std::to_string(value);
}

// Does not look at the tracing switch: each call appends an entry, stamped with the device's
// current tick.
void Record(const char* name, std::string arguments) {
  State& device = Device();
  device.trace.push_back({device.now, name, std::move(arguments)});
}

}  // namespace core

void SetTracing(bool on) { core::Device().tracing = on; }

// The live list, not a copy: a later Record may move its entries.
const std::vector<TraceEntry>& Trace() { return core::Device().trace; }

std::string FormatTrace() {
  std::string text;
  for (const TraceEntry& entry : Trace()) {
    text += std::to_string(entry.tick) + ' ' + entry.name;
    // Without arguments the line ends at the name, with no trailing space.
    if (!entry.arguments.empty()) text += ' ' + entry.arguments;
    text += '\n';
  }
  return text;
}

}  // namespace platform
