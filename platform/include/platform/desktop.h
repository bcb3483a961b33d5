// The desktop backend as main sees it: made here, without SDL's headers in
// the way of whoever includes this.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform::desktop {

std::unique_ptr<Backend> MakeBackend();

// Shows the replay in `file` in a window, steered by the viewer's keys, its
// time bar in the window's title; the answer and lines are PlayReplay's.
int WatchReplay(const std::string& file, std::ostream& out, std::ostream& err,
                const std::function<int()>& game);

}  // namespace platform::desktop
