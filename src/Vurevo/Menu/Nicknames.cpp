/*
 * Checks, cleans and stores the player's nickname for two kinds of input field. Both strip tags
 * from an edit, test it with CheckName and keep the last accepted name in _currentName.
 * NicknameInput sends the name to the network on each edit but stores it only in SetNickname,
 * while NicknameInputField stores and saves each accepted edit through Take.
 */
#include "Vurevo/Menu/Nicknames.h"

#include "App/Account/Authentication.h"
#include "App/ProjectKeys.h"
#include "App/TextFilter.h"
#include "Core/Random.h"
#include "Core/Text.h"
#include "Engine/Multiplayer/Network.h"
#include "Platform/Prefs.h"

using ProjectKeys::PLAYER_NAME_PREF;

namespace {

constexpr const char* ASKED_PREF = "NickFirstTime";

void Adopt(const std::string& name) {
    Network::SetNickname(name);
    Prefs::SetString(PLAYER_NAME_PREF, name);
}

// Leaves the caret alone unless there is something to take out.
std::string StripTagsIn(Ui::TextField& field) {
    const std::string text = NicknameInput::StripHTML(field.GetText());
    if (text != field.GetText())
        field.SetTextSilently(text);
    return text;
}

} // namespace

bool NicknameInput::CheckName(std::string_view name) {
    const size_t length = Text::Length(name);
    return length >= MIN_LENGTH && length <= MAX_LENGTH && !Text::IsBlank(name) &&
           !TextFilter::Check(name) && !ContainsHTMLTags(name);
}

std::string NicknameInput::StripHTML(std::string_view text) {
    std::string stripped;
    for (size_t i = 0; i < text.size(); ++i) {
        // "a<b>c" becomes "ac", while "a<b" stays whole because nothing closes it. A line break
        // found before the ">" also leaves the "<" as plain text.
        const size_t end = text[i] == '<' ? text.find_first_of(">\n", i) : text.npos;
        if (end != text.npos && text[end] == '>')
            i = end;
        else
            stripped += text[i];
    }
    return stripped;
}

std::string NicknameInput::GetRandomPlayerName() {
    return fmt::format("Player {}", Random::Range(0, 99'999));
}

void NicknameInput::OnFirstFrame() {
    _inputField->SetLimit(MAX_LENGTH);
    const std::string stored = Prefs::GetString(PLAYER_NAME_PREF);
    // Has to be read before the next line sets the mark, or the first run would look like a later
    // one.
    const bool askedBefore = Prefs::Has(ASKED_PREF);
    Prefs::SetInt(ASKED_PREF, 1);
    // A name that came back with the saved game is offered again, and not replaced.
    _currentName = CheckName(stored) ? stored : GetRandomPlayerName();
    _inputField->SetTextSilently(_currentName);
    Network::SetNickname(_currentName);
    // The screen passes by itself only if it was shown before and the stored name is still valid.
    // A random replacement waits for the player.
    if (askedBefore && _currentName == stored)
        OnContinue.Raise();
}

void NicknameInput::Input() {
    // An invalid edit leaves _currentName alone, so the last valid name is sent again.
    if (const std::string name = StripTagsIn(*_inputField); CheckName(name))
        _currentName = name;
    Network::SetNickname(_currentName);
}

void NicknameInput::SetNickname() {
    Adopt(_currentName);
    OnContinue.Raise();
}

void NicknameInputField::OnFirstFrame() {
    _inputField->SetLimit(NicknameInput::MAX_LENGTH);
    // A stored name is censored and stripped, and a random one replaces it only if nothing is
    // left. Take then writes the result back.
    const std::string stored =
        NicknameInput::StripHTML(TextFilter::Censor(Prefs::GetString(PLAYER_NAME_PREF)));
    Take(stored.empty() ? NicknameInput::GetRandomPlayerName() : stored);
}

void NicknameInputField::Input() {
    if (const std::string name = StripTagsIn(*_inputField); NicknameInput::CheckName(name))
        Take(name);
    else
        _inputField->SetTextSilently(_currentName);
}

void NicknameInputField::Take(std::string name) {
    _currentName = std::move(name);
    _inputField->SetTextSilently(_currentName);
    Adopt(_currentName);
    // Comes after Adopt, so that the preference already holds the new name when progress is saved.
    Authentication::SaveProgress();
}
