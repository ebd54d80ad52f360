// A device script as the device reads it: split into lines from a file descriptor, each line read
// as JSON with the reader's checks, and a line that reads written back as the log writes values. A
// page call's line that the quick reader takes must read the same through the general reader.

#include "FuzzSupport.h"

#include <device/ScriptInput.h>
#include <device/ScriptLine.h>

#include <tests/support/JsonKinds.h>

#include <cstdlib>
#include <unistd.h>

namespace {

using testing_support::kinds;

// What the commands do with a line's object, over keys of every kind they read.
void readAsCommandsDo(const nlohmann::json& value) {
    device::LineObject object("line", value, {"unread", "alert", "answer", "latency", "message"});
    object.wholeNumber("unread", 0, 1000);
    object.wholeNumber("alert", -5, 5, device::Presence::Required);
    object.choice("answer", {"ok", "error"});
    object.seconds("latency");
    object.text("message");
    device::scriptSeconds(value);
    device::wholeNumber(value, 0, 2147483647);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The script comes through a pipe, as from standard input; a pipe holds 64 KiB at least.
    if (size > 64 * 1024)
        return -1;
    int ends[2];
    if (::pipe(ends) != 0)
        std::abort();
    if (size && ::write(ends[1], data, size) != ssize_t(size))
        std::abort();
    ::close(ends[1]);
    device::ScriptInput input(ends[0], {});
    while (auto text = input.nextLine()) {
        auto line = device::parseScriptLine(*text);
        device::CallLine call;
        if (device::readCallLine(*text, call)) {
            auto id = call.id ? nlohmann::json(*call.id) : nlohmann::json(nullptr);
            nlohmann::json quick{{"call", {id, call.service, call.action, call.arguments}}};
            if (!line.error.empty() || line.value != quick || kinds(line.value) != kinds(quick))
                std::abort();
        }
        if (!line.error.empty())
            continue;
        (void)line.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        (void)device::quoted(line.value);
        if (line.value.is_object() && line.value.size() == 1)
            readAsCommandsDo(line.value.begin().value());
    }
    ::close(ends[0]);
    return 0;
}
