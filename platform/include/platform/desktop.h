// The desktop backend as main sees it: made here, without SDL's headers in
// the way of whoever includes this.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform::desktop {

std::unique_ptr<Backend> MakeBackend();

}  // namespace platform::desktop
