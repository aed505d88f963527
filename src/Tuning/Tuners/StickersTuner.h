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
    // `decalPrefab` is the asset key of one decal; `stock` are the stickers the car is sold with.
    StickersTuner(std::string visualName, std::string decalPrefab, std::vector<Sticker> stock = {},
                  std::string name = "M");

    static constexpr const char* TYPE = "StickersTuner";
    std::string Type() const override { return TYPE; }
    std::string Name() const override { return DetailName() + "Stkr"; }

    // The new decals replace the old.
    void Apply() override;
    void Apply(std::vector<Sticker> stickers);

private:
    void ApplyToDetail(StickerDetail&) override { Apply(); }

    // Nobody can choose stickers of their own, so an empty list in a record is no choice at all
    // (records from before the car had stickers hold one), and the car's own stickers are written
    // as such: the car's file places them, not the record.
    StickersHolder Defaults() const override { return {_stock}; }
    StickersHolder Stored(const StickersHolder& shown) const override;
    StickersHolder Loaded(const StickersHolder& read) const override;

    std::string _decalPrefab;
    std::shared_ptr<const std::vector<Sticker>> _stock;
    Ref<Object> _decalsParent;
};
