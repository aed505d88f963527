// The one message box. It shows a message at a time and keeps the rest waiting, in order.
//
//     Popup::AddPop({title, text, {{"OK"}}, PopupType::Alert});
#pragma once

#include "Engine/Scene/Service.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

#include <deque>

enum class PopupType { Message, Warning, Alert, Custom };
enum class ButtonType { Default, Action, Alert, Custom };

struct PopupButtonData {
    std::string title;
    std::function<void()> onClick; // runs after the message has closed
    ButtonType type = ButtonType::Default;
    Color customColor;
    std::optional<Key> shortcut;
};

// The texts are plain: no markup is read in them.
struct PopupData {
    std::string title;
    std::string description;
    std::vector<PopupButtonData> buttons; // with none, it stays until Close is called
    PopupType type = PopupType::Message;
    Color customColor;
};

class PopupButton final : public Component {
public:
    struct Setup {
        Ref<Ui::Button> button;
        Ref<Ui::Image> bg;
        Ref<Ui::Label> title;
        Color defaultColor, actionColor, alertColor;
        Color textDefaultColor, textActionColor, textAlertColor;
    };

    explicit PopupButton(Setup setup) : _setup(std::move(setup)) {}

    void Initialize(const PopupButtonData& data, std::function<void()> close);

private:
    Setup _setup;
};

class Popup final : public PersistentService<Popup> {
public:
    struct Setup {
        Ref<Object> canvas;
        Ref<Ui::Image> titleBg;
        Ref<Ui::Label> title;
        Ref<Ui::Label> description;
        Ref<Object> buttonsContent;
        std::function<PopupButton&(Object& parent)> buttonPrefab;
        Color messageColor, warningColor, alertColor;
    };

    explicit Popup(Setup setup) : _setup(std::move(setup)) {}

    // A message added before the box exists waits for it.
    static void AddPop(PopupData data);
    // Goes on to the next message.
    void Close();

    const std::optional<PopupData>& Current() const { return _currentPopup; }

private:
    void OnInstalled() override { Close(); }
    void OnDestroy() override;
    void Refresh();

    static inline std::deque<PopupData> _popupQueue;

    Setup _setup;
    std::optional<PopupData> _currentPopup;
};

// A message that is written down with the screen, for a button to open. The localized texts are
// keys of the string tables; a plain text, where there is one, wins.
class PopupCaller final : public Component {
public:
    struct PopupButtonSetup {
        std::string title;
        ButtonType type = ButtonType::Default;
        Color customColor;
        std::function<void()> onClick;
    };

    std::string titleSimple;
    std::string title;
    std::string descriptionSimple;
    std::string description;
    std::vector<PopupButtonSetup> buttons;
    PopupType popupType = PopupType::Message;
    Color customColor;

    void Open();
};
