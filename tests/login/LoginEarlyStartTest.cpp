// A login begun at once after the login manager is made, before its first frame. When the
// loopback connect is done before the connect routine first looks, the login step sends the
// verification in that same call, through the manager's instance, which must already be there.
#include <gtest/gtest.h>

#include "login/LiveLoginFixture.h"

namespace {

class LoginEarlyStartTest : public LiveLoginFixture {};

TEST_F(LoginEarlyStartTest, TheManagerIsTheInstanceFromItsCreationAndALoginBegunThenVerifies) {
    EXPECT_EQ(LoginManager::Instance(), manager) << "no frame has run yet";
    manager->Account = "alice";
    manager->Password = "alice-pw";
    manager->AccountLogin();
    ASSERT_TRUE(PumpUntil([&] { return EventCount("OnCallUILoginFunction AccountLoginOk nil") == 1; }));
    EXPECT_EQ(manager->Accid(), 10001u);
    EXPECT_EQ(server.LogCount("alice verified"), 1);
}

}  // namespace
