#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One scripted action: at a frame, press, release, click a named element, tap a point, take a
/// screenshot, or press or let go of a key (`argument` names it: Space, Enter, Escape, Back).
struct ScriptCommand {
  enum class Kind { Press, Release, Click, Tap, Screenshot, KeyDown, KeyUp };
  long frame = 0;
  Kind kind = Kind::Press;
  std::string argument;  // element name or screenshot path
  float x = 0, y = 0;    // tap point on the 1920x1080 reference screen
  int line = 0;
};

/// A script is hand-written or generated for one run: these are far beyond any, and keep a wrong file
/// (a log, /dev/zero) from filling the memory.
constexpr std::size_t MAX_INPUT_SCRIPT_BYTES = std::size_t(1) << 20;
constexpr int MAX_INPUT_SCRIPT_LINES = 100000;

/// Reads a script, one command a line ("120 press", "150 release", "200 click PlayButton",
/// "210 tap 960 540", "300 screenshot shot.png", "320 key Space down", "330 key Space up"; '#'
/// starts a comment). On a malformed line
/// returns nothing and names the line in `error`; a text over the size or line cap is refused whole.
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, std::string& error);

}  // namespace app
