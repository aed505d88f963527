// One function for each scene. Each lives in the file named after it.
#pragma once

void BuildCityScene();
void BuildEditorScene();
void BuildIntroScene();
void BuildLobbyScene();
void BuildMenuScene();
void BuildRaceScene();
