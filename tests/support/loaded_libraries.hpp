#pragma once
// Keeps every shared library loaded now mapped to the end of the process.
//
// The GL stack (SDL, libEGL, the Mesa driver) loads its driver when a
// context is made and unloads it when the last one goes. What the driver
// allocated is held by its own globals, and its thread-local storage stays
// listed with the threads: once it is unmapped, the leak check at exit can
// no longer see that memory (and reports it as lost, with no stack to tell
// whose it is) or even crashes walking the stale thread-local entries. Kept
// mapped, the driver's memory stays in sight, and the check still reports
// any allocation that is really lost.
#include <dlfcn.h>
#include <link.h>

#include <cstddef>

namespace prism::test {

inline void KeepLoadedLibrariesMapped() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace prism::test
