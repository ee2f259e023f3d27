#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/graphics.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/faded_picture.h"
#include "engine/ui/text_block.h"
#include "engine/ui/ui_matrix.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture_pool.h"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Rect;
struct _TTF_Font;

namespace engine {

class BackdropImage;
class Canvas;
class Component;
class GameObject;
class PointerHandler;

/// The scene's interface: lays out and draws every canvas after the world, sends pointer presses to
/// the topmost element that takes them, draws immediate-mode labels, and offers scripted clicks.
/// Pointer presses are handled once per frame, before the components' updates: a press that lands on
/// an element catching the pointer is taken from the game (Input::TakeForInterface).
class UiSystem : public SceneService {
 public:
  /// Size of the layout that scripted taps are given in.
  static constexpr Vector2 REFERENCE_RESOLUTION{1920, 1080};

  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  /// Draws every canvas, lowest sorting order first, then this frame's immediate labels; the host
  /// calls it after drawing the world. Under a frozen backdrop whose still is ready, only the still and
  /// what is kept live beneath it (drawn above the still) are drawn, then what lies above it.
  void Draw(Graphics& graphics);
  /// True when a backdrop's still will cover the whole picture at the next Draw, so the world need
  /// not be drawn this frame. Lays the interface out for that Draw, and lets go of the stills it will
  /// not draw, before the world is drawn again in their place.
  bool CoversWorld(Graphics& graphics);
  /// At the next draw, readies what `root`'s subtree would draw while it is still fully transparent
  /// (text pictures, picture copies) without drawing it, so the first frame it shows in (a window
  /// beginning to fade in) does not pay for it all.
  void Prepare(GameObject& root);
  /// True while readying: drawing calls do their set-up and draw nothing.
  bool preparing() const { return _preparing; }

  /// The topmost element under `screenPoint` that catches the pointer, or null.
  GameObject* Raycast(Vector2 screenPoint);
  /// True while the pointer is over an element that catches it, so a tap there is the interface's.
  bool PointerOverBlockingElement();

  /// The smallest pointer area a button gets, in screen pixels both ways (0: each button takes the
  /// pointer on its drawing only). A button drawn smaller takes presses on an area this size around
  /// its middle too, where nothing else that takes presses is drawn; the host sets it when the
  /// pointer is a finger on a small screen.
  void SetMinimumTarget(float pixels) { _minimumTarget = pixels > 0 ? pixels : 0; }
  float minimumTarget() const { return _minimumTarget; }
  /// A shown element that takes presses: its drawing and its pointer area, in screen pixels.
  struct PointerArea {
    GameObject* object = nullptr;
    UiRect drawn;
    UiRect area;
  };
  /// Every shown element that takes presses now (active, not faded out, not let through by its
  /// canvas groups), topmost last.
  std::vector<PointerArea> PointerAreas();
  /// The element a press at `screenPoint` would go to (the one that takes presses), or null.
  GameObject* PressTargetAt(Vector2 screenPoint);

  /// The shown element with this scene object name: active, not fully faded out by its canvas groups,
  /// and on screen; the topmost one if several are. Null if none. "Entry/Child" picks a child by name
  /// below an ancestor of the other name, for entries made from one template.
  GameObject* FindShown(const std::string& name);
  /// Presses and releases the pointer at the middle of the shown element named `name`, through the
  /// same hit testing as the real pointer. Throws std::runtime_error when no such element is shown,
  /// when it has nothing that takes clicks, or when something else covers it. Returns whether the click
  /// was taken (false for a disabled button).
  bool Click(const std::string& name);
  /// Presses and releases the pointer at a point of the 1920x1080 reference layout, seen by the
  /// interface and the game in the next frame.
  void Tap(Vector2 referencePoint);

  /// Draws `text` (rich text) at a screen rectangle in pixels for this frame only.
  void DrawImmediateLabel(UiRect rect, std::string text, int pixelSize, Color color, TextAlign align = TextAlign::Left);

  /// The game's name -> picture lookup for inline sprite tags; unknown names draw placeholders.
  void SetSpriteLookup(UiSpriteLookup lookup) { _spriteLookup = std::move(lookup); }
  UiSpritePtr FindSprite(const std::string& name) const;

