/*
 * Mirrors the chat manager's queue as labels and passes what is typed back to it. OnReceived runs
 * Refresh, which destroys the labels whose lines have left the queue, adds the missing ones and
 * scrolls a frame later. In the other direction, the field's text goes out through Send, while
 * CheckNickname shows whom it would reach. Labels and lines are matched by id, so the ids must
 * keep rising by one from line to line.
 */
#include "Vurevo/Chat/Chat.h"

#include "Engine/Assets/Strings.h"
#include "Vurevo/Chat/ChatLines.h"
#include "Vurevo/Chat/ChatManager.h"

namespace {
constexpr Color PRIVATE_COLOR = Color::Hex(0xFFEB04);
constexpr Color AWAY_COLOR = Color::Hex(0xF28130); // as a line that says someone has left
} // namespace

void ChatMessage::SetText(std::string line, uint32_t id) {
    _id = id;
    _text->SetText(std::move(line));
}

void Chat::OnEnabled() {
    if (!ChatManager::Instance)
        return;
    ChatManager::OnReceived.Subscribe(*this, &Chat::Refresh);
    _setup.inputField->OnSubmitted.Subscribe(*this, [this](const std::string&) {
        Send();
        if (_setup.keepsFocus)
            _setup.inputField->Focus();
    });
    _setup.inputField->OnChanged.Subscribe(*this, &Chat::CheckNickname);
    // Whom a line reaches changes as players drop and come back, not only as it is typed.
    const auto recheck = [this](const Net::Player&) {
        CheckNickname(_setup.inputField->GetText());
    };
    Network::OnPlayerEntered.Subscribe(*this, recheck);
    Network::OnPlayerLeft.Subscribe(*this, recheck);
    // Lines that came while the panel was disabled raised nothing here, so it catches up now.
    Refresh();
}

void Chat::OnDisabled() {
    ChatManager::OnReceived.Unsubscribe(*this);
    Network::OnPlayerEntered.Unsubscribe(*this);
    Network::OnPlayerLeft.Unsubscribe(*this);
    if (_setup.inputField) {
        _setup.inputField->OnSubmitted.Unsubscribe(*this);
        _setup.inputField->OnChanged.Unsubscribe(*this);
    }
}

void Chat::SetState(bool open) {
    _isOpened = open;
    _setup.chatMain->SetActive(open);
    _setup.chatButton->SetActive(!open);
    _setup.newMessage->SetActive(false);
    // Runs on closing too, but scrolls only if the panel is open when the next frame comes.
    Start(ShowLatest());
}

// A line that could not go keeps its place in the field, to be sent once its addressee is back.
void Chat::Send() {
    if (ChatManager::Instance->Send(_setup.inputField->GetText()))
        _setup.inputField->SetText({});
}

void Chat::CheckNickname(const std::string& text) {
    // Searches the same list as ChatManager::Send, so that away players are found here too.
    const Net::Player* addressee = ChatLines::FindAddressee(text, Network::Members());
    _setup.inputText->color = addressee ? PRIVATE_COLOR : Colors::WHITE;
    if (!_setup.addressee)
        return;
    _setup.addressee->GetObject().SetActive(addressee != nullptr);
    if (addressee) {
        _setup.addressee->color = addressee->inactive ? AWAY_COLOR : PRIVATE_COLOR;
        _setup.addressee->SetText(Strings::Format(addressee->inactive ? "chat.toAway" : "chat.to",
                                                  {{"name", addressee->nickname}}));
    }
}

bool Chat::NeedUpdate() const {
    const auto& lines = ChatManager::Instance->Messages();
    // Lines are only ever added at the back, so comparing the newest ids is enough.
    return !lines.empty() && (_messages.empty() || _messages.back()->Id() != lines.back().id);
}

void Chat::Refresh() {
    if (!NeedUpdate())
        return;
    const auto& lines = ChatManager::Instance->Messages();
    for (; !_messages.empty() && _messages.front()->Id() < lines.front().id; _messages.pop_front())
        _messages.front()->GetObject().Destroy();
    while (_messages.size() < lines.size()) {
        const Assembly assembly;
        // The labels left match the first lines one to one, so their count is the index of the
        // first line not shown yet.
        const IdMessage& line = lines[_messages.size()];
        _messages.emplace_back(_setup.chatMessage(*_setup.content))->SetText(line.str, line.id);
    }
    _setup.newMessage->SetActive(!_isOpened);
    Start(ShowLatest());
}

// Once the dropped lines are gone.
Routine Chat::ShowLatest() {
    co_await Wait::NextFrame();
    if (_isOpened)
        _setup.scroll->ScrollToEnd();
}
