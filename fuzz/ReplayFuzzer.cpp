// Any bytes as a replay file: refused with a reason, or read into segments
// that, written out again, read back as the very same replay, with a file cut
// short still marked as such.
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzDevice.h"
#include "replay/ReplayFile.h"

namespace {

using fuzz::Check;
using namespace platform::replay;

// A nonzero nothing means the event fields carry no answer, so they are compared only when it is
// 0. Comparing them otherwise could fail a sound round trip over values nobody reads.
bool SameInput(const InputAnswer& a, const InputAnswer& b) {
  return a.nothing == b.nothing &&
         (a.nothing > 0 || (a.event.kind == b.event.kind && a.event.x == b.event.x &&
                            a.event.y == b.event.y && a.event.key == b.event.key));
}

// Sizes are compared before anything else because the loops below index both segments by the first
// one's counts.
bool SameSegment(const Segment& a, const Segment& b) {
  if (!(a.checkpoint == b.checkpoint) || a.ticks.size() != b.ticks.size() ||
      a.input.size() != b.input.size() || a.texts != b.texts) {
    return false;
  }
  for (size_t i = 0; i < a.ticks.size(); ++i) {
    const TickRun& x = a.ticks[i];
    const TickRun& y = b.ticks[i];
    if (x.delta != y.delta || x.calls != y.calls || x.repeat != y.repeat) return false;
  }
  for (size_t i = 0; i < a.flags.size(); ++i) {
    // first is compared only when something is counted, since an empty record has no first flag to
    // preserve.
    if (a.flags[i].Count() != b.flags[i].Count() ||
        (a.flags[i].Count() > 0 && a.flags[i].first != b.flags[i].first) ||
        a.flags[i].runs != b.flags[i].runs) {
      return false;
    }
  }
  for (size_t i = 0; i < a.input.size(); ++i)
    if (!SameInput(a.input[i], b.input[i])) return false;
  return true;
}

}  // namespace

// Reads the bytes, writes out what was read, reads that text again and compares the two replays.
// The comparison is between parsed replays and not between texts, so the input may be laid out
// differently from what the writers produce.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  Replay replay;
  const platform::Result read = ReadReplay(in, replay);
  if (!read.ok) {
    Check(!read.reason.empty(), "a refusal says why");
    return 0;
  }
  Check(replay.header.width == 240 && replay.header.height == 320, "only this device's screen");
  std::ostringstream out;
  WriteHeader(out, replay.header);
  for (const Segment& segment : replay.segments) WriteSegment(out, segment);
  // The end mark is written only for a complete replay. Writing it regardless would make a file
  // cut short come back as whole, and the check on complete below would fail.
  if (replay.complete) WriteEnd(out);
  std::istringstream reread(out.str());
  Replay again;
  Check(ReadReplay(reread, again).ok, "what was read reads again");
  Check(again.complete == replay.complete, "cut short or whole, as before");
  Check(again.header.start == replay.header.start &&
            again.header.version == replay.header.version &&
            again.header.executable == replay.header.executable,
        "the same header");
  // Must come before the loop, which indexes both lists by one count.
  Check(again.segments.size() == replay.segments.size(), "as many segments");
  for (size_t i = 0; i < again.segments.size(); ++i)
    Check(SameSegment(again.segments[i], replay.segments[i]), "the same answers");
  return 0;
}
