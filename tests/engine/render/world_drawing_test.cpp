/*
 * Builds small scenes, draws them into a surface in memory and reads single pixels back to check
 * how world positions, sorting, culling, textures, tints and lines reach the screen. The drawing
 * tests share a fixture in which components put into the scene are drawn through its DrawList by a
 * Graphics over a software renderer. The particle and animator tests need no picture: they advance
 * a host's time and look at the components' state.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Draws off-screen with the software renderer, as headless runs do.
class WorldDrawingTest : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 200, HEIGHT = 100;
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    IMG_Init(IMG_INIT_PNG);
    surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    graphics = std::make_unique<Graphics>(renderer);
    scene.screen = {WIDTH, HEIGHT};
    camera = scene.CreateObject("camera")->AddComponent<Camera>();
    // The view is twice this size high, so 100 pixels show 10 units; the width follows from the
    // screen's shape, 20 units. With the camera at the origin, world (0, 0) falls on pixel (100,
    // 50).
    camera->orthographicSize = 5;  // 10 pixels per unit
  }
  // Goes backwards through SetUp: Graphics uses the renderer and the renderer draws into the
  // surface, so each must go before what it stands on.
  void TearDown() override {
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    IMG_Quit();
    SDL_Quit();
  }
  void Draw() {
    graphics->Clear({0, 0, 0, 1});
    scene.Service<DrawList>().DrawAll(*graphics);
  }
  // RGBA32 puts red, green, blue and alpha in that byte order in memory on any machine.
  // Coordinates aren't checked, so they must lie inside WIDTH and HEIGHT.
  Color Pixel(int x, int y) const {
    auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  SpriteRenderer* Square(Vector2 at, Color color) {
    GameObject* o = scene.CreateObject("square");
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->color = color;
    return s;
  }

  TestHost host;
  // Refers into host, so host has to be declared before it.
  Scene& scene = host.scene;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Graphics> graphics;
  Camera* camera = nullptr;
};

TEST_F(WorldDrawingTest, CameraConvertsWorldToScreenAndBack) {
  camera->transform().SetPosition({3, 1});
  EXPECT_EQ(camera->WorldToScreen({3, 1}), (Vector2{100, 50}));
  EXPECT_EQ(camera->WorldToScreen({4, 2}), (Vector2{110, 40}));  // y up in the world, down on screen
  for (Vector2 p : {Vector2{-7.25f, 3.5f}, Vector2{12, -4}, Vector2{0, 0}}) {
    Vector2 back = camera->ScreenToWorld(camera->WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
  // Half the view is 10 by 5 units, taken either side of the camera at (3, 1).
  WorldRect visible = camera->visibleRect();
  EXPECT_EQ(visible.min, (Vector2{-7, -4}));
  EXPECT_EQ(visible.max, (Vector2{13, 6}));
}

// The rectangle spans x 1 to 3 and y -0.5 to 0.5, which is pixels 110 to 130 across and 45 to 55
// down.
TEST_F(WorldDrawingTest, ASpriteWithoutArtFillsItsRectangleAndIsSeenInThePicture) {
  Square({2, 0}, {1, 0, 0, 1})->size = {2, 1};
  Draw();
  EXPECT_EQ(Pixel(120, 50), (Color{1, 0, 0, 1}));  // world (2, 0)
  EXPECT_EQ(Pixel(111, 46), (Color{1, 0, 0, 1}));  // near its top-left corner
  EXPECT_EQ(Pixel(100, 50), (Color{0, 0, 0, 1}));  // outside
}

TEST_F(WorldDrawingTest, OnlyWhatOverlapsTheViewIsDrawn) {
  Square({0, 0}, {1, 1, 1, 1});
  Square({9.4f, 0}, {1, 1, 1, 1});  // half inside the right edge
  Square({30, 0}, {1, 1, 1, 1});
  Square({0, -20}, {1, 1, 1, 1});
  Draw();
  EXPECT_EQ(scene.Service<DrawList>().drawnLastFrame(), 2);
  EXPECT_EQ(scene.Service<DrawList>().culledLastFrame(), 2);
  // The view now runs from x 20 to 40 and holds just the square at 30. A count of 1 also shows
  // that the counters start afresh with each draw.
  camera->transform().SetPosition({30, 0});
  Draw();
  EXPECT_EQ(scene.Service<DrawList>().drawnLastFrame(), 1);
}

// The square with the higher order is created first, so drawing in order of creation would leave
// green on top and fail.
TEST_F(WorldDrawingTest, SortingOrderPutsHigherOrdersOnTop) {
  Square({0, 0}, {0, 0, 1, 1})->sortingOrder = 2;
  Square({0, 0}, {0, 1, 0, 1})->sortingOrder = 1;
  Draw();
  EXPECT_EQ(Pixel(100, 50), (Color{0, 0, 1, 1}));
}

TEST_F(WorldDrawingTest, TexturesLoadFromAssetsOnceAndARepeatingQuadScrolls) {
  const std::uint32_t pixels[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xffffffffu};  // RGBA bytes in memory
  ASSERT_NE(graphics->MakeTexture("stripes", 4, 1, pixels), nullptr);
  GameObject* o = scene.CreateObject("background");
  // Four texels over 200 pixels make stripes 50 pixels wide: red, green, blue, white. An offset of
  // 0.25 moves the picture one stripe to the left, so red leaves pixel 10 and wraps round to pixel
  // 189.
  o->transform().SetLocalScale({20, 10, 1});  // fills the view
  auto* quad = o->AddComponent<QuadRenderer>();
  quad->texture = std::make_shared<Sprite>(Sprite{"stripes", "stripes", {}});
  Draw();
  Color first = Pixel(10, 50);
  quad->textureOffset = {0.25f, 0};
  Draw();
  EXPECT_EQ(Pixel(199 - 10, 50), first);  // the first stripe came round to the right end
  EXPECT_NE(Pixel(10, 50), first);
  // A texture read through the assets folder is kept after its first load.
  const Texture* world = graphics->LoadTexture("Sprites/World.png");
  ASSERT_NE(world, nullptr);
  EXPECT_GT(world->width, 0);
  EXPECT_EQ(graphics->LoadTexture("Sprites/World.png"), world);
}

TEST_F(WorldDrawingTest, ALayerGivenAnotherPictureLetsTheOneBeforeGoWhenAskedTo) {
  GameObject* o = scene.CreateObject("sky");
  o->transform().SetLocalScale({20, 10, 1});
  auto* quad = o->AddComponent<QuadRenderer>();
  auto picture = [](const char* path) { return std::make_shared<Sprite>(Sprite{path, path, {}}); };
  for (bool letsGo : {false, true}) {
    SCOPED_TRACE(letsGo ? "letting go" : "keeping");
    // Both rounds share one Graphics, so the picture held from the first has to be dropped before
    // the second.
    graphics->ForgetTexture("Sprites/SkyDusk.png");
    quad->letsReplacedGo = letsGo;
    quad->texture = picture("Sprites/SkyDusk.png");
    Draw();
    quad->texture = picture("Sprites/SkyNight.png");
    Draw();
    // A layer's picture is held as its drawn copy alone; one let go of comes back freshly decoded.
    const Texture* before = graphics->LoadTexture("Sprites/SkyDusk.png");
    ASSERT_NE(before, nullptr);
    // When kept, the replaced picture is still the held entry with its own pixels let go, so letGo
    // is true. When dropped, LoadTexture has to decode it anew, and a fresh texture has letGo
    // false.
    EXPECT_EQ(before->letGo, !letsGo);
  }
}

TEST_F(WorldDrawingTest, ASteadyTintLaidIntoThePicturesCopyDrawsAsTheTintedBlitDoes) {
  // A see-through picture: opaque colours with a clear stripe, drawn larger than it is.
  std::uint32_t pixels[16];
  // Every fourth texel is clear, making the last column the stripe. The largest opaque colour is
  // 15 * 0x102030 = 0xf1e2d0, which stays within 24 bits and leaves the alpha byte at 0xff.
  for (int i = 0; i < 16; ++i) pixels[i] = i % 4 == 3 ? 0x00000000u : 0xff000000u | (0x102030u * std::uint32_t(i + 1));
  ASSERT_NE(graphics->MakeTexture("sheet", 4, 4, pixels), nullptr);
  auto* s = Square({0, 0}, {0.8f, 0.55f, 0.3f, 0.9f});
  s->sprite = std::make_shared<Sprite>(Sprite{"sheet", "sheet", {}});
  s->size = {4, 4};
  const Color tints[] = {{0.8f, 0.55f, 0.3f, 0.9f}, {0.4f, 0.45f, 0.75f, 1}, {1, 1, 1, 1}};
  for (const Color& tint : tints) {
    SCOPED_TRACE(std::to_string(tint.r) + " " + std::to_string(tint.g) + " " + std::to_string(tint.b));
    s->color = tint;
    std::vector<Color> blitted, laid;
    for (bool steady : {false, true}) {
      s->steadyTint = steady;
      Draw();
      // The sprite covers pixels 80 to 119 across and 30 to 69 down; every third one each way
      // gives 196 samples, taken in the same order for both ways of drawing.
      for (int y = 30; y < 70; y += 3)
        for (int x = 80; x < 120; x += 3) (steady ? laid : blitted).push_back(Pixel(x, y));
    }
    // The two ways may round differently: one step of 255 passes, two do not.
    for (std::size_t i = 0; i < laid.size(); ++i) {
      EXPECT_NEAR(laid[i].r, blitted[i].r, 1.5f / 255) << i;
      EXPECT_NEAR(laid[i].g, blitted[i].g, 1.5f / 255) << i;
      EXPECT_NEAR(laid[i].b, blitted[i].b, 1.5f / 255) << i;
    }
  }
}

// A width of 0.4 units is 4 pixels around row 50, so row 40, a whole unit higher, must stay black.
TEST_F(WorldDrawingTest, ALineIsDrawnThroughItsPoints) {
  auto* line = scene.CreateObject("line")->AddComponent<LineRenderer>();
  line->width = 0.4f;
  line->color = {0, 1, 0, 1};
  line->SetPositions({{-5, 0, 0}, {5, 0, 0}});
  Draw();
  EXPECT_EQ(Pixel(100, 50), (Color{0, 1, 0, 1}));
  EXPECT_EQ(Pixel(100, 40), (Color{0, 0, 0, 1}));
  line->SetEnabled(false);
  Draw();
  EXPECT_EQ(Pixel(100, 50), (Color{0, 0, 0, 1}));
}

// The root's particles live 0.5 s and the child's 1 s. At 0.75 s the child still holds the event
// back, at 1.25 s both are done, and a further second must not raise it again.
TEST(ParticleEmitterTest, ReportsStoppedOnceEveryParticleAndChildIsDone) {
  TestHost host;
  GameObject* root = host.scene.CreateObject("debris");
  auto* effect = root->AddComponent<ParticleEmitter>();
  effect->lifetime = 0.5f;
  auto* child = host.scene.CreateObject("dust", root)->AddComponent<ParticleEmitter>();
  child->lifetime = 1.0f;
  int stopped = 0;
  auto s = effect->OnStopped.Subscribe([&] { ++stopped; });
  effect->Play();
  EXPECT_EQ(effect->particleCount(), effect->burstCount);
  host.RunFor(0.75f);
  EXPECT_EQ(stopped, 0);  // its own particles are gone, the child's are not
  host.RunFor(0.5f);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(effect->isPlaying());
  host.RunFor(1.0f);
  EXPECT_EQ(stopped, 1);
}

TEST(AnimatorTest, ABoolParameterChoosesTheAnimation) {
  TestHost host;
  GameObject* avatar = host.scene.CreateObject("avatar");
  auto* renderer = avatar->AddComponent<SpriteRenderer>();
  auto* animator = avatar->AddComponent<Animator>();
  auto frame = [](const char* name) { return std::make_shared<Sprite>(Sprite{name, "", {}}); };
  int swinging = Animator::StringToHash("IsSwinging");
  // Ten frames a second shows each picture for 0.1 s, so the two-frame loop is back at swing0
  // after 0.2 s. Idle has no conditions and is what shows while the bool is unset.
  animator->AddState({"Swing", {{frame("swing0"), frame("swing1")}, 10, true}, {{swinging, true}}});
  animator->AddState({"Idle", {{frame("idle")}, 10, true}, {}});
  host.Step();
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(renderer->sprite->name, "idle");
  animator->SetBool(swinging, true);
  host.Step();
  EXPECT_EQ(animator->currentState(), "Swing");
  EXPECT_EQ(renderer->sprite->name, "swing0");
  host.RunFor(0.1f);
  EXPECT_EQ(renderer->sprite->name, "swing1");
  host.RunFor(0.1f);
  EXPECT_EQ(renderer->sprite->name, "swing0");  // looped
}

}  // namespace
}  // namespace engine
