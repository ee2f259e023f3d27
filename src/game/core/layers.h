/*
 * Pairs each physics layer number with the mask holding just that bit, so masks can be joined with
 * | to select several layers at once.
 */
#pragma once

namespace game {

/// Physics layers of the scene: a number each, and a mask of one bit.
struct Layers {
  // Layer 0 still has a non-zero mask, 1; a mask of 0 would select no layer.
  static constexpr int Default = 0, DefaultMask = 1 << Default;
  static constexpr int TransparentFX = 1, TransparentFXMask = 1 << TransparentFX;
  static constexpr int Ignore_Raycast = 2, Ignore_RaycastMask = 1 << Ignore_Raycast;
  static constexpr int Water = 4, WaterMask = 1 << Water;
  static constexpr int UI = 5, UIMask = 1 << UI;
  // The number is a bit position and the mask its value: 8 gives 256, so the two aren't
  // interchangeable.
  static constexpr int Hazards = 8, HazardsMask = 1 << Hazards;
  static constexpr int Rope = 9, RopeMask = 1 << Rope;
  static constexpr int Hook = 10, HookMask = 1 << Hook;
  static constexpr int Player = 11, PlayerMask = 1 << Player;
  static constexpr int StartZone = 12, StartZoneMask = 1 << StartZone;
  static constexpr int Walkable = 13, WalkableMask = 1 << Walkable;
  static constexpr int Finish = 14, FinishMask = 1 << Finish;
  static constexpr int Coin = 15, CoinMask = 1 << Coin;
  static constexpr int BouncyPlatform = 16, BouncyPlatformMask = 1 << BouncyPlatform;
  static constexpr int PlayerFeet = 17, PlayerFeetMask = 1 << PlayerFeet;
};

}  // namespace game
