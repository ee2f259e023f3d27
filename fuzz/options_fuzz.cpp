// libFuzzer target: the command line parser takes any arguments (the input split at zero bytes) and
// either refuses them with a reason or gives options that hold together.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += char(data[i]);
  }
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (options->frames == 0 || options->frames < -1 || options->width < 64 || options->height < 64 ||
      options->level < 0 || options->level > 10 || (options->exportSave && !options->importSave.empty()))
    std::abort();
  return 0;
}
