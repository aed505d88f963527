// A chat panel: a window with the room's lines and a field, and a button that shows when there is
// something unread.
#pragma once

#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/TextField.h"

#include <deque>

// One line, beside the label that shows it.
class ChatMessage final : public Component {
public:
    explicit ChatMessage(Ui::Label& label) : _text(label) {}

    void SetText(std::string line, uint32_t id);
    uint32_t Id() const { return _id; }

private:
    Ref<Ui::Label> _text;
    uint32_t _id = 0;
};

class Chat final : public Component {
public:
    struct Setup {
        Ref<Ui::TextField> inputField;
        Ref<Ui::Graphic> inputText;
        // Shown, in the field's private colour, while the field names whom the line goes to.
        Ref<Ui::Label> addressee;
        Ref<Ui::ScrollView> scroll;
        Ref<Object> content;
        std::function<ChatMessage&(Object& content)> chatMessage;
        Ref<Object> chatMain;
        Ref<Object> chatButton;
        Ref<Object> newMessage;
        // After a message is sent, the field stays ready for the next one; otherwise the keys go
        // back to driving.
        bool keepsFocus = false;
    };

    explicit Chat(Setup setup) : _setup(std::move(setup)) {}

    void SetState(bool open);
    // What is in the field.
    void Send();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void CheckNickname(const std::string& text);
    bool NeedUpdate() const;
    void Refresh();
    Routine ShowLatest();

    Setup _setup;
    bool _isOpened = false;
    std::deque<Ref<ChatMessage>> _messages;
};
