# Helpers that give every folder the same shape: sources globbed, warnings as errors,
# third-party headers as system headers.

add_library(client_warnings INTERFACE)
target_compile_options(client_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12's flow-based warnings give known false positives inside the standard library once the
# optimiser inlines it; in optimised builds they stay warnings instead of errors.
target_compile_options(client_warnings INTERFACE
  $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict -Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=stringop-overread>)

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
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE client_warnings)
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
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main client_warnings)
  target_compile_definitions(${name}_tests PRIVATE CLIENT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  client_descriptor_sets(${name}_tests ${PROJECT_SOURCE_DIR}/tests/${name})
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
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
