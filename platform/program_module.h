#pragma once
// Modules beside the executables that hold a window: a program loads one only
// when it shows that window, so its other roads start without the widget library.

namespace kpz {

// The symbol of the module file (a bare name in the program folder), loaded on
// first use; nullptr when either cannot be found (the reason is on standard error).
void* program_module_symbol(const char* module, const char* symbol);

}  // namespace kpz
