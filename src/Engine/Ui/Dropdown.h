// One of several texts, chosen from a list that opens in front of everything.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"

namespace Ui {

class Dropdown final : public Button {
public:
    struct Setup {
        Ref<Label> caption;
        // Fills in the list's rectangle, with a row for each option that calls Choose.
        std::function<void(Dropdown&, Object& list)> buildList;
    };

    explicit Dropdown(Setup setup) : _setup(std::move(setup)) {}

    Event<int> OnChanged;

    const std::vector<std::string>& Options() const { return _options; }
    // Keeps the chosen index where it can.
    void SetOptions(std::vector<std::string> options);

    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueSilently(int index);
    // Closes the list and sets the value.
    void Choose(int index);

private:
    void OnPressed() override;
    void OnDisabled() override;
    void PlaceList(Rect& list) const;
    void Close();

    Setup _setup;
    std::vector<std::string> _options;
    int _value = 0;
    Ref<Object> _overlay;
};

} // namespace Ui
