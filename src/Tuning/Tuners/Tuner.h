// A tuner owns one aspect of a car's look, keeps it in a holder and shows it on the car.
#pragma once

#include "Engine/Assets/Strings.h"
#include "Engine/Scene/Component.h"
#include "Tuning/Tuners/Holders.h"

class ITuner : public Component {
public:
    // In the player's language.
    virtual std::string VisualName() const = 0;
    // The class's name, by which the shop picks a panel.
    virtual std::string Type() const = 0;
    // Its key in the tuning record; unique on a car.
    virtual std::string Name() const = 0;

    virtual std::string ToJson() const = 0;
    virtual void ResetAndApply() = 0;
    // An equal holder changes nothing. Neither does a text that cannot be read, which throws.
    virtual void LoadJson(std::string_view json) = 0;
    virtual AnyHolder GetHolder() const = 0;
};

template <class Holder>
class Tuner : public ITuner {
public:
    std::string VisualName() const final { return Strings::Get(_visualName); }
    std::string ToJson() const final { return WriteHolder(Stored(holder)); }
    AnyHolder GetHolder() const final { return holder; }

    void ResetAndApply() override { Take(Defaults()); }

    void LoadJson(std::string_view json) final {
        const Holder loaded = Loaded(std::get<Holder>(ReadHolder(json, Defaults())));
        if (!Shows(loaded))
            Take(loaded);
    }

    // Shows `holder` on the car.
    virtual void Apply() = 0;

    // Set it in the template for the look that the car is sold with.
    Holder holder;

protected:
    // `visualName` is a key of the string table.
    explicit Tuner(std::string visualName) : _visualName(std::move(visualName)) {}

    virtual Holder Defaults() const { return {}; }
    // How a holder is written in the record, and what a holder read from it stands for.
    virtual Holder Stored(const Holder& shown) const { return shown; }
    virtual Holder Loaded(const Holder& read) const { return read; }
    virtual bool Shows(const Holder& other) const { return other == holder; }

    void Take(const Holder& other) {
        holder = other;
        Apply();
    }

private:
    std::string _visualName;
};
