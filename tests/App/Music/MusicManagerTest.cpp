/*
 * Follows the music's volume and low-pass filter through a fade-in, a token and a paused token
 * that is destroyed.
 */
#include "App/Music/MusicManager.h"

#include "Support/EngineTest.h"

using MusicManagerTest = EngineTest;

TEST_F(MusicManagerTest, FadesAndMufflesAsTheLastTokenAsked) {
    Object& music = Object::Create("Music");
    music.Add<MusicManager>(nullptr, Curve{{0, 10}, {1, 2010}});
    RunFor(3);
    const AudioSource& source = music.Require<AudioSource>();
    EXPECT_NEAR(source.volume, 0.15, 0.002);
    RunFor(3.1);
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    EXPECT_FALSE(source.lowPassCutoff);

    MusicToken& token = Object::Create("Token").Add<MusicToken>(0.5f);
    RunFor(4);
    // The token's 0.5 halves the full volume of 0.3, and halfway along the curve from 10 to 2010
    // lies 1010.
    EXPECT_FLOAT_EQ(source.volume, 0.15f);
    EXPECT_EQ(source.lowPassCutoff, 1010);

    token.pause = true;
    RunFrames();
    token.GetObject().Destroy();
    RunFor(4);
    EXPECT_EQ(source.volume, 0);
    EXPECT_EQ(source.lowPassCutoff, 2010);
}