  /// How many times any text has been rendered into a picture (not counting draws of a kept one).
  long textRenders() const { return _textRenders; }
  /// Picture copies made at drawn sizes and kept, with those faded in their pixels.
  std::size_t keptCopies() const { return _scaledTextures.size(); }
  /// Pixels of those copies together (not counting their faded copies).
  std::size_t keptCopyPixels() const;
  /// Whether the picture sheet at `path` (as sprites name it) is held, decoded.
  bool HoldsSheet(const std::string& path) const { return _spriteTextures.count(path) > 0; }
  /// Sheets, copies (and faded pixels), text pictures and fonts not wanted for this many draws (ten seconds
  /// at 60 a second) are let go: a screen left for a while makes them again as it is readied to
  /// show, so the game holds only what its screens show.
  static constexpr long KEEP_COPIES_FOR_DRAWS = 600;
  // A fade lasts a fraction of a second: its pictures go soon after it ends.
  static constexpr long KEEP_FADED_FOR_DRAWS = 60;
  /// Columns (or rows) a copy of a region whose columns (or rows) are all alike is held as; it is
  /// laid side by side to fill its drawn size. Narrower strips save little more memory, and each
  /// strip laid costs a blit's set-up.
  static constexpr int STRIP_PIXELS = 128;

  // Used by canvases and graphics.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void DrawQuad(Graphics& graphics, const UiMatrix& matrix, Vector2 size, Color color, const UiSprite* sprite);
  void DrawTexture(Graphics& graphics, const UiMatrix& matrix, Vector2 size, SDL_Texture* texture,
                   const SDL_Rect* source, Color color);
  /// Draws nine cells of a picture laid on a 3x3 grid cut at `cutsX`/`cutsY` (element units), turned
  /// or mirrored as one picture made once at the drawn size, so no seam opens between turned cells;
  /// false (nothing drawn) where the map shears or the cells cannot be laid.
  bool DrawTurnedCells(Graphics& graphics, const UiMatrix& matrix, Vector2 size, Color color, const UiSprite cells[9],
                       const float cutsX[4], const float cutsY[4]);
  /// A font at a pixel size, valid until the next Draw begins: sizes no text has been rendered in
  /// for as long as copies are kept are closed, and opened again when asked for.
  _TTF_Font* Font(int pixelSize, bool bold);
  /// Fonts open now.
  std::size_t openFonts() const { return _fonts.size(); }
  /// Text blocks holding a rendered picture now.
  std::size_t keptTexts() const { return _pool->texts.size(); }
  /// Draws begun so far.
  long draws() const { return _draws; }
  std::shared_ptr<UiTexturePool> texturePool() const { return _pool; }
  /// Whether faded pictures are drawn from copies with the fade in their pixels (see FadedPicture).
  bool fadesInPixels() const { return _fadesInPixels; }
  void CountTextRender() { ++_textRenders; }

 private:
  struct Node {
    GameObject* object;
    int parent;
    UiMatrix matrix;
    Vector2 size;
    float alpha;
    float canvasScale;
    bool interactable;
    bool blocks;
  };
  struct Handler {
    Component* component = nullptr;
    PointerHandler* handler = nullptr;
    int node = -1;
  };
  struct ImmediateLabel {
    UiRect rect;
    std::string text;
    TextStyle style;
  };

  void Layout();
  /// The shown backdrops in draw order, and the still drawn first (-1: none); see Draw.
  void FindBackdrops(const Graphics& graphics);
  /// Lets go of the stills of backdrops that will not be drawn from one (gone, thawed, or lying under
  /// another's ready still).
  void LetGoOfStillsNotDrawn(Graphics& graphics);
  void DrawNode(Graphics& graphics, const Node& node);
  void Visit(GameObject* object, int parent, Vector2 parentSize, const UiMatrix& parentMatrix, float alpha,
             bool interactable, bool blocks, float canvasScale);
  int HitNode(Vector2 screenPoint) const;
  /// The topmost element drawn under the point that catches the pointer, or -1.
  int DrawnHitNode(Vector2 screenPoint) const;
  UiRect DrawnRect(const Node& node) const;
  UiRect AreaOf(const Node& node) const;
  bool TakesPresses(const Node& node) const;
  /// True for an upright element with an edge on a safe edge of the screen: it is drawn, and takes
  /// presses, out to the screen's edge there (`bled`, in screen pixels).
  bool Bleeds(const Node& node, UiRect& bled) const;
  Handler HandlerOf(int node) const;
  bool Accepts(const Handler& handler) const;
  bool Refuses(const Handler& handler) const;
  void HandlePointer();
  bool PressAt(Vector2 screenPoint);
  bool ReleaseAt(Vector2 screenPoint);
  SDL_Texture* TextureOf(const UiSprite& sprite, SDL_Renderer* renderer);
  void BeginDraw(Graphics& graphics);

