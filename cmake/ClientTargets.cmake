# Helpers that give every folder the same shape: sources globbed, warnings as errors,
# third-party headers as system headers.

add_library(client_warnings INTERFACE)
target_compile_options(client_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12 warns -Wrestrict inside libstdc++'s std::string concatenation once the optimiser inlines
# operator+ into _M_replace (GCC bug 105651, a false positive fixed in GCC 13). It fires wherever
# a string is built with +, so it is off for that compiler's optimised builds alone; Debug builds
# and later compilers keep it, and every other warning stays an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(client_warnings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

# Precompiled headers: the standard headers most files include, and nlohmann/json, which more than
# half of the files take in through the asset and configuration headers, are parsed once per
# target instead of once per file (with the sanitizers that halves a file's compile time). The
# libraries share the engine's (every library has the engine's definitions, and more); each test
# program makes its own, with GoogleTest added, since their definitions differ (GCC refuses a
# precompiled header made with a macro the file does not define). On in Debug builds (the tests'),
# where parsing is most of a file's compile time; off in optimised ones, where the changed inlining
# turns GCC 12's std::string false positives into others (-Wstringop-overflow, -Warray-bounds), and
# off when a compiler launcher such as ccache is set: ccache does not cache compiles that use them.
if(CMAKE_CXX_COMPILER_LAUNCHER OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(client_pch_default OFF)
else()
  set(client_pch_default ON)
endif()
option(CLIENT_PCH "Precompile the headers most files include" ${client_pch_default})
set(CLIENT_PCH_HEADERS <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <variant> <vector> <nlohmann/json.hpp>)

# Unity build: in Debug builds (the tests') the sources of each library and test program compile
# eight to a unit, which parses the headers past the precompiled ones once per unit instead of once
# per file and takes the build from some 1,350 steps to some 540. Optimised builds (benchmarks,
# ./run.sh) keep a unit per file, their code generation unchanged, and so still compile every file
# alone, which catches an include a unit's neighbour had hidden. docs/modules/build.md says how the
# sources keep their file-local names apart.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(client_unity_default ON)
else()
  set(client_unity_default OFF)
endif()
option(CLIENT_UNITY "Compile several sources of a target as one unit" ${client_unity_default})
# client_unity(TARGET): TARGET's sources compile in units of eight when CLIENT_UNITY is on. Every
# source shares a unit: each keeps its file-local names in a namespace named for the file
# (docs/modules/build.md).
function(client_unity target)
  if(NOT CLIENT_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # A class of a unit's later file with a member of an anonymous-namespace type counts, to GCC, as
  # a header's class using a type of the main file's; within one unit that is no fault.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# client_precompiled_headers(TARGET OWNER HEADERS...): TARGET precompiles HEADERS when it is OWNER,
# and reuses OWNER's precompiled headers otherwise.
function(client_precompiled_headers target owner)
  if(NOT CLIENT_PCH)
    return()
  endif()
  if(target STREQUAL owner)
    set(headers)
    foreach(header IN LISTS ARGN)
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# Shared libraries in the test build: each sanitised test program and fuzz replay program would
# otherwise carry its own copy of the whole client (some 650 MB each, 27 GB in all). Optimised
# builds (./run.sh, the benchmarks) keep static libraries, one self-contained client program.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(client_shared_default ON)
else()
  set(client_shared_default OFF)
endif()
option(CLIENT_SHARED "Build the libraries as shared libraries" ${client_shared_default})
if(CLIENT_SHARED)
  set(CLIENT_LIBRARY_TYPE SHARED)
else()
  set(CLIENT_LIBRARY_TYPE STATIC)
endif()

# client_program(TARGET): a program of the client's libraries. From static libraries it links every
# member of each library above the engine: their classes offer themselves beside their code
# (shell/ClassOffer.h), from members nothing else names, which a linker would otherwise leave out.
function(client_program target)
  if(CLIENT_SHARED)
    return()
  endif()
  foreach(lib IN LISTS CLIENT_LIBRARIES)
    if(NOT lib STREQUAL "engine")
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    endif()
  endforeach()
endfunction()

# client_library(NAME [DEPS lib...]): a library (static, or shared under CLIENT_SHARED) from every
# .cpp below NAME/.
function(client_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT sources)
    # A folder whose code is headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} ${CLIENT_LIBRARY_TYPE} ${sources})
  # No <name>_EXPORTS definition: the libraries share the engine's precompiled headers, which GCC
  # takes only with the same definitions (and nothing here exports selectively).
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE client_warnings nlohmann_json::nlohmann_json)
  client_precompiled_headers(${name} engine ${CLIENT_PCH_HEADERS})
  client_unity(${name})
endfunction()

# client_tests(NAME [DEPS lib...]): one test executable per library from every tests/NAME/**/*.cpp
# (the folders below tests/NAME mirror the library's own).
function(client_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Every test program draws through the GL backend, as the client does (tests/support/GlTestBackend.cpp).
  add_executable(${name}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/support/GlTestBackend.cpp)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gmock client_gtest_main client_warnings)
  client_program(${name}_tests)
  target_compile_definitions(${name}_tests PRIVATE CLIENT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name}_tests PRIVATE nlohmann_json::nlohmann_json)
  client_precompiled_headers(${name}_tests ${name}_tests ${CLIENT_PCH_HEADERS} <gtest/gtest.h>)
  client_unity(${name}_tests)
  client_descriptor_sets(${name}_tests ${PROJECT_SOURCE_DIR}/tests/${name})
  # A library's tests may need more set-up (programs they start): tests/NAME/TestSetup.cmake.
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${name}/TestSetup.cmake)
    include(${PROJECT_SOURCE_DIR}/tests/${name}/TestSetup.cmake)
  endif()
  client_gtest_suites(${name}_tests ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      ENVIRONMENT ${CLIENT_TEST_ENVIRONMENT})
