#include "app/world_setup.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/physics/collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/vertical_follow.h"
#include "game/core/layers.h"
#include "game/gameplay/background_scrolling.h"
#include "game/gameplay/bouncy_platform.h"
#include "game/gameplay/bounds_controller.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/scenery.h"
#include "game/gameplay/swing_feel.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/coin.h"
#include "game/level/coins_spawner.h"
#include "game/level/content_error.h"
#include "game/level/debris_effect.h"
#include "game/level/game_resources_database.h"
#include "game/level/level_data_loader.h"
#include "game/level/looks.h"
#include "game/level/platform.h"
#include "game/level/platforms_segment.h"
#include "game/level/platforms_spawner.h"
#include "game/level/segment_layouts.h"
#include "game/level/shop_offers_loader.h"
#include "game/level/sprites_loader_manager.h"
#include "game/level/water.h"
#include "game/level/water_splash.h"
#include "game/level/water_spawner.h"
#include "game/profile/player_manager.h"
#include "game/ui/boosts_window.h"
#include "game/ui/level_finished_window.h"

namespace app {
namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::Layers;

// Drawing order of the world, back to front.
enum SortingOrder {
  BACKGROUND = -100,
  WATER = -20,
  LAND = -10,
  PLATFORMS = 0,
  COINS = 5,
  ROPE = 8,
  AVATAR = 10,
  EFFECTS = 20,
};

class WorldBuilder {
 public:
  WorldBuilder(engine::Scene& scene, const WorldTuning& tuning) : _scene(scene), _tuning(tuning) {
    for (auto& s : engine::LoadSpriteSheet("Sprites", "World")) _sprites[s.sprite->name] = s;
  }

  World Build();

 private:
  GameObject* Object(const std::string& name, GameObject* parent = nullptr, Vector2 at = {}, int layer = 0) {
    GameObject* o = _scene.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    o->layer = layer;
    return o;
  }
  /// The picture of that name; none for the empty name. One the sheets lack stops the start: the
  /// world would be drawn with blanks.
  engine::SpritePtr Sprite(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = _sprites.find(name);
    if (it == _sprites.end()) throw game::ContentError("Sprites/World.json", "sprites", "has no picture named " + name);
    return it->second.sprite;
  }
  engine::SpriteRenderer* AddSprite(GameObject* o, const std::string& name, Vector2 size, int order,
                                    engine::Color color = {1, 1, 1, 1}) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = Sprite(name);
    r->size = size;
    r->sortingOrder = order;
    r->color = color;
    return r;
  }
  template <class C>
  C* AddBox(GameObject* o, Vector2 size, Vector2 offset = {}, bool trigger = false, float bounciness = 0) {
    engine::ColliderSettings s;
    s.isTrigger = trigger;
    s.offset = offset;
    s.bounciness = bounciness;
    s.friction = 0.3f;
    return o->AddComponent<C>(size, s);
  }
  /// A burst of plain squares thrown up around the vertical, fading from one colour and size to the other.
  struct Burst {
    int count;
    float lifetime, speed, spreadDegrees;
    engine::Color from, to;
    float fromSize, toSize;
    int order;
  };
  static engine::ParticleEmitter* AddBurst(GameObject* o, const Burst& b) {
    auto* emitter = o->AddComponent<engine::ParticleEmitter>();
    emitter->burstCount = b.count;
    emitter->lifetime = b.lifetime;
    emitter->speed = b.speed;
    emitter->direction = {0, 1};
    emitter->spreadDegrees = b.spreadDegrees;
    emitter->startColor = b.from;
    emitter->endColor = b.to;
    emitter->startSize = b.fromSize;
    emitter->endSize = b.toSize;
    emitter->sortingOrder = b.order;
    return emitter;
  }
  engine::SpriteAnimation Frames(const std::string& prefix, int count, float fps) const {
    engine::SpriteAnimation a;
    for (int i = 0; i < count; ++i) a.frames.push_back(Sprite(prefix + std::to_string(i)));
    a.framesPerSecond = fps;
    return a;
  }

  void BuildPhysics();
  void BuildCamera();
  void BuildAvatar();
  void BuildFeel();
  void BuildLand();
  void BuildTemplates();
  void BuildManagers();

