#include "engine/store/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

/// Unsets an environment variable while it lives.
struct Unset {
  explicit Unset(const char* name) : name(name) {
    if (const char* value = std::getenv(name)) saved = value;
    ::unsetenv(name);
  }
  ~Unset() {
    if (saved) ::setenv(name, saved->c_str(), 1);
  }
  const char* name;
  std::optional<std::string> saved;
};

// Without a folder the save would land in whatever folder the game was started from; it has none.
TEST(DataFolderTest, WithoutAnyDataFolderNoFileNameIsGivenAndTheReasonIsSaid) {
  engine::DataFolder::Set("");
  Unset data("SKYHOOK_DATA_DIR"), home("HOME"), xdg("XDG_DATA_HOME");
  std::string why;
  EXPECT_EQ(engine::DataFolder::Path(&why), "");
  EXPECT_NE(why.find("--data-dir"), std::string::npos) << why;
  EXPECT_NE(why.find("SKYHOOK_DATA_DIR"), std::string::npos) << why;
  EXPECT_EQ(engine::DataFolder::File("profile.store"), "");
}

}  // namespace
