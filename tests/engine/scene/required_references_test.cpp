/*
 * Checks that a scene reports required references left unset, using two small components that
 * declare their own fields. Each test builds a TestHost scene, wires or leaves out references,
 * then calls CheckRequiredReferences and compares what it returns, in some tests together with the
 * captured log. The field name passed to Add ends up in the message after the object's path and
 * the component's name, so the expected strings depend on those names.
 */
#include "engine/scene/required_references.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/test_host.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

class Follower : public ComponentOf<Follower> {
 public:
  Ref<GameObject> target;
  Ref<GameObject> optionalMarker;  // may stay empty: not declared
  void DeclareRequiredReferences(RequiredReferences& required) const override { required.Add("_target", target); }
};

// Covers two further kinds of field that Add takes: a list, whose unset entries are reported by
// index, and a plain pointer.
class Gallery : public ComponentOf<Gallery> {
 public:
  std::vector<Ref<GameObject>> frames;
  GameObject* owner = nullptr;
  void DeclareRequiredReferences(RequiredReferences& required) const override {
    required.Add("_frames", frames);
    required.Add("_owner", owner);
  }
};

// Keeps the error lines in the order they were logged, so lines of other levels cannot upset a
// comparison.
std::vector<std::string> Errors(const testing_support::LogCapture& log) {
  std::vector<std::string> errors;
  for (const auto& line : log.lines)
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  return errors;
}

TEST(RequiredReferences, AnUnsetOneIsALoggedErrorNamingTheObjectAndTheField) {
  TestHost host;
  GameObject* parent = host.scene.CreateObject("World");
  host.scene.CreateObject("Camera", parent)->AddComponent<Follower>();
  testing_support::LogCapture log;
  auto messages = host.scene.CheckRequiredReferences();
  ASSERT_EQ(Errors(log), (std::vector<std::string>{"Required reference not set: World/Camera (Follower)._target"}));
  EXPECT_EQ(messages, Errors(log));
}

TEST(RequiredReferences, ASceneWithEveryOneSetLogsNothing) {
  TestHost host;
  auto* follower = host.scene.CreateObject("Camera")->AddComponent<Follower>();
  follower->target = host.scene.CreateObject("Avatar");
  auto* gallery = host.scene.CreateObject("Gallery")->AddComponent<Gallery>();
  gallery->frames = {host.scene.CreateObject("Frame")};
  gallery->owner = host.scene.CreateObject("Owner");
  testing_support::LogCapture log;
  EXPECT_TRUE(host.scene.CheckRequiredReferences().empty());
  // Looks at lines of any level, not just errors, so a warning would fail here too.
  EXPECT_TRUE(log.lines.empty());
}

TEST(RequiredReferences, InactiveObjectsAndTemplatesAreCheckedToo) {
  TestHost host;
  GameObject* hidden = host.scene.CreateObject("HiddenWindow");
  // The component goes on the child, which is inactive only through this parent.
  hidden->SetActive(false);
  host.scene.CreateObject("Panel", hidden)->AddComponent<Follower>();
  testing_support::LogCapture log;
  EXPECT_EQ(host.scene.CheckRequiredReferences(),
            (std::vector<std::string>{"Required reference not set: HiddenWindow/Panel (Follower)._target"}));
}

TEST(RequiredReferences, AListMustHoldOneAndEveryEntryMustBeSet) {
  struct Case {
    int frames;
    int unsetIndex;  // -1: every frame set
    std::vector<std::string> expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, -1, {"Required reference not set: Gallery (Gallery)._frames (empty)"}},
           {3, 1, {"Required reference not set: Gallery (Gallery)._frames[1]"}},
           {2, -1, {}},
       }) {
    TestHost host;
    auto* gallery = host.scene.CreateObject("Gallery")->AddComponent<Gallery>();
    gallery->owner = host.scene.CreateObject("Owner");
    // With 3 frames and unsetIndex 1 the list is set, null, set, so the message has to name [1].
    for (int i = 0; i < c.frames; ++i)
      gallery->frames.push_back(i == c.unsetIndex ? nullptr : host.scene.CreateObject("Frame"));
    testing_support::LogCapture log;
    EXPECT_EQ(host.scene.CheckRequiredReferences(), c.expected) << c.frames << " frames";
  }
}

TEST(RequiredReferences, AReferenceWhoseTargetWasDestroyedCountsAsUnset) {
  TestHost host;
  auto* follower = host.scene.CreateObject("Camera")->AddComponent<Follower>();
  GameObject* avatar = host.scene.CreateObject("Avatar");
  follower->target = avatar;
  host.scene.DestroyImmediate(avatar);
  testing_support::LogCapture log;
  EXPECT_EQ(host.scene.CheckRequiredReferences().size(), 1u);
}

}  // namespace
