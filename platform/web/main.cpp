// The game in a browser tab: one device per tab. When the game ends, the
// page says so and offers another go instead of a frozen frame.
#include <memory>

#include "WebBackend.h"
#include "platform/core.h"

int main() {
  platform::InstallBackend(std::make_unique<platform::web::WebBackend>());
  int exitCode = platform::RunGame();
  platform::InstallBackend(nullptr);
  platform::web::ShowEnded();
  return exitCode;
}
