// Shows the stickers of a tuning record as decals.
#pragma once

#include "Tuning/Tuners/DetailTuner.h"

class StickersTuner;

// Stickers appear once the car has something to stick them on.
class StickerDetail final : public TunerDetail<StickerDetail, StickersTuner, WithoutTuner::Error> {
public:
    explicit StickerDetail(std::string detailName = "M");
};

class StickersTuner final : public DetailTuner<StickersHolder, StickerDetail> {
public:
    // `decalPrefab` is the asset key of one decal.
    StickersTuner(std::string visualName, std::string decalPrefab, std::string name = "M")
        : DetailTuner(std::move(visualName), std::move(name)),
          _decalPrefab(std::move(decalPrefab)) {}

    static constexpr const char* TYPE = "StickersTuner";
    std::string Type() const override { return TYPE; }
    std::string Name() const override { return DetailName() + "Stkr"; }

    // The new decals replace the old.
    void Apply() override;
    void Apply(std::vector<Sticker> stickers);

private:
    void ApplyToDetail(StickerDetail&) override { Apply(); }

    std::string _decalPrefab;
    Ref<Object> _decalsParent;
};
