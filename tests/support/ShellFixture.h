#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/Clock.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/files/SharedStreamBuffer.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "shell/notice/NoticeConfig.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "shell/timers/DelayLuaFun.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

// A runtime stepped by hand and the shell's class-wide state, registry and ports as at the start
// of a run, put back after each test.
class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        Clean();
        engine::Prefs::Get().Open("");
        engine::Prefs::Get().DeleteAll();
    }
    void TearDown() override {
        // The objects go first, while what their hooks reach still exists.
        runtime.DestroyAllRoots();
        Clean();
        engine::ResetWallClockForTesting();
        engine::Application::Get().Reset();
    }

    static void Clean() { testing_support::ResetShellState(); }

    // Installs a port implementation for the test.
    template <class I, class T>
    static std::shared_ptr<T> Install(std::shared_ptr<T> implementation) {
        shell::Port<I>::Set(implementation);
        return implementation;
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
};

// Records the calls of fakes in one list, in order.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    bool Has(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
};
