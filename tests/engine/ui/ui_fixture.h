#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::testing_ui {

/// A scene with one 1920x1080 reference canvas and helpers to place elements on it.
struct UiScene {
  TestHost host;
  Scene& scene = host.scene;
  GameObject* canvasObject = nullptr;

  explicit UiScene(int width = 1920, int height = 1080) {
    scene.screen = {width, height};
    canvasObject = AddCanvas("Canvas", 0);
  }

  GameObject* AddCanvas(const std::string& name, int sortingOrder, float match = 0) {
    auto* object = scene.CreateObject(name);
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    object->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
    return object;
  }

  /// An element with its top-left corner at (x, y) of its parent, in canvas units.
  GameObject* AddElement(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    auto* object = scene.CreateObject(name, parent ? parent : canvasObject);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->sizeDelta = {w, h};
    rect->anchoredPosition = {x, y};
    return object;
  }

  Button* AddButton(const std::string& name, float x, float y, float w, float h, int* clicks,
                    GameObject* parent = nullptr) {
    auto* object = AddElement(name, x, y, w, h, parent);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    if (clicks) button->onClick.Add([clicks] { ++*clicks; });
    return button;
  }

  UiSystem& ui() { return scene.Service<UiSystem>(); }
};

/// A software renderer drawing into a picture in memory, as headless runs do.
struct Picture {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<Graphics> graphics;

  /// `direct`: the Graphics is told the surface, and draws some things straight on its pixels as the
  /// game's headless and window hosts do.
  Picture(int width, int height, bool direct = false)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        graphics(std::make_unique<Graphics>(renderer, direct ? surface : nullptr)) {}
  ~Picture() {
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Color At(int x, int y) const {
    Uint8 r, g, b, a;
    Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// How many pixels of the rectangle are close to `color` (each channel within 0.2).
  int Count(int x0, int y0, int w, int h, Color color) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        Color c = At(x, y);
        if (std::abs(c.r - color.r) < 0.2f && std::abs(c.g - color.g) < 0.2f && std::abs(c.b - color.b) < 0.2f) ++n;
      }
    return n;
  }
};

}  // namespace engine::testing_ui
