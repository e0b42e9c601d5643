/*
 * Checks that calls made through the shell's ports end at the real login classes once both install
 * functions have run. Each group of lines acts through a port and reads the effect from the class
 * behind it, or sets that class's static state and reads it through the port.
 */
#include <gtest/gtest.h>

#include "login/LoginFixture.h"
#include "login/LoginServices.h"
#include "net/NetServices.h"
#include "shell/ShellPorts.h"

namespace {

using LoginServicesTest = LoginFixture;

TEST_F(LoginServicesTest, TheShellReachesTheBoxesTheWaitingPanelAndTheSdk) {
    InstallLoginServices();
    InstallNetServices();
    shell::MessageBoxRequest request;
    request.content = "retry?";
    request.suppressDuplicate = true;
    request.keepDisplaced = true;
    auto& boxes = shell::Port<shell::MessageBoxPort>::Get();
    EXPECT_TRUE(boxes.ShowMessageBox(request));
    EXPECT_FALSE(boxes.ShowMessageBox(request));  // the same content is on screen
    EXPECT_EQ(BoxText(), "retry?");
    boxes.CloseMessageBox();
    EXPECT_EQ(BoxText(), "<none>");

    auto& waiting = shell::Port<shell::WaitingPanelPort>::Get();
    // The manager as scripts receive it: a value that pushes itself (the shared plain object).
    const shell::ScriptValue manager = waiting.GetInstance();
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const shell::ScriptHeld>>(manager));
    EXPECT_TRUE(UI_Waiting_Panel_Manager::Exists());
    panels->Deliver(UI_Waiting_Panel_Manager::kPanelPath);
    waiting.ShowUI(FloatType::NORMALWAITTING);
    EXPECT_EQ(UI_Waiting_Panel_Manager::GetInstance()->FloatCount(), 1);

    auto& sdkPort = shell::Port<shell::SdkPort>::Get();
    EXPECT_FALSE(sdkPort.LogoutRequested());
    // The port keeps two requests apart: hasReceiveLogout answers LogoutRequested and
    // isReloginSuccess answers SecondLogoutRequested. ClearSecondLogoutRequest drops the second,
    // while ResetState drops the first and sets hasResetLogin.
    SDKManager::hasReceiveLogout = true;
    SDKManager::isReloginSuccess = true;
    EXPECT_TRUE(sdkPort.LogoutRequested());
    EXPECT_TRUE(sdkPort.SecondLogoutRequested());
    sdkPort.ClearSecondLogoutRequest();
    EXPECT_FALSE(SDKManager::isReloginSuccess);
    sdkPort.ResetState();
    EXPECT_FALSE(SDKManager::hasReceiveLogout);
    EXPECT_TRUE(SDKManager::hasResetLogin);
    EXPECT_EQ(sdkPort.GetSDKChannel(), 0);

    EXPECT_FALSE(shell::Port<shell::FadePort>::Get().Exists());
    // Closing a fade that was never shown must not create its manager as a side effect.
    shell::Port<shell::FadePort>::Get().CloseUI();
    EXPECT_FALSE(shell::Port<shell::FadePort>::Get().Exists());
}

}  // namespace
