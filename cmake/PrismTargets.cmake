# Shared warning and sanitizer flags, and helpers that keep each folder's
# CMakeLists.txt to one or two lines.

add_library(prism_options INTERFACE)
target_compile_options(prism_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(PRISM_WERROR)
  target_compile_options(prism_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives from inlined std::string code at -O2/-O3
  # (GCC bugs 105329, 105651); they say nothing about our code.
  target_compile_options(prism_options INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()
if(PRISM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PRISM_FUZZ needs clang (CC=clang CXX=clang++); this is ${CMAKE_CXX_COMPILER_ID}")
  endif()
  # Coverage for libFuzzer in every library; the harnesses link the fuzzer itself.
  target_compile_options(prism_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(prism_options INTERFACE -fsanitize=address,undefined)
elseif(PRISM_SANITIZE)
  # -O1 as the sanitizers advise: the suite runs several times faster than
  # unoptimised, with the same reports (asserts stay on in a Debug build).
  target_compile_options(prism_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                                                 -O1)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow analysis loses track of the instrumented std::function
    # and std::regex internals at -O1 and calls them uninitialised.
    target_compile_options(prism_options INTERFACE -Wno-maybe-uninitialized)
  endif()
  target_link_options(prism_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(prism_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

# The sanitizer build links the game's libraries as shared objects: instrumented
# code is large, and static libraries would copy all of it into each of the ~70
# test programs (12 GB where the disk of a CI machine may hold far less).
if(PRISM_SANITIZE)
  set(PRISM_LIBRARY_TYPE SHARED)
else()
  set(PRISM_LIBRARY_TYPE STATIC)
endif()

# prism_library(NAME DEPS...) : a static library of every .cpp in the folder
# itself; a sub-folder (a backend such as sdl/) is a library of its own.
function(prism_library name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} ${PRISM_LIBRARY_TYPE} ${srcs})
  target_link_libraries(${name} PUBLIC prism_options ${ARGN})
endfunction()

# prism_add_folder(DIR) : adds a listed source folder, failing when it is
# missing or has no CMakeLists.txt rather than building without it.
function(prism_add_folder dir)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    message(FATAL_ERROR "${dir} is listed in the build but has no CMakeLists.txt (folder missing?)")
  endif()
  add_subdirectory(${dir})
endfunction()

# A test that runs longer than this has hung (or gone quadratic): it fails
# instead of holding up the whole run. The slowest test takes under a minute
# on one core of the sanitizer build.
set(PRISM_TEST_TIMEOUT 600)

# The main every test binary runs, which puts the process-wide state back
# around each test (tests/support/process_state.hpp).
function(prism_test_main_target)
  if(NOT TARGET prism_test_main)
    add_library(prism_test_main OBJECT ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp
                                       ${CMAKE_SOURCE_DIR}/tests/support/process_state.cpp)
    target_link_libraries(prism_test_main PUBLIC prism_options GTest::gtest)
    target_include_directories(prism_test_main PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
  endif()
endfunction()

# prism_state_resets(OUT lib...) : the reset objects (tests/support/process_state/
# <library>.cpp) of every library that `lib...` link, directly or through others.
function(prism_state_resets out)
  set(found "")
  set(seen "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(NOT lib MATCHES "^prism_" OR NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    set(reset ${CMAKE_SOURCE_DIR}/tests/support/process_state/${lib}.cpp)
    if(EXISTS ${reset})
      if(NOT TARGET ${lib}_state_reset)
        add_library(${lib}_state_reset OBJECT ${reset})
        target_link_libraries(${lib}_state_reset PRIVATE prism_test_main ${lib})
      endif()
      list(APPEND found ${lib}_state_reset)
    endif()
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# prism_test(NAME SOURCES... DEPS lib...) : a GoogleTest binary registered with
# ctest, running the shared test main with the resets of what it links.
# Helpers shared by several test folders are in tests/support/.
function(prism_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  prism_test_main_target()
  prism_state_resets(resets ${T_DEPS})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE prism_options prism_test_main ${resets} ${T_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE PRISM_CONTENT_DIR="${PRISM_SOURCE_CONTENT_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${PRISM_TEST_TIMEOUT}
                       ENVIRONMENT "PRISM_CONTENT_DIR=${PRISM_SOURCE_CONTENT_DIR}")
endfunction()

# prism_allocation_test(NAME SOURCES... DEPS lib...) : a test binary of its own
# whose operator new is replaced to count allocations (test::AllocationCounter).
function(prism_allocation_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  prism_test(${name} SOURCES ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/allocation_counter.cpp DEPS ${T_DEPS})
endfunction()
