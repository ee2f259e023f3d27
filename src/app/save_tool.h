#pragma once
#include "app/options.h"

namespace app {

/// The support tool: --export-save prints the decrypted save record of the data folder;
/// --import-save FILE checks a JSON record and stores it, or refuses it and changes nothing.
/// Returns the process exit code.
int RunSaveTool(const Options& options);

}  // namespace app
