#pragma once

#include "Options.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class Object;
}

namespace device {

// A script line's handler: does what the line says; returns an empty text, or what is wrong. The
// line reaches it read by parseScriptLine; it reads its value with LineObject (ScriptLine.h). The
// value is the line's own, used once: a handler may take parts of it rather than copy them.
using Command = std::function<std::string(nlohmann::json& value)>;
using CommandTable = std::map<std::string, Command>;

// The headless device: boots the app from a bundle and plays the outside world, one script line
// at a time. Each line runs, then whatever main-queue work is due at the current moment.
class Device {
public:
    explicit Device(Options options);
    ~Device();

    // Sets the platform up and launches the app delegate of that class name. Throws
    // foundation::BundleError when the bundle cannot serve.
    void launch(const std::string& delegateClassName);
    // Runs one script line (an object with one key); returns an empty text or what is wrong.
    std::string runLine(nlohmann::json line);
    // The same for the line's text, read first (a page call straight into its record).
    std::string runText(std::string_view text);
    // Lets virtual time run until nothing is pending, at most `seconds`.
    void runUntilIdle(double seconds);

    const Options& options() const { return m_options; }

    // What a script line could not do although the line itself is sound (a tap that reaches no
    // button): the device says so on stderr and the script goes on. Lines report through `notice`;
    // whoever runs the lines takes the notices after each one.
    static void notice(std::string text);
    static std::vector<std::string> takeNotices();

private:
    Options m_options;
    std::shared_ptr<foundation::Object> m_spy; // owns the device's notification observers
};

struct CallLine;
// Hands a page call to the running page's command queue; what is wrong otherwise.
std::string runCall(CallLine& line);

// The commands of the script, grouped by what they drive.
void addCoreCommands(CommandTable& table);
void addTapCommands(CommandTable& table);
void addChatCommands(CommandTable& table);
void addHelpDeskCommands(CommandTable& table);
void addPushCommands(CommandTable& table);
void addDisplayCommands(CommandTable& table);

// Answers to `dump`.
nlohmann::ordered_json dumpScreen();
nlohmann::ordered_json dumpController();

} // namespace device