  Scene& _scene;
  std::vector<Canvas*> _canvases;
  std::vector<Node> _nodes;
  bool _laidOut = false;  // by CoversWorld, for the Draw that follows
  std::vector<int> _backdropNodes;
  int _stillNode = -1;
  std::vector<Ref<BackdropImage>> _backdropsDrawn;
  Ref<Component> _pressed;
  /// What a press went down on that did not take it; released on it, it hears of the refusal.
  Ref<Component> _refused;
  UiSpriteLookup _spriteLookup;
  std::shared_ptr<UiTexturePool> _pool = std::make_shared<UiTexturePool>();
  std::unordered_map<std::string, SDL_Texture*> _spriteTextures;
  std::unordered_map<std::string, long> _sheetsUsed;  // the draw each sheet was last drawn from
  // Each picture file's pixels, and copies of regions made once at the size they are drawn at:
  // the software renderer stretches a picture many times slower than it copies one. Fully opaque
  // regions (told from the pixels) are copied into pictures without an alpha channel: drawn whole
  // they need no blending, and faded (a window coming in) the software renderer blends them with
  // one alpha for the whole picture, over ten times faster than pixel by pixel.
  std::unordered_map<std::string, struct SDL_Surface*> _spriteSurfaces;
  struct ScaledCopyEntry {
    SDL_Texture* texture = nullptr;
    FadedPicture faded;  // made once the copy is drawn faded where that costs (see FadedPicture)
    // The software renderer's texture holds the copy's pixels; the fade reads them there.
    void* pixels = nullptr;
    int pitch = 0;
    long used = 0, fadedUsed = 0;  // the draws they were last wanted in
  };
  long _draws = 0;
  /// True if anything was let go.
  bool LetGoOfUnusedCopies();
  std::unordered_map<std::string, ScaledCopyEntry> _scaledTextures;
  ScaledCopyEntry* ScaledCopy(const UiSprite& sprite, SDL_Renderer* renderer, int width, int height, bool opaque);
  /// With the software renderer: a texture of the sprite's region stretched to a size, its pixels
  /// (`pixels`, `pitch`, RGBA32 byte order) the texture's own; opaque ones ignore their alpha.
  SDL_Texture* StretchedIntoTexture(const UiSprite& sprite, SDL_Renderer* renderer, int width, int height, bool opaque,
                                    void*& pixels, int& pitch);
  /// What to draw a copy turned with: where faded or tinted on the software renderer, the copy with
  /// the fade and the tint in its pixels (`color` becomes white then), its pixels taken from the
  /// copy's own or from `pixels`; null (nothing to draw) while readying.
  SDL_Texture* FoldedCopy(ScaledCopyEntry& copy, Graphics& graphics, int width, int height, Color& color,
                          const std::function<struct SDL_Surface*()>& pixels);
  /// The sprite's region stretched to a size, in RGBA32; the caller owns it.
  struct SDL_Surface* ScaledPixels(const UiSprite& sprite, int width, int height);
  bool _fadesInPixels = false;
  bool _software = false;
  std::vector<Ref<GameObject>> _prepare;
  bool _preparing = false;
  bool ToPrepare(const GameObject& object) const;
  /// What a region's pixels allow, told once from them.
  struct RegionLook {
    bool opaque = false;
    bool columnsAlike = false;  // each row one colour: a strip as tall as the region says it all
    bool rowsAlike = false;     // each column one colour
  };
  std::unordered_map<std::string, RegionLook> _regionLooks;
  const RegionLook& LookOf(const UiSprite& sprite);
  struct FontInUse {
    SizedFont sized;
    long used = 0;  // the draw a text was last rendered with it in
  };
  std::unordered_map<int, FontInUse> _fonts;  // regular and bold, each opened once and sized as used
  std::vector<ImmediateLabel> _immediate;
  std::vector<TextBlock> _immediateBlocks;
  long _textRenders = 0;
  float _minimumTarget = 0;
  Subscription _pointerHandler;
};

}  // namespace engine
