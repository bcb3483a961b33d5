// The display's refreshes where the host does not report them (a desktop
// window surface has no vertical blank to wait on): a steady beat at the
// display's rate.
#pragma once

#include <cstdint>

namespace platform::port {

class RefreshBeat {
 public:
  explicit RefreshBeat(int refreshRate);

  // Whether a refresh has come since this last said so (the first call: yes).
  // Times are milliseconds of one steady clock.
  bool Passed(double now);
  // When the first refresh after now comes.
  double Next(double now) const;
  // Milliseconds from one refresh to the next.
  double Period() const { return period; }

 private:
  int64_t Beat(double now) const;

  double period;
  int64_t lastBeat = INT64_MIN;
};

}  // namespace platform::port
