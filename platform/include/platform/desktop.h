// The desktop backend as main sees it: made here, without SDL's headers in
// the way of whoever includes this.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "port/Keys.h"

namespace platform::desktop {

std::unique_ptr<Backend> MakeBackend(port::KeyMap keys);

}  // namespace platform::desktop
