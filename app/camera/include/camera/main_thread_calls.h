#pragma once
// Camera calls made on the main thread, noted where the application reaches the camera (the camera
// object's forwarding object and its session entries, the bundle's settings record), so that tests
// can hold the main thread to never calling the camera. Off until a test starts it; then every call
// the main thread makes while `counts` says so is kept with the stack it came from.
#include <string>
#include <vector>

namespace camera::main_thread_calls {

// Whether a call on the main thread counts now; null counts every one.
using Counts = bool (*)();

// Called on the main thread: from now on its calls are kept (those kept before are dropped).
void Start(Counts counts);
// Stops keeping; the calls kept, each its kind and the frames of its stack.
std::vector<std::string> Stop();
// One call of the given kind; cheap while nothing is kept.
void Note(const char* what);

}  // namespace camera::main_thread_calls
