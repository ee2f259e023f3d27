#include "engine/ui/ui_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/game_object.h"
#include "engine/ui/backdrop_image.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool HasRaycastTarget(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->enabled()) return true;
  return false;
}

bool HasCanvasAbove(const GameObject& object) {
  for (GameObject* p = object.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}
}  // namespace

Color PlaceholderColor(const std::string& name) {
  // Each channel maps one byte of the hash to the range 0.35 to 0.95, which keeps the colours away
  // from black: a byte of 255 gives 0.35 + 0.6.
  std::size_t h = std::hash<std::string>{}(name);
  auto channel = [&](int shift) { return 0.35f + 0.6f * float((h >> shift) & 0xFF) / 255.0f; };
  return {channel(0), channel(8), channel(16), 1};
}

UiSystem::UiSystem(Scene& scene)
    : _scene(scene), _pointerHandler(scene.AddPointerHandler([this] { HandlePointer(); })) {}

UiSystem::~UiSystem() {
  // Fonts outlive nothing but the font library; textures are left to their renderer, which may be gone.
  if (TTF_WasInit())
    for (auto& [key, open] : _fonts)
      if (open.sized.font) TTF_CloseFont(open.sized.font);
  for (auto& [path, surface] : _spriteSurfaces) SDL_FreeSurface(surface);
}

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}
void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(_canvases, canvas); }

UiSpritePtr UiSystem::FindSprite(const std::string& name) const {
  return _spriteLookup ? _spriteLookup(name) : nullptr;
}

_TTF_Font* UiSystem::Font(int pixelSize, bool bold) {
  auto [it, added] = _fonts.try_emplace(bold ? 1 : 0);
  FontInUse& open = it->second;
  open.used = _draws;
  // One that could not be opened is not tried again, so its fault is told once.
  if (!added && !open.sized.font) return nullptr;
  return open.sized.At(pixelSize, bold);
}

void UiSystem::Layout() {
  _nodes.clear();
  std::stable_sort(_canvases.begin(), _canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const ScreenSize& shape = _scene.screen;
  Vector2 screen{shape.safeWidth(), shape.safeHeight()};
  for (Canvas* canvas : _canvases) {
    GameObject& root = canvas->gameObject();
    // A canvas inside another canvas's tree is drawn as part of that tree.
    if (!canvas->isActiveAndEnabled() || HasCanvasAbove(root)) continue;
    float scale = canvas->ScaleFactor();
    if (scale <= 0) continue;
    Vector2 size = screen / scale;
    float alpha = 1;
    bool interactable = true, blocks = true;
    if (auto* group = root.GetComponent<CanvasGroup>()) {
      alpha = group->alpha;
      interactable = group->interactable;
      blocks = group->blocksRaycasts;
    }
    UiMatrix matrix = UiMatrix::Translate({shape.safeLeft, shape.safeTop}) * UiMatrix::Scale(scale, scale);
    _nodes.push_back({&root, -1, matrix, size, alpha, scale, interactable, blocks});
    int index = int(_nodes.size()) - 1;
    for (GameObject* child : root.children()) Visit(child, index, size, matrix, alpha, interactable, blocks, scale);
  }
}

// Adds the object before its children, so a child is drawn over its parent and hit before it. An
// inactive object leaves out its whole subtree. Group alphas multiply on the way down, 0.5 inside
// 0.5 giving 0.25, while a single false flag switches interactable or blocks off for everything
// below it.
void UiSystem::Visit(GameObject* object, int parent, Vector2 parentSize, const UiMatrix& parentMatrix, float alpha,
                     bool interactable, bool blocks, float canvasScale) {
  if (!object->activeSelf()) return;
  // Without a RectTransform the object takes over its parent's rectangle.
  UiMatrix matrix = parentMatrix;
  Vector2 size = parentSize;
  if (auto* rect = object->GetComponent<RectTransform>()) {
    size = rect->SizeIn(parentSize);
    matrix = parentMatrix * rect->LocalMatrix(parentSize);
  }
  if (auto* group = object->GetComponent<CanvasGroup>()) {
    alpha *= group->alpha;
    interactable = interactable && group->interactable;
    blocks = blocks && group->blocksRaycasts;
  }
  _nodes.push_back({object, parent, matrix, size, alpha, canvasScale, interactable, blocks});
  int index = int(_nodes.size()) - 1;
  for (GameObject* child : object->children())
    Visit(child, index, size, matrix, alpha, interactable, blocks, canvasScale);
}

void UiSystem::BeginDraw(Graphics& graphics) {
  SDL_Renderer* renderer = graphics.sdl();
  if (_pool->renderer != renderer) {
    // Another renderer: what the old one made went (or goes) with it.
    _pool->released.clear();
    _spriteTextures.clear();
    // Surfaces over the old renderer's textures went with them.
    for (auto& [path, surface] : _spriteSurfaces) SDL_FreeSurface(surface);
    _spriteSurfaces.clear();
    _pool->renderer = renderer;
    _scaledTextures.clear();
    _fadesInPixels = graphics.software();
    _software = graphics.software();
  }
  // The counter goes up on each draw, the sweep runs on each 60th. It comes before the released
  // list is emptied, so textures put on that list during the sweep are destroyed in this same
  // draw.
  bool letGo = ++_draws % 60 == 0 && LetGoOfUnusedCopies();
  for (SDL_Texture* texture : _pool->released) SDL_DestroyTexture(texture);
  _pool->released.clear();
  if (letGo) ReturnFreedMemory();
}

std::size_t UiSystem::keptCopyPixels() const {
  std::size_t pixels = 0;
  for (const auto& [key, copy] : _scaledTextures) {
    int w = 0, h = 0;
    if (copy.texture && SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h) == 0)
      pixels += std::size_t(w) * std::size_t(h);
  }
  return pixels;
}

