#pragma once
// The application lifecycle as the host reports it. The game derives from Application; the platform loop calls
// the three hooks. Exactly one application exists at a time.
namespace tl {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The current application, or null.
  static Application* getInstance();

  // Called before the window and renderer are made. The desktop surface is always 8 bits per channel with
  // alpha, so there is nothing to request here; the hook keeps the host's order of calls.
  virtual void initGLContextAttrs() {}
  // The window and renderer exist; set up the first scene. Answer false to quit.
  virtual bool applicationDidFinishLaunching() = 0;
  // The app went to the background (window minimised, or the phone's home button).
  virtual void applicationDidEnterBackground() {}
  // The app came back.
  virtual void applicationWillEnterForeground() {}
};

}  // namespace tl
