/*
 * Puts a full-screen advertisement page over the game and tells its callers when it has been
 * closed. Create assembles the object tree and leaves it inactive, and FindOrCreate reuses an
 * existing one. Show queues a callback, activates the tree and, given a delay, starts the
 * countdown that unlocks the button; pressing the button leads to Close, which hides the tree and
 * runs the queued callbacks. The root's active flag is the record of whether the advert is up, so
 * Show and Close both decide by it.
 */
#include "engine/ads/advertisement_screen.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

GameObject* AddLabel(Scene& scene, GameObject* parent, const char* name, const char* text, float fontSize) {
  auto* object = scene.CreateObject(name, parent);
  object->AddComponent<RectTransform>()->Stretch();
  auto* label = object->AddComponent<Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->bold = true;
  label->alignment = TextAlign::Center;
  label->verticalAlignment = TextVAlign::Middle;
  label->wrap = false;
  return object;
}

}  // namespace

AdvertisementScreen* AdvertisementScreen::Create(Scene& scene, float closeDelaySeconds) {
  auto* root = scene.CreateObject("AdvertisementScreen");
  root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
  root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

  // The backdrop catches every press, so the game beneath never sees a tap while the advert is up.
  auto* backdrop = scene.CreateObject("AdvertisementBackdrop", root);
  backdrop->AddComponent<RectTransform>()->Stretch();
  backdrop->AddComponent<Image>()->color = {0.08f, 0.09f, 0.14f, 1};

  auto* title = AddLabel(scene, backdrop, "AdvertisementLabel", "Advertisement", 120);
  auto* titleRect = title->GetComponent<RectTransform>();
  titleRect->anchorMin = {0, 0.3f};
  titleRect->anchorMax = {1, 0.6f};

  auto* close = scene.CreateObject("CloseAdButton", backdrop);
  auto* closeRect = close->AddComponent<RectTransform>();
  // Anchor and pivot share one corner, so the position below is a 40-unit margin inwards from it.
  closeRect->anchorMin = closeRect->anchorMax = {1, 0};
  closeRect->pivot = {1, 0};
  // Wide enough for its countdown, "Close (5)".
  closeRect->sizeDelta = {330, 120};
  closeRect->anchoredPosition = {-40, 40};
  close->AddComponent<Image>()->color = {0.85f, 0.85f, 0.9f, 1};
  auto* button = close->AddComponent<Button>();
  auto* closeLabel = AddLabel(scene, close, "CloseAdLabel", CloseText(0).c_str(), 56)->GetComponent<Label>();
  closeLabel->color = {0.1f, 0.1f, 0.15f, 1};

  auto* screen = root->AddComponent<AdvertisementScreen>();
  screen->closeDelaySeconds = closeDelaySeconds;
  screen->closeButton = button;
  screen->closeLabel = closeLabel;
  button->onClick.Add([screen] { screen->Close(); });

  scene.DontDestroyOnLoad(root);
  root->SetActive(false);
  return screen;
}

// The delay matters only when a screen has to be made; one already there keeps its own.
AdvertisementScreen* AdvertisementScreen::FindOrCreate(Scene& scene, float closeDelaySeconds) {
  if (auto* screen = scene.FindObjectOfType<AdvertisementScreen>(true)) return screen;
  return Create(scene, closeDelaySeconds);
}

void AdvertisementScreen::Show(std::function<void()> onClosed) {
  // Queued before the check, so a second Show while the advert is up restarts nothing, yet its
  // callback still runs at the same close.
  _onClosed.push_back(std::move(onClosed));
  if (isShown()) return;
  gameObject().SetActive(true);
  // The advert has the screen: the game's music steps back under it.
  scene().Service<Audio>().SetDucked(true);
  if (auto* button = closeButton.Get()) {
    button->interactable = closeDelaySeconds <= 0;
    if (auto* label = closeLabel.Get()) label->text = CloseText(0);
    if (!button->interactable) StartRoutine(EnableCloseLater(closeDelaySeconds));
  }
}

bool AdvertisementScreen::isShown() const { return gameObject().activeSelf(); }

void AdvertisementScreen::Close() {
  if (!isShown()) return;
  gameObject().SetActive(false);
  scene().Service<Audio>().SetDucked(false);
  // The list is emptied before the callbacks run, and the screen is already hidden, so one that
  // calls Show opens a new advert whose callback waits for the next close.
  auto callbacks = std::move(_onClosed);
  _onClosed.clear();
  for (auto& callback : callbacks)
    if (callback) callback();
}

std::string AdvertisementScreen::CloseText(int secondsLeft) {
  return secondsLeft > 0 ? "Close (" + std::to_string(secondsLeft) + ")" : "Close";
}

Routine AdvertisementScreen::EnableCloseLater(float seconds) {
  // The label counts whole seconds down, so the player sees when the button will work.
  int left = static_cast<int>(std::ceil(seconds));
  // The first step takes the fraction, so the waits add up to the delay: 4.5 seconds shows 5 for
  // half a second, then 4 to 1 for a second each.
  float step = seconds - static_cast<float>(left - 1);
  for (; left > 0; --left) {
    if (auto* label = closeLabel.Get()) label->text = CloseText(left);
    co_await WaitForSecondsRealtime{step};
    step = 1;
  }
  if (auto* label = closeLabel.Get()) label->text = CloseText(0);
  if (auto* button = closeButton.Get()) button->interactable = true;
}

}  // namespace engine
