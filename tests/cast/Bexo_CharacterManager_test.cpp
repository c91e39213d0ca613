/*
 * Exercises the cast manager from spawning to removal. Characters and marks are paired by list
 * index, and walks report their end through a callback that the tests count. The joint walk moves
 * its whole cast in every pass, while the between walk moves one member per frame. Several tests
 * put destroyed characters in the lists to check that their slots are tolerated.
 */
#include "cast/Bexo_CharacterManager.h"

#include "cast/CastWorld.h"
#include "quests/New_QuestManager.h"

using engine::Quaternion;
using engine::Vector3;

class Bexo_CharacterManagerTest : public CastWorld {
 protected:
  // A reference to the manager's own list, so tests can seed or empty the cast by writing through
  // it.
  Bexo_CharacterManager::Cast& Current() { return manager->currentSpawnedCharacters; }
};

TEST_F(Bexo_CharacterManagerTest, SpawnsOneCopyPerTemplateAtItsPointOrNoneWhenListsAreShort) {
  Bexo_CharacterManager::Templates two{walker, walker};
  // The third point is surplus: longer lists are accepted, and only shorter ones leave the cast
  // empty.
  std::vector<Vector3> points{{1, 0, 0}, {2, 0, 0}, {9, 9, 9}};
  std::vector<Quaternion> turns{Quaternion::Euler(0, 90, 0), {}};
  manager->SpawnCharacters(two, points, turns);
  ASSERT_EQ(Current().size(), 2u);
  EXPECT_EQ(At(Current()[1].Get()), (Vector3{2, 0, 0}));
  EXPECT_EQ(Current()[0]->transform().rotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_NE(Current()[0], Current()[1]);
  Bexo_CharacterBehaviour* first = Current()[0].Get();

  struct Case {
    size_t points, turns;
  } shortLists[] = {{1, 2}, {2, 1}, {0, 0}};
  for (auto c : shortLists) {
    manager->SpawnCharacters(two, std::vector<Vector3>(c.points), std::vector<Quaternion>(c.turns));
    EXPECT_TRUE(Current().empty());
  }
  manager->SpawnCharacters({}, points, turns);
  EXPECT_TRUE(Current().empty());
  EXPECT_TRUE(Bexo_CharacterManager::Cast{first}[0]) << "emptying the list destroys no one";
}

TEST_F(Bexo_CharacterManagerTest, BetweenCharactersGoToTheQuestManagersList) {
  auto* quests = Make("Quests")->AddComponent<New_QuestManager>();
  manager->SpawnBetweenCharacters({walker}, {{3, 0, 0}}, {{}});
  // The second call must append to the quest manager's list, not replace what the first one put
  // there.
  manager->SpawnBetweenCharacters({walker}, {{4, 0, 0}}, {{}});
  ASSERT_EQ(quests->charactersBetweenDialogues_Spawned.size(), 2u);
  EXPECT_EQ(At(quests->charactersBetweenDialogues_Spawned[1].Get()), (Vector3{4, 0, 0}));
  EXPECT_TRUE(Current().empty());
}

TEST_F(Bexo_CharacterManagerTest, CastWalksTogetherToItsMarksThenCompletesOnce) {
  // runSpeed 3: 0.05 units a frame.
  Current() = {Spawn({0, 0, 0}), Spawn({5, 0, 0})};
  Bexo_CharacterManager::Cast gone{Spawn({0, 0, 0})};
  world.Destroy(gone[0]->gameObject());
  Frames(1);
  // The destroyed member goes between the living ones and keeps its slot, so the third mark still
  // belongs to the third entry. Its own mark is a blank filler.
  Current().insert(Current().begin() + 1, gone[0]);
  int done = 0;
  manager->MoveCharacters(Current(), {{0, 0, 1}, {}, {5, 0, 0.5f}}, [&] { ++done; });
  EXPECT_TRUE(Walks(Current()[0].Get()));
  // No frame has run since the call, so the first step is taken inside MoveCharacters itself.
  EXPECT_EQ(At(Current()[2].Get()), (Vector3{5, 0, 0.05f})) << "all members step in the same frame";
  float before = 0, last = 0;
  for (int frame = 0; frame < 100 && !done; ++frame) {
    before = last;
    // Here last is the position as this frame begins and before the one a frame earlier. When the
    // callback fires, last is where the cast was found close enough and before is one step short
    // of that.
    last = At(Current()[0].Get()).z;
    EXPECT_LE(last, 1.0f);
    Frames(1);
  }
  ASSERT_EQ(done, 1);
  float arrived = At(Current()[0].Get()).z;
  EXPECT_EQ(arrived, last) << "completion comes the frame after the pass that found everyone there";
  // Arrival means within 0.1 of the mark, not on it; the small extra allows for float rounding.
  EXPECT_LE(1 - arrived, 0.1f + 1e-5f);
  EXPECT_GT(1 - before, 0.1f) << "the pass before still had the way to go";
  EXPECT_FALSE(Walks(Current()[0].Get()));
  EXPECT_FALSE(Walks(Current()[2].Get()));
  Frames(5);
  EXPECT_EQ(done, 1);
}

TEST_F(Bexo_CharacterManagerTest, CastWalkEndsAtOnceOrSoonWhenThereIsNothingToWalk) {
  int done = 0;
  auto count = [&] { ++done; };
  // With nothing to walk, the callback runs inside the call, so no frame is needed before checking
  // it.
  manager->MoveCharacters({}, {{1, 0, 0}}, count);
  EXPECT_EQ(done, 1) << "no cast";
  Current() = {Spawn({0, 0, 0}), Spawn({1, 0, 0})};
  manager->MoveCharacters(Current(), {{0, 0, 0}}, count);
  EXPECT_EQ(done, 2) << "fewer marks than members";
  manager->MoveCharacters(Current(), {{0, 0, 0}, {1, 0, 0}}, count);
  EXPECT_EQ(done, 2) << "already there: the frame after the first pass";
  Frames(1);
  EXPECT_EQ(done, 3);
  manager->MoveCharacters(Current(), {{0, 0, 50}, {1, 0, 50}}, count);
  Frames(3);
  // The marks are 50 units away, about 1000 frames at 0.05 each, so only emptying the list can end
  // this walk so soon.
  Current().clear();
  Frames(2);
  EXPECT_EQ(done, 4) << "an emptied list ends the walk";
}

TEST_F(Bexo_CharacterManagerTest, BetweenWalkStepsInTurnsAndEndsWhenTheLastHasArrived) {
  // betweenSpawnSpeed 4: 1/15 unit a step; each of two members steps every other frame.
  Bexo_CharacterManager::Cast cast{Spawn({0, 0, 0}), Spawn({5, 0, 0})};
  Frames(1);
  int done = 0;
  manager->MoveBetweenCharacters(cast, {{0, 0, 20}, {5, 0, 0.2f}}, [&] { ++done; });
  EXPECT_TRUE(Walks(cast[0].Get()));
  EXPECT_EQ(At(cast[1].Get()), (Vector3{5, 0, 0})) << "the second waits for its turn";
  Frames(1);
  EXPECT_EQ(At(cast[1].Get()), (Vector3{5, 0, 1.0f / 15}));
  // The second member's two turns bring it to 2/15 = 0.133, which leaves 0.067 to its mark at 0.2.
  // The first has 20 units to go and does not hold up the end.
  Frames(6);
  EXPECT_EQ(done, 1) << "the last listed member arrived, the first is still far off";
  EXPECT_LT(At(cast[0].Get()).z, 1);
  EXPECT_FALSE(Walks(cast[1].Get()));

  Bexo_CharacterManager::Cast one{Spawn({0, 0, 0})};
  manager->MoveBetweenCharacters(one, {{0, 0, 1}}, [&] { ++done; });
  Frames(15);
  EXPECT_EQ(done, 2);
  // A lone member steps every frame. Fourteen steps leave 0.067 of the unit, near enough to stop,
  // while thirteen would leave 0.133.
  EXPECT_NEAR(At(one[0].Get()).z, 14.0f / 15, 1e-4);

  Bexo_CharacterManager::Cast doomed{Spawn({0, 0, 0})};
  manager->MoveBetweenCharacters(doomed, {{0, 0, 50}}, [&] { ++done; });
  world.Destroy(doomed[0]->gameObject());
  Frames(3);
  EXPECT_EQ(done, 3) << "a pass with no member left ends the walk";
}

TEST_F(Bexo_CharacterManagerTest, FarCastIsRemovedBeyondTheDistanceOnly) {
  auto& waiting = manager->previousSpawnedCharacters;
  Bexo_CharacterBehaviour* atEdge = Spawn({30, 0, 0});
  Bexo_CharacterBehaviour* beyond = Spawn({0, 0, -30.01f});
  engine::Ref<Bexo_CharacterBehaviour> gone = Spawn({99, 0, 0});
  world.Destroy(gone->gameObject());
  Frames(1);
  // Distances from the player at the origin are 30, then a destroyed entry, then 30.01; with the
  // limit at 30, only the last is removed.
  waiting = {atEdge, gone, beyond};
  Frames(1);
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(waiting[0], Bexo_CharacterManager::Cast{atEdge}[0]);
  EXPECT_TRUE(waiting[0]);
  EXPECT_FALSE(waiting[1]) << "destroyed elsewhere: kept";
  // Moving the player half a unit puts the edge character at 30.5, over the limit. The destroyed
  // entry is what remains.
  player->transform().SetPosition({-0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(waiting.size(), 1u);
}

TEST_F(Bexo_CharacterManagerTest, FollowingIsSetOnAValidIndexOnly) {
  // The cast is still empty, so even index 0 is out of range and must be ignored.
  manager->ActivateFollowingOnCharacter(0, 11);
  Current() = {Spawn({0, 0, 0}), Spawn({1, 0, 0})};
  // 2 equals the size of the list, the first index past its end.
  for (int bad : {-1, 2}) manager->ActivateFollowingOnCharacter(bad, 11);
  EXPECT_FALSE(Current()[0]->isFollowing || Current()[1]->isFollowing);
  manager->ActivateFollowingOnCharacter(1, 11);
  EXPECT_TRUE(Current()[1]->isFollowing);
  EXPECT_EQ(Current()[1]->followTarget.Get(), &player->gameObject());
  EXPECT_EQ(Current()[1]->followDistance, 11);
}
