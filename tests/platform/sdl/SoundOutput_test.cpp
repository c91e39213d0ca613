/*
 * Checks that SoundOutput's playing channels follow an AudioSource, on SDL's dummy audio driver.
 * The fixture writes a short WAV, hands it to a source placed in a world and opens the output
 * last. Each test then changes the source and calls Update before it counts the channels.
 */
#include "platform/sdl/SoundOutput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// A quarter-second mono 16-bit WAV of a quiet tone, in a file of this process's own: each test runs in a
// process of its own, side by side with the others.
std::filesystem::path WriteWav() {
  auto file = std::filesystem::temp_directory_path() / ("zarn_sound_test_" + std::to_string(::getpid()) + ".wav");
  // 22050 / 4 rounds down to 5512 frames, which at two bytes each make 11024 bytes of samples.
  const uint32_t rate = 22050, frames = rate / 4, bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the first eight bytes of the file: 36 more of header and 11024 of
  // samples make 11060.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // A sawtooth from 0 to 4900 that starts again every 50 frames, so 22050 / 50 = 441 times a
  // second.
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(int16_t((i % 50) * 100)));
  return file;
}

class SoundOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetEchoToStderr(false);
    world.sceneBuilder = [](Scene&) {};
    world.LoadNow("Menu");
    GameObject* go = world.LoadedScenes()[0]->CreateObject("Speaker");
    source = go->AddComponent<AudioSource>();
    clip->file = WriteWav();
    clip->length = 0.25f;
    source->clip = clip;
    world.Place(*go);
    output = std::make_unique<sdl::SoundOutput>();
    if (!output->active()) GTEST_SKIP() << "no audio driver";
  }
  void TearDown() override {
    // The output goes first, while the clip's file and SDL's audio are still there. This also runs
    // after a skip in SetUp.
    output.reset();
    std::filesystem::remove(clip->file);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log::SetEchoToStderr(true);
  }
  World world;
  std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
  AudioSource* source = nullptr;
  std::unique_ptr<sdl::SoundOutput> output;
};

TEST_F(SoundOutputTest, FollowsPlayStopAndOneShotsAtAnyPitch) {
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    source->pitch = pitch;
    source->Play();
    output->Update();
    EXPECT_EQ(output->PlayingChannels(), 1) << "pitch " << pitch;
    // The one-shot takes a channel beside the source's own, so Stop below brings the count from
    // two to one.
    source->PlayOneShot(clip);
    output->Update();
    EXPECT_EQ(output->PlayingChannels(), 2) << "pitch " << pitch;
    source->Stop();
    output->Update();
    EXPECT_EQ(output->PlayingChannels(), 1) << "the one-shot plays on, pitch " << pitch;
    // The longest pitched one-shot lasts half a second; a busy machine may lag the audio thread behind it.
    for (int waited = 0; output->PlayingChannels() > 0 && waited < 5000; waited += 50) SDL_Delay(50);
    EXPECT_EQ(output->PlayingChannels(), 0);
  }
}

TEST_F(SoundOutputTest, DisabledSourceFallsSilent) {
  // Looped, so the channel cannot fall silent just because the quarter-second clip ran out.
  source->loop = true;
  source->Play();
  output->Update();
  ASSERT_EQ(output->PlayingChannels(), 1);
  source->gameObject().SetActive(false);
  output->Update();
  EXPECT_EQ(output->PlayingChannels(), 0);
}

}  // namespace
