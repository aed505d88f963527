/*
 * Gives small jobs on the clipboard, links, frame rate, dropdowns and object rotation one short
 * function each.
 */
#include "App/Tools/SmallTools.h"

#include "Engine/Assets/Strings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Time.h"
#include "Platform/Clipboard.h"
#include "Platform/Process.h"
#include "Platform/Screen.h"

void CopyToClipboard::CopyText(const std::string& text) {
    Clipboard::Set(text);
}

void OpenURL::Open(const std::string& url) {
    if (url.starts_with("https://") || url.starts_with("http://"))
        Process::Run({"xdg-open", url});
}

void FpsLocker::OnFirstFrame() {
    Screen::SetTargetFrameRate(60);
}

void LocalizeDropdown::OnCreate() {
    std::vector<std::string> texts;
    for (const std::string& key : _options)
        texts.push_back(Strings::Get(key));
    // Read before the options are replaced and put back silently, so translating the list does not
    // count as a choice by the player.
    const int selected = _dropdown->Value();
    _dropdown->SetOptions(std::move(texts));
    _dropdown->SetValueSilently(selected);
}

void LookAtCamera::OnFrame() {
    // Keeps the camera it has until that one is gone or inactive, and only then takes the main
    // one.
    if ((!_camera || !_camera->IsActive()) && Camera::Main())
        _camera = Camera::Main()->GetObject();
    if (_camera)
        GetObject().LookAt(_camera->Position());
}

void RotateTransform::OnFrame() {
    // At 90 degrees per second, a frame of 0.02 seconds turns the object by 1.8 degrees.
    const Quat turn = FromEuler(_rotation * (_ignoreTimeScale ? Time::RealDelta() : Time::Delta()));
    const Quat rotation = GetObject().Rotation();
    // The order picks the axes: a turn on the right acts about the object's own, on the left about
    // the world's. Normalizing stops rounding errors from building up over many frames.
    GetObject().SetRotation(
        glm::normalize(_space == Space::Self ? rotation * turn : turn * rotation));
}
