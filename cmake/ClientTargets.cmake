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

# client_library(NAME [DEPS lib...]): a static library from every .cpp below NAME/.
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
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE client_warnings nlohmann_json::nlohmann_json)
  client_precompiled_headers(${name} engine ${CLIENT_PCH_HEADERS})
endfunction()

# client_tests(NAME [DEPS lib...]): one test executable per library from every tests/NAME/**/*.cpp
# (the folders below tests/NAME mirror the library's own).
function(client_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gmock client_gtest_main client_warnings)
  target_compile_definitions(${name}_tests PRIVATE CLIENT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name}_tests PRIVATE nlohmann_json::nlohmann_json)
  client_precompiled_headers(${name}_tests ${name}_tests ${CLIENT_PCH_HEADERS} <gtest/gtest.h>)
  client_descriptor_sets(${name}_tests ${PROJECT_SOURCE_DIR}/tests/${name})
  # A library's tests may need more set-up (programs they start): tests/NAME/TestSetup.cmake.
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${name}/TestSetup.cmake)
    include(${PROJECT_SOURCE_DIR}/tests/${name}/TestSetup.cmake)
  endif()
  client_gtest_suites(${name}_tests ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1" "UBSAN_OPTIONS=print_stacktrace=1")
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
