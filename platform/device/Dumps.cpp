/*
 * Builds the JSON answers to dump: the application's windows, the controllers presented over the
 * key window's root, its alerts and status bar, or the current web view controller. Controllers
 * describe themselves into the object under the keys they are given, and absent parts become null
 * rather than missing keys.
 */
#include "Device.h"
#include "Screens.h"

#include <container/WebViewController.h>
#include <ui/AlertView.h>
#include <ui/Application.h>
#include <ui/Window.h>

namespace device {

nlohmann::ordered_json dumpScreen() {
    auto& application = ui::Application::shared();
    nlohmann::ordered_json out;
    auto& windows = out["windows"] = nlohmann::ordered_json::array();
    for (auto& window : application.windows()) {
        nlohmann::ordered_json w;
        auto root = window->rootViewController();
        if (root)
            root->describe(w, "root", "stack");
        else
            w["root"] = nullptr;
        w["frame"] = window->frame().toJson();
        auto& views = w["views"] = nlohmann::ordered_json::array();
        for (auto& view : window->subviews())
            views.push_back(view->dump());
        windows.push_back(std::move(w));
    }
    auto& presented = out["presented"] = nlohmann::ordered_json::array();
    auto chain = presentationChain();
    // Starting at 1 skips the chain's first entry, the key window's root, which its window above
    // already describes, so only the controllers presented over it are listed.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        nlohmann::ordered_json c;
        chain[i]->describe(c, "vc", "stack");
        presented.push_back(std::move(c));
    }
    auto& alerts = out["alerts"] = nlohmann::ordered_json::array();
    for (auto& alert : application.alerts()) {
        nlohmann::ordered_json a{{"title", alert->title()}};
        // An alert with no message gets an explicit null, so every alert has the same keys.
        a["message"] =
            alert->message() ? nlohmann::ordered_json(*alert->message()) : nlohmann::ordered_json();
        a["buttons"] = alert->buttonTitles();
        alerts.push_back(std::move(a));
    }
    out["statusBar"] = {{"hidden", application.isStatusBarHidden()},
                        {"style", application.statusBarStyle()},
                        {"frame", application.statusBarFrame().toJson()},
                        {"orientation", application.statusBarOrientation()}};
    return out;
}

nlohmann::ordered_json dumpController() {
    auto controller = container::WebViewController::current();
    // With no running page, the answer is only a null vc, without the orientation and status-bar
    // fields.
    if (!controller)
        return {{"vc", nullptr}};
    nlohmann::ordered_json out;
    controller->describe(out, "vc", "stack");
    out["shouldAutorotate"] = controller->shouldAutorotate();
    out["prefersStatusBarHidden"] = controller->prefersStatusBarHidden();
    out["preferredStatusBarStyle"] = controller->preferredStatusBarStyle();
    out["supportedInterfaceOrientations"] = controller->supportedInterfaceOrientations();
    return out;
}

} // namespace device
