#pragma once

namespace ui {

struct Point;
struct Size;
struct Rect;
struct Color;
class Image;
class View;
class ImageView;
class Window;
class ViewController;
class NavigationController;
class NavigationBar;
class NavigationItem;
class BarButtonItem;
class Application;
class ApplicationDelegate;
class AlertView;
class AlertViewDelegate;
class Screen;
class Device;

} // namespace ui
