/*
 * Fills in a popup of the Alert type with one OK button; the three public functions differ only in
 * the title they pass to Show.
 */
#include "Map/File/MapAlert.h"

#include "App/Interface/Popup.h"

namespace MapConstructor::MapAlert {
namespace {

void Show(std::string title, std::string text) {
    Popup::AddPop({std::move(title), std::move(text), {{"OK"}}, PopupType::Alert});
}

} // namespace

void Error(std::string text) {
    Show("Error", std::move(text));
}
void LoadError(std::string text) {
    Show("Load error", std::move(text));
}
void SaveError(std::string text) {
    Show("Save error", std::move(text));
}

} // namespace MapConstructor::MapAlert
