#pragma once
#include <string>

#include "engine/ads/ad_event.h"

namespace engine {

/// What an advert is loaded with. The game asks for no keywords and no targeting, so it carries nothing yet.
struct AdRequest {};

/// One advert of an ad network: loaded once, shown once, then replaced (adverts are single-use).
/// Its events are raised on the network's own thread.
class Ad {
 public:
  virtual ~Ad() = default;

  AdEvent<> OnAdLoaded;
  /// Carries the network's reason.
  AdEvent<std::string> OnAdFailedToLoad;
  /// The player closed the shown advert.
  AdEvent<> OnAdClosed;

  /// Starts loading in the background; nothing waits for it.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// True from a successful load until the advert is shown.
  virtual bool IsLoaded() const = 0;
  /// Shows the advert over the game; does nothing when it is not loaded.
  virtual void Show() = 0;
  /// Lets go of the advert: it never loads, shows or reports again.
  virtual void Destroy() = 0;
  /// The unit the advert was made for.
  virtual const std::string& adUnitId() const = 0;
};

/// A full-screen advert shown between games.
class InterstitialAd : public Ad {};

/// An advert that pays the player for watching it to the end.
class RewardedAd : public Ad {
 public:
  /// The player earned the reward; raised before the advert's close.
  AdEvent<> OnUserEarnedReward;
};

}  // namespace engine
