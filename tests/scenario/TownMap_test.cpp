// The dressed town against docs/town-map.md: its streets and the ways from them to the places are open ground,
// every place and drop-off point stands before a solid house, the player cannot walk into a house, and the
// street dialogues wait in the streets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "platform/content/SceneLoader.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// A point on the ground plane in world metres; Blocked supplies the height when it casts rays.
struct Xz {
  float x, z;
};

// Street nodes and the segments that join them.
const std::vector<std::pair<Xz, Xz>> kStreets = {
    {{-44, 0}, {-22, 0}}, {{-22, 0}, {-7, 0}},  {{7, 0}, {22, 0}},   {{22, 0}, {44, 0}},  {{0, -44}, {0, -22}},
    {{0, -22}, {0, -7}},  {{0, 7}, {0, 22}},    {{0, 22}, {0, 40}},  {{-7, 0}, {0, -7}},  {{0, -7}, {7, 0}},
    {{7, 0}, {0, 7}},     {{0, 7}, {-7, 0}},
};

// `front` is where a visitor stands and `door` is the house side straight ahead. The two differ on
// one axis only, by 3.5 m (4 m at the gate), so the line between them meets the wall square on.
struct Place {
  const char* what;
  Xz door, front;
};
const std::vector<Place> kPlaces = {
    {"the player's home", {-20, 8}, {-20, 4.5f}}, {"the post office", {14, -8}, {14, -4.5f}},
    {"the grocery", {22, 8}, {22, 4.5f}},         {"the bakery", {-8, -8}, {-8, -4.5f}},
    {"Eskol's house", {-36, -8}, {-36, -4.5f}},   {"the teahouse", {36, -8}, {36, -4.5f}},
    {"Nubo's workshop", {8, 24}, {4.5f, 24}},     {"the school", {-8, -28}, {-4.5f, -28}},
    {"the Zarn gate", {0, 46}, {0, 42}},          {"drop-off 1", {-30, -8}, {-30, -4.5f}},
    {"drop-off 2", {30, 8}, {30, 4.5f}},          {"drop-off 3", {-8, 16}, {-4.5f, 16}},
    {"drop-off 4", {8, -18}, {4.5f, -18}},        {"drop-off 5", {-44, 8}, {-44, 4.5f}},
    {"drop-off 6", {44, -8}, {44, -4.5f}},
};
// Kept out of kPlaces because the door test expects a wall behind every entry there; only the
// open-way test adds it.
const Place kGarden{"the garden", {-8, 30}, {-4.5f, 30}};

// The node of the place's street nearest to it.
Xz NearestNode(Xz p) {
  const Xz nodes[] = {{-44, 0}, {-22, 0}, {-7, 0}, {0, -7}, {7, 0}, {0, 7}, {22, 0}, {44, 0},
                      {0, -22}, {0, -44}, {0, 22}, {0, 40}};
  // Fronts on the lane have x of 0 or ±4.5, while the nearest main street front has x = -8, so 6
  // separates them.
  bool onLane = std::fabs(p.x) < 6;
  Xz best{};
  float bestD = 1e9f;
  for (Xz n : nodes) {
    // Keeps main street nodes (z = 0) for a main street place and the others for a lane place. The
    // home's front (-20, 4.5) gets (-22, 0), and the workshop's (4.5, 24) gets (0, 22).
    if ((n.z == 0) == onLane && !(n.x == 0 && n.z == 0)) continue;
    float d = std::hypot(n.x - p.x, n.z - p.z);
    if (d < bestD) bestD = d, best = n;
  }
  return best;
}

class TownMap : public GameFixture {
 protected:
  void SetUp() override {
    // Must be set before LoadNow, since the fixture's constructor left a builder that makes an
    // empty scene.
    world.sceneBuilder = [](Scene& s) { SceneLoader::Build(s, std::filesystem::path(ZARN_SOURCE_DIR) / "assets"); };
    world.LoadNow("Gameplay");
    Frames(2);
    player = world.FindByPath("Player");
    ASSERT_NE(player, nullptr);
  }
  // The distance to the first solid a body as wide as the player meets from a to b, or -1 when none.
  float Blocked(Xz a, Xz b) const {
    // `a` and `b` must differ, as the direction is divided by their distance.
    Vector3 from{a.x, 0, a.z}, to{b.x, 0, b.z};
    Vector3 along = to - from;
    float length = along.Magnitude();
    Vector3 dir = along / length, side = Vector3::Cross(Vector3::Up(), dir);
    float nearest = -1;
    // Nine parallel rays stand in for a body 0.9 m wide, so a low kerb or a corner beside the
    // centre line counts too.
    for (float height : {0.3f, 1.0f, 1.7f})
      for (float lateral : {-0.45f, 0.0f, 0.45f}) {
        auto hit = physics.kernel.Raycast(from + side * lateral + Vector3{0, height, 0}, dir, length, false);
        if (hit && (nearest < 0 || hit->distance < nearest)) nearest = hit->distance;
      }
    return nearest;
  }
  GameObject* player = nullptr;
};