endfunction()

# client_descriptor_sets(TARGET FOLDER): compiles every .proto below FOLDER at build time into a
# serialized descriptor set with its imports (x.proto -> x.pb), in one build folder that TARGET
# finds through the definition CLIENT_DESCRIPTOR_DIR. Imports resolve inside the importing file's
# own folder.
function(client_descriptor_sets target folder)
  file(GLOB_RECURSE protos CONFIGURE_DEPENDS ${folder}/*.proto)
  if(NOT protos)
    return()
  endif()
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_descriptors)
  set(outputs)
  foreach(proto IN LISTS protos)
    get_filename_component(stem ${proto} NAME_WE)
    get_filename_component(proto_dir ${proto} DIRECTORY)
    set(out ${out_dir}/${stem}.pb)
    # Any file of the folder may be imported, so each set depends on all of them.
    add_custom_command(OUTPUT ${out}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
                       COMMAND ${Protobuf_PROTOC_EXECUTABLE} --proto_path=${proto_dir} --include_imports
                               --descriptor_set_out=${out} ${proto}
                       DEPENDS ${protos}
                       COMMENT "Descriptor set ${stem}.pb"
                       VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target}_descriptors DEPENDS ${outputs})
  add_dependencies(${target} ${target}_descriptors)
  target_compile_definitions(${target} PRIVATE CLIENT_DESCRIPTOR_DIR="${out_dir}")
endfunction()

# client_protobuf_sources(TARGET FOLDER): compiles every FOLDER/*.proto with protoc into C++ at
# build time and adds the generated sources to TARGET. The files are generated under
# <build>/generated by their path in the source tree, so FOLDER/x.proto is included as
# "<FOLDER relative to the source root>/x.pb.h" and may import its neighbours by that path too.
function(client_protobuf_sources target folder)
  file(GLOB protos CONFIGURE_DEPENDS ${folder}/*.proto)
  if(NOT protos)
    return()
  endif()
  set(gen_root ${CMAKE_BINARY_DIR}/generated)
  set(sources)
  foreach(proto IN LISTS protos)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${proto})
    string(REGEX REPLACE "\\.proto$" "" stem ${rel})
    set(cc ${gen_root}/${stem}.pb.cc)
    set(h ${gen_root}/${stem}.pb.h)
    add_custom_command(OUTPUT ${cc} ${h}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${gen_root}
                       COMMAND ${Protobuf_PROTOC_EXECUTABLE} --proto_path=${PROJECT_SOURCE_DIR}
                               --cpp_out=${gen_root} ${proto}
                       DEPENDS ${protos}
                       COMMENT "protoc ${rel}"
                       VERBATIM)
    list(APPEND sources ${cc})
  endforeach()
  # Generated code is not ours to keep warning-free.
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "-w")
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} SYSTEM PUBLIC ${gen_root})
  target_link_libraries(${target} PUBLIC protobuf::libprotobuf)
endfunction()