bool UiSystem::LetGoOfUnusedCopies() {
  bool letGo = false;
  for (auto it = _scaledTextures.begin(); it != _scaledTextures.end();) {
    ScaledCopyEntry& copy = it->second;
    if (_draws - copy.used > KEEP_COPIES_FOR_DRAWS) {
      if (copy.texture) SDL_DestroyTexture(copy.texture);
      it = _scaledTextures.erase(it);
      letGo = true;
      continue;
    }
    if (copy.faded && _draws - copy.fadedUsed > KEEP_FADED_FOR_DRAWS) {
      copy.faded = FadedPicture();
      letGo = true;
    }
    ++it;
  }
  // Sheets of screens left behind (the shop's, the boosts', the level list's): decoded again when their
  // screen is readied to show. One that failed stays, so its fault is told once.
  for (auto it = _spriteTextures.begin(); it != _spriteTextures.end();) {
    if (it->second && _draws - _sheetsUsed[it->first] > KEEP_COPIES_FOR_DRAWS) {
      SDL_DestroyTexture(it->second);
      if (auto surface = _spriteSurfaces.find(it->first); surface != _spriteSurfaces.end()) {
        SDL_FreeSurface(surface->second);
        _spriteSurfaces.erase(surface);
      }
      _sheetsUsed.erase(it->first);
      it = _spriteTextures.erase(it);
      letGo = true;
    } else {
      ++it;
    }
  }
  // Texts of screens left behind: a block takes itself off the list as it lets go.
  std::vector<TextBlock*> unused;
  for (TextBlock* block : _pool->texts)
    if (_draws - block->lastDrawn() > KEEP_COPIES_FOR_DRAWS) unused.push_back(block);
  for (TextBlock* block : unused) block->LetGo();
  letGo = letGo || !unused.empty();
  for (auto it = _fonts.begin(); it != _fonts.end();) {
    if (_draws - it->second.used > KEEP_COPIES_FOR_DRAWS) {
      if (it->second.sized.font) TTF_CloseFont(it->second.sized.font);
      it = _fonts.erase(it);
      letGo = true;
    } else {
      ++it;
    }
  }
  return letGo;
}

void UiSystem::FindBackdrops(const Graphics& graphics) {
  _backdropNodes.clear();
  _stillNode = -1;
  for (std::size_t i = 0; i < _nodes.size(); ++i) {
    if (_nodes[i].alpha <= 0) continue;
    auto* backdrop = _nodes[i].object->GetComponent<BackdropImage>();
    if (backdrop && backdrop->enabled()) _backdropNodes.push_back(int(i));
  }
  // The topmost still that is ready: everything beneath it is in it.
  for (auto it = _backdropNodes.rbegin(); it != _backdropNodes.rend() && _stillNode < 0; ++it)
    if (_nodes[std::size_t(*it)].object->GetComponent<BackdropImage>()->StillReady(graphics)) _stillNode = *it;
}

bool UiSystem::CoversWorld(Graphics& graphics) {
  Layout();
  FindBackdrops(graphics);
  // Let go before the world is drawn: the still of a window fading out gives its memory back before
  // the world's copies are made again in its place.
  LetGoOfStillsNotDrawn(graphics);
  _laidOut = true;
  return _stillNode >= 0;
}

void UiSystem::LetGoOfStillsNotDrawn(Graphics& graphics) {
  // A backdrop no longer drawn, thawed, or lying under another's ready still (which holds it) lets go
  // of its own before anything is drawn: a picture the size of the screen held for nothing, and its
  // memory is free again for the still about to be taken.
  std::vector<Ref<BackdropImage>> held;
  for (int index : _backdropNodes) {
    auto* backdrop = _nodes[std::size_t(index)].object->GetComponent<BackdropImage>();
    if (index >= _stillNode && backdrop->frozen())
      held.emplace_back(backdrop);
    else
      backdrop->LetGo(graphics);
  }
  for (auto& before : _backdropsDrawn)
    if (BackdropImage* backdrop = before.Get(); backdrop && std::find(held.begin(), held.end(), backdrop) == held.end())
      backdrop->LetGo(graphics);
  _backdropsDrawn = std::move(held);
}

void UiSystem::DrawNode(Graphics& graphics, const Node& node) {
  _preparing = node.alpha <= 0;
  // Readied as if half faded in, so the copies a fade needs are made too.
  float alpha = _preparing ? 0.5f : node.alpha;
  UiDrawContext context{graphics, *this, node.matrix, node.size, alpha, node.canvasScale, node.interactable};
  // What reaches an edge of its canvas (a screen's background, a window's dim) reaches on to the
  // screen's edge, over the strip outside the safe area; what lies on it keeps inside.
  UiRect bled;
  if (Bleeds(node, bled)) {
    context.matrix = {node.matrix.a, 0, 0, node.matrix.d, bled.x, bled.y};
    context.size = {bled.width / node.matrix.a, bled.height / node.matrix.d};
  }
  const auto& components = node.object->components();
  for (auto& c : components)
    if (auto* button = dynamic_cast<Button*>(c.get()); button && button->enabled())
      button->ApplyLook(node.interactable);
  for (auto& c : components)
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled()) graphic->Draw(context);
}

