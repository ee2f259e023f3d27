#pragma once
#include <string>
#include <vector>

namespace app {

/// The pictures of the scene, under the assets folder, the start screen's first: the order they are
/// decoded ahead in. Of the skies only the first look's: the others are decoded when a game comes to them.
const std::vector<std::string>& RequiredPictures();

/// Reads every sprite sheet the scene draws from and the list of looks, checks each picture's file and
/// header (every look's sky among them), and that the sheets hold the pictures asked for by name, before
/// anything is built: throws game::ContentError ("file: field: problem") at the first fault. A picture
/// still to come (engine::AssetPending) is checked once it is in (CheckContentOnArrival).
void CheckRequiredContent();

/// Decodes the required pictures (or waits for the decoder's threads to): why the first one that cannot
/// be is refused ("file: (file): problem"), or the empty string. The pictures stay with the decoder for their textures.
/// Those still to come are left for CheckContentOnArrival.
std::string FirstUndecodablePicture();

/// Once the assets still to come at the start are in (the browser's page fetches them after the first
/// frame), the checks above of what they held: a fault is logged as an error, the game plays on.
void CheckContentOnArrival();

}  // namespace app
