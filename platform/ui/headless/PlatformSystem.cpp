// The framework asks the backend linked into the program for its default
// window system. This file is compiled into every program that links the
// headless library (an interface source of the library), so the definition
// is always present however the linker orders the static libraries.

#include "platform/ui/headless/HeadlessSystem.h"

namespace fw {

// One process-wide system with nobody driving it. It is never deleted, since
// framework objects with static lifetime may still call it at exit.
WindowSystem* CreatePlatformSystem() {
    static headless::HeadlessSystem* system = new headless::HeadlessSystem();
    return system;
}

}  // namespace fw
