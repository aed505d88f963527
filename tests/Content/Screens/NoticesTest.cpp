/*
 * Raises popups and toasts and reads the visible labels to see that they take turns. Messages may
 * be raised before the box that shows them exists, and must then wait for it.
 */
#include "Content/Screens/Notices.h"

#include "App/Interface/DeviceChange.h"
#include "App/Interface/Popup.h"
#include "App/Interface/ToastManager.h"
#include "Support/InterfaceTest.h"

namespace {

class NoticesTest : public InterfaceTest {
protected:
    NoticesTest() { Object::Create("Device").Add<DeviceChange>(); }
};

TEST_F(NoticesTest, MessagesShowOneAtATimeInTheOrderTheyWereRaised) {
    // Runs when OK is tapped. "Second" is waiting by then, so "Third" comes after it.
    const auto raiseAnother = [] { Popup::AddPop({"Third"}); };
    Popup::AddPop({"First", "Raised before the box exists", {{"OK", raiseAnother}}});
    Object::Create("Popup", BuildPopup);
    // A second box must not show the messages twice, which the exact list of labels would reveal.
    Object::Create("Duplicate", BuildPopup);
    Popup::AddPop({"Second", "<b>", {{"No"}, {"Yes"}}});
    RunFrames();

    using Labels = std::vector<std::string>;
    EXPECT_EQ(Ui::VisibleLabels(), (Labels{"First", "Raised before the box exists", "OK"}));
    Tap("OK");
    EXPECT_EQ(Ui::VisibleLabels(), (Labels{"Second", "<b>", "No", "Yes"}));
    Tap("Yes");
    EXPECT_EQ(Ui::VisibleLabels(), Labels{"Third"});
    Popup::Instance->Close();
    EXPECT_EQ(Ui::VisibleLabels(), Labels{});
}

TEST_F(NoticesTest, ToastsTakeTurnsAndAFailedSaveRaisesOne) {
    Object::Create("Toast", BuildToast);
    ToastManager::ShowAndroidToastMessage("Hello");
    // Raised right after "Hello", so it has to wait until that toast is gone.
    Prefs::OnWriteFailed.Raise("the disk is full");
    RunFor(1);
    EXPECT_TRUE(Sees("Hello"));
    EXPECT_TRUE(RunUntil([] { return Sees("the disk is full"); }));
    EXPECT_TRUE(RunUntil([] { return Ui::VisibleLabels().empty(); }));
}

} // namespace