  engine::Scene& _scene;
  WorldTuning _tuning;
  std::unordered_map<std::string, engine::SheetSprite> _sprites;
  World _world;
  GameObject* _templates = nullptr;
  GameObject* _frame = nullptr;
  GameObject* _leftBorder = nullptr;
  GameObject* _endPlatform = nullptr;
  game::BoundsController* _bounds = nullptr;
  game::SwingFeel* _feel = nullptr;
  GameObject* _cameraLean = nullptr;
  GameObject* _avatarLook = nullptr;
  engine::VerticalFollow* _cameraRise = nullptr;
  game::BouncyPlatform* _bouncy = nullptr;
  game::Character* _character = nullptr;
  game::DebrisEffect* _debris = nullptr;
  game::WaterSplash* _splash = nullptr;
  game::Coin* _coinTemplate = nullptr;
  std::vector<engine::Ref<game::LevelObject>> _platformTemplates, _waterTemplates;
  GameObject* _waterStart = nullptr;
  game::SegmentLayouts _layouts;
  std::vector<game::LevelData> _levels;
  std::vector<game::Look> _looks;
  engine::QuadRenderer* _sky = nullptr;
  engine::QuadRenderer* _skyVeil = nullptr;
  std::vector<engine::SpriteRenderer*> _land;
  game::ShopOffers _offers;
  engine::RigidBody* _avatarBody = nullptr;
};

void WorldBuilder::BuildPhysics() {
  auto& physics = _scene.Service<engine::PhysicsWorld>();
  physics.SetGravity({0, _tuning.gravity});
  // The avatar flies through the hook platforms (the line only needs them in the cast) and
  // through the other objects' own layers.
  physics.SetLayerCollision(Layers::Player, Layers::Hook, false);
  physics.SetLayerCollision(Layers::Player, Layers::Rope, false);
  physics.SetLayerCollision(Layers::Hook, Layers::Hook, false);
  physics.SetLayerCollision(Layers::Hook, Layers::Walkable, false);
  physics.SetLayerCollision(Layers::Hook, Layers::BouncyPlatform, false);
}

void WorldBuilder::BuildCamera() {
  // The view frame follows the avatar; the camera and the background ride on it.
  float aspect = 1920.0f / 1080.0f;
  float halfWidth = _tuning.viewHalfHeight * aspect;
  _leftBorder = Object("LeftBorder", nullptr, {-7.5f, 0});
  _frame = Object("CameraBounds", nullptr, {0, _tuning.viewOffsetY});
  _frame->transform().SetLocalScale({2 * halfWidth, 1, 1});
  _bounds = _frame->AddComponent<game::BoundsController>();
  _bounds->_leftBorder = _leftBorder;
  // Made here, between the frame and the camera, so that it leans the view before the camera rises:
  // both run after the physics steps, in the order they were made.
  _feel = Object("SwingFeel")->AddComponent<game::SwingFeel>();
  _cameraLean = Object("CameraLean", _frame);
  GameObject* cameraObject = Object("MainCamera", _cameraLean);
  cameraObject->transform().SetLocalScale({1.0f / (2 * halfWidth), 1, 1});
  _world.camera = cameraObject->AddComponent<engine::Camera>();
  _world.camera->orthographicSize = _tuning.viewHalfHeight;
  // The frame only follows sideways; the camera itself rises with an avatar flying high and comes
  // back down with it, so the water is in view whenever the avatar is low. It follows the avatar,
  // given to it once the avatar is built.
  _cameraRise = cameraObject->AddComponent<engine::VerticalFollow>();
  _cameraRise->topLine = _tuning.viewRiseLine;
  GameObject* background = Object("Background", cameraObject);
  auto* quad = background->AddComponent<engine::QuadRenderer>();
  quad->sortingOrder = BACKGROUND;
  // Only the look shown is held: a sky given another lets the one before go.
  quad->letsReplacedGo = true;
  // The skies are painted small and stretched to the screen.
  quad->smooth = true;
  _sky = quad;
  _skyVeil = Object("SkyVeil", background)->AddComponent<engine::QuadRenderer>();
  _skyVeil->color = {1, 1, 1, 0};
  _skyVeil->sortingOrder = BACKGROUND + 1;
  auto* scrolling = background->AddComponent<game::BackgroundScrolling>();
  scrolling->_meshRenderer = quad;
  scrolling->_camera = _world.camera;
  scrolling->_scrollingSpeed = 0.01f;
}

