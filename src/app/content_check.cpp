#include "app/content_check.h"

#include <algorithm>
#include <utility>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/sheet_description.h"
#include "engine/render/picture_decoder.h"
#include "game/level/content_json.h"
#include "game/level/game_resources_database.h"
#include "game/level/looks.h"

namespace app {
namespace {
struct RequiredSheet {
  std::string file;
  std::vector<std::string> names;
};

std::vector<RequiredSheet> RequiredSheets() {
  // The world and the interface ask for their pictures as they are built; the world checks its own
  // names then, the interface fails with the missing one.
  std::vector<RequiredSheet> sheets = {{"UI/UI.json", {}}, {"Sprites/World.json", {}}, {"Icons/Shop.json", {}}};
  for (auto& [sheet, names] : game::GameResourcesDatabase::RequiredIcons())
    sheets.push_back({"Icons/" + sheet + ".json", std::move(names)});
  return sheets;
}

// What was still to come at the start, checked once it is in.
std::vector<RequiredSheet>& LateSheets() {
  static std::vector<RequiredSheet> sheets;
  return sheets;
}
std::vector<std::string>& LatePictures() {
  static std::vector<std::string> pictures;
  return pictures;
}
std::vector<std::string>& LateSkies() {
  static std::vector<std::string> skies;
  return skies;
}

/// Reads a picture's header, refusing one that is not a sound PNG of a size the game decodes.
void CheckPicture(const std::string& picture, int& width, int& height) {
  std::string error;
  auto bytes = engine::ReadAsset(picture, &error);
  if (!bytes) throw game::ContentError(picture, "(file)", error);
  if (std::string problem = engine::PngProblem(*bytes, &width, &height); !problem.empty())
    throw game::ContentError(picture, "(file)", problem);
}

void CheckSheet(const RequiredSheet& required) {
  const std::string& file = required.file;
  std::string text = game::ReadContentFile(file), error;
  std::string folder = file.substr(0, file.rfind('/') + 1);
  std::string stem = file.substr(folder.size(), file.size() - folder.size() - 5);
  auto sheet = engine::ParseSheetDescription(text, file, stem + ".png", error);
  if (!sheet) throw game::ContentError(error);
  std::string picture = folder + sheet->texture;
  if (engine::AssetPending(picture)) {
    LatePictures().push_back(picture);
    LateSheets().push_back(required);
    return;
  }
  int width = 0, height = 0;
  CheckPicture(picture, width, height);
  for (std::size_t i = 0; i < sheet->sprites.size(); ++i) {
    const engine::SheetRegion& r = sheet->sprites[i];
    if (r.x + r.w > width || r.y + r.h > height)
      throw game::ContentError(file, "sprites[" + std::to_string(i) + "]",
                               r.name + " reaches past the " + std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels of " + sheet->texture);
  }
  for (const std::string& name : required.names)
    if (std::none_of(sheet->sprites.begin(), sheet->sprites.end(), [&](const auto& r) { return r.name == name; }))
      throw game::ContentError(file, "sprites", "has no picture named " + name);
}
}  // namespace

/// The sky the menus show first; the others are decoded when a game comes to them.
std::string FirstSky() {
  try {
    return game::LoadLooks().front().sky;
  } catch (const std::exception&) {
    return {};  // refused with its reason by the content check
  }
}

const std::vector<std::string>& RequiredPictures() {
  static const std::vector<std::string> pictures = [] {
    std::vector<std::string> list = {"UI/UI.png",        "Sprites/World.png",     "Icons/CurrencyAtlas.png",
                                     "Icons/Boosts.png", "Icons/LevelStates.png", "Icons/Shop.png"};
    if (std::string sky = FirstSky(); !sky.empty()) list.insert(list.begin(), sky);
    return list;
  }();
  return pictures;
}

void CheckRequiredContent() {
  for (const RequiredSheet& sheet : RequiredSheets()) CheckSheet(sheet);
  // Every look's sky by its header: only the first is decoded at the start, so no look can be reached
  // with a picture the game would refuse.
  for (const game::Look& look : game::LoadLooks()) {
    int width = 0, height = 0;
    if (engine::AssetPending(look.sky))
      LateSkies().push_back(look.sky);
    else
      CheckPicture(look.sky, width, height);
  }
}

std::string FirstUndecodablePicture() {
  for (const std::string& picture : RequiredPictures())
    if (engine::AssetPending(picture))
      LatePictures().push_back(picture);
    else if (std::string error = engine::PictureDecoder::Shared().Verdict(picture); !error.empty())
      return error;
  return {};
}

void CheckContentOnArrival() {
  engine::WhenAssetsComplete([] {
    auto sheets = std::move(LateSheets());
    auto pictures = std::move(LatePictures());
    auto skies = std::move(LateSkies());
    LateSheets().clear();
    LatePictures().clear();
    LateSkies().clear();
    try {
      for (const RequiredSheet& sheet : sheets) CheckSheet(sheet);
      int width = 0, height = 0;
      for (const std::string& sky : skies) CheckPicture(sky, width, height);
    } catch (const game::ContentError& e) {
      engine::Log::Error(e.what());
      return;
    }
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    for (const std::string& picture : pictures)
      if (std::string error = engine::PictureDecoder::Shared().Verdict(picture); !error.empty()) {
        engine::Log::Error(error);
        return;
      }
  });
}

}  // namespace app
