#pragma once
#include <string>

#include "engine/core/assets.h"
#include "engine/core/bounded_input.h"
#include "game/level/content_error.h"

namespace game {

/// Parses a content file's text after the size and nesting checks; throws ContentError naming `file`.
template <class Json>
Json ParseContentJson(const std::string& text, const std::string& file) {
  std::string problem = engine::BoundedInput::JsonProblem(text, engine::BoundedInput::MAX_CONTENT_BYTES);
  if (!problem.empty()) throw ContentError(file, "(file)", problem);
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) throw ContentError(file, "(file)", "is not valid JSON");
  return root;
}

/// Reads a content file of the assets folder, refusing one larger than content may be.
inline std::string ReadContentFile(const std::string& file) {
  std::string error;
  auto text = engine::ReadAsset(file, &error, engine::BoundedInput::MAX_CONTENT_BYTES);
  if (!text) throw ContentError(file, "(file)", error);
  return *text;
}

}  // namespace game
