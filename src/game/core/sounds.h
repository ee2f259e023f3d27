#pragma once
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace game {

/// The game's sounds, by the name of their file in assets/sounds.
namespace Sounds {
inline constexpr std::string_view Jump = "jump";
inline constexpr std::string_view Throw = "throw";
inline constexpr std::string_view Hook = "hook";
inline constexpr std::string_view Miss = "miss";
inline constexpr std::string_view Release = "release";
inline constexpr std::string_view Crack = "crack";
inline constexpr std::string_view Splash = "splash";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view Finish = "finish";
inline constexpr std::string_view Won = "won";
inline constexpr std::string_view Lost = "lost";
inline constexpr std::string_view Payout = "payout";
inline constexpr std::string_view Click = "click";
inline constexpr std::string_view SkillDraw = "skill_draw";
inline constexpr std::string_view SkillUpgrade = "skill_upgrade";
inline constexpr std::string_view Purchase = "purchase";
inline constexpr std::string_view MenuMusic = "music_menu";
inline constexpr std::string_view PlayMusic = "music_play";
/// Icons of a payout landing closer together than this are heard as one.
inline constexpr float PAYOUT_GAP_SECONDS = 0.09f;

inline void Play(engine::Scene& scene, std::string_view name) { scene.Service<engine::Audio>().Play(name); }
}  // namespace Sounds

}  // namespace game
