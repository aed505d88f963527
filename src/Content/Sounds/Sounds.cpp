/*
 * Registers every sound as a recipe under its key. When a Sound asks for its samples, a Tape is
 * laid over them and the recipe fills it.
 */
#include "Content/Sounds/Sounds.h"

#include "Engine/Assets/Assets.h"

void RegisterSounds() {
    RegisterCarSounds();
    RegisterSignalSounds();
    RegisterMusic();
}

void RegisterSound(std::string key, double seconds, std::function<void(Synth::Tape&)> compose,
                   Sound::Channels channels) {
    // Both lambdas copy what they need, as they outlive this call.
    Assets::Register<Sound>(std::move(key), [=] {
        return std::make_shared<Sound>(seconds, channels, [=](std::span<float> samples) {
            Synth::Tape tape(samples, channels);
            compose(tape);
        });
    });
}
