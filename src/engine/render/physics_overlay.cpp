/*
 * Turns the shapes of a physics world into filled quads and squares on the screen. The drawer
 * receives them in world units, breaks polygons and circles into segments, and converts to pixels
 * only at the end, so line width and point size stay the same at any zoom.
 */
#include "engine/render/physics_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_view.h"
#include "engine/physics/physics_world.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr float LINE_WIDTH = 2;  // pixels, whatever the zoom

class PixelDrawer : public PhysicsDrawer {
 public:
  PixelDrawer(Graphics& graphics, const CameraView& view) : _graphics(graphics), _view(view) {}

  void Polygon(const Vector2* points, int count, Color color) override {
    // The modulo joins the last point back to the first, closing the outline.
    for (int i = 0; i < count; ++i) Segment(points[i], points[(i + 1) % count], color);
  }
  void Circle(Vector2 centre, float radius, Color color) override {
    float pixels = radius * _view.pixelsPerUnit();
    // About one side per three pixels of radius: 60 pixels give 20 sides, 30 would give 10 and are
    // raised to 12.
    int sides = std::clamp(static_cast<int>(pixels / 3), 12, 48);
    Vector2 previous = centre + Vector2{radius, 0};
    for (int i = 1; i <= sides; ++i) {
      float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
      Vector2 next = centre + Vector2{radius * std::cos(a), radius * std::sin(a)};
      Segment(previous, next, color);
      previous = next;
    }
  }
  void Segment(Vector2 from, Vector2 to, Color color) override {
    Vector2 a = _view.WorldToScreen(from), b = _view.WorldToScreen(to);
    Vector2 along = b - a;
    float length = along.Length();
    // Too short to have a direction: dividing by this length below could give infinite or
    // undefined corners.
    if (length < 1e-4f) {
      Dot(a, LINE_WIDTH, color);
      return;
    }
    // Perpendicular to the line and half its width long, so the corners lie one pixel to either
    // side.
    Vector2 n{-along.y / length * LINE_WIDTH / 2, along.x / length * LINE_WIDTH / 2};
    const Vector2 corners[4] = {a + n, b + n, b - n, a - n};
    _graphics.FillQuad(corners, color);
  }
  void Point(Vector2 at, Color color) override { Dot(_view.WorldToScreen(at), 3 * LINE_WIDTH, color); }

 private:
  void Dot(Vector2 p, float size, Color color) {
    _graphics.FillRect(p.x - size / 2, p.y - size / 2, size, size, color);
  }
  Graphics& _graphics;
  CameraView _view;
};

}  // namespace

void DrawPhysicsOverlay(Scene& scene, Graphics& graphics) {
  auto* world = scene.FindService<PhysicsWorld>();
  if (!world) return;
  PixelDrawer drawer(graphics, scene.Service<DrawList>().ViewFor(graphics));
  DrawPhysicsWorld(*world, drawer);
}

}  // namespace engine
