#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace engine {

/// Keeps only the objects near a point of an endless row switched on, so that their colliders
/// are in the physics world and far ones are not: the cost of a step then stays the same however
/// long the row grows. Objects are added in the order of their x (as a chain is laid), each with
/// the length it spans to the right of its x; each Update switches on those that reach into
/// [x - behind, x + ahead] and off the rest, touching only the objects that cross the window's
/// edges. The spans of a row must not overlap.
class ActiveWindow {
 public:
  ActiveWindow(float behind, float ahead) : _behind(behind), _ahead(ahead) {}

  /// Adds an object spanning [x, x + length] from its current x; it is switched off until a window
  /// reaches it.
  void Add(GameObject* object, float length = 0);
  void Update(float x);
  std::size_t size() const { return _items.size(); }
  std::size_t activeCount() const { return _end - _first; }

 private:
  struct Item {
    Ref<GameObject> object;
    float x, end;
  };
  void Set(Item& item, bool active);

  float _behind, _ahead;
  std::vector<Item> _items;
  std::size_t _first = 0, _end = 0;  // _items[_first, _end) are on
};

}  // namespace engine
