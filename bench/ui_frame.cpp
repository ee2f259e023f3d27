// The interface's share of a drawn 1080p frame with the software renderer: ~40 shown elements
// (15 of them labels) and ~200 built but hidden, as a popup over the in-game display would be.
#include <SDL.h>

#include <string>

#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace {
// Both anchors and the pivot sit at {0, 0}, so x and y are offsets inside the parent, not screen
// positions, and w and h go in unchanged as the size. The scene creates the object and the caller
// gets a plain pointer, to hang components or children on.
engine::GameObject* Element(engine::Scene& scene, engine::GameObject* parent, const std::string& name, float x, float y,
                            float w, float h) {
  auto* object = scene.CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->sizeDelta = {w, h};
  rect->anchoredPosition = {x, y};
  return object;
}
}  // namespace

int main() {
  // The last argument 0 keeps a driver already set in the environment; the dummy one is only the
  // default. It has to come before SDL_Init, which reads the variable to pick the driver.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  // The renderer draws straight into the surface's memory, so no window is needed and the surface
  // must outlive it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  // The two results are declared outside the block below because they are reported after the scene
  // and the graphics are gone.
  long renders = 0;
  double ms = 0;
  {
    // Declared before the host, so it is destroyed after the host and its scene, and both go
    // before the renderer it wraps is destroyed at the end.
    engine::Graphics graphics(renderer);
    engine::TestHost host;
    engine::Scene& scene = host.scene;
    // Same size as the surface above; change the two together, since the layout below is placed by
    // hand for 1920 by 1080.
    scene.screen = {1920, 1080};
    auto* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();

    // Shown: the in-game display (top bar with three currency-like panels, four condition displays
    // with icon, value and progress bar, a target line, a pause button) and an open popup with a
    // title, a body and two buttons.
    int shown = 0;
    // The count of shown elements is kept by hand and only feeds the printed line, so an element
    // added here needs its own increase. It ends at 40: 1 + 9 + 16 + 2 + 5 + 3 + 4.
    auto* bar = Element(scene, canvas, "TopBar", 0, 0, 1920, 100);
    ++shown;
    for (int i = 0; i < 3; ++i) {
      // Panels start at x 1180, 1430 and 1680; the last ends at 1910, just inside the 1920 wide
      // bar.
      auto* panel = Element(scene, bar, "Panel" + std::to_string(i), 1180 + 250.0f * i, 15, 230, 70);
      panel->AddComponent<engine::Image>()->color = {0.2f, 0.3f, 0.5f, 1};
      Element(scene, panel, "Icon", 5, 5, 60, 60)->AddComponent<engine::Image>()->color = {0.9f, 0.7f, 0.1f, 1};
      auto* label = Element(scene, panel, "Value", 75, 10, 150, 50)->AddComponent<engine::Label>();
      label->text = std::to_string(1500 * (i + 1));
      label->fontSize = 40;
      shown += 3;
    }
    for (int i = 0; i < 4; ++i) {
      auto* display = Element(scene, canvas, "Display" + std::to_string(i), 20, 120 + 90.0f * i, 480, 80);
      Element(scene, display, "Icon", 0, 10, 60, 60)->AddComponent<engine::Image>()->color = {0.3f, 0.8f, 0.9f, 1};
      auto* label = Element(scene, display, "Value", 70, 0, 400, 45)->AddComponent<engine::Label>();
      // Each value mixes a coloured run, plain text and an inline sprite, so the labels cover rich
      // text as well as plain digits. For i = 2 it reads 23/50 followed by the sprite.
      label->text =
          "<color=orange>" + std::to_string(10 * i + 3) + "</color>/" + std::to_string(50) + "<sprite name=\"Coins\">";
      label->fontSize = 34;
      auto* slider = Element(scene, display, "Progress", 70, 52, 400, 20)->AddComponent<engine::Slider>();
      // Fills of 0.2, 0.4, 0.6 and 0.8, so every bar is partly filled and none is empty or full.
      slider->SetValue(0.2f * float(i + 1));
      shown += 4;
    }
    auto* target = Element(scene, canvas, "NextTarget", 660, 110, 600, 50)->AddComponent<engine::Label>();
    target->text = "Can you reach <color=orange>250</color> m?";
    target->fontSize = 36;
    target->alignment = engine::TextAlign::Center;
    auto* pause = Element(scene, canvas, "PauseButton", 20, 15, 70, 70);
    pause->AddComponent<engine::Image>()->color = {0.8f, 0.8f, 0.8f, 1};
    pause->AddComponent<engine::Button>();
    shown += 2;
    auto* lives = Element(scene, bar, "LivesPanel", 940, 15, 200, 70);
    lives->AddComponent<engine::Image>()->color = {0.5f, 0.2f, 0.3f, 1};
    Element(scene, lives, "Heart", 5, 5, 60, 60)->AddComponent<engine::Image>()->color = {0.9f, 0.2f, 0.2f, 1};
    auto* livesText = Element(scene, lives, "Lives", 75, 10, 120, 50)->AddComponent<engine::Label>();
    livesText->text = "12:34";
    livesText->fontSize = 40;
    for (int i = 0; i < 2; ++i) {
      auto* line =
          Element(scene, canvas, i ? "Time" : "Distance", 120 + 200.0f * i, 20, 180, 60)->AddComponent<engine::Label>();
      line->text = i ? "1:05" : "<b>137</b> m";
      line->fontSize = 40;
    }
    shown += 5;
    // Centred by hand: (1920 - 800) / 2 = 560 and (1080 - 500) / 2 = 290. Its children are placed
    // relative to this corner.
    auto* popup = Element(scene, canvas, "Popup", 560, 290, 800, 500);
    popup->AddComponent<engine::CanvasGroup>();
    popup->AddComponent<engine::Image>()->color = {0.12f, 0.14f, 0.22f, 1};
    auto* title = Element(scene, popup, "Title", 40, 30, 720, 70)->AddComponent<engine::Label>();
    title->text = "<b>Level Completed!</b>";
    title->fontSize = 54;
    title->alignment = engine::TextAlign::Center;
    auto* body = Element(scene, popup, "Body", 40, 120, 720, 200)->AddComponent<engine::Label>();
    body->text =
        "Collect <color=orange>25</color><sprite name=\"Coins\"> in <color=orange>1:30</color>"
        "<sprite name=\"TimeLimit\"> using less than <color=orange>12</color><sprite name=\"RopeUseLimit\">";
    body->fontSize = 36;
    body->alignment = engine::TextAlign::Center;
    shown += 3;
    for (int i = 0; i < 2; ++i) {
      // The buttons start at 80 and 440 inside the popup, which leaves 80 free on either side of
      // its 800 width.
      auto* button = Element(scene, popup, i ? "DeclineButton" : "ConfirmButton", 80 + 360.0f * i, 360, 280, 100);
      button->AddComponent<engine::Image>()->color =
          i ? engine::Color{0.6f, 0.2f, 0.2f, 1} : engine::Color{0.2f, 0.6f, 0.2f, 1};
      button->AddComponent<engine::Button>();
      auto* text = Element(scene, button, "Text", 0, 20, 280, 60)->AddComponent<engine::Label>();
      text->text = i ? "Cancel" : "OK";
      text->fontSize = 40;
      text->alignment = engine::TextAlign::Center;
      shown += 2;
    }
    // Hidden: screens switched off and a faded-out window, 200 elements in all.
    int hidden = 0;
    // Two ways of hiding are covered: screens 0 to 2 are inactive objects, while screen 3 stays
    // active under a group with alpha 0. The tally of 4 * 25 * 2 = 200 leaves out the four screen
    // objects themselves.
    for (int s = 0; s < 4; ++s) {
      auto* screen = Element(scene, canvas, "Screen" + std::to_string(s), 0, 0, 1920, 1080);
      if (s == 3)
        screen->AddComponent<engine::CanvasGroup>()->alpha = 0;
      else
        screen->SetActive(false);
      for (int i = 0; i < 25; ++i) {
        auto* item = Element(scene, screen, "Item", 50.0f * i, 40.0f * s, 300, 80);
        item->AddComponent<engine::Image>();
        auto* label = Element(scene, item, "Text", 0, 0, 300, 80)->AddComponent<engine::Label>();
        label->text = "Hidden " + std::to_string(i);
        hidden += 2;
      }
    }
    std::printf("# %d elements shown, %d hidden\n", shown, hidden);

    auto frame = [&] {
      host.Step();
      scene.Service<engine::UiSystem>().Draw(graphics);
    };
    // Ten full frames, step and draw, come first so that one-time work such as the first layout
    // and text rendering stays out of the figures.
    for (int i = 0; i < 10; ++i) frame();
    auto& ui = scene.Service<engine::UiSystem>();
    // Read after the warm-up, so the difference taken below counts only text rendered again while
    // nothing in the scene changes.
    long before = ui.textRenders();
    // Only the interface is timed: the world would draw before it.
    ms = bench::MedianMs(300, [&] { ui.Draw(graphics); });
    renders = ui.textRenders() - before;
    // Saved after the timing and the count, so writing the picture adds to neither.
    graphics.SavePng(bench::PicturePath("ui_toolkit_frame_1080p_ms"));
  }
  bench::Report("ui_toolkit_frame_1080p_ms", ms, "ms");
  bench::Report("ui_toolkit_text_renders_in_unchanged_frames", double(renders), "renders");
  // The renderer goes before the surface it draws into, and both before SDL_Quit.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
