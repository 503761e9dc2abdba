/*
 * Drives an Engine frame by frame and checks when components get their callbacks, when destroyed
 * objects go away, and when the kept world matrix and the structure stamp change. Recording
 * components append to one file-wide list, which the fixture empties before each test; many tests
 * clear it again after their setup, so that a comparison covers only the frames of interest. The
 * stamp and matrix tests instead run a table of changes and read the value before and after each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Shared by the recording components, so the entries show the order between components as well as
// within one.
std::vector<std::string> calls;

struct Recorder : Component {
  // Prefix of each entry, read when a callback runs. On an active object Awake and OnEnable have
  // already been recorded as "r" when AddComponent returns, too early for a test to change it.
  std::string id = "r";
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
  void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

struct Blinker : Component {
  int ticks = 0;
  // Never ends by itself, so a count that stops growing means the routine was stopped from
  // outside.
  Routine Tick() {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The list outlives each fixture; without this, entries left by one test would show up in the
  // next one's comparison.
  void SetUp() override { calls.clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, first_frame_runs_awake_enable_start_then_updates_in_order) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  // A frame of 0.02 s holds one fixed step, so FixedUpdate appears once. Start waits for the first
  // frame and comes before the fixed step, not merely before Update.
  engine.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

// Components of classes that override one phase each, beside others: each is called for its own phase on
// every frame, also after neighbours are destroyed (the update list closes up) and after being disabled
// and enabled again, and never while disabled.
struct OnlyUpdate : Component {
  void Update() override { calls.push_back("u"); }
};
struct OnlyLate : Component {
  void LateUpdate() override { calls.push_back("l"); }
};
struct OnlyFixed : Component {
  void FixedUpdate() override { calls.push_back("f"); }
};

TEST_F(LifecycleTest, each_phase_reaches_the_components_that_override_it_frame_after_frame) {
  GameObject* go = GameObject::Create("A");
  GameObject* doomed = GameObject::Create("Doomed");
  // Added ahead of the three components under test, so that its removal frees slots in front of
  // theirs.
  doomed->AddComponent<Recorder>();
  go->AddComponent<OnlyFixed>();
  auto* update = go->AddComponent<OnlyUpdate>();
  go->AddComponent<OnlyLate>();
  const std::vector<std::string> frame{"f", "u", "l"};
  // Recorder entries such as "r.Update" are longer than one character, so the size check keeps
  // only the marks "f", "u" and "l". The shared list is emptied as well, so each call covers just
  // the frames since the one before.
  auto ownCalls = [] {
    std::vector<std::string> own;
    for (const std::string& c : calls)
      if (c.size() == 1) own.push_back(c);
    calls.clear();
    return own;
  };
  for (int i = 0; i < 3; ++i) {
    engine.Step(0.02f);
    EXPECT_EQ(ownCalls(), frame) << "frame " << i;
  }
  Destroy(doomed);
  // The destroy takes effect at the end of this frame, so the step after it is the first without
  // the doomed object.
  engine.Step(0.02f);
  EXPECT_EQ(ownCalls(), frame);
  engine.Step(0.02f);
  EXPECT_EQ(ownCalls(), frame) << "after the destroyed components' slots closed up";
  update->SetEnabled(false);
  engine.Step(0.02f);
  EXPECT_EQ(ownCalls(), (std::vector<std::string>{"f", "l"}));
  update->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_EQ(ownCalls(), frame);
}

// Many components, most of which leave a phase out: each pass still calls the rest in creation order, and
// sees at once what an Update changes for the components after it (one enabled is called in the same pass,
// one disabled is not), near or far, and in the last few slots as well.
struct Listed : Component {
  int id = 0;
  std::function<void()> onUpdate;
  void Update() override {
    // Recorded before the callback runs, so the entry keeps its place whatever the callback
    // changes.
    calls.push_back(std::to_string(id));
    if (onUpdate) onUpdate();
  }
};
// Overrides no phase; it only takes up a place between components that do.
struct Quiet : Component {};
struct LateListed : Component {
  void LateUpdate() override { calls.push_back("late"); }
};

TEST_F(LifecycleTest, a_pass_over_many_components_calls_those_it_should_in_order_and_sees_changes_at_once) {
  std::vector<Listed*> listed;
  // Of the 37 objects, the 13 multiples of 3 get no Listed: five of them carry a LateListed and
  // eight a Quiet. The other 24 get a Listed each, so the components to be called in Update lie
  // between others to be passed over.
  for (int i = 0; i < 37; ++i) {
    GameObject* go = GameObject::Create("O" + std::to_string(i));
    if (i % 3 == 0) {
      if (i % 9 == 0)
        go->AddComponent<LateListed>();
      else
        go->AddComponent<Quiet>();
      continue;
    }
    Listed* l = go->AddComponent<Listed>();
    l->id = i;
    listed.push_back(l);
  }
  engine.Step(0.02f);
  // The id must belong to a Listed. A multiple of 3 has no entry, and the search result is
  // dereferenced without a check.
  auto byId = [&](int id) {
    return *std::find_if(listed.begin(), listed.end(), [id](Listed* l) { return l->id == id; });
  };
  byId(13)->SetEnabled(false);
  byId(34)->SetEnabled(false);
  // Object 10 changes components later in the same pass: 13 and 14 close by, 34 and 35 near the
  // end of the 37. 13 and 34 were disabled and get called after all; 14 and 35 were enabled and
  // get passed over. Hence just 14 and 35 are missing from the expected list.
  byId(10)->onUpdate = [&] {
    byId(13)->SetEnabled(true);
    byId(14)->SetEnabled(false);
    byId(34)->SetEnabled(true);
    byId(35)->SetEnabled(false);
  };
  // Follows listed, which is in creation order, so the comparison checks the order of the calls
  // and not only which ones were made.
  auto expected = [&](std::vector<int> leftOut) {
    std::vector<std::string> ids;
    for (Listed* l : listed)
      if (std::find(leftOut.begin(), leftOut.end(), l->id) == leftOut.end()) ids.push_back(std::to_string(l->id));
    ids.insert(ids.end(), 5, "late");  // objects 0, 9, 18, 27 and 36, after every Update
    return ids;
  };
  calls.clear();
  engine.Step(0.02f);
  EXPECT_EQ(calls, expected({14, 35}));
  // The next pass has to find the changed states still in force. Left in place, the callback would
  // set them again and hide a lost one.
  byId(10)->onUpdate = nullptr;
  calls.clear();
  engine.Step(0.02f);
  EXPECT_EQ(calls, expected({14, 35}));
}

TEST_F(LifecycleTest, inactive_object_wakes_only_when_activated_and_fields_are_wired_first) {
  // Created inactive, so AddComponent runs no Awake and the id can still be set before anything
  // reads it.
  GameObject* go = GameObject::Create("A", false);
  auto* r = go->AddComponent<Recorder>();
  r->id = "wired";
  engine.Step();
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(LifecycleTest, a_component_left_waiting_frames_on_end_starts_before_its_first_update_once_it_comes_alive) {
  GameObject* inactive = GameObject::Create("Pooled", false);
  auto* pooled = inactive->AddComponent<Recorder>();
  pooled->id = "pooled";
  // This object is active, so Awake and OnEnable run inside AddComponent, before the component is
  // disabled, while Start stays outstanding. That is why the expected list has idle.OnEnable and
  // idle.Start but no idle.Awake.
  auto* disabled = GameObject::Create("Idle")->AddComponent<Recorder>();
  disabled->id = "idle";
  disabled->SetEnabled(false);
  engine.StepFrames(5);
  calls.clear();
  inactive->SetActive(true);
  disabled->SetEnabled(true);
  engine.Step();
  // More calls follow in the same frame, so only the first six are compared. The minimum keeps the
  // end iterator inside the list if fewer were recorded, which then fails the comparison instead
  // of reading past the end.
  const std::vector<std::string> firsts(calls.begin(), calls.begin() + std::min<size_t>(calls.size(), 6));
  EXPECT_EQ(firsts, (std::vector<std::string>{"pooled.Awake", "pooled.OnEnable", "idle.OnEnable", "pooled.Start",
                                              "idle.Start", "pooled.FixedUpdate"}));
}

TEST_F(LifecycleTest, disabled_component_is_awoken_but_not_enabled_or_updated) {
  GameObject* go = GameObject::Create("A", false);
  // Awake needs only an active object, while OnEnable also needs the component enabled. Disabling
  // it before the activation therefore leaves a single entry.
  go->AddComponent<Recorder>()->SetEnabled(false);
  go->SetActive(true);
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
}

TEST_F(LifecycleTest, destroy_is_deferred_to_end_of_frame_and_handles_go_null) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> handle(r);
  engine.Step();
  calls.clear();
  Destroy(go);
  EXPECT_TRUE(handle);  // still there until the frame ends
  engine.Step();
  EXPECT_FALSE(handle);
  // An ASSERT, because the next line indexes size() - 2, which would wrap round on a shorter list.
  // Only the last two entries are checked; what the component did earlier in its final frame is
  // left open.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "r.OnDisable");
  EXPECT_EQ(calls.back(), "r.OnDestroy");
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, deactivating_an_object_calls_on_disable_and_stops_its_routines) {
  GameObject* go = GameObject::Create("A");
  auto* b = go->AddComponent<Blinker>();
  b->StartCoroutine(b->Tick());
  engine.StepFrames(3);
  EXPECT_EQ(b->ticks, 4);  // once at start, then once a frame
  // Switched off and on with no frame between. The routine has to be dropped for good, not
  // suspended, or the ticks would go on from 4 after the second call.
  go->SetActive(false);
  go->SetActive(true);
  engine.StepFrames(3);
  EXPECT_EQ(b->ticks, 4);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(LifecycleTest, deactivating_a_parent_disables_children_and_find_skips_them) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->AddComponent<Recorder>();
  // Drops the Awake and OnEnable that AddComponent caused, leaving only what the deactivation
  // does.
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // activeSelf is the object's own flag and is untouched by the parent, so reactivating the parent
  // is enough for Find to return the child again.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(GameObject::Find("Child"), child);
}

TEST_F(LifecycleTest, destroying_a_parent_destroys_children) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  Ref<GameObject> childRef(child);
  Destroy(parent);
  engine.Step();
  // Asked through the handle, since the raw child pointer must not be used once the object is
  // gone.
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, delayed_destroy_waits_game_seconds) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  // 0.9 s falls short of the delay and 0.9 + 0.2 = 1.1 s lies past it, so the test does not depend
  // on the exact frame in which the object goes.
  Destroy(go, 1.0f);
  engine.StepSeconds(0.9f);
  EXPECT_TRUE(ref);
  engine.StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, find_by_tag_type_and_interface) {
  struct IThing {
    virtual ~IThing() = default;
  };
  // Joins Component with an unrelated interface, so that GetComponent and Ref are tried with a
  // type that does not itself derive from Component.
  struct Thing : Component, IThing {};
  GameObject* go = GameObject::Create("Player");
  go->SetTag("Player");
  go->AddComponent<Thing>();
  EXPECT_EQ(GameObject::FindWithTag("Player"), go);
  EXPECT_NE(GameObject::FindObjectOfType<Thing>(), nullptr);
  EXPECT_NE(go->GetComponent<IThing>(), nullptr);
  Ref<IThing> ref(go->GetComponent<IThing>());
  EXPECT_TRUE(ref);
  // An interface implemented by something outside the scene cannot be followed by a handle.
  struct Loose : IThing {
  } loose;
  // The braces matter: as a statement, Ref<IThing>(&loose) would declare a reference named loose
  // instead of building a temporary.
  EXPECT_THROW(Ref<IThing>{&loose}, std::logic_error);
}

TEST_F(LifecycleTest, transform_hierarchy_keeps_world_pose_and_sibling_order) {
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  GameObject* a = GameObject::Create("a");
  a->transform()->SetPosition({10, 0, 5});
  a->transform()->SetParent(parent->transform());
  EXPECT_NEAR(a->transform()->position().z, 5, 1e-4);
  // The turn puts the parent's own +X along world -Z, so the child's offset of 5 along world +Z
  // reads as a local x of -5.
  EXPECT_NEAR(a->transform()->localPosition().x, -5, 1e-4);  // +Z of the parent points along world +X
  GameObject* b = GameObject::Create("b", parent->transform());
  // b joins the parent after a, so index 0 can only come from this move.
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(parent->transform()->Find("a"), a->transform());
  EXPECT_NEAR(parent->transform()->forward().x, 1, 1e-5);
}

// The world matrix is kept between reads: after each change, the grandchild's kept matrix (read just
// before) must equal one worked out afresh from the chain of local poses, and its stamp must move whenever
// its place in the world may have, and stay when nothing above or at it changed.
TEST_F(LifecycleTest, the_kept_world_matrix_follows_every_move_above_or_at_an_object_and_only_then) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", middle->transform());
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // Away from the root's place, so that keeping the world pose under this parent needs a different
  // local pose.
  elsewhere->transform()->SetPosition({0, 7, 0});
  leaf->transform()->SetLocalPosition({1, 0, 0});
  // Climbs from the given transform to its root and puts each ancestor's translation * rotation *
  // scale on the left, so the leaf ends as root * middle * leaf. It reads local poses only; using
  // a kept matrix here would let a stale one confirm itself.
  auto afresh = [](const Transform* t) {
    Matrix4 m(1);
    for (; t; t = t->parent())
      m = glm::translate(Matrix4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
          glm::scale(Matrix4(1), t->localScale()) * m;
    return m;
  };
  struct Case {
    const char* change;
    std::function<void()> make;
    // Whether the leaf's stamp must change. It is true even for the re-parenting that keeps the
    // world pose: there the matrix may come out the same, but the chain it is worked out from has
    // changed.
    bool moves;
  };
  // The cases build on one another and must stay in this order. One hangs the middle under
  // elsewhere and a later one takes it back to the root; only then is elsewhere outside the leaf's
  // chain, so that moving it must leave the stamp alone.
  const Case cases[] = {
      {"the root moved",
       [&] {
         root->transform()->SetPosition({5, 0, 0});
       },
       true},
      {"the middle turned",
       [&] {
         middle->transform()->SetLocalEulerAngles({0, 90, 0});
       },
       true},
      {"the root scaled",
       [&] {
         root->transform()->SetLocalScale({2, 2, 2});
       },
       true},
      {"the root rotated in place",
       [&] {
         root->transform()->Rotate({0, 30, 0});
       },
       true},
      {"the leaf itself moved",
       [&] {
         leaf->transform()->SetLocalPosition({0, 0, 3});
       },
       true},
      {"the middle re-parented, keeping its world pose",
       [&] { middle->transform()->SetParent(elsewhere->transform(), true); }, true},
      {"the middle re-parented, keeping its local pose",
       [&] { middle->transform()->SetParent(root->transform(), false); }, true},
      {"the root's world rotation set",
       [&] {
         root->transform()->SetRotation(math::Euler({10, 0, 0}));
       },
       true},
      {"another object moved",
       [&] {
         elsewhere->transform()->SetPosition({0, 9, 0});
       },
       false},
      {"only read", [&] { (void)root->transform()->position(); }, false},
  };
  for (const Case& c : cases) {
    // Taken as a copy, because a reference into the transform could show the new matrix later and
    // make the comparison with it pass by itself.
    const Matrix4 before = leaf->transform()->localToWorldMatrix();
    const std::uint64_t stamp = leaf->transform()->worldStamp();
    c.make();
    const Matrix4 expected = afresh(leaf->transform());
    const Matrix4& kept = leaf->transform()->localToWorldMatrix();
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) ASSERT_NEAR(kept[col][row], expected[col][row], 1e-4f) << c.change;
    if (c.moves) EXPECT_NE(leaf->transform()->worldStamp(), stamp) << c.change;
    if (!c.moves) EXPECT_EQ(leaf->transform()->worldStamp(), stamp) << c.change;
    // Exact, where the comparison with the fresh matrix allows 1e-4: if nothing above the leaf
    // changed, the same numbers must come back.
    if (!c.moves) EXPECT_EQ(kept, before) << c.change;
  }
}

TEST_F(LifecycleTest, the_structure_stamp_moves_with_every_change_a_component_search_sees_and_only_then) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  GameObject* other = GameObject::Create("Other");
  Recorder* recorder = child->AddComponent<Recorder>();
  engine.Step();
  struct Case {
    const char* change;
    std::function<void()> make;
    bool moves;
  };
  // The order matters here too: destroying the Blinker needs the case that added it, nothing may
  // use other after it is destroyed, and the last case needs the recorder enabled by then. The two
  // destroying cases step the engine themselves, because the removal waits for the end of the
  // frame and must fall between the two stamp reads; the case of a plain frame shows that the step
  // alone does not move the stamp.
  const Case cases[] = {
      {"an object made", [] { GameObject::Create("New"); }, true},
      {"a component added", [&] { other->AddComponent<Blinker>(); }, true},
      {"a component disabled", [&] { recorder->SetEnabled(false); }, true},
      {"a component enabled", [&] { recorder->SetEnabled(true); }, true},
      {"an object deactivated", [&] { child->SetActive(false); }, true},
      {"an object activated", [&] { child->SetActive(true); }, true},
      {"an object re-parented", [&] { other->transform()->SetParent(root->transform()); }, true},
      {"siblings reordered", [&] { other->transform()->SetAsFirstSibling(); }, true},
      {"a component destroyed", [&] { Destroy(other->GetComponent<Blinker>()), engine.Step(); }, true},
      {"an object destroyed", [&] { Destroy(other), engine.Step(); }, true},
      {"an object moved",
       [&] {
         child->transform()->SetPosition({1, 2, 3});
       },
       false},
      {"a frame played", [&] { engine.Step(); }, false},
      {"an enabled component enabled again", [&] { recorder->SetEnabled(true); }, false},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = GameObject::StructureStamp();
    c.make();
    // Tests only for a difference, so nothing here depends on how the stamp counts.
    EXPECT_EQ(GameObject::StructureStamp() != before, c.moves) << c.change;
  }
}

}  // namespace
