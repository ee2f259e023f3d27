#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One scripted action: at a frame, press, release, click a named element, tap a point or take a screenshot.
struct ScriptCommand {
  enum class Kind { Press, Release, Click, Tap, Screenshot };
  long frame = 0;
  Kind kind = Kind::Press;
  std::string argument;  // element name or screenshot path
  float x = 0, y = 0;    // tap point on the 1920x1080 reference screen
  int line = 0;
};

/// Reads a script, one command a line ("120 press", "150 release", "200 click PlayButton",
/// "210 tap 960 540", "300 screenshot shot.png"; '#' starts a comment). On a malformed line
/// returns nothing and names the line in `error`.
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, std::string& error);

}  // namespace app