void UiSystem::Draw(Graphics& graphics) {
  BeginDraw(graphics);
  if (!_laidOut) {
    Layout();
    FindBackdrops(graphics);
  }
  _laidOut = false;
  LetGoOfStillsNotDrawn(graphics);
  auto shown = [&](const Node& node) { return node.alpha > 0 || (!_prepare.empty() && ToPrepare(*node.object)); };
  // Beneath the topmost backdrop, what stays live is drawn above it rather than frozen into its still;
  // beneath a ready still, nothing else is drawn.
  int top = _backdropNodes.empty() ? -1 : _backdropNodes.back();
  std::vector<bool> live(_nodes.size(), false);
  if (top >= 0)
    for (std::size_t i = 0; i < std::size_t(top); ++i)
      live[i] = (_nodes[i].parent >= 0 && live[std::size_t(_nodes[i].parent)]) ||
                _nodes[i].object->GetComponent<KeptLive>() != nullptr;
  for (std::size_t i = std::size_t(std::max(_stillNode, 0)); i < _nodes.size(); ++i) {
    if (int(i) < top && live[i]) continue;
    if (shown(_nodes[i])) DrawNode(graphics, _nodes[i]);
    if (int(i) == top)
      for (std::size_t j = 0; j < std::size_t(top); ++j)
        if (live[j] && shown(_nodes[j])) DrawNode(graphics, _nodes[j]);
  }
  _preparing = false;
  _prepare.clear();
  if (_immediateBlocks.size() < _immediate.size()) _immediateBlocks.resize(_immediate.size());
  for (std::size_t i = 0; i < _immediate.size(); ++i) {
    const ImmediateLabel& label = _immediate[i];
    _immediateBlocks[i].Draw(*this, graphics, UiMatrix::Translate({label.rect.x, label.rect.y}),
                             {label.rect.width, label.rect.height}, 1, label.text, label.style, label.style.color.a);
  }
  _immediate.clear();
}

// Makes the next Draw visit this tree's nodes even at alpha 0, so that their textures and copies
// exist before they are shown. Draw empties the list at its end, so one call serves one draw.
// Inactive objects gain nothing, since Visit leaves them out.
void UiSystem::Prepare(GameObject& root) {
  for (const auto& listed : _prepare)
    if (listed.Get() == &root) return;
  _prepare.push_back(&root);
}

bool UiSystem::ToPrepare(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& root : _prepare)
      if (root.Get() == o) return true;
  return false;
}

// Queues the label for the next Draw alone; a label that should stay has to be asked for again
// before each draw.
void UiSystem::DrawImmediateLabel(UiRect rect, std::string text, int pixelSize, Color color, TextAlign align) {
  TextStyle style;
  style.pixelSize = std::max(pixelSize, 1);
  style.color = color;
  style.align = align;
  style.wrap = false;
  _immediate.push_back({rect, std::move(text), style});
}

SDL_Texture* UiSystem::TextureOf(const UiSprite& sprite, SDL_Renderer* renderer) {
  if (sprite.path.empty()) return nullptr;
  _sheetsUsed[sprite.path] = _draws;
  auto it = _spriteTextures.find(sprite.path);
  if (it != _spriteTextures.end()) return it->second;
  SDL_Texture* texture = nullptr;
  // A picture of the assets folder may have been decoded ahead on the decoder's threads.
  const std::string root = AssetsRoot() + "/";
  std::string error;
  SDL_Surface* rgba = nullptr;
  bool asset = sprite.path.compare(0, root.size(), root) == 0;
  // Still on its way (the page fetches it after the first frame): drawn once it is in.
  if (asset && WaitingForAsset(sprite.path.substr(root.size()))) return nullptr;
  if (asset && _software) {
    // Decoded row by row into the texture's own pixels: no decoded picture beside it even for a moment.
    SDL_Surface* view = nullptr;
    texture = DecodedTexture(renderer, sprite.path.substr(root.size()), &view, &error);
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      _spriteSurfaces[sprite.path] = view;
    }
  } else if (asset) {
    rgba = PictureDecoder::Shared().Take(sprite.path.substr(root.size()), &error);
  } else if (SDL_Surface* loaded = IMG_Load(sprite.path.c_str())) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (rgba) {
    // The software renderer's texture holds the pixels once, and a surface over them serves the
    // copies and the opacity checks; other renderers keep the decoded pixels beside the texture.
    bool software = _software;
    SDL_Surface* view = nullptr;
    texture = TextureHoldingPixels(renderer, rgba, software, &view);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (texture && software) {
      _spriteSurfaces[sprite.path] = view;
      SDL_FreeSurface(rgba);
    } else {
      _spriteSurfaces[sprite.path] = rgba;
    }
  }
  if (!texture) Log::Warning("Cannot load picture " + sprite.path + ": " + (error.empty() ? IMG_GetError() : error));
  _spriteTextures[sprite.path] = texture;
  return texture;
}

SDL_Texture* UiSystem::StretchedIntoTexture(const UiSprite& sprite, SDL_Renderer* renderer, int width, int height,
                                            bool opaque, void*& pixels, int& pitch) {
  auto found = _spriteSurfaces.find(sprite.path);
  if (found == _spriteSurfaces.end() || width <= 0 || height <= 0 || width * height > 4096 * 4096) return nullptr;
  SDL_Surface* source = found->second;
  SDL_Rect from{sprite.x, sprite.y, sprite.width, sprite.height};
  if (sprite.width <= 0) from = {0, 0, source->w, source->h};
  // XBGR8888 keeps the colour bytes of RGBA32 where they are and ignores the fourth.
  SDL_Texture* texture = nullptr;
  SDL_Surface* view = nullptr;
  if (!NewLockedTexture(renderer, opaque ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_RGBA32, width, height, &texture,
                        &view))
    return nullptr;
  void* memory = view->pixels;
  pitch = view->pitch;
  // Stretched within one format the software blitter takes its fast path.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect to{0, 0, width, height};
  bool copied = width == from.w && height == from.h ? SDL_BlitSurface(source, &from, view, &to) == 0
                                                    : SDL_BlitScaled(source, &from, view, &to) == 0;
  SDL_FreeSurface(view);  // the pixels stay the texture's
  SDL_UnlockTexture(texture);
  if (!copied) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // An opaque copy's pixels carry the picture's own alpha, whole, so they serve a tint's copy too.
  pixels = memory;
  return texture;
}

