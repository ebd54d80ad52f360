#pragma once

#include <ui/ViewController.h>

#include <memory>

namespace kits {

// The help-desk kit's list of the user's tickets.
class HelpDeskTicketListViewController : public ui::ViewController {
public:
    std::string className() const override { return "HelpDeskTicketListViewController"; }
    void viewDidLoad() override;

    // Pushes a new ticket list, animated, onto `navigationController` and returns it. Without a
    // navigation controller the list is made but shows nowhere.
    static std::shared_ptr<HelpDeskTicketListViewController>
    showOn(const std::shared_ptr<ui::NavigationController>& navigationController);
};

} // namespace kits
