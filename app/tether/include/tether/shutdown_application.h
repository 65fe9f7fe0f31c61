#pragma once
// Ends the run from any thread (an image that could not be saved): shutdownForPlugin on a thread of
// its own, so a service thread calling it never waits for itself. Nothing before launching ends.
void ShutdownApplication();
