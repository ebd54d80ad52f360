// Script lines that play the page, the system and the outside world.

#include "Device.h"
#include "ScriptLine.h"

#include <container/CallRecord.h>
#include <container/CommandQueue.h>
#include <container/WebView.h>
#include <container/WebViewController.h>
#include <ui/Application.h>

#include <foundation/DeviceLog.h>
#include <foundation/MainQueue.h>
#include <foundation/UserDefaults.h>

#include <cmath>
#include <fmt/format.h>

namespace device {

namespace {

// Checks the whole shape before touching anything, so a malformed line changes nothing; e.g.
// [null, "S", "A", []] passes with no callback id, while [1, "S", "A", []] fails at the id.
std::string call(nlohmann::json& v) {
    if (!v.is_array() || v.size() != 4)
        return "call takes [ID, SERVICE, ACTION, ARGS]";
    if (!v[0].is_string() && !v[0].is_null())
        return "the callback id of a call is a string or null";
    if (!v[1].is_string() || !v[2].is_string())
        return "the service and action of a call are strings";
    if (!v[3].is_array())
        return "the arguments of a call are an array";
    // The call takes its texts and arguments from the line, which is used once.
    CallLine line;
    // A null id leaves the id as CallLine makes it; the texts are moved out of the JSON, which the
    // handler owns for this one use.
    if (v[0].is_string())
        line.id = std::move(v[0].get_ref<std::string&>());
    line.service = std::move(v[1].get_ref<std::string&>());
    line.action = std::move(v[2].get_ref<std::string&>());
    line.arguments = std::move(v[3]);
    // runCall moves the parts on again, so the line is spent after this.
    return runCall(line);
}

std::string advance(const nlohmann::json& v) {
    auto seconds = scriptSeconds(v);
    if (!seconds)
        return fmt::format("advance takes {}, not {}", secondsKind(), quoted(v));
    // Seconds are scaled by kSecond and rounded to the nearest whole count rather than cut off, so
    // 0.5 s advances exactly half of kSecond.
    foundation::MainQueue::shared().advance(static_cast<foundation::MainQueue::Nanoseconds>(
        std::llround(*seconds * foundation::MainQueue::kSecond)));
    return {};
}

std::string load(const nlohmann::json& v) {
    // With no current controller, or no web view on it, every load kind is refused alike.
    auto controller = container::WebViewController::current();
    auto webView = controller ? controller->webView() : nullptr;
    if (!webView)
        return "no web view";
    if (v == "start") {
        webView->startLoad();
    } else if (v == "finish") {
        // finishLoad reporting false becomes the line's error rather than passing silently.
        if (!webView->finishLoad())
            return "no page load is in progress";
    } else if (v == "reload") {
        webView->reload();
    } else {
        return "load takes \"start\", \"finish\" or \"reload\"";
    }
    return {};
}

std::string push(const nlohmann::json& v) {
    if (!v.is_object())
        return "push takes a payload object";
    ui::Application::shared().deliverRemoteNotification(v);
    return {};
}

std::string local(const nlohmann::json& v) {
    if (!v.is_object())
        return "local takes an object";
    ui::Application::shared().deliverLocalNotification(v);
    return {};
}

std::string url(const nlohmann::json& v) {
    if (!v.is_string() && !v.is_null())
        return "url takes a text or null";
    // An empty optional stands for null; only a string that foundation::URL cannot read is an
    // error, so both null and a readable URL reach the application.
    std::optional<foundation::URL> url;
    if (v.is_string()) {
        url = foundation::URL::withString(v.get<std::string>());
        if (!url)
            return fmt::format("url: {} is not a URL (null plays an absent one)", quoted(v));
    }
    ui::Application::shared().deliverOpenURL(url, "");
    return {};
}

std::string token(const nlohmann::json& v) {
    // Anything but a string, or hex text that fromHex rejects, ends in the same usage error.
    auto data = v.is_string() ? foundation::Data::fromHex(v.get<std::string>()) : std::nullopt;
    if (!data)
        return "token takes hexadecimal digits, two per byte";
    ui::Application::shared().deliverDeviceToken(*data);
    return {};
}

std::string tokenError(const nlohmann::json& v) {
    if (!v.is_string())
        return "token-error takes a text";
    // The error is built from a fixed domain and code, with the line's text as its message.
    ui::Application::shared().deliverRegistrationError({"device", 3010, v.get<std::string>()});
    return {};
}

std::string state(const nlohmann::json& v) {
    using State = ui::Application::State;
    // Any value but these three names, including a non-string, is refused without changing the
    // state.
    if (v == "active")
        ui::Application::shared().setApplicationState(State::Active);
    else if (v == "inactive")
        ui::Application::shared().setApplicationState(State::Inactive);
    else if (v == "background")
        ui::Application::shared().setApplicationState(State::Background);
    else
        return "state takes \"active\", \"inactive\" or \"background\"";
    return {};
}

std::string memoryWarning(const nlohmann::json& v) {
    // Only a value equal to the boolean true is accepted; the warning itself carries no payload.
    if (v != true)
        return "memory-warning takes true";
    ui::Application::shared().deliverMemoryWarning();
    return {};
}

// Each kind writes one log entry under its own name; the defaults entry wraps all stored values in
// a values object.
std::string dump(const nlohmann::json& v) {
    auto& log = foundation::DeviceLog::shared();
    if (v == "screen") {
        log.emit("screen", dumpScreen());
    } else if (v == "controller") {
        log.emit("controller", dumpController());
    } else if (v == "defaults") {
        log.emit("defaults", {{"values", foundation::UserDefaults::standard().values()}});
    } else {
        return "dump takes \"screen\", \"controller\" or \"defaults\"";
    }
    return {};
}

} // namespace

// Shared with Device::runText for calls read straight from text; the line's parts are moved into
// the record, so the line must not be used again.
std::string runCall(CallLine& line) {
    auto controller = container::WebViewController::current();
    if (!controller)
        return "no page is running";
    controller->commandQueue()->execute(container::CallRecord::create(
        std::move(line.id), std::move(line.service), std::move(line.action), std::move(line.arguments)));
    return {};
}

// The names registered here are what a script line's one key must match.
void addCoreCommands(CommandTable& table) {
    table["call"] = call;
    table["advance"] = advance;
    table["load"] = load;
    table["push"] = push;
    table["local"] = local;
    table["url"] = url;
    table["token"] = token;
    table["token-error"] = tokenError;
    table["state"] = state;
    table["memory-warning"] = memoryWarning;
    table["dump"] = dump;
}

} // namespace device
