/*
 * Builds the chat's button, unread badge and window, and hands them to a Chat component through
 * its Setup. The buttons for opening and closing both go through Chat::SetState. The shorter
 * AddChat makes an area below the display's buttons and passes it to the general one.
 */
#include "Content/Screens/ChatPanel.h"

#include "Content/Screens/RaceHud.h"
#include "Engine/Multiplayer/Network.h"
#include "Vurevo/Chat/Chat.h"
#include "Vurevo/Chat/ChatLines.h"

using namespace Theme;

namespace {

constexpr Vec2 WINDOW_SIZE{440, 320};
constexpr float BADGE_SIZE = 18;

// Given to Chat as a function, so that it can make lines as messages arrive while their look is
// settled here.
ChatMessage& AddLine(Object& list) {
    const auto line = AddParagraph(list).Rich().FontSize(CAPTION_SIZE).Tint(TEXT);
    return line.GetObject().Add<ChatMessage>(*line);
}

} // namespace

void AddChat(Object& buttons, Object& area, bool keepsFocus) {
    // Tested before anything is made, so that offline there is neither a button nor a window.
    if (Network::IsOffline())
        return;
    const auto open = AddIconButton(buttons, "message-text", Style::Glass).Name("Chat");
    const auto badge = AddImage(open, ACTION, Ui::ROUND).Name("Unread");
    badge.At(Anchor::TOP_RIGHT).Size(BADGE_SIZE, BADGE_SIZE).Hidden();

    const auto window = AddPanel(area).Name("Chat Window").At(Anchor::TOP_RIGHT).Hidden();
    window.Size(WINDOW_SIZE.x, WINDOW_SIZE.y)
        .Padding({2 * GAP, 2 * GAP, 2 * GAP, 2 * GAP})
        .Spacing(GAP);
    const List lines = AddList(window, Ui::Y, GAP / 2);
    const auto addressee = AddCaption(window).Name("Addressee").Hidden();
    const auto row = AddRow(window, GAP);
    const auto close = AddIconButton(row, "close").Name("Close Chat").Shortcut(Key::Escape);
    // The limit is the one from ChatLines, so that the field accepts no more than a message may
    // hold.
    const auto field =
        AddField(row, Strings::Get("chat.placeholder"), ChatLines::MAX_MESSAGE_LENGTH);
    field.Flex().Name("Message");
    const auto send = AddIconButton(row, "send").Name("Send");

    auto& chat = area.Add<Chat>(Chat::Setup{.inputField = field,
                                            .inputText = field->TextLabel(),
                                            .addressee = addressee,
                                            .scroll = lines.view,
                                            .content = lines.content,
                                            .chatMessage = AddLine,
                                            .chatMain = window,
                                            .chatButton = open,
                                            .newMessage = badge,
                                            .keepsFocus = keepsFocus});
    // The window is shown before the field takes the focus, as it is hidden until then. The field
    // is a local handle and is captured by value, while the chat stays on the area and is held by
    // reference.
    open.OnClick(chat, [&chat, field] {
        chat.SetState(true);
        field->Focus();
    });
    close.OnClick(chat, [&chat] { chat.SetState(false); });
    send.OnClick(chat, &Chat::Send);
}

void AddChat(const Hud& hud) {
    // Lowered by the height of a button and a gap, so that the window does not cover the button
    // that opens it.
    const auto belowButtons =
        AddBox(hud.content, "Chat Area").At(Anchor::TOP_RIGHT, {0, -TARGET - GAP});
    AddChat(hud.buttons, belowButtons.Size(WINDOW_SIZE.x, WINDOW_SIZE.y));
}
