/*
 * Turns the command line's words into an Options value by way of one table, which also supplies
 * the help text. The parsing loop finds the entry, refuses repeats and settles whether a value
 * belongs to it; the entry's own function then checks the value and stores it. Rules between flags
 * are tested only after the loop, so the order of the words does not matter to them. The first
 * problem met ends the parse with a message and no options.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <limits>
#include <set>

namespace app {
namespace {

// One row of the table. `apply` stores the value and returns false to refuse it; a flag without an
// argument is handed an empty string. `range` comes last with a default, so rows without one can
// leave it out.
struct Flag {
  const char* name;
  const char* argument;  // null when the flag takes none
  const char* help;
  std::function<bool(Options&, const std::string&)> apply;
  const char* range = nullptr;  // the values taken, told with a bad one
};

// Accepts only text that is a number from end to end: from_chars stops at the first character it
// cannot use, so "12x" fails the end test, while empty or overflowing text sets `ec`. Both limits
// are inclusive, and `out` is untouched on failure.
bool ParseLong(const std::string& text, long min, long& out, long max = std::numeric_limits<long>::max()) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

// The largest seed: the range every platform's generators take alike.
constexpr long MAX_SEED = 2147483647;

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. Neither side is stored unless both are good.
bool ParseSize(const std::string& text, Options& o) {
  auto x = text.find('x');
  long w = 0, h = 0;
  if (x == std::string::npos || !ParseLong(text.substr(0, x), 64, w) || !ParseLong(text.substr(x + 1), 64, h) ||
      w > 8192 || h > 8192)
    return false;
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  return true;
}

// Built once, on the first call, and returned by reference, so pointers to its rows stay valid
// while ParseOptions uses them. Switches return the assignment itself, which stores true and
// reports success in one step.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags{
      {"--help", nullptr, "show this list and exit", [](Options& o, const std::string&) { return o.help = true; }},
      {"--headless", nullptr, "run without a display (600 frames unless --frames or --attempts is given)",
       [](Options& o, const std::string&) { return o.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) { return ParseLong(v, 1, o.frames); }, "1 or more"},
      {"--screenshot", "PATH", "write a PNG of the last frame to PATH",
       [](Options& o, const std::string& v) {
         // An empty path, as in "--screenshot=", is refused because SetUpGame reads an empty one
         // as no screenshot asked for.
         o.screenshot = v;
         return !v.empty();
       }},
      {"--size", "WxH", "window or picture size in pixels (default 1280x720)",
       [](Options& o, const std::string& v) { return ParseSize(v, o); }, "each side from 64 to 8192"},
      {"--data-dir", "DIR", "keep the player's data in DIR (else $SKYHOOK_DATA_DIR, else the user's folder)",
       [](Options& o, const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--export-save", nullptr, "print the save record of the data folder and exit",
       [](Options& o, const std::string&) { return o.exportSave = true; }},
      {"--import-save", "FILE", "check the JSON save record in FILE, store it and exit",
       [](Options& o, const std::string& v) {
         o.importSave = v;
         return !v.empty();
       }},
      {"--level", "N", "play campaign level N (1 to 10)",
       [](Options& o, const std::string& v) {
         // Parsed into a long and narrowed only after the range check, so the cast cannot lose
         // anything.
         long n = 0;
         if (!ParseLong(v, 1, n, 10)) return false;
         o.level = static_cast<int>(n);
         return true;
       },
       "1 to 10"},
      {"--free-run", nullptr, "play the endless free run",
       [](Options& o, const std::string&) { return o.freeRun = true; }},
      {"--sandbox", nullptr, "a practice stretch of platforms over water, with a cracked one and a finish",
       [](Options& o, const std::string&) { return o.sandbox = true; }},
      {"--seed", "N", "make the level's random draws reproducible (0 to 2147483647)",
       [](Options& o, const std::string& v) {
         long n = 0;
         if (!ParseLong(v, 0, n, MAX_SEED)) return false;
         o.seed = static_cast<unsigned long long>(n);
         return true;
       },
       "0 to 2147483647"},
      {"--trace", "FILE", "write one JSON object per frame and per game event to FILE",
       [](Options& o, const std::string& v) {
         o.trace = v;
         return !v.empty();
       }},
      {"--input-script", "FILE",
       "replay the presses, releases, clicks, taps and screenshots of FILE (a window then counts every "
       "frame as 1/60 s, so the script plays as it does headless)",
       [](Options& o, const std::string& v) {
         o.inputScript = v;
         return !v.empty();
       }},
      {"--autoplay", nullptr, "let the built-in player play",
       [](Options& o, const std::string&) { return o.autoplay = true; }},
      {"--autoplay-skill", "novice|casual|expert",
       "how well the built-in player plays: with a person's reaction time and uneven timing (novice, casual), "
       "or on the frame (expert, the default); implies --autoplay",
       [](Options& o, const std::string& v) {
         // The position is the value stored, so "casual" gives 1. SetUpGame casts it straight to
         // AutoplaySkill, so this order must match that type's values.
         static const char* names[] = {"novice", "casual", "expert"};
         for (int i = 0; i < 3; ++i)
           if (v == names[i]) {
             o.autoplaySkill = i;
             // Switching autoplay on here also satisfies the later rule that --attempts needs
             // --autoplay.
             return o.autoplay = true;
           }
         return false;
       }},
      {"--attempts", "K",
       "with --autoplay, try up to K games and stop at the first completed one (run until then, at most 10 minutes of "
       "play per game, unless --frames is given)",
       [](Options& o, const std::string& v) {
         long n = 0;
         if (!ParseLong(v, 1, n, 100000)) return false;
         o.attempts = static_cast<int>(n);
         return true;
       },
       "1 to 100000"},
      {"--fps", nullptr, "show the frame rate", [](Options& o, const std::string&) { return o.fps = true; }},
      {"--debug-physics", nullptr,
       "draw every collider, trigger, the rope joint and the last circle cast over the game (F3 switches it "
       "in a window)",
       [](Options& o, const std::string&) { return o.debugPhysics = true; }},
      {"--frame-rate", "60|display",
       "in a window on a display faster than 60 Hz: keep to 60 frames a second or run at the "
       "display's rate (default: the choice on the settings screen, else 60)",
       [](Options& o, const std::string& v) {
         if (v != "60" && v != "display") return false;
         o.displayFrameRate = v == "display";
         // Tells an explicit "60" from no flag at all: HostSettingsFor follows the player's
         // settings only when this is unset.
         o.frameRateGiven = true;
         return true;
       }},
  };
  return flags;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  // Holds the table's names, without any "=value", so "--level 2 --level=3" counts as a repeat.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only words starting with "--" are split, and at the first '=', so "--trace=a=b" gives the
    // value "a=b". The flag is needed besides `value` because "--trace=" has a value too, an empty
    // one.
    if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    // Names must match in full; abbreviations are not recognised.
    for (const auto& f : Flags())
      if (name == f.name) flag = &f;
    if (!flag) {
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
    // The second of two values would silently win: say so instead.
    if (!given.insert(flag->name).second) {
      error = std::string(flag->name) + " is given more than once";
      return std::nullopt;
    }
    if (flag->argument && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = std::string(flag->name) + " needs a value (" + flag->argument + ")";
        return std::nullopt;
      }
      // Moves the loop past the value, so the 3 of "--level 3" is not read as an option next. The
      // word is taken even if it starts with "--".
      value = args[++i];
    } else if (!flag->argument && inlineValue) {
      error = std::string(flag->name) + " takes no value";
      return std::nullopt;
    }
    if (!flag->apply(options, value)) {
      // For "--level 11" this reads "bad value '11' for --level N (1 to 10)".
      error = "bad value '" + value + "' for " + flag->name +
              (flag->argument ? std::string(" ") + flag->argument : "") +
              (flag->range ? std::string(" (") + flag->range + ")" : "");
      return std::nullopt;
    }
  }
  // The two switches count as 0 or 1 in the sum, so "--level 3 --sandbox" makes 2 and is refused.
  // Accepted levels start at 1, which lets a positive level stand for the flag being given.
  if ((options.level > 0) + options.freeRun + options.sandbox > 1) {
    error = "choose one of --level, --free-run and --sandbox";
    return std::nullopt;
  }
  if (options.exportSave && !options.importSave.empty()) {
    error = "choose one of --export-save and --import-save";
    return std::nullopt;
  }
  if (options.attempts > 0 && !options.autoplay) {
    error = "--attempts needs --autoplay";
    return std::nullopt;
  }
  // Also catches autoplay that was switched on by --autoplay-skill.
  if (options.autoplay && !options.inputScript.empty()) {
    error = "choose one of --autoplay and --input-script";
    return std::nullopt;
  }
  return options;
}

std::string Usage() {
  std::string text = "Usage: skyhook [options]\n\nOptions:\n";
  for (const auto& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.argument ? std::string(" ") + f.argument : "");
    // Pads the left column to 24 characters but keeps at least two spaces before the help: "
    // --fps" grows from 7 to 24, while the 39 characters of the --autoplay-skill entry grow to 41
    // and push its help to the right.
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    text += left + f.help + "\n";
  }
  return text;
}

}  // namespace app
