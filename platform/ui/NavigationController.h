#pragma once

#include "ViewController.h"

#include <vector>

namespace ui {

class NavigationBar;

// A stack of screens under a navigation bar. It holds its screens strongly; each refers to it
// weakly as its parent. Pushes and pops are logged, animate for 0.3 s when asked, and tell the
// screens of their appearance while the controller is on screen; popping brings the screen below
// into view again.
class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> create(const std::shared_ptr<ViewController>& root);

    std::string className() const override { return "NavigationController"; }
    void describe(nlohmann::ordered_json& line, const std::string& field,
                  const std::string& stackField) const override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    std::shared_ptr<ViewController> topViewController() const {
        return m_stack.empty() ? nullptr : m_stack.back();
    }
    std::shared_ptr<NavigationBar> navigationBar();

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    bool onScreen();
    void showTop();
    nlohmann::json stackNames() const;

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
};

} // namespace ui
