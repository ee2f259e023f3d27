#pragma once
#include <functional>
#include <string>
#include <utility>

namespace game {

/// What a popup shows: title, body, button labels and the actions of its buttons.
class Message {
 public:
  Message(std::string title, std::string body, std::string confirmText = "OK",
          std::function<void()> onConfirm = nullptr, std::string declineText = "Cancel",
          std::function<void()> onDecline = nullptr, std::string id = "")
      : _id(std::move(id)),
        _title(std::move(title)),
        _body(std::move(body)),
        _confirmText(std::move(confirmText)),
        _declineText(std::move(declineText)),
        _onConfirm(std::move(onConfirm)),
        _onDecline(std::move(onDecline)) {}

  /// Carried for the poster; the popups do not read it.
  const std::string& MessageID() const { return _id; }
  const std::string& MessageTitle() const { return _title; }
  const std::string& MessageBody() const { return _body; }
  const std::string& ConfirmButtonText() const { return _confirmText; }
  const std::string& DeclineButtonText() const { return _declineText; }
  const std::function<void()>& OnPopupConfirmAction() const { return _onConfirm; }
  const std::function<void()>& OnPopupDeclineAction() const { return _onDecline; }

 private:
  std::string _id, _title, _body, _confirmText, _declineText;
  std::function<void()> _onConfirm, _onDecline;
};

}  // namespace game
