#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

/// The game's enumerations and the helpers that name them and list their members.
struct Enums {
  // A new member goes in the same position here and in its Names table, whose array size has to
  // grow with it. Inserting one in the middle renumbers those after it.
  enum class BoostType : std::int32_t { None, BouncyPlatform, ExtraRopes, SlowMotion };
  enum class CurrencyType : std::int32_t { Artifacts, Gems };
  enum class LevelCompletionCondition : std::int32_t { Coins, Distance, TimeLimit, RopeUseLimit };
  enum class LevelState : std::int32_t { Locked, Unlocked, Completed };
  enum class TutorialStep : std::int32_t { Step1ShowTutorial, Step2Jump, Step3ThrowLine, Step4TutorialFinished };
  enum class GameMode : std::int32_t { Campaign, FreeRun };
  enum class ShopItemType : std::int32_t { Lives, Artifacts, GemsPack };
  enum class ShopType : std::int32_t { Misc, Premium };
  enum class SkillType : std::int32_t {
    RopeLength,
    FirstJumpForce,
    ReinforcedCrackedPlatforms,
    Cape,
    LivesRegenerationTime,
    LivesLimit
  };

  /// The declared names of an enumeration's members, by value, and the enumeration's own name.
  template <class T>
  struct Names;

  template <class T>
  static constexpr bool IsEnum = requires {
    Names<T>::members;
  };

  /// The member's declared name, e.g. "Artifacts"; empty for a value no member has.
  template <class T>
  static std::string GetEnumName(T element) {
    // A negative value wraps to a huge index here, so the single upper-bound test below rejects it
    // too.
    auto i = static_cast<std::size_t>(element);
    const auto& names = Names<T>::members;
    return i < names.size() ? std::string(names[i]) : std::string();
  }

  /// The declared name split into words: "BouncyPlatform" gives "Bouncy Platform".
  template <class T>
  static std::string GetPrettyEnumName(T element) {
    return SplitWords(GetEnumName(element));
  }

  /// Every member in ascending value order.
  template <class T>
  static std::vector<T> GetEnumValues() {
    std::vector<T> values;
    for (std::size_t i = 0; i < Names<T>::members.size(); ++i) values.push_back(static_cast<T>(i));
    return values;
  }

  /// True when some member of T has this value.
  template <class T>
  static bool IsDefined(std::int64_t value) {
    // With CurrencyType's two names, 0 and 1 pass while -1 and 2 fail. The 64-bit parameter lets a
    // wide number be tested before it is narrowed to the enum.
    return value >= 0 && value < static_cast<std::int64_t>(Names<T>::members.size());
  }

  /// The member whose declared name equals `name`, ignoring letter case.
  template <class T>
  static bool TryParse(std::string_view name, T& out) {
    const auto& names = Names<T>::members;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (EqualsIgnoreCase(names[i], name)) {
        // Written only on a match, so after a false return the caller's variable keeps its former
        // value.
        out = static_cast<T>(i);
        return true;
      }
    return false;
  }

  /// Wires button i to call `buttonAction` with the member of value i.
  /// Buttons is any list of pointers to objects with RemoveAllListeners and AddListener.
  template <class T, class ButtonList, class Action>
  static void InitButtonsWithEnumType(const ButtonList* buttons, Action buttonAction) {
    if (!buttons) return;
    // Chosen at compile time, so the else branch, which needs the table, is not instantiated for a
    // type without one. Such a call still builds, and throws when run with a non-null list.
    if constexpr (!IsEnum<T>) {
      throw std::invalid_argument("T must be an enumerated type");
    } else {
      std::size_t i = 0;
      for (auto* button : *buttons) {
        // Checked button by button: three buttons for the two-member CurrencyType wire 0 and 1,
        // then throw at the third, leaving the first two wired. Fewer buttons than members is
        // accepted.
        if (!IsDefined<T>(static_cast<std::int64_t>(i)))
          throw std::invalid_argument("InitButtonsWithEnumType -- There are more buttons to register than types in " +
                                      std::string(Names<T>::typeName) + ".");
        T value = static_cast<T>(i);
        // Drops earlier handlers first, so wiring the same buttons again doesn't make one press
        // run the action twice.
        button->RemoveAllListeners();
        // Both are captured by copy, since the listener can outlive this call and its loop
        // variables.
        button->AddListener([buttonAction, value] { buttonAction(value); });
        ++i;
      }
    }
  }

  static std::string SplitWords(std::string_view name);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

template <>
struct Enums::Names<Enums::BoostType> {
  static constexpr std::string_view typeName = "BoostType";
  // The explicit size bounds the lookups: with too few names the rest would be empty strings, with
  // too many the build fails.
  static constexpr std::array<std::string_view, 4> members{"None", "BouncyPlatform", "ExtraRopes", "SlowMotion"};
};
template <>
struct Enums::Names<Enums::CurrencyType> {
  static constexpr std::string_view typeName = "CurrencyType";
  static constexpr std::array<std::string_view, 2> members{"Artifacts", "Gems"};
};
template <>
struct Enums::Names<Enums::LevelCompletionCondition> {
  static constexpr std::string_view typeName = "LevelCompletionCondition";
  static constexpr std::array<std::string_view, 4> members{"Coins", "Distance", "TimeLimit", "RopeUseLimit"};
};
template <>
struct Enums::Names<Enums::LevelState> {
  static constexpr std::string_view typeName = "LevelState";
  static constexpr std::array<std::string_view, 3> members{"Locked", "Unlocked", "Completed"};
};
template <>
struct Enums::Names<Enums::TutorialStep> {
  static constexpr std::string_view typeName = "TutorialStep";
  static constexpr std::array<std::string_view, 4> members{"Step1ShowTutorial", "Step2Jump", "Step3ThrowLine",
                                                           "Step4TutorialFinished"};
};
template <>
struct Enums::Names<Enums::GameMode> {
  static constexpr std::string_view typeName = "GameMode";
  static constexpr std::array<std::string_view, 2> members{"Campaign", "FreeRun"};
};
template <>
struct Enums::Names<Enums::ShopItemType> {
  static constexpr std::string_view typeName = "ShopItemType";
  static constexpr std::array<std::string_view, 3> members{"Lives", "Artifacts", "GemsPack"};
};
template <>
struct Enums::Names<Enums::ShopType> {
  static constexpr std::string_view typeName = "ShopType";
  static constexpr std::array<std::string_view, 2> members{"Misc", "Premium"};
};
template <>
struct Enums::Names<Enums::SkillType> {
  static constexpr std::string_view typeName = "SkillType";
  static constexpr std::array<std::string_view, 6> members{
      "RopeLength", "FirstJumpForce", "ReinforcedCrackedPlatforms", "Cape", "LivesRegenerationTime", "LivesLimit"};
};

// Short names, as every part of the game uses them.
using BoostType = Enums::BoostType;
using CurrencyType = Enums::CurrencyType;
using LevelCompletionCondition = Enums::LevelCompletionCondition;
using LevelState = Enums::LevelState;
using TutorialStep = Enums::TutorialStep;
using GameMode = Enums::GameMode;
using ShopItemType = Enums::ShopItemType;
using ShopType = Enums::ShopType;
using SkillType = Enums::SkillType;

}  // namespace game
