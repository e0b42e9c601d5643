#pragma once
#include <cstdint>

// Which copy of the resources is current.
enum class ClientVersionType : int32_t {
    None = 0,              // not decided yet
    SPathNew = 1,          // the built-in resources (no cached client.json)
    DPathNew = 2,          // the cached resources (cached client.json and a matching file list)
    SPathToServerNew = 3,  // was SPathNew; a newer server version is being fetched
    DPathToServerNew = 4,  // was DPathNew, or the cached file list failed its MD5 check
};

// The name of a value, as log lines show it ("SPathNew").
inline const char* ClientVersionTypeName(ClientVersionType type) {
    switch (type) {
        case ClientVersionType::None:
            return "None";
        case ClientVersionType::SPathNew:
            return "SPathNew";
        case ClientVersionType::DPathNew:
            return "DPathNew";
        case ClientVersionType::SPathToServerNew:
            return "SPathToServerNew";
        case ClientVersionType::DPathToServerNew:
            return "DPathToServerNew";
    }
    return "?";
}
