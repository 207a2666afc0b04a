# The browser build (emscripten): stand-ins for the Debian packages that the
# desktop build finds with find_package. Emscripten must never see
# /usr/include as a whole (its libc headers would be mixed with the host's),
# so header-only libraries come in through folders that hold only them.

set(PRISM_WEB_SHIM_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${PRISM_WEB_SHIM_DIR})
if(NOT EXISTS ${PRISM_WEB_SHIM_DIR}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${PRISM_WEB_SHIM_DIR}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PRISM_WEB_SHIM_DIR})

# Debian's libstb.so holds the stb implementations natively; here they are
# compiled once from the same headers.
add_library(prism_web_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stb_implementations.c)
target_include_directories(prism_web_stb SYSTEM PUBLIC /usr/include/stb)
add_library(PkgConfig::STB ALIAS prism_web_stb)

# C++20 headers the emscripten release of Debian 12 lacks, as thin stand-ins.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_compile_options(-fcoroutines-ts)
# EM_JS and EM_ASM bodies name their arguments $0, $1, …
target_compile_options(prism_options INTERFACE -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)

# Exceptions are part of how the game reports failures (and the frame loop
# catches them); without the flag they escape as bare numbers.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
