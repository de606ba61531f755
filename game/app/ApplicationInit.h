#pragma once
// The library's entry points for its host. The host calls tubelinker_application_init() once when it has
// loaded the library, before it creates the rendering surface; the delegate it makes then receives the
// lifecycle. tubelinker_application_shutdown() destroys the delegate (the host calls it before SDL goes down).
class AppDelegate;

extern "C" {
void tubelinker_application_init();
void tubelinker_application_shutdown();
}

// The delegate the init hook made, or null before it and after shutdown.
AppDelegate* tubelinkerAppDelegate();
