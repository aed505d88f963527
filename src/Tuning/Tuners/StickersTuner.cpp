#include "Tuning/Tuners/StickersTuner.h"

#include "Engine/Assets/Assets.h"

StickerDetail::StickerDetail(std::string detailName) : TunerDetail(std::move(detailName)) {}

void StickersTuner::Apply() {
    if (!_decalsParent)
        _decalsParent = GetObject().AddChild("Decals Parent");
    _decalsParent->DestroyChildren();
    for (const Sticker& sticker : *holder.v)
        if (Object* decal = Assets::Instantiate(_decalPrefab, _decalsParent.Get()))
            decal->SetLocalPose({sticker.pos, FromEuler(sticker.rot)});
}

void StickersTuner::Apply(std::vector<Sticker> stickers) {
    Take({std::make_shared<std::vector<Sticker>>(std::move(stickers))});
}