void WorldBuilder::BuildAvatar() {
  GameObject* avatar = Object("Character", nullptr, {0, _tuning.avatarRadius + 0.02f}, Layers::Player);
  engine::BodySettings body;
  body.neverSleep = true;
  body.fixedRotation = true;
  body.bullet = true;
  _avatarBody = avatar->AddComponent<engine::RigidBody>(body);
  engine::ColliderSettings shape;
  shape.friction = 0.6f;
  avatar->AddComponent<engine::CircleCollider>(_tuning.avatarRadius, shape);
  _avatarBody->SetMass(_tuning.avatarMass);

  GameObject* look = Object("AvatarSprite", avatar, {0, 0.1f});
  AddSprite(look, "Avatar_Idle_0", {0.64f, 0.72f}, AVATAR);
  _avatarLook = look;
  auto* animator = look->AddComponent<engine::Animator>();
  int swinging = engine::Animator::StringToHash("IsSwinging");
  int gliding = engine::Animator::StringToHash("IsGliding");
  animator->AddState({"Glide", Frames("Avatar_Glide_", 2, 6), {{gliding, true}}});
  animator->AddState({"Swing", Frames("Avatar_Swing_", 4, 8), {{swinging, true}}});
  animator->AddState({"Idle", Frames("Avatar_Idle_", 2, 2), {}});
  GameObject* cape = Object("Cape", avatar, {0, 0.1f});
  AddSprite(cape, "Cape", {0.64f, 0.72f}, AVATAR - 1);
  cape->SetActive(false);
  GameObject* ropeStart = Object("RopeStart", avatar, {0.08f, 0.18f});

  _cameraRise->target = avatar;

  auto* character = avatar->AddComponent<game::Character>();
  character->_animator = animator;
  character->_isSwingingParametrHash = swinging;
  character->_isGlidingParametrHash = gliding;
  character->_cape = cape;
  character->_fallSpeed = _tuning.fallSpeed;
  _character = character;

  // The hook: the joint's other end, moved to each hook point.
  GameObject* hook = Object("RopeHingeAnchor", nullptr, {0, 3}, Layers::Rope);
  engine::BodySettings hookBody;
  hookBody.type = engine::BodyType::Kinematic;
  hookBody.interpolate = false;
  auto* hookRigidBody = hook->AddComponent<engine::RigidBody>(hookBody);
  auto* hookSprite = AddSprite(Object("HookSprite", hook), "Hook", {0.25f, 0.25f}, ROPE + 1);
  hookSprite->SetEnabled(false);

  auto* joint = avatar->AddComponent<engine::DistanceJoint>();
  joint->SetConnectedBody(hookRigidBody);
  joint->SetEnabled(false);

  // The crosshair's placement is the throw direction.
  float a = _tuning.aimDegrees * engine::DEG_TO_RAD;
  GameObject* crosshair = Object("Crosshair", avatar, {3.0f * std::cos(a), 3.0f * std::sin(a)});
  AddSprite(crosshair, "Crosshair", {0.3f, 0.3f}, EFFECTS, {1, 1, 1, 0.55f});

  GameObject* line = Object("RopeRenderer");
  auto* lineRenderer = line->AddComponent<engine::LineRenderer>();
  lineRenderer->width = 0.05f;
  lineRenderer->color = {0.93f, 0.86f, 0.7f, 1};
  lineRenderer->sortingOrder = ROPE;
  lineRenderer->SetEnabled(false);

  auto* rope = avatar->AddComponent<game::RopeSystem>();
  rope->_ropeHingeAnchor = hook;
  rope->_crosshair = crosshair;
  rope->_ropeRenderer = lineRenderer;
  rope->_ropeStart = ropeStart;
  _world.character = character;
  _world.rope = rope;
}

