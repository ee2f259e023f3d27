// libFuzzer target: the input script reader takes any text and either refuses it with the line named
// or gives commands in frame order, each within the screen.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto script = app::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!script) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  long frame = 1;
  for (const auto& command : *script) {
    if (command.frame < frame || command.line < 1) std::abort();
    frame = command.frame;
    if (command.kind == app::ScriptCommand::Kind::Tap &&
        !(command.x >= 0 && command.x <= 1920 && command.y >= 0 && command.y <= 1080))
      std::abort();
    if ((command.kind == app::ScriptCommand::Kind::Click || command.kind == app::ScriptCommand::Kind::Screenshot) &&
        command.argument.empty())
      std::abort();
  }
  return 0;
}
