/*
 * Shows queued messages one at a time. AddPop puts a message in a static queue, and Refresh moves
 * the front one into _currentPopup and fills the box from it, but only while no message is
 * current. Close clears the current message and calls Refresh for the next. Installing the box
 * goes through Close too, which brings up whatever was queued before.
 */
#include "App/Interface/Popup.h"

#include "Engine/Assets/Strings.h"

void PopupButton::Initialize(const PopupButtonData& data, std::function<void()> close) {
    // Both tables follow the order of ButtonType. A custom button brings its own background but
    // keeps the default text colour.
    const Color backgrounds[] = {_setup.defaultColor, _setup.actionColor, _setup.alertColor,
                                 data.customColor};
    const Color texts[] = {_setup.textDefaultColor, _setup.textActionColor, _setup.textAlertColor,
                           _setup.textDefaultColor};
    _setup.title->SetText(data.title);
    _setup.title->color = texts[size_t(data.type)];
    _setup.bg->color = backgrounds[size_t(data.type)];
    _setup.button->shortcut = data.shortcut;

    // Subscribed ahead of onClick, which is to run after the close. By then the next waiting
    // message may already be showing.
    _setup.button->OnClick.Subscribe(*this, std::move(close));
    if (data.onClick)
        _setup.button->OnClick.Subscribe(*this, data.onClick);
}

void Popup::AddPop(PopupData data) {
    _popupQueue.push_back(std::move(data));
    if (Instance)
        Instance->Refresh();
}

void Popup::Close() {
    // This must come before Refresh, which returns at once while a message is current.
    _currentPopup.reset();
    _setup.buttonsContent->DestroyChildren();
    _setup.canvas->SetActive(false);
    Refresh();
}

void Popup::OnDestroy() {
    // The queue is shared by all instances, so one that is not the installed box must leave it
    // alone.
    if (Instance == this)
        _popupQueue.clear();
}

void Popup::Refresh() {
    if (_currentPopup || _popupQueue.empty())
        return;
    // The message is moved out before the pop, and data refers to _currentPopup, so it stays valid
    // while the buttons are built.
    const PopupData& data = _currentPopup.emplace(std::move(_popupQueue.front()));
    _popupQueue.pop_front();
    _setup.canvas->SetActive(true);

    const Color titleColors[] = {_setup.messageColor, _setup.warningColor, _setup.alertColor,
                                 data.customColor};
    _setup.titleBg->color = titleColors[size_t(data.type)];
    _setup.title->SetText(data.title);
    _setup.description->SetText(data.description);
    for (const PopupButtonData& button : data.buttons)
        _setup.buttonPrefab(*_setup.buttonsContent).Initialize(button, [this] { Close(); });
}

void PopupCaller::Open() {
    // The key is looked up only when the plain text is empty. With both empty the result is an
    // empty text.
    const auto choose = [](const std::string& plain, const std::string& key) {
        return plain.empty() && !key.empty() ? Strings::Get(key) : plain;
    };
    PopupData data{choose(titleSimple, title),
                   choose(descriptionSimple, description),
                   {},
                   popupType,
                   customColor};
    // Button titles are always keys here, and the shortcut stays unset.
    for (const PopupButtonSetup& button : buttons)
        data.buttons.push_back(
            {Strings::Get(button.title), button.onClick, button.type, button.customColor});
    Popup::AddPop(std::move(data));
}