void WorldBuilder::BuildFeel() {
  _feel->_rope = _world.rope;
  _feel->_character = _character;
  _feel->_avatarLook = _avatarLook;
  _feel->_ropeRenderer = _world.rope->_ropeRenderer;
  _feel->_cameraLean = _cameraLean;
  GameObject* feel = &_feel->gameObject();
  auto* dust =
      AddBurst(Object("DustPuff", feel),
               {16, 0.45f, 1.6f, 170, {0.86f, 0.8f, 0.68f, 0.75f}, {0.8f, 0.75f, 0.65f, 0}, 0.22f, 0.42f, AVATAR - 2});
  // It drifts rather than falls.
  dust->speedVariation = 0.6f;
  dust->gravity = 1.0f;
  _feel->_dustPuff = dust;
  for (int i = 0; i < game::SwingFeel::STREAK_COUNT; ++i) {
    auto* streak = Object("WindStreak" + std::to_string(i), feel)->AddComponent<engine::LineRenderer>();
    streak->width = 0.05f;
    streak->color = {1, 1, 1, 0};
    streak->sortingOrder = EFFECTS;
    streak->SetEnabled(false);
    _feel->_streaks[std::size_t(i)] = streak;
  }
}

void WorldBuilder::BuildLand() {
  // The start zone: solid ground whose top is at y = 0, and a trigger just above it.
  GameObject* start = Object("StartZone", nullptr, {-1.2f, 0}, Layers::Walkable);
  AddBox<engine::BoxCollider>(start, {3.8f, 3.0f}, {0, -1.5f});
  _land.push_back(AddSprite(Object("StartZoneSprite", start, {0, -(0.867f - 0.5f) * 3.0f}), "StartZone", {4, 3}, LAND));
  GameObject* startTrigger = Object("StartZoneTrigger", start, {}, Layers::StartZone);
  AddBox<engine::BoxCollider>(startTrigger, {3.8f, 0.5f}, {0, 0.15f}, true);

  // The end platform carries the finish; the level manager moves it behind the level's length.
  _endPlatform = Object("EndPlatform", nullptr, {60, 0}, Layers::Walkable);
  AddBox<engine::BoxCollider>(_endPlatform, {2.0f, 2.4f}, {0, -1.2f});
  _land.push_back(AddSprite(Object("FinishSprite", _endPlatform, {0, (0.5f - 0.213f) * 3.0f}), "Finish", {2, 3}, LAND));
  // As wide as the platform: an avatar that comes to rest anywhere on it has finished, and is never
  // left standing on its edge in flight.
  GameObject* finish = Object("FinishTrigger", _endPlatform, {}, Layers::Finish);
  AddBox<engine::BoxCollider>(finish, {2.0f, 14}, {0, 5}, true);
  Object("RightBorder", _endPlatform, {7, 0});

  _waterStart = Object("WaterStart", nullptr, {-16, _layouts.waterY});
}

