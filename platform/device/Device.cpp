/*
 * Runs the headless device: launch resets the platform, configures screen and device from the
 * options, loads the bundle, configuration and stored defaults, logs four container notifications,
 * then makes and starts the named app delegate. Script lines arrive through runLine, which looks
 * up the handler for the line's single key in a table shared by every device, or through runText,
 * which tries a page call before parsing JSON. Main-queue work that is due runs only after a line
 * succeeds. Notices gather in one shared list until takeNotices empties it.
 */
#include "Device.h"
#include "ScriptLine.h"

#include <container/Configuration.h>
#include <container/Notifications.h>
#include <container/WebView.h>
#include <container/WebViewController.h>
#include <ui/Application.h>
#include <ui/ApplicationDelegate.h>
#include <ui/Screen.h>
#include <ui/ViewController.h>

#include <foundation/Bundle.h>
#include <foundation/ClassRegistry.h>
#include <foundation/DeviceLog.h>
#include <foundation/HTTPCookieStorage.h>
#include <foundation/MainQueue.h>
#include <foundation/NotificationCenter.h>
#include <foundation/PlatformReset.h>
#include <foundation/Sandbox.h>
#include <foundation/URLCache.h>
#include <foundation/UserDefaults.h>

#include <fmt/format.h>

#include <utility>

namespace device {

namespace {
// The observer identity for the four notification hooks set up at launch; it has no behaviour of
// its own.
class Spy : public foundation::Object {};

// The commands are plain functions of the line: every device shares one table, made once.
const CommandTable& commands() {
    // A function-local static builds the table on first use, so the groups run once; map
    // assignment overwrites, so a group added later replaces any command of the same name from an
    // earlier one.
    static const CommandTable table = [] {
        CommandTable made;
        addCoreCommands(made);
        addTapCommands(made);
        addChatCommands(made);
        addHelpDeskCommands(made);
        addPushCommands(made);
        addDisplayCommands(made);
        return made;
    }();
    return table;
}
} // namespace

Device::Device(Options options) : m_options(std::move(options)) {}

namespace {
std::vector<std::string>& notices() {
    static foundation::KeptInstance<std::vector<std::string>> list(foundation::ResetStep::Log);
    return *list;
}
} // namespace

void Device::notice(std::string text) {
    notices().push_back(std::move(text));
}

std::vector<std::string> Device::takeNotices() {
    // Hands back everything gathered and leaves the list empty, so each caller sees a notice once.
    return std::exchange(notices(), {});
}

// Screens that present one another hold each other; the device's end releases them, and then the
// whole app, while the platform its objects tear down against still stands (the platform's
// singletons go at the process's exit, in no order the app could rely on).
Device::~Device() {
    foundation::resetPlatform();
}

void Device::launch(const std::string& delegateClassName) {
    // Reset first, so a second launch starts from a reset platform rather than from the previous
    // app's state.
    foundation::resetPlatform();
    ui::Screen::main().configure({m_options.width, m_options.height}, m_options.scale);
    ui::Device::current().configure(m_options.systemVersion, m_options.idiom, m_options.orientation);

    auto& bundle = foundation::Bundle::main();
    bundle.load(m_options.bundle);
    container::Configuration::main(); // refuse a broken one up front

    foundation::Sandbox::setRoot(m_options.data);
    // A bundle without an identifier stores its defaults as app.plist.
    auto defaultsName = bundle.bundleIdentifier().value_or("app") + ".plist";
    foundation::UserDefaults::standard().load(foundation::Sandbox::preferences() / defaultsName);

    // What the shell posts to the container shows in the log.
    m_spy = std::make_shared<Spy>();
    for (auto name : {container::kOpenURLNotification, container::kLocalNotification,
                      container::kRemoteNotificationToken, container::kRemoteNotificationError})
        foundation::NotificationCenter::defaultCenter().addObserver(m_spy, name, [](auto& note) {
            foundation::DeviceLog::shared().emit("notify", {{"name", note.name}, {"object", note.object}});
        });

    auto object = foundation::ClassRegistry::shared().make(delegateClassName);
    auto delegate = std::dynamic_pointer_cast<ui::ApplicationDelegate>(object);
    if (!delegate)
        throw foundation::BundleError(fmt::format("no application delegate class {}", delegateClassName));
    auto& application = ui::Application::shared();
    application.setDelegate(delegate);
    // Set before the delegate launches, so the hold covers the first load that launch may start.
    container::WebView::holdNextLoad(m_options.holdLoad);
    delegate->applicationDidFinishLaunchingWithOptions(application, nlohmann::json::object());
    // The delegate finishes launching before the app turns active; then the work it queued for now
    // runs.
    application.setApplicationState(ui::Application::State::Active);
    foundation::MainQueue::shared().runDue();
}

std::string Device::runLine(nlohmann::json line) {
    if (!line.is_object() || line.size() != 1)
        return "a script line is an object with one key";
    // The value is a reference into the line this call owns, which lets a handler move parts out
    // of it.
    auto item = line.items().begin();
    const std::string& key = item.key();
    nlohmann::json& value = item.value();
    const auto& table = commands();
    auto it = table.find(key);
    if (it == table.end())
        return fmt::format("unknown line \"{}\"", key);
    auto error = it->second(value);
    // Due work runs only after a line that succeeded.
    if (error.empty())
        foundation::MainQueue::shared().runDue();
    return error;
}

std::string Device::runText(std::string_view text) {
    CallLine call;
    // Text that reads as a page call skips JSON parsing; any other text is parsed, and its parse
    // error is returned unchanged.
    if (!readCallLine(text, call)) {
        auto line = parseScriptLine(text);
        return line.error.empty() ? runLine(std::move(line.value)) : line.error;
    }
    auto error = runCall(call);
    if (error.empty())
        foundation::MainQueue::shared().runDue();
    return error;
}

void Device::runUntilIdle(double seconds) {
    // Seconds become ticks by a plain cast, so any fraction of a tick is cut off.
    foundation::MainQueue::shared().runUntilIdle(
        static_cast<foundation::MainQueue::Nanoseconds>(seconds * foundation::MainQueue::kSecond));
}

} // namespace device
