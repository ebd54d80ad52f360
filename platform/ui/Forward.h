/*
 * Forward-declares the ui module's types so headers can name them through pointers and references
 * without including their definitions. The value types are declared as struct to match their
 * definitions.
 */
#pragma once

namespace ui {

struct Point;
struct Size;
struct Rect;
struct Color;
struct Font;
struct AffineTransform;
class Image;
class Layer;
class GradientLayer;
class View;
class ImageView;
class Control;
class Button;
class Label;
class ActivityIndicatorView;
class ScrollView;
class ScrollViewDelegate;
class Animator;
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