void WorldBuilder::BuildTemplates() {
  _templates = Object("Templates");
  _templates->SetActive(false);

  GameObject* debris = Object("DebrisEffect", _templates);
  AddBurst(debris, {10, 0.9f, 2.5f, 140, {0.62f, 0.42f, 0.25f, 1}, {0.45f, 0.3f, 0.18f, 0}, 0.16f, 0.06f, EFFECTS});
  _debris = debris->AddComponent<game::DebrisEffect>();

  // A fall into the water: drops thrown up and a flash on the surface under them, all gone in
  // half a second. Each keeps one size, so the software renderer scales its picture only once.
  GameObject* splash = Object("WaterSplash", _templates);
  auto* drops = splash->AddComponent<engine::ParticleEmitter>();
  drops->sprite = Sprite("Splash");
  drops->burstCount = 18;
  drops->lifetime = 0.55f;
  drops->speed = 5.5f;
  drops->speedVariation = 0.4f;
  drops->direction = {0, 1};
  drops->spreadDegrees = 70;
  drops->startColor = {0.92f, 0.98f, 1.0f, 1};
  drops->endColor = {0.55f, 0.85f, 0.95f, 0};
  drops->startSize = drops->endSize = 0.2f;
  drops->sortingOrder = EFFECTS;
  auto* flash = Object("Flash", splash)->AddComponent<engine::ParticleEmitter>();
  flash->sprite = Sprite("SplashFlash");
  flash->burstCount = 1;
  flash->lifetime = 0.3f;
  flash->speed = 0;
  flash->speedVariation = 0;
  flash->gravity = 0;
  flash->startColor = {1, 1, 1, 0.9f};
  flash->endColor = {0.8f, 0.95f, 1, 0};
  flash->startSize = flash->endSize = 1.5f;
  flash->sortingOrder = EFFECTS - 1;
  _splash = splash->AddComponent<game::WaterSplash>();

  GameObject* coin = Object("Coin", _templates, {}, Layers::Coin);
  AddSprite(coin, "Coin_0", {0.4f, 0.4f}, COINS);
  coin->AddComponent<engine::Animator>()->AddState({"Spin", Frames("Coin_", 6, 10), {}});
  engine::ColliderSettings coinShape;
  coinShape.isTrigger = true;
  coin->AddComponent<engine::CircleCollider>(0.22f, coinShape);
  _coinTemplate = coin->AddComponent<game::Coin>();

  for (std::size_t i = 0; i < _layouts.platformSegments.size(); ++i) {
    const auto& layout = _layouts.platformSegments[i];
    // The first template stands where the first segment of every level starts.
    Vector2 at = i == 0 ? Vector2{1.5f, _layouts.firstSegmentY} : Vector2{0, -50.0f * float(i + 1)};
    GameObject* segmentObject = Object(layout.name, _templates, at);
    auto* segment = segmentObject->AddComponent<game::PlatformsSegment>();
    segment->_normalPlatformSprite = Sprite("Platform");
    segment->_crackedPlatformSprite = Sprite("PlatformCracked");
    for (std::size_t p = 0; p < layout.platforms.size(); ++p) {
      GameObject* po = Object("Platform" + std::to_string(p), segmentObject, layout.platforms[p], Layers::Hook);
      AddSprite(po, "Platform", {1.6f, 0.35f}, PLATFORMS);
      AddBox<engine::BoxCollider>(po, {1.6f, 0.3f});
      auto* platform = po->AddComponent<game::Platform>();
      platform->_debrisEffectTemplate = _debris;
      segment->_platforms.push_back(platform);
    }
    for (std::size_t c = 0; c < layout.coins.size(); ++c)
      segment->_coinsSpawnPoints.push_back(Object("CoinSpot" + std::to_string(c), segmentObject, layout.coins[c]));
    segment->_endPoint = Object("EndPoint", segmentObject, {layout.width, layout.endY});
    segment->_onlyWhenListed = layout.onlyWhenListed;
    _platformTemplates.push_back(segment);
  }

  GameObject* waterObject = Object("Water", _templates, {0, _layouts.waterY}, Layers::Hazards);
  float w = _layouts.waterWidth;
  // The depth comes first: its drawn width is the segment's width. The surface is laid in tiles of
  // about 4 m, the water picture's repeat stretched twice.
  AddSprite(Object("Depth", waterObject, {w / 2, -3.4f}), "", {w + 0.02f, 6.0f}, WATER, {0.09f, 0.36f, 0.45f, 1});
  int tiles = std::max(1, static_cast<int>(std::lround(w / 4.0f)));
  float tile = w / float(tiles);
  for (int t = 0; t < tiles; ++t)
    AddSprite(Object("Surface" + std::to_string(t), waterObject, {tile * (float(t) + 0.5f), 0}), "WaterTile",
              {tile + 0.02f, 1.0f}, WATER);
  AddBox<engine::BoxCollider>(waterObject, {w, 0.8f}, {w / 2, -0.2f}, true);
  auto* water = waterObject->AddComponent<game::Water>();
  water->_endPoint = Object("EndPoint", waterObject, {w, 0});
  _waterTemplates.push_back(water);

  GameObject* bouncy = Object("BouncyPlatform", nullptr, {0, _layouts.waterY + 1.1f}, Layers::BouncyPlatform);
  engine::BodySettings bouncyBody;
  bouncyBody.type = engine::BodyType::Kinematic;
  bouncy->AddComponent<engine::RigidBody>(bouncyBody);
  // Frictionless: it is moved under the avatar, not by the physics, so a gripping contact would take
  // all the avatar's forward speed at the bounce and throw it straight back up over the water.
  AddBox<engine::BoxCollider>(bouncy, {1.8f, 0.3f}, {}, false, 1.0f)->SetFriction(0);
  AddSprite(bouncy, "BouncyPlatform", {1.8f, 0.34f}, PLATFORMS);
  _bouncy = bouncy->AddComponent<game::BouncyPlatform>();
  _bouncy->_debrisEffect = _debris;
  bouncy->SetActive(false);
  _character->_waterSplashTemplate = _splash;
}

