#pragma once
#include <string>
#include <vector>

namespace soundgen {

/// Writes mono samples (-1..1) at `rate` as OGG Vorbis at the given quality (-0.1..1); false on failure.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality);

}  // namespace soundgen
