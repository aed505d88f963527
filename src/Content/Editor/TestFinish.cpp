/*
 * Builds the sheet that closes a test drive and wires it to the tester, the checkpoints and a
 * timer added to the editor. Enabling the tester hides the sheet and starts the clock; the last
 * checkpoint stops it, writes the time and swaps the HUD for the sheet; disabling the tester hides
 * the sheet again. The buttons touch nothing but the tester's state and leave the sheet and the
 * clock to these handlers.
 */
#include "Content/Editor/EditorScreen.h"
#include "Content/Screens/FinishScreen.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSource.h"
#include "Map/Editor/ConstructorTestManager.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Finish/BrakeOnFinish.h"
#include "Race/Places/RaceTimer.h"

using namespace Theme;
using ConstructorTester::ConstructorTestManager;

void AddTestFinish(Object& editor, ConstructorTestManager& tester,
                   Checkpoints::CheckpointManager& checkpoints, const Hud& hud) {
    auto& timer = editor.Add<RaceTimer::RaceTimerManager>();
    const FinishSheet finish = AddFinishSheet("Test Finish");
    const Sheet& sheet = finish.sheet;
    const auto panel = finish.panel;
    const auto card = AddCard(panel).Along(Align::Center).Spacing(GAP);
    AddIcon(card, "timer", 28, TEXT_SECONDARY);
    const auto time = AddHeading(card);

    const auto actions = AddRow(panel);
    AddButton(actions, "pencil", Strings::Get("editor.backToBuilding"))
        .Flex()
        .OnClick(tester, [&tester] { tester.SetState(false); })
        .Shortcut(Key::Escape);
    AddButton(actions, "replay", Strings::Get("editor.driveAgain"), Style::Main)
        .Flex(1.3f)
        .OnClick(tester,
                 [&tester] {
                     // The handler for the last gate does not switch the tester off, so the old
                     // drive is ended here before a new one starts.
                     tester.SetState(false);
                     tester.SetState(true);
                 })
        .Shortcut(Key::Enter);

    Object& shown = sheet.root;
    tester.OnEnable.Subscribe(shown, [&shown, &timer] {
        shown.SetActive(false);
        timer.StartTimer();
    });
    tester.OnDisable.Subscribe(shown, [&shown] { shown.SetActive(false); });
    // The last gate ends the drive as a finish line ends a race.
    checkpoints.OnFinish.Subscribe(shown, [&shown, &timer, &hud = hud.root, &time = *time] {
        if (!MapConstructor::ConstructorOnly::isTesting)
            return;
        timer.StopTimer();
        time.SetText(timer.GetTimeFormated());
        hud.SetActive(false);
        shown.SetActive(true);
    });
}
