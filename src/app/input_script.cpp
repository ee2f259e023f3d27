/*
 * Turns the text of an input script into commands ordered by frame. The whole text is checked
 * against the size and line caps first, then each line loses its comment, is split into words and
 * is checked. The first bad line ends the parse, so a caller gets either the complete script or
 * nothing.
 */
#include "app/input_script.h"

#include <algorithm>
#include <sstream>

#include "engine/core/bounded_input.h"

namespace app {

std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, std::string& error) {
  std::vector<ScriptCommand> commands;
  if (text.size() > MAX_INPUT_SCRIPT_BYTES) {
    error = "the script is larger than " + engine::BoundedInput::SizeText(MAX_INPUT_SCRIPT_BYTES);
    return std::nullopt;
  }
  if (std::count(text.begin(), text.end(), '\n') >= MAX_INPUT_SCRIPT_LINES) {
    error = "the script has more than " + std::to_string(MAX_INPUT_SCRIPT_LINES) + " lines";
    return std::nullopt;
  }
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The cut comes before the split into words, so a '#' ends the line even inside a path. Blank
    // and comment-only lines are skipped below but already counted, which keeps reported line
    // numbers true to the file.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    ScriptCommand command;
    command.line = number;
    try {
      std::size_t used = 0;
      // std::stol stops at the first character that is no digit, so "12x" gives 12 with `used` at
      // 2 of 3 and is refused. No digits at all, or a number too large, throws and ends in the
      // same message.
      command.frame = std::stol(frameText, &used);
      if (used != frameText.size() || command.frame < 1) return fail("the frame must be a whole number from 1");
    } catch (...) {
      return fail("the frame must be a whole number from 1");
    }
    if (!(words >> verb)) return fail("missing command after the frame");
    std::string rest;
    if (verb == "press" || verb == "release") {
      command.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
    } else if (verb == "click" || verb == "screenshot") {
      command.kind = verb == "click" ? ScriptCommand::Kind::Click : ScriptCommand::Kind::Screenshot;
      if (!(words >> command.argument)) return fail(verb + " needs " + (verb == "click" ? "a name" : "a path"));
    } else if (verb == "tap") {
      command.kind = ScriptCommand::Kind::Tap;
      if (!(words >> command.x >> command.y) || command.x < 0 || command.y < 0 || command.x > 1920 || command.y > 1080)
        return fail("tap needs X Y within the 1920x1080 screen");
    } else if (verb == "key") {
      std::string state;
      if (!(words >> command.argument >> state) || (state != "down" && state != "up"))
        return fail("key needs a name and down or up");
      if (command.argument != "Space" && command.argument != "Enter" && command.argument != "Escape" &&
          command.argument != "Back")
        return fail("unknown key '" + command.argument + "' (Space, Enter, Escape, Back)");
      command.kind = state == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
    } else {
      return fail("unknown command '" + verb + "' (press, release, click, tap, screenshot, key)");
    }
    // One word too many is an error, so names and paths cannot hold spaces: "200 click Play
    // Button" fails on 'Button'.
    if (words >> rest) return fail("unexpected '" + rest + "'");
    commands.push_back(command);
  }
  // Lines may stand in any frame order. The sort is stable so that commands of one frame keep
  // their written order, such as a key's down before its up.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
  return commands;
}

}  // namespace app
