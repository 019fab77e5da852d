#pragma once

// The toolkit's main types by name only: a header that passes them by reference or pointer,
// or declares functions taking them, includes this instead of the headers that define them.

namespace kestrov_kernel {
template <class T>
class Task;
}  // namespace kestrov_kernel

namespace toolkit {

// Application model (app.h, context.h, entity.h)
class App;
class AsyncApp;
class AsyncWindowContext;
template <class T>
class Context;
template <class T>
class Entity;
template <class T>
class WeakEntity;
class AnyEntity;
struct AppError;

// Windows (window.h, window_options.h, focus_handle.h)
class Window;
class AnyWindowHandle;
template <class V>
class WindowHandle;
struct WindowOptions;
class FocusHandle;

// Elements and frames (element/element.h, element/frame.h, scene/display_list.h)
class Element;
class AnyElement;
class FrameContext;
class Frame;
class DisplayList;

// Input and actions (action.h, keystroke.h, keymap.h, dispatch_tree.h)
class BoxedAction;
struct Keystroke;
class Keymap;
class DispatchTree;

// Platform and executors (platform.h, dispatcher.h, executor.h)
class Platform;
class PlatformWindow;
class Dispatcher;
class ForegroundExecutor;
class BackgroundExecutor;
class TextSystem;

// A task handle: the kernel's (kernel/async/task.h).
using kestrov_kernel::Task;

}  // namespace toolkit