TEST_F(TownMap, StreetsAndTheWaysToThePlacesAreOpen) {
  // Otherwise the player's own body could be what a ray hits.
  player->SetActive(false);
  Frames(1);
  for (auto [a, b] : kStreets)
    EXPECT_LT(Blocked(a, b), 0) << "street (" << a.x << ", " << a.z << ") - (" << b.x << ", " << b.z << ")";
  std::vector<Place> all = kPlaces;
  all.push_back(kGarden);
  for (const Place& p : all) {
    Xz node = NearestNode(p.front);
    EXPECT_LT(Blocked(node, p.front), 0) << p.what << " from (" << node.x << ", " << node.z << ")";
  }
  // The streets go round the square by its diagonals because of this pool. Its edge lies 3.5 m
  // from the centre, so a ray from z = -7 meets it after 3.5 m.
  EXPECT_NEAR(Blocked({0, -7}, {0, 7}), 7 - 3.5f, 0.1f) << "the pool in the square is in the way across it";
}

TEST_F(TownMap, EveryDoorIsTheFrontOfASolidHouse) {
  player->SetActive(false);
  Frames(1);
  for (const Place& p : kPlaces) {
    float toDoor = std::hypot(p.door.x - p.front.x, p.door.z - p.front.z);
    // Aims as far behind the door as the front is before it: for the post office from z = -4.5
    // through -8 to -11.5. A missing wall gives -1 and fails the check below.
    float hit = Blocked(p.front, {p.door.x + (p.door.x - p.front.x), p.door.z + (p.door.z - p.front.z)});
    EXPECT_NEAR(hit, toDoor, 0.5f) << p.what << ": a wall at the door, " << hit << " m ahead";
  }
}

TEST_F(TownMap, ThePlayerStopsAtAHouseFront) {
  struct Walk {
    Xz from;
    Vector3 toward;
    float stopAt;  // the house front on the walking axis
  };
  for (Walk w : {Walk{{-20, 4.5f}, {0, 0, 1}, 8}, Walk{{4.5f, -18}, {1, 0, 0}, 8}}) {
    player->transform.SetPosition({w.from.x, 0, w.from.z});
    Frames(2);
    // Unhindered, 120 steps of 5/60 m would cover 10 m and end well past the front, so stopping
    // short proves the wall holds. The frame after each small step lets the world respond before
    // the next.
    for (int i = 0; i < 120; ++i) {
      player->transform.Translate(w.toward * (5.0f / 60));
      Frames(1);
    }
    Vector3 at = player->transform.position();
    float reached = w.toward.x != 0 ? at.x : at.z;
    // With the front at 8, the player's centre must end between 7.4 and 7.7, which leaves room for
    // its body; the lower bound catches a player who never got there.
    EXPECT_LT(reached, w.stopAt - 0.3f) << "walking from (" << w.from.x << ", " << w.from.z << ")";
    EXPECT_GT(reached, w.stopAt - 0.6f) << "it got up to the wall";
  }
}

TEST_F(TownMap, TheStreetDialogueTriggersStandInTheStreet) {
  for (const char* name : {"DialogueTrigger0", "DialogueTrigger1"}) {
    GameObject* trigger = world.FindByPath(name);
    ASSERT_NE(trigger, nullptr) << name;
    Vector3 at = trigger->transform.position();
    // The main street runs along x and the lane along z, so being within 3 m of either axis is
    // enough.
    bool inMainStreet = std::fabs(at.z) <= 3, inLane = std::fabs(at.x) <= 3;
    EXPECT_TRUE(inMainStreet || inLane) << name << " at (" << at.x << ", " << at.z << ")";
  }
}

}  // namespace
