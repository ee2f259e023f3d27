#include "engine/input/haptics.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

struct Haptics::Device {
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;
  ~Device() {
    if (haptic) SDL_HapticClose(haptic);
    if (controller) SDL_GameControllerClose(controller);
  }
};

Haptics::Haptics(Scene&) {}

Haptics::~Haptics() {
  bool opened = _device != nullptr;
  _device.reset();
  if (opened) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

bool Haptics::hasDevice() const {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return _device && (_device->haptic || _device->controller);
#endif
}

void Haptics::Open() {
  _looked = true;
#ifndef __EMSCRIPTEN__
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
  auto device = std::make_unique<Device>();
  // A rumble motor of its own first (a haptic mouse or pad), else the first controller that rumbles.
  for (int i = 0; i < SDL_NumHaptics() && !device->haptic; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
      device->haptic = haptic;
    else if (haptic)
      SDL_HapticClose(haptic);
  }
  for (int i = 0; i < SDL_NumJoysticks() && !device->haptic && !device->controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller && SDL_GameControllerHasRumble(controller) == SDL_TRUE)
      device->controller = controller;
    else if (controller)
      SDL_GameControllerClose(controller);
  }
  _device = std::move(device);
#endif
}

void Haptics::Rumble(float strength, float seconds) {
  ++_rumbles;
  if (!_looked) Open();
  strength = std::clamp(strength, 0.0f, 1.0f);
  auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f + 0.5f);
#ifdef __EMSCRIPTEN__
  // A phone's motor has no strength, only a length; a browser without one has no vibrate.
  // The script inside is JavaScript, which clang-format would break.
  // clang-format off
  EM_ASM(
      {
        if (navigator.vibrate) navigator.vibrate($0);
      },
      ms);
  // clang-format on
#else
  if (!_device) return;
  if (_device->haptic) {
    SDL_HapticRumblePlay(_device->haptic, strength, ms);
  } else if (_device->controller) {
    auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(_device->controller, level, level, ms);
  }
#endif
}

}  // namespace engine
