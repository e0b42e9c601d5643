#pragma once
#include <functional>
#include <string>
#include <vector>

// Every service slot of the program (a lower library's interface for a call up the layer table,
// declared in that library's <Lib>Ports.h), the managers the start-up registers and the game
// modules the game manager makes, with the library that fills each. A slot whose subsystem is not
// built yet says what will fill it (`waitingFor`); every other one is installed by
// boot::InstallServices. The boot tests hold this table against the running client, the Ports.h
// files and the architecture notes.
namespace boot {

struct ServiceSlot {
    std::string name;        // the interface (or the registration name)
    std::string owner;       // the library that calls it ("shell", "config" ...)
    std::string filledBy;    // the library that implements it
    std::string waitingFor;  // empty when built; else the part of the client that will fill it
    std::function<bool()> installed;
};

const std::vector<ServiceSlot>& ServiceSlots();
// The eleven managers of the start-up, by registration name, with the library of each class.
const std::vector<ServiceSlot>& StartUpManagers();
// The seven game modules of the game manager, by name.
const std::vector<ServiceSlot>& GameModules();

// One log line for each slot, manager and module still waiting for its subsystem: the client runs
// without it, with the slot's plain default.
void ReportWaitingServices();

}  // namespace boot