// Returns a new surface that the caller must free, or null for an empty size, for more than 4096 *
// 4096 pixels, or when the file's pixels are not loaded. TextureOf has to run first, as it fills
// _spriteSurfaces.
SDL_Surface* UiSystem::ScaledPixels(const UiSprite& sprite, int width, int height) {
  auto found = _spriteSurfaces.find(sprite.path);
  if (found == _spriteSurfaces.end() || width <= 0 || height <= 0 || width * height > 4096 * 4096) return nullptr;
  SDL_Surface* source = found->second;
  SDL_Rect from{sprite.x, sprite.y, sprite.width, sprite.height};
  if (sprite.width <= 0) from = {0, 0, source->w, source->h};
  // Stretched within one format the software blitter takes its fast path.
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!scaled) return nullptr;
  // Copying carries colour and alpha over as they are; blended onto the zeroed target,
  // half-transparent pixels would come out darker.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect to{0, 0, width, height};
  // At its own size the region is copied pixel for pixel, with no scaling.
  bool copied = width == from.w && height == from.h ? SDL_BlitSurface(source, &from, scaled, &to) == 0
                                                    : SDL_BlitScaled(source, &from, scaled, &to) == 0;
  if (copied) return scaled;
  SDL_FreeSurface(scaled);
  return nullptr;
}

UiSystem::ScaledCopyEntry* UiSystem::ScaledCopy(const UiSprite& sprite, SDL_Renderer* renderer, int width, int height,
                                                bool opaque) {
  std::string key = sprite.path + "#" + std::to_string(sprite.x) + "," + std::to_string(sprite.y) + "," +
                    std::to_string(sprite.width) + "," + std::to_string(sprite.height) + "@" + std::to_string(width) +
                    "x" + std::to_string(height) + (opaque ? "o" : "");
  if (auto it = _scaledTextures.find(key); it != _scaledTextures.end()) {
    it->second.used = _draws;
    return it->second.texture ? &it->second : nullptr;
  }
  // Sizes that keep changing (an element being tweened) would fill the cache: start it again.
  if (_scaledTextures.size() > 512) {
    for (auto& [k, copy] : _scaledTextures)
      if (copy.texture) SDL_DestroyTexture(copy.texture);
    _scaledTextures.clear();
  }
  ScaledCopyEntry& entry = _scaledTextures[key];
  entry.used = _draws;
  if (_software) {
    // Stretched straight into the texture's own pixels: no picture in between, whose fresh memory
    // the frame would pay for twice over.
    entry.texture = StretchedIntoTexture(sprite, renderer, width, height, opaque, entry.pixels, entry.pitch);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &entry;
  }
  SDL_Surface* scaled = ScaledPixels(sprite, width, height);
  if (!scaled) return nullptr;
  if (opaque) {
    // XBGR8888 keeps the colour bytes of RGBA32 where they are and ignores the fourth.
    entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (entry.texture && SDL_UpdateTexture(entry.texture, nullptr, scaled->pixels, scaled->pitch) != 0) {
      SDL_DestroyTexture(entry.texture);
      entry.texture = nullptr;
    }
  } else if (_software) {
    SDL_Surface* view = nullptr;
    entry.texture = TextureHoldingPixels(renderer, scaled, true, &view);
    if (view) {
      entry.pixels = view->pixels;
      entry.pitch = view->pitch;
      SDL_FreeSurface(view);  // the pixels stay the texture's
    }
  } else {
    entry.texture = SDL_CreateTextureFromSurface(renderer, scaled);
  }
  SDL_FreeSurface(scaled);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return &entry;
}

SDL_Texture* UiSystem::FoldedCopy(ScaledCopyEntry& copy, Graphics& graphics, int width, int height, Color& color,
                                  const std::function<struct SDL_Surface*()>& pixels) {
  bool tinted = (Byte(color.r) & Byte(color.g) & Byte(color.b)) != 255;
  if (!_fadesInPixels || (!tinted && Byte(color.a) == 255)) return _preparing ? nullptr : copy.texture;
  if (!copy.faded)
    copy.faded = FadedPicture(copy.pixels ? SDL_CreateRGBSurfaceWithFormatFrom(copy.pixels, width, height, 32,
                                                                               copy.pitch, SDL_PIXELFORMAT_RGBA32)
                                          : pixels(),
                              _pool);
  copy.fadedUsed = _draws;
  if (_preparing) return nullptr;
  SDL_Texture* folded = copy.faded.Get(graphics.sdl(), Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  if (!folded) return copy.texture;
  color = {1, 1, 1, 1};
  return folded;
}

const UiSystem::RegionLook& UiSystem::LookOf(const UiSprite& sprite) {
  std::string key = sprite.path + "#" + std::to_string(sprite.x) + "," + std::to_string(sprite.y) + "," +
                    std::to_string(sprite.width) + "," + std::to_string(sprite.height);
  if (auto it = _regionLooks.find(key); it != _regionLooks.end()) return it->second;
  RegionLook look;
  if (auto it = _spriteSurfaces.find(sprite.path); it != _spriteSurfaces.end()) {
    const SDL_Surface* surface = it->second;
    int x0 = sprite.width > 0 ? sprite.x : 0, y0 = sprite.width > 0 ? sprite.y : 0;
    int w = sprite.width > 0 ? sprite.width : surface->w, h = sprite.width > 0 ? sprite.height : surface->h;
    if (w > 0 && h > 0 && x0 >= 0 && y0 >= 0 && x0 + w <= surface->w && y0 + h <= surface->h) {
      look = {true, true, true};
      auto row = [&](int y) {
        return static_cast<const unsigned char*>(surface->pixels) + std::size_t(y) * std::size_t(surface->pitch);
      };
      auto pixel = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(row(y))[x]; };
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
          std::uint32_t p = pixel(x, y);
          // RGBA32 keeps alpha in the fourth byte of each pixel.
          look.opaque = look.opaque && row(y)[x * 4 + 3] == 255;
          look.columnsAlike = look.columnsAlike && p == pixel(x0, y);
          look.rowsAlike = look.rowsAlike && p == pixel(x, y0);
        }
    }
  }
  return _regionLooks[key] = look;
}

