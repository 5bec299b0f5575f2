/*
 * Loads a shared module from the program folder and looks up one symbol in it, keeping the module
 * open so that the returned address stays valid.
 */
#include "platform/program_module.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

#include "platform/paths.h"

namespace kpz {

void* program_module_symbol(const char* module, const char* symbol) {
  const std::filesystem::path file = program_folder() / module;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "%s\n", dlerror());
    return nullptr;
  }
  void* found = dlsym(handle, symbol);
  if (!found) std::fprintf(stderr, "%s: %s\n", file.c_str(), dlerror());
  return found;
}

}  // namespace kpz
