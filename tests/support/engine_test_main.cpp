// The main of the engine's tests: the shared one, less the game's resets (the binary links the engine alone).
#define SKYHOOK_TEST_MAIN_ENGINE_ONLY
#include "support/test_main.cpp"
