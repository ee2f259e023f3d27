#pragma once
#include <functional>
#include <queue>
#include <utility>

#include "engine/ui/label.h"
#include "game/ui/button_with_text.h"
#include "game/ui/message.h"
#include "game/ui/window_behaviour.h"

namespace game {

/// A window that shows one Message and queues the ones posted while it is open, showing them one
/// per close in posting order.
template <class T>
class PopupWindow : public WindowBehaviour<T> {
 public:
  using WindowBehaviour<T>::CloseWindow;

  engine::Ref<engine::Label> _popupTitleText;
  engine::Ref<engine::Label> _popupBodyText;
  engine::Ref<ButtonWithText> _confirmButton;

  void Start() override { RegisterButtons(); }

  /// Shows the message now, or queues it while the popup is open.
  void ShowPopup(Message message) {
    if (this->IsOpen()) {
      _messagesQueue.push(std::move(message));
      return;
    }
    // Drawn over the other popups.
    this->gameObject().SetAsLastSibling();
    RegisterActions(message);
    SetButtonsText(message);
    if (_popupTitleText) _popupTitleText->text = message.MessageTitle();
    if (_popupBodyText) _popupBodyText->text = message.MessageBody();
    this->ShowWindow();
  }

  /// Closes, then shows the oldest queued message at once: the popup fades back in from where it is
  /// without turning off in between.
  void CloseWindow() override {
    WindowBehaviour<T>::CloseWindow();
    if (_messagesQueue.empty()) return;
    Message next = std::move(_messagesQueue.front());
    _messagesQueue.pop();
    ShowPopup(std::move(next));
  }

  /// Runs the confirm action (once) and closes; true for the confirm button's validation.
  virtual bool ConfirmAndCloseWindow() {
    // Taken out first so the action can post (queue) another message safely.
    if (auto action = std::exchange(_onPopupConfirmAction, nullptr)) action();
    CloseWindow();
    return true;
  }

  std::size_t queuedMessages() const { return _messagesQueue.size(); }

 protected:
  /// Binds the confirm button; overrides call this first.
  virtual void RegisterButtons() {
    if (_confirmButton) _confirmButton->OnClickActionWithValidation.Add([this] { return ConfirmAndCloseWindow(); });
  }
  /// Keeps the message's actions; overrides call this first.
  virtual void RegisterActions(const Message& message) { _onPopupConfirmAction = message.OnPopupConfirmAction(); }
  /// Writes the button labels; overrides call this first.
  virtual void SetButtonsText(const Message& message) {
    if (_confirmButton) _confirmButton->SetButtonText(message.ConfirmButtonText());
  }

  std::function<void()> _onPopupConfirmAction;
  std::queue<Message> _messagesQueue;
};

/// A popup with a decline button beside the confirm button.
template <class T>
class YesNoPopupWindowAbstract : public PopupWindow<T> {
 public:
  engine::Ref<ButtonWithText> _declineButton;

  /// Runs the decline action (once) and closes.
  virtual void DeclineAndCloseWindow() {
    if (auto action = std::exchange(_onPopupDeclineAction, nullptr)) action();
    this->CloseWindow();
  }

 protected:
  void RegisterButtons() override {
    PopupWindow<T>::RegisterButtons();
    if (_declineButton) _declineButton->OnClickAction.Add([this] { DeclineAndCloseWindow(); });
  }
  void RegisterActions(const Message& message) override {
    PopupWindow<T>::RegisterActions(message);
    _onPopupDeclineAction = message.OnPopupDeclineAction();
  }
  void SetButtonsText(const Message& message) override {
    PopupWindow<T>::SetButtonsText(message);
    if (_declineButton) _declineButton->SetButtonText(message.DeclineButtonText());
  }

  std::function<void()> _onPopupDeclineAction;
};

/// The confirm/decline popup; a click beside it closes it without running either action.
class YesNoPopupWindow : public YesNoPopupWindowAbstract<YesNoPopupWindow> {};

/// The one-button popup; a click beside it confirms the message.
class OKPopupWindow : public PopupWindow<OKPopupWindow> {
 public:
  void ForceCloseWindow() override { ConfirmAndCloseWindow(); }
};

}  // namespace game
