// Where a 3D source is heard: the engine's left-handed positions and orientation as OpenAL pans
// them.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/AudioTestFiles.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// One looping 440 Hz tone is moved around the listener, and for each case the loudness of the two
// channels, measured as RMS, tells the side it is heard on.
TEST(AudioPanningTest, ASourceIsHeardOnTheSideItStandsOfTheListener) {
    constexpr float kFrame = 1.0f / 60;
    testing_support::TestRuntime rt;
    ASSERT_NE(AudioSystem::Current().Output(), nullptr) << "OpenAL Soft's loopback device is needed";
    audio_test::MixRecorder mix;
    auto* listener = SceneObject::Create("ears")->Add<AudioListener>();
    auto* source = SceneObject::Create("speaker")->Add<AudioSource>();
    source->SetClip(audio_test::Clip("a440", audio_test::Sine(440, 4)));
    source->SetLoop(true);
    source->SetSpatialBlend(1);
    // The source stands 3 units from the listener in each case, between the minimum and maximum
    // distance, so the rolloff leaves it audible.
    source->SetMinDistance(1);
    source->SetMaxDistance(100);
    source->Play();
    using audio_test::Side;
    struct Case {
        const char* what;
        Vector3 ears;
        float yaw;  // the listener's turn about y, degrees (90: facing +x)
        Vector3 at;
        Side side;
    };
    // Only the offset and the turn matter: a source at (13, 2, -5) seen from (10, 2, -5) is again
    // 3 units along +x, so it is on the right as in the first case.
    const Case cases[] = {
        {"right", {0, 0, 0}, 0, {3, 0, 0}, Side::Right},
        {"left", {0, 0, 0}, 0, {-3, 0, 0}, Side::Left},
        {"ahead", {0, 0, 0}, 0, {0, 0, 3}, Side::Middle},
        {"behind", {0, 0, 0}, 0, {0, 0, -3}, Side::Middle},
        {"right of a listener elsewhere", {10, 2, -5}, 0, {13, 2, -5}, Side::Right},
        // Facing +x, +z lies on the left and -z on the right.
        {"+z of a listener facing +x", {0, 0, 0}, 90, {0, 0, 3}, Side::Left},
        {"-z of a listener facing +x", {0, 0, 0}, 90, {0, 0, -3}, Side::Right},
        {"ahead of a listener facing +x", {0, 0, 0}, 90, {3, 0, 0}, Side::Middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener->GetTransform().SetPosition(c.ears);
        listener->GetTransform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
        source->GetTransform().SetPosition(c.at);
        rt.Frames(3, kFrame);  // the placement reaches the render
        // The recorder holds left and right samples interleaved, so half its size is the frame
        // where this case's measurement starts. The three frames rendered while the source moved
        // stay out of it.
        const size_t from = mix.samples.size() / 2;
        rt.Frames(15, kFrame);
        const double left = audio_test::Rms(mix.Left(from)), right = audio_test::Rms(mix.Right(from));
        // Silence in both channels would tell nothing about a side, so the tone must be heard
        // first.
        ASSERT_GT(left + right, 0.05);
        EXPECT_TRUE(audio_test::HeardOn(c.side, left, right));
    }
}

}  // namespace
