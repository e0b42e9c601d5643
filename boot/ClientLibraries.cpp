#include "boot/ClientLibraries.h"

// The faces of the libraries the build makes (each k<Name>Library lives in its own
// "<Lib>Library.cpp"), in the order of the build's list of libraries, lowest first; the list is
// made from that one list (boot/CMakeLists.txt).
#include "ClientLibraryFaces.h"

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
