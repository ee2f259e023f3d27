#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class BoostsWindow;
class LevelFinishedWindow;

struct EndWindows {
  BoostsWindow* boostsWindow = nullptr;
  LevelFinishedWindow* levelFinishedWindow = nullptr;
};

/// Builds the two windows around a game, the boosts window before it and the level-finished window
/// after it, under `screensCanvas`, both switched off. Objects are named after the fields that hold
/// them; list entries add their number from 1 (BoostUI1, ConditionsUI1).
EndWindows BuildEndWindows(engine::Scene& scene, engine::GameObject* screensCanvas);

}  // namespace game
