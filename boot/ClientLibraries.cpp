#include "boot/ClientLibraries.h"

// A library joins the client by one line here (its face, k<Name>Library, lives in its own
// "<Lib>Library.cpp"), in the order of the build's list of libraries, lowest first.
#define CLIENT_LIBRARY_FACES(X) \
    X(Engine)                   \
    X(Shell)                    \
    X(Config)                   \
    X(Device)                   \
    X(Net)                      \
    X(Resources)                \
    X(Tween)                    \
    X(Ui)                       \
    X(Camera)                   \
    X(Script)                   \
    X(Login)                    \
    X(Scenes)                   \
    X(Battle)                   \
    X(Demo)                     \
    X(Boot)

#define DECLARE_FACE(Name) extern const ClientLibrary k##Name##Library;
CLIENT_LIBRARY_FACES(DECLARE_FACE)
#undef DECLARE_FACE

namespace boot {

std::span<const ClientLibrary* const> ClientLibraries() {
#define FACE_ADDRESS(Name) &k##Name##Library,
    static constexpr const ClientLibrary* kFaces[] = {CLIENT_LIBRARY_FACES(FACE_ADDRESS)};
#undef FACE_ADDRESS
    return kFaces;
}

}  // namespace boot