namespace {
/// A map that only turns, mirrors, scales and moves (no shear), as a rectangle SDL can copy turned.
struct Turned {
  SDL_FRect rect;  // the drawn rectangle before turning, centred where the element's centre lands
  double degrees;  // clockwise on screen
  SDL_RendererFlip flip;
};

// Splits the map into a turn, a flip and a rectangle. The element's mapped axes (a, b) and (c, d)
// have to be perpendicular; their dot product is measured against the product of their lengths, so
// the test does not depend on scale. False for a sheared map or a collapsed axis.
bool AsTurned(const UiMatrix& m, Vector2 size, Turned& out) {
  float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if (sx <= 0 || sy <= 0 || std::fabs(m.a * m.c + m.b * m.d) > 1e-4f * sx * sy) return false;
  float w = size.x * sx, h = size.y * sy;
  // SDL turns a rectangle about its centre, so the centre is what has to land in the right place.
  Vector2 centre = m.Apply(size / 2);
  out.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
  // UiMatrix::Rotate(90) gives a = 0 and b = -1, hence -90, which is counter-clockwise for SDL. A
  // map mirrored in x has a = -1 and d = 1, which gives 180 degrees and a vertical flip; together
  // they mirror x alone.
  out.degrees = std::atan2(double(m.b), double(m.a)) * 180.0 / 3.14159265358979323846;
  // A mirrored map turns the x axis where it goes and flips the y axis against it.
  out.flip = m.a * m.d - m.b * m.c < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  return true;
}

// An upright rectangle with its edges on whole pixels, so pieces laid side by side leave no seam.
SDL_FRect PixelSnapped(const UiMatrix& m, Vector2 size) {
  // The edges are rounded, not the width: from 10.4 with a width of 5.3 the edges fall on 10 and
  // 16, and a neighbour starting at 15.7 begins on 16 as well.
  float x0 = std::round(m.tx), y0 = std::round(m.ty);
  float x1 = std::round(m.tx + size.x * m.a), y1 = std::round(m.ty + size.y * m.d);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void UiSystem::DrawQuad(Graphics& graphics, const UiMatrix& matrix, Vector2 size, Color color, const UiSprite* sprite) {
  if (sprite) {
    if (SDL_Texture* texture = TextureOf(*sprite, graphics.sdl())) {
      SDL_Rect source{sprite->x, sprite->y, sprite->width, sprite->height};
      bool upright = matrix.IsUpright();
      bool opaqueRegion = upright && LookOf(*sprite).opaque;
      // Decided on the byte drawn: an alpha a hair under one is drawn whole, and blending it would
      // cost the slow path for nothing.
      bool whole = Byte(color.a) == 255;
      if (upright) {
        SDL_FRect rect = PixelSnapped(matrix, size);
        int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
        bool stretched = sprite->width > 0 && (w != sprite->width || h != sprite->height);
        // Faded, an opaque region is worth a copy without alpha even at its own size, and any other
        // one a copy with the fade in its pixels, where that pays; a tinted one, the tint too.
        bool tinted = (Byte(color.r) & Byte(color.g) & Byte(color.b)) != 255;
        bool fadedInPixels = _fadesInPixels && (tinted || (!whole && !opaqueRegion));
        if (stretched || (!whole && opaqueRegion) || fadedInPixels) {
          // A region whose columns (or rows) are all alike, such as a panel's middle darkening
          // downwards, is held as a strip of its copy and laid side by side: the same pixels, drawn
          // by the same unscaled blits, in a fraction of the memory.
          const RegionLook& look = LookOf(*sprite);
          bool sideBySide = look.columnsAlike && (!look.rowsAlike || w <= h);
          int stripW = sideBySide ? std::min(w, STRIP_PIXELS) : w;
          int stripH = !sideBySide && look.rowsAlike ? std::min(h, STRIP_PIXELS) : h;
          if (ScaledCopyEntry* copy = ScaledCopy(*sprite, graphics.sdl(), stripW, stripH, opaqueRegion)) {
            // Faded or tinted, the copy with those in its pixels, read from the copy's own where it has them.
            SDL_Texture* drawn = copy->texture;
            Color tint = color;
            if (fadedInPixels)
              drawn = FoldedCopy(*copy, graphics, stripW, stripH, tint,
                                 [&] { return ScaledPixels(*sprite, stripW, stripH); });
            if (_preparing || !drawn) return;
            SDL_SetTextureBlendMode(
                drawn, opaqueRegion && whole && drawn == copy->texture ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(drawn, Byte(tint.r), Byte(tint.g), Byte(tint.b));
            SDL_SetTextureAlphaMod(drawn, Byte(tint.a));
            graphics.DrawTiled(drawn, stripW, stripH, rect.x, rect.y, w, h);
            return;
          }
        }
      }
      // Turned or mirrored: a copy made once at the drawn size, turned by the renderer's copy
      // rather than drawn as triangles (several times slower with the software renderer).
      Turned turned;
      if (!upright && AsTurned(matrix, size, turned)) {
        int w = static_cast<int>(std::lround(turned.rect.w)), h = static_cast<int>(std::lround(turned.rect.h));
        ScaledCopyEntry* copy = w > 0 && h > 0 ? ScaledCopy(*sprite, graphics.sdl(), w, h, false) : nullptr;
        if (_preparing && !copy) return;
        SDL_Texture* drawn = copy ? copy->texture : texture;
        if (copy) drawn = FoldedCopy(*copy, graphics, w, h, color, [&] { return ScaledPixels(*sprite, w, h); });
        if (!drawn) return;
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(drawn, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(drawn, Byte(color.a));
        SDL_RenderCopyExF(graphics.sdl(), drawn, copy || sprite->width <= 0 ? nullptr : &source, &turned.rect,
                          turned.degrees, nullptr, turned.flip);
        return;
      }
      if (_preparing) return;
      bool opaque = opaqueRegion && whole;
      if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      DrawTexture(graphics, matrix, size, texture, sprite->width > 0 ? &source : nullptr, color);
      if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      return;
    }
    color = {color.r * sprite->placeholder.r, color.g * sprite->placeholder.g, color.b * sprite->placeholder.b,
             color.a * sprite->placeholder.a};
  }
  if (_preparing) return;
  if (matrix.IsUpright()) {
    SDL_FRect rect = PixelSnapped(matrix, size);
    graphics.FillRect(rect.x, rect.y, rect.w, rect.h, color);
    return;
  }
  DrawTexture(graphics, matrix, size, nullptr, nullptr, color);
}

bool UiSystem::DrawTurnedCells(Graphics& graphics, const UiMatrix& matrix, Vector2 size, Color color,
                               const UiSprite cells[9], const float cutsX[4], const float cutsY[4]) {
  Turned turned;
  if (!AsTurned(matrix, size, turned)) return false;
  int width = static_cast<int>(std::lround(turned.rect.w)), height = static_cast<int>(std::lround(turned.rect.h));
  if (width <= 0 || height <= 0 || width * height > 4096 * 4096) return false;
  float sx = turned.rect.w / size.x, sy = turned.rect.h / size.y;
  int px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = std::clamp(static_cast<int>(std::lround(cutsX[i] * sx)), 0, width);
    py[i] = std::clamp(static_cast<int>(std::lround(cutsY[i] * sy)), 0, height);
  }
  std::string key = "cells:" + cells[0].path;
  for (int i = 0; i < 9; ++i)
    for (int v : {cells[i].x, cells[i].y, cells[i].width, cells[i].height}) key += "," + std::to_string(v);
  for (int i = 0; i < 4; ++i) key += "/" + std::to_string(px[i]) + "," + std::to_string(py[i]);
  auto found = _scaledTextures.find(key);
  if (found == _scaledTextures.end()) {
    if (_scaledTextures.size() > 512) {
      for (auto& [k, copy] : _scaledTextures)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
      _scaledTextures.clear();
    }
    ScaledCopyEntry& entry = _scaledTextures[key];
    found = _scaledTextures.find(key);
    if (!TextureOf(cells[0], graphics.sdl())) return false;
    if (SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
      bool laid = true;
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          int w = px[col + 1] - px[col], h = py[row + 1] - py[row];
          const UiSprite& cell = cells[row * 3 + col];
          if (w <= 0 || h <= 0 || cell.width <= 0 || cell.height <= 0) continue;
          SDL_Surface* piece = ScaledPixels(cell, w, h);
          SDL_Rect to{px[col], py[row], w, h};
          laid = piece && SDL_BlitSurface(piece, nullptr, whole, &to) == 0 && laid;
          if (piece) SDL_FreeSurface(piece);
        }
      if (laid && _software) {
        // Its pixels kept in the texture, for drawing it faded.
        SDL_Surface* view = nullptr;
        entry.texture = TextureHoldingPixels(graphics.sdl(), whole, true, &view);
        if (view) {
          entry.pixels = view->pixels;
          entry.pitch = view->pitch;
          SDL_FreeSurface(view);
        }
      } else if (laid) {
        entry.texture = SDL_CreateTextureFromSurface(graphics.sdl(), whole);
      }
      SDL_FreeSurface(whole);
    }
  }
  SDL_Texture* texture = found->second.texture;
  if (!texture) return false;
  texture = FoldedCopy(found->second, graphics, width, height, color, [] { return nullptr; });
  if (!texture) return true;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
  SDL_RenderCopyExF(graphics.sdl(), texture, nullptr, &turned.rect, turned.degrees, nullptr, turned.flip);
  return true;
}

// Copies upright and turned rectangles directly and leaves sheared maps, and quads without a
// texture, to two triangles. It sets the texture's colour and alpha but not its blend mode, which
// is the caller's to choose.
void UiSystem::DrawTexture(Graphics& graphics, const UiMatrix& matrix, Vector2 size, SDL_Texture* texture,
                           const SDL_Rect* source, Color color) {
  if (_preparing) return;
  SDL_Renderer* renderer = graphics.sdl();
  if (texture && matrix.IsUpright()) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SDL_FRect rect = PixelSnapped(matrix, size);
    SDL_RenderCopyF(renderer, texture, source, &rect);
    return;
  }
  Turned turned;
  if (texture && AsTurned(matrix, size, turned)) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SDL_RenderCopyExF(renderer, texture, source, &turned.rect, turned.degrees, nullptr, turned.flip);
    return;
  }
  // Sheared: two triangles through the mapped corners.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture && source) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (w > 0 && h > 0) {
      // Geometry takes texture coordinates from 0 to 1: a source at x 64 and 32 wide in a texture
      // of 256 runs from 0.25 to 0.375.
      u0 = float(source->x) / float(w), v0 = float(source->y) / float(h);
      u1 = float(source->x + source->w) / float(w), v1 = float(source->y + source->h) / float(h);
    }
  }
  SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  Vector2 p[4] = {matrix.Apply({0, 0}), matrix.Apply({size.x, 0}), matrix.Apply(size), matrix.Apply({0, size.y})};
  SDL_Vertex vertices[4] = {{{p[0].x, p[0].y}, c, {u0, v0}},
                            {{p[1].x, p[1].y}, c, {u1, v0}},
                            {{p[2].x, p[2].y}, c, {u1, v1}},
                            {{p[3].x, p[3].y}, c, {u0, v1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // The tint travels in the vertex colours on this route, so the texture's own modulation is set
  // back to neutral.
  if (texture) SDL_SetTextureColorMod(texture, 255, 255, 255), SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
}

bool UiSystem::Bleeds(const Node& node, UiRect& bled) const {
  const ScreenSize& s = _scene.screen;
  if ((s.safeLeft <= 0 && s.safeTop <= 0 && s.safeRight <= 0 && s.safeBottom <= 0) || !node.matrix.IsUpright())
    return false;
  UiRect r = DrawnRect(node);
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  bool any = false;
  auto at = [&any](float& edge, float safe, float screen) {
    if (safe != screen && std::fabs(edge - safe) < 0.5f) edge = screen, any = true;
  };
  at(x0, s.safeLeft, 0);
  at(y0, s.safeTop, 0);
  at(x1, float(s.width) - s.safeRight, float(s.width));
  at(y1, float(s.height) - s.safeBottom, float(s.height));
  bled = {x0, y0, x1 - x0, y1 - y0};
  return any;
}

int UiSystem::DrawnHitNode(Vector2 screenPoint) const {
  for (int i = int(_nodes.size()) - 1; i >= 0; --i) {
    const Node& node = _nodes[std::size_t(i)];
    if (!node.blocks || !HasRaycastTarget(*node.object)) continue;
    if (UiRect bled; Bleeds(node, bled)) {
      if (bled.Contains(screenPoint)) return i;
      continue;
    }
    Vector2 local = node.matrix.Inverse().Apply(screenPoint);
    if (local.x >= 0 && local.y >= 0 && local.x <= node.size.x && local.y <= node.size.y) return i;
  }
  return -1;
}

UiRect UiSystem::DrawnRect(const Node& node) const {
  Vector2 corners[4] = {node.matrix.Apply({0, 0}), node.matrix.Apply({node.size.x, 0}), node.matrix.Apply(node.size),
                        node.matrix.Apply({0, node.size.y})};
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

UiRect UiSystem::AreaOf(const Node& node) const {
  UiRect r = DrawnRect(node);
  if (_minimumTarget <= 0) return r;
  for (auto& c : node.object->components())
    if (auto* handler = dynamic_cast<PointerHandler*>(c.get()); handler) {
      Vector2 margin = handler->fingerMargin * node.canvasScale;
      r = {r.x - margin.x, r.y - margin.y, r.width + 2 * margin.x, r.height + 2 * margin.y};
      break;
    }
  if (r.width >= _minimumTarget && r.height >= _minimumTarget) return r;
  float w = std::max(r.width, _minimumTarget), h = std::max(r.height, _minimumTarget);
  Vector2 c = r.center();
  UiRect area{c.x - w / 2, c.y - h / 2, w, h};
  // Kept whole on its canvas: a button at the screen's edge gets its area beside it instead.
  const Node* root = &node;
  while (root->parent >= 0) root = &_nodes[std::size_t(root->parent)];
  UiRect canvas = DrawnRect(*root);
  if (canvas.width >= w) area.x = std::clamp(area.x, canvas.x, canvas.x + canvas.width - w);
  if (canvas.height >= h) area.y = std::clamp(area.y, canvas.y, canvas.y + canvas.height - h);
  return area;
}

bool UiSystem::TakesPresses(const Node& node) const {
  if (!node.blocks || !HasRaycastTarget(*node.object)) return false;
  for (auto& c : node.object->components())
    if (dynamic_cast<PointerHandler*>(c.get()) && c->enabled()) return true;
  return false;
}

int UiSystem::HitNode(Vector2 screenPoint) const {
  int drawn = DrawnHitNode(screenPoint);
  if (_minimumTarget <= 0) return drawn;
  // A press on a button's drawing is that button's. One on anything else (empty space, a panel, a
  // backdrop that covers its canvas) goes to the nearest button drawn above it whose widened area
  // holds the point.
  if (drawn >= 0) {
    Handler handler = HandlerOf(drawn);
    if (handler.handler) {
      const Node& owner = _nodes[std::size_t(handler.node)];
      int root = handler.node;
      while (_nodes[std::size_t(root)].parent >= 0) root = _nodes[std::size_t(root)].parent;
      UiRect mine = DrawnRect(owner), canvas = DrawnRect(_nodes[std::size_t(root)]);
      bool backdrop = mine.width >= canvas.width - 1 && mine.height >= canvas.height - 1;
      if (!backdrop) return drawn;
    }
  }
  int best = -1;
  float bestDistance = 0;
  for (int i = int(_nodes.size()) - 1; i > drawn; --i) {
    const Node& node = _nodes[std::size_t(i)];
    if (!TakesPresses(node) || !AreaOf(node).Contains(screenPoint)) continue;
    UiRect r = DrawnRect(node);
    float dx = std::max({r.x - screenPoint.x, 0.0f, screenPoint.x - (r.x + r.width)});
    float dy = std::max({r.y - screenPoint.y, 0.0f, screenPoint.y - (r.y + r.height)});
    float distance = dx * dx + dy * dy;
    if (best < 0 || distance < bestDistance) best = i, bestDistance = distance;
  }
  return best >= 0 ? best : drawn;
}

std::vector<UiSystem::PointerArea> UiSystem::PointerAreas() {
  Layout();
  std::vector<PointerArea> areas;
  for (const Node& node : _nodes)
    if (node.alpha > 0 && TakesPresses(node)) areas.push_back({node.object, DrawnRect(node), AreaOf(node)});
  return areas;
}

GameObject* UiSystem::PressTargetAt(Vector2 screenPoint) {
  Layout();
  Handler handler = HandlerOf(HitNode(screenPoint));
  return handler.handler ? _nodes[std::size_t(handler.node)].object : nullptr;
}

// Lays out first, so the answer fits the tree as it is now and not as it was last drawn. The
// element found need not take clicks.
GameObject* UiSystem::Raycast(Vector2 screenPoint) {
  Layout();
  int hit = HitNode(screenPoint);
  return hit < 0 ? nullptr : _nodes[std::size_t(hit)].object;
}

bool UiSystem::PointerOverBlockingElement() { return Raycast(_scene.input.pointerPosition()) != nullptr; }

UiSystem::Handler UiSystem::HandlerOf(int node) const {
  for (int i = node; i >= 0; i = _nodes[std::size_t(i)].parent)
    for (auto& c : _nodes[std::size_t(i)].object->components())
      if (auto* handler = dynamic_cast<PointerHandler*>(c.get()); handler && c->enabled()) return {c.get(), handler, i};
  return {};
}

// The null test comes first because an empty Handler has no node to look up. The node index is
// good until the next Layout.
bool UiSystem::Accepts(const Handler& handler) const {
  return handler.handler && _nodes[std::size_t(handler.node)].interactable && handler.handler->IsInteractable();
}

bool UiSystem::Refuses(const Handler& handler) const {
  // Only the element itself refuses: a window still fading in (its group locked) says nothing.
  return handler.handler && _nodes[std::size_t(handler.node)].interactable && handler.component->isActiveAndEnabled() &&
         !handler.handler->IsInteractable();
}

bool UiSystem::PressAt(Vector2 screenPoint) {
  Layout();
  Handler handler = HandlerOf(HitNode(screenPoint));
  _refused = nullptr;
  // A press on an element that does not take it goes nowhere: it is not passed to what lies beneath.
  if (!Accepts(handler)) {
    if (Refuses(handler)) _refused = handler.component;
    return false;
  }
  _pressed = handler.component;
  handler.handler->OnPointerDown();
  return true;
}

bool UiSystem::ReleaseAt(Vector2 screenPoint) {
  Component* pressed = _pressed.Get();
  Component* refused = _refused.Get();
  _pressed = nullptr;
  _refused = nullptr;
  if (auto* handler = dynamic_cast<PointerHandler*>(refused)) {
    Layout();
    Handler over = HandlerOf(HitNode(screenPoint));
    if (over.component == refused && Refuses(over)) handler->OnRefusedClick();
    return false;
  }
  auto* handler = dynamic_cast<PointerHandler*>(pressed);
  if (!handler) return false;
  handler->OnPointerUp();
  Layout();
  Handler over = HandlerOf(HitNode(screenPoint));
  if (over.component != pressed || !Accepts(over)) return false;
  handler->OnPointerClick();
  return true;
}

void UiSystem::HandlePointer() {
  Input& input = _scene.input;
  if (!input.PointerWentDown() && !input.PointerWentUp()) return;
  try {
    // A key presses nothing of the interface's: it is the game's press, or taken whole while the
    // game does not listen to keys (a menu or a window is up).
    if (input.PressFromKey()) {
      if (input.PointerWentDown() && !input.keysForGame) input.TakeForInterface();
      return;
    }
    // The press is handled before the release, so when both arrive in one step the release finds
    // its component in _pressed.
    if (input.PointerWentDown()) {
      // What the press lands on is the interface's alone, even a disabled button or a backdrop:
      // the game never sees the press nor its release.
      if (Raycast(input.pointerPosition())) input.TakeForInterface();
      PressAt(input.pointerPosition());
    }
    // Only a press the interface took has anything to release here.
    if (input.PointerWentUp()) ReleaseAt(input.pointerPosition());
  } catch (const std::exception& e) {
    // A failing click listener stops that click only.
    Log::Error(e.what());
  }
}

GameObject* UiSystem::FindShown(const std::string& name) {
  Layout();
  float w = float(_scene.screen.width), h = float(_scene.screen.height);
  // "LevelUI3/PlayButton" names an element by its own name under an ancestor's: entries made from
  // one template hold children of the same names.
  auto slash = name.rfind('/');
  std::string own = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string above = slash == std::string::npos ? "" : name.substr(0, slash);
  auto under = [&](const GameObject* object) {
    if (above.empty()) return true;
    for (const GameObject* o = object->parent(); o; o = o->parent())
      if (o->name == above) return true;
    return false;
  };
  for (int i = int(_nodes.size()) - 1; i >= 0; --i) {
    const Node& node = _nodes[std::size_t(i)];
    if (node.object->name != own || node.alpha <= 0 || !under(node.object)) continue;
    UiRect r{node.matrix.tx, node.matrix.ty, 0, 0};
    if (auto* rect = node.object->GetComponent<RectTransform>())
      r = rect->screenRect();
    else
      r = {0, 0, w, h};
    if (r.x < w && r.y < h && r.x + r.width > 0 && r.y + r.height > 0) return node.object;
  }
  return nullptr;
}

bool UiSystem::Click(const std::string& name) {
  GameObject* element = FindShown(name);
  if (!element) throw std::runtime_error("No interface element named \"" + name + "\" is shown");
  int index = -1;
  for (std::size_t i = 0; i < _nodes.size(); ++i)
    if (_nodes[i].object == element) index = int(i);
  const Node& node = _nodes[std::size_t(index)];
  Vector2 point = node.matrix.Apply(node.size / 2);
  Handler target = HandlerOf(index);
  if (!target.handler) throw std::runtime_error("Interface element \"" + name + "\" takes no clicks");
  Handler hit = HandlerOf(HitNode(point));
  if (hit.component != target.component)
    throw std::runtime_error("Interface element \"" + name + "\" is covered at (" + std::to_string(int(point.x)) +
                             ", " + std::to_string(int(point.y)) + ")");
  bool pressed = PressAt(point);
  // Released either way: a refused press still hears of its release (a disabled button says why).
  bool clicked = ReleaseAt(point);
  return pressed && clicked;
}

// Scales each axis by itself: on a screen half the reference size, (100, 40) becomes (50, 20). The
// tap goes in through the scene's input, unlike Click, which calls PressAt and ReleaseAt directly.
void UiSystem::Tap(Vector2 referencePoint) {
  Vector2 point{referencePoint.x * float(_scene.screen.width) / REFERENCE_RESOLUTION.x,
                referencePoint.y * float(_scene.screen.height) / REFERENCE_RESOLUTION.y};
  _scene.input.Press(point);
  _scene.input.Release(point);
}

}  // namespace engine
