/*
 * Holds a car's stickers as a shared list and rebuilds one decal per sticker on each apply. The
 * stock list is recognised by its pointer when written and by its contents when read.
 */
#include "Tuning/Tuners/StickersTuner.h"

#include "Engine/Assets/Assets.h"

StickerDetail::StickerDetail(std::string detailName) : TunerDetail(std::move(detailName)) {}

StickersTuner::StickersTuner(std::string visualName, std::string decalPrefab,
                             std::vector<Sticker> stock, std::string name)
    : DetailTuner(std::move(visualName), std::move(name)), _decalPrefab(std::move(decalPrefab)),
      _stock(std::make_shared<std::vector<Sticker>>(std::move(stock))) {
    holder.v = _stock;
}

StickersHolder StickersTuner::Stored(const StickersHolder& shown) const {
    // Compares pointers, not lists: only the stock list itself is written as an empty holder.
    return shown.v == _stock ? StickersHolder{} : shown;
}

StickersHolder StickersTuner::Loaded(const StickersHolder& read) const {
    // A list equal to the stock is swapped for `_stock` itself, so that Stored recognises it at
    // the next save.
    return read.v->empty() || *read.v == *_stock ? Defaults() : read;
}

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
