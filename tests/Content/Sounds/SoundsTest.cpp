#include "Content/Sounds/Sounds.h"

#include "Engine/Assets/Assets.h"
#include "Support/EngineTest.h"

using SoundsTest = EngineTest;

TEST_F(SoundsTest, EverySoundIsAudibleUnclippedAndJoinsEndToStart) {
    RegisterSounds();
    for (const char* key :
         {"Engine", "EngineV8", "EngineSport", "Squeal", "Impact", "Horn", "Boost", "SlowDown",
          "Checkpoint", "Countdown", "Go", "Finish", "Click", "Coins", "Music"}) {
        SCOPED_TRACE(key);
        Sound& sound = Assets::Require<Sound>(key);
        const std::span<const float> samples = sound.Samples();
        const size_t stride = sound.ChannelCount();
        double sum = 0, power = 0, stepPower = 0;
        for (size_t i = stride; i < samples.size(); ++i) {
            ASSERT_LT(std::abs(samples[i]), 0.95f);
            sum += samples[i];
            power += samples[i] * samples[i];
            stepPower += std::pow(samples[i] - samples[i - stride], 2);
        }
        const auto count = double(samples.size());
        EXPECT_GT(std::sqrt(power / count), 0.05);
        EXPECT_LT(std::abs(sum / count), 0.05);
        // The step across the seam is no larger than the sound's ordinary ones.
        EXPECT_LT(std::abs(samples.front() - samples[samples.size() - stride]),
                  3 * std::sqrt(stepPower / count));
    }
}