void WorldBuilder::BuildManagers() {
  auto* database = Object("GameResourcesDatabase")->AddComponent<game::GameResourcesDatabase>();
  database->_levelsData = std::move(_levels);
  database->_shopItemOffers = std::move(_offers.misc);
  database->_premiumShopItemOffers = std::move(_offers.premium);
  Object("SpritesLoaderManager")->AddComponent<game::SpritesLoaderManager>();
  Object("PlayerManager")->AddComponent<game::PlayerManager>();
  Object("TutorialManager")->AddComponent<game::TutorialManager>();

  GameObject* spawners = Object("LevelSpawners");
  auto* platforms = Object("PlatformsSpawner", spawners)->AddComponent<game::PlatformsSpawner>();
  platforms->objectTemplates = _platformTemplates;
  platforms->_minYPosition = _layouts.minY;
  platforms->_maxYPosition = _layouts.maxY;
  auto* water = Object("WaterSpawner", spawners)->AddComponent<game::WaterSpawner>();
  water->objectTemplates = _waterTemplates;
  water->_startPoint = _waterStart;
  // The endless chains are laid ahead of what the widest phone screen shows right of the avatar,
  // and a passed segment goes back to its pool only once its far end is a whole width of that screen
  // behind the furthest point reached: out of view, even after a swing back.
  platforms->_distanceToPlayerToSpawnNextSegment = water->_distanceToPlayerToSpawnNextSegment =
      _tuning.viewHalfHeight * _tuning.widestAspect + 2;
  platforms->_distanceBehindToReturn = water->_distanceBehindToReturn =
      2 * _tuning.viewHalfHeight * _tuning.widestAspect;
  auto* coins = Object("CoinsSpawner", spawners)->AddComponent<game::CoinsSpawner>();
  coins->_coinTemplate = _coinTemplate;

  auto* scenery = Object("Scenery")->AddComponent<game::Scenery>();
  scenery->_sky = _sky;
  scenery->_veil = _skyVeil;
  for (auto* land : _land) scenery->_land.emplace_back(land);
  scenery->_looks = std::move(_looks);
  // The menus show the first look until a game sets its own.
  scenery->ShowLook("");

  auto* level = Object("LevelManager")->AddComponent<game::LevelManager>();
  level->_waterSpawner = water;
  level->_platformsSpawner = platforms;
  level->_coinsSpawner = coins;
  level->_boundsController = _bounds;
  level->_bouncyPlatform = _bouncy;
  level->_endPlatform = _endPlatform;
  _bounds->_rightBorder = _endPlatform->FindChild("RightBorder");

  auto* manager = Object("GameManager")->AddComponent<game::GameManager>();
  manager->_character = _world.character;
  manager->_levelManager = level;
  // Long enough to see the splash, well under a second before the result.
  manager->_resultDelayAfterDeath = 0.45f;
  _world.gameManager = manager;
  _world.levelManager = level;
}

World WorldBuilder::Build() {
  // Every content file is read before the first object is made, so a wrong one stops the start with
  // its name and field alone, instead of leaving the game without levels or a shop.
  _layouts = game::LoadSegmentLayouts();
  _levels = game::LoadLevels(_layouts);
  _looks = game::LoadLooks();
  game::CheckLevelLooks(_levels, "levels/levels.json", _looks);
  _offers = game::LoadShopOffers();
  BuildPhysics();
  BuildCamera();
  BuildAvatar();
  BuildFeel();
  BuildLand();
  BuildTemplates();
  BuildManagers();
  auto* scrolling = _frame->GetComponentInChildren<game::BackgroundScrolling>(true);
  scrolling->_characterRigidBody = _avatarBody;
  return _world;
}

}  // namespace

World BuildWorld(engine::Scene& scene, const WorldTuning& tuning) { return WorldBuilder(scene, tuning).Build(); }

}  // namespace app
