#pragma once
// The real scene on a returning player's profile (past the tutorial; or a new player's, as it is on
// the test's data folder), on the start screen, driven as a player drives it: presses and releases of
// the pointer at the middle of what is shown, and keys.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_manager.h"

namespace testing_support {

struct MenuGame {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;

  /// `pastTutorial` false leaves the profile untouched (and unsaved) as the data folder holds it.
  explicit MenuGame(bool pastTutorial = true) {
    host.scene.screen = {1920, 1080};
    app::Options options;
    options.seed = 7;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    if (pastTutorial)
      while (Profile().Player().NextTutorialStep()) {
      }
    host.Steps(10);
  }

  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::PlayerManager& Profile() { return *game::PlayerManager::Instance(); }
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }
  /// A press and release of the pointer at the middle of a shown element, then time for what it opened.
  void Tap(const std::string& name) {
    for (int frame = 0; frame < 120 && !Shown(name); ++frame) host.Step();
    engine::GameObject* element = Ui().FindShown(name);
    if (!element) throw std::runtime_error(name + " is not shown");
    engine::UiRect r = element->GetComponent<engine::RectTransform>()->screenRect();
    engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    host.Press(middle);
    host.Step();
    host.Release(middle);
    host.Steps(40);
  }
  /// A key pressed and let go, then time for what it opened.
  void Key(engine::Key key) {
    host.scene.input.PressKey(key);
    host.Step();
    host.scene.input.ReleaseKey(key);
    host.Steps(40);
  }
  /// The text of the first label in a shown element.
  std::string Text(const std::string& name) {
    engine::GameObject* shown = Ui().FindShown(name);
    if (!shown) throw std::runtime_error(name + " is not shown");
    auto* label = shown->GetComponentInChildren<engine::Label>();
    return label ? label->text : "";
  }
};

/// A label's text as the player reads it, without its rich-text tags.
inline std::string PlainText(const std::string& text) {
  std::string out;
  bool inTag = false;
  for (char c : text) {
    if (c == '<')
      inTag = true;
    else if (c == '>')
      inTag = false;
    else if (!inTag)
      out += c;
  }
  return out;
}

}  // namespace testing_support
