// The standard controls as window classes of the platform. Every class is registered as a global
// class when this library is loaded; EnsureControlsRegistered makes a program that names the
// classes only in dialog templates still load the library.
#pragma once

namespace tarvex::controls {

// Registers every standard control class that is not registered yet; true when all are.
bool EnsureControlsRegistered();

// Called by each control family's registration at load time.
using ClassRegistrar = bool (*)();
bool AddClassRegistrar(ClassRegistrar registrar);

}  // namespace tarvex::controls
