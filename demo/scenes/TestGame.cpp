/*
 * When the component starts, runs a routine that registers and initialises the game manager, then
 * waits one frame and ends.
 */
#include "demo/scenes/TestGame.h"

#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"

void TestGame::OnStart() {
    StartRoutine(StartGame());
}

engine::Routine TestGame::StartGame() {
    using ClientFramework::GameManager;
    if (GameManager* manager = GameFacade::Instance().RegisterManager<GameManager>("GameManager"))
        manager->Init();
    engine::NextFrame frame;
    co_await frame;
}
