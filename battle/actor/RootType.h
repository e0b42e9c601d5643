#pragma once
#include <cstdint>

// The named nodes of an actor model; each value indexes the node-name table of the actor.
enum class RootType : int32_t {
    ROOT = 0,
    BODY = 1,
    SHADOW = 2,
    SALARM = 3,
    BIP01_SPINE1 = 4,
    SOCKET_CAST = 5,
    SOCKET_HEAD = 6,
    SOCKET_001 = 7,
    SOCKET_020 = 26,
    NAME_01 = 27,
    ROOT_BUFF = 28,
    COLLIDER = 29,
    EYE_01 = 30,
    EYE_02 = 31,
    MOUTH_01 = 32,
};

inline constexpr int32_t kRootTypeCount = 33;

// The facial parts whose texture DoEmotion moves.
enum class EmotionPart : int32_t { EYE_01 = 0, EYE_02 = 1, MOUTH_01 = 2 };
