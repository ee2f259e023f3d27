#pragma once
#include <functional>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/backdrop_image.h"
#include "game/ui/canvas_group_extensions.h"
#include "game/ui/screen.h"

namespace game {

/// A screen that fades in and out over the game and knows whether it is open. Its object carries
/// a canvas group; fades run on real time so pause and slow motion leave their speed alone.
template <class T>
class WindowBehaviour : public Screen<T> {
 public:
  /// A click on it force-closes the window (a backdrop around it); optional.
  engine::Ref<engine::Button> _closeWindowClickableArea;
  /// Fade duration, seconds.
  float animTime = 0.5f;

  /// True from ShowWindow until CloseWindow.
  bool IsOpen() const { return _isOpen; }
  /// Open and fully faded in.
  bool IsVisible() const { return _isOpen && _canvasGroup && _canvasGroup->alpha == 1.0f; }

  /// Starts transparent and locked; overrides call this first.
  void Awake() override {
    Singleton<T>::Awake();
    if (!this->IsInstance()) return;
    TakeCanvasGroup();
    if (_closeWindowClickableArea)
      _areaClick = _closeWindowClickableArea->onClick.Subscribe([this] { ForceCloseWindow(); });
  }
  /// Overrides call this last.
  void OnDestroy() override {
    if (_canvasGroup) engine::KillTweens(this->scene(), _canvasGroup.Get());
    _areaClick.Reset();
    Singleton<T>::OnDestroy();
  }
  /// A window switched off with its parent closes.
  void OnDisable() override { CloseWindow(); }

  /// Turns the screen on and fades in from the alpha it has now; nothing when already open.
  virtual void ShowWindow() {
    if (_isOpen) return;
    _isOpen = true;
    this->TurnOnScreen();
    // Over the scene as it is now, dimmed once.
    for (auto* backdrop : this->gameObject().template GetComponentsInChildren<engine::BackdropImage>(true))
      backdrop->Freeze();
    engine::CanvasGroup* group = TakeCanvasGroup();
    if (!group) return;
    CanvasGroupExtensions::UnlockGroup(*group, true);
    // Drops a running fade-out with its turn-off and close action.
    engine::KillTweens(this->scene(), group);
    // The fade starts a frame late: that frame readies the window's pictures while it is unseen.
    this->scene().template Service<engine::UiSystem>().Prepare(this->gameObject());
    engine::Fade(*group, 1, animTime)->SetUnscaledTime().SetDelay(this->scene().time.deltaTime).OnComplete([group] {
      group->alpha = 1;
    });
  }
  /// Closes with no action; popups replace it.
  virtual void CloseWindow() { CloseWindow(nullptr); }
  /// Locks the window at once and fades it out from where it is; when the fade ends the screen turns
  /// off and then `closeWindowAction` runs. Nothing (not even the action) when the window is not open.
  void CloseWindow(std::function<void()> closeWindowAction) {
    if (!_isOpen) return;
    engine::CanvasGroup* group = TakeCanvasGroup();
    if (group) engine::KillTweens(this->scene(), group);
    _isOpen = false;
    for (auto* backdrop : this->gameObject().template GetComponentsInChildren<engine::BackdropImage>(true))
      backdrop->Thaw();
    if (!group) {
      this->TurnOffScreen();
      if (closeWindowAction) closeWindowAction();
      return;
    }
    CanvasGroupExtensions::LockGroup(*group);
    engine::Fade(*group, 0, animTime)->SetUnscaledTime().OnComplete([this, action = std::move(closeWindowAction)] {
      this->TurnOffScreen();
      if (action) action();
    });
  }
  /// A click beside the window; closes it.
  virtual void ForceCloseWindow() { CloseWindow(); }

  engine::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

 private:
  engine::CanvasGroup* TakeCanvasGroup() {
    if (!_canvasGroup) {
      _canvasGroup = this->gameObject().template GetComponent<engine::CanvasGroup>();
      if (_canvasGroup) {
        _canvasGroup->alpha = 0;
        CanvasGroupExtensions::LockGroup(*_canvasGroup);
      }
    }
    return _canvasGroup.Get();
  }

  bool _isOpen = false;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Subscription _areaClick;
};

}  // namespace game
