# Third-party libraries, all from Debian packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(simdjson REQUIRED)
find_package(CURL REQUIRED)
find_package(Protobuf REQUIRED)

pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBSSH2 REQUIRED IMPORTED_TARGET libssh2)
# The screen: OpenGL ES 3 through EGL (headless on its surfaceless platform); the glyphs of texts,
# and finding their font at run time.
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# Sound: OpenAL Soft mixes (its loopback device renders headless), libsndfile reads Ogg Vorbis and
# WAV clips and writes the captured mix.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)

# Physics queries and triggers: Bullet's collision world (the single-precision build).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Navigation: Detour answers queries in the client; Recast builds meshes in the packer only.
# Debian ships no pkg-config file.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY NAMES Recast REQUIRED)
find_library(DETOUR_LIBRARY NAMES Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY NAMES DetourCrowd REQUIRED)
add_library(detour_navigation INTERFACE)
target_include_directories(detour_navigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(detour_navigation INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY})
add_library(recast_navigation INTERFACE)
target_link_libraries(recast_navigation INTERFACE ${RECAST_LIBRARY} detour_navigation)

# stb is header-only here; its headers sit in /usr/include/stb.
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE /usr/include/stb)

# Lua C modules from Debian, built for Lua 5.1; their Lua symbols resolve against LuaJIT.
find_library(LUA_LPEG_LIBRARY NAMES lua5.1-lpeg REQUIRED)
find_library(LUA_CJSON_LIBRARY NAMES lua5.1-cjson REQUIRED)
find_library(LUA_SOCKET_LIBRARY NAMES lua5.1-socket REQUIRED)
add_library(lua_c_modules INTERFACE)
target_link_libraries(lua_c_modules INTERFACE ${LUA_LPEG_LIBRARY} ${LUA_CJSON_LIBRARY} ${LUA_SOCKET_LIBRARY})

# Standalone Asio (header only) for the local game server's event loop.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(asio_headers INTERFACE)
target_include_directories(asio_headers SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(asio_headers INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(asio_headers INTERFACE Threads::Threads)

# The loopback HTTP server that the web tests start inside the test process.
if(CLIENT_TESTS)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
