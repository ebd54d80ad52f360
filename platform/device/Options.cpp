/*
 * Turns the command-line arguments into Options and supplies the usage text and the default data
 * folder. parseOptions walks the arguments once, filling Options directly or, for size, scale and
 * idiom, holding what was given; after the loop the chosen device model fills in whatever was not
 * given. The first bad argument stops parsing with a message and no options.
 */
#include "Options.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>

namespace device {

namespace {
// Screen width and height in points, the scale, and the idiom number handed to the device.
struct Model {
    double width, height, scale;
    int idiom;
};

const std::map<std::string, Model>& models() {
    static const std::map<std::string, Model> table{
        {"phone-480", {320, 480, 2, 0}}, {"phone-568", {320, 568, 2, 0}}, {"phone-667", {375, 667, 2, 0}},
        {"phone-736", {414, 736, 3, 0}}, {"phone-812", {375, 812, 3, 0}}, {"pad", {768, 1024, 2, 1}},
    };
    return table;
}

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Rejects empty text, trailing characters, zero, negatives, NaN (through the !(value > 0)
    // form) and values over 100000; e.g. "2" gives 2, while "2x" and "-1" give nothing.
    if (text.empty() || *end != '\0' || !(value > 0) || value > 100000)
        return std::nullopt;
    return value;
}
} // namespace

std::filesystem::path defaultDataFolder() {
    // An XDG_DATA_HOME that is set but empty counts as unset; without HOME the folder is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "vorsel";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "vorsel";
}

std::string usage() {
    return R"(usage: vorsel [OPTIONS] [SCRIPT]

Boots the app on a headless device. SCRIPT is a device script (JSON Lines; "-" reads standard
input line by line). Without SCRIPT the app launches and runs until nothing is pending.

options:
  --bundle DIR            the app bundle (default: the sample bundle of the build)
  --data DIR              the app's data folder (default: $XDG_DATA_HOME/vorsel or ~/.local/share/vorsel)
  --device NAME           phone-480, phone-568, phone-667, phone-736, phone-812 or pad (default: phone-667)
  --screen WxH            the screen size in points
  --scale S               the screen scale
  --idiom KIND            phone, pad, other or none (none: the idiom cannot be asked)
  --system-version V      the system version text (default: 10.3)
  --orientation N         the device orientation at launch, 1 to 6 (default: 1)
  --hold-load             the first page load finishes only at {"load":"finish"}
  --help                  this text
  --version               the version
)";
}

ParseResult parseOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultBundle) {
    Options o;
    o.bundle = defaultBundle;
    o.data = defaultDataFolder();
    std::optional<double> width, height, scale;
    // Two layers: an empty outer value means --idiom was not given and the model decides, while an
    // inner nullopt is the none kind.
    std::optional<std::optional<int>> idiom;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Consumes the next argument by advancing i, so the loop skips it; at the end of the list
        // it yields nothing.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--hold-load") {
            o.holdLoad = true;
        } else if (arg == "--bundle" || arg == "--data" || arg == "--device" || arg == "--screen" ||
                   arg == "--scale" || arg == "--idiom" || arg == "--system-version" ||
                   arg == "--orientation") {
            auto v = value();
            if (!v)
                return fail(fmt::format("{} needs a value", arg));
            if (arg == "--bundle") {
                o.bundle = *v;
            } else if (arg == "--data") {
                o.data = *v;
            } else if (arg == "--device") {
                // Checked here so the model lookup after the loop always finds the name; the
                // default name is in the table too.
                if (!models().count(*v))
                    return fail(fmt::format("unknown device {}", *v));
                o.deviceName = *v;
            } else if (arg == "--screen") {
                // Splits at the first x: "375x667" gives 375 and 667, while "375" or "x667" fails
                // because one side is missing or empty.
                auto x = v->find('x');
                auto w = x == std::string::npos ? std::nullopt : number(v->substr(0, x));
                auto h = x == std::string::npos ? std::nullopt : number(v->substr(x + 1));
                if (!w || !h)
                    return fail(fmt::format("--screen takes WxH, not {}", *v));
                width = w;
                height = h;
            } else if (arg == "--scale") {
                scale = number(*v);
                if (!scale)
                    return fail(fmt::format("--scale takes a positive number, not {}", *v));
            } else if (arg == "--idiom") {
                static const std::map<std::string, std::optional<int>> kinds{
                    {"phone", 0}, {"pad", 1}, {"other", 5}, {"none", std::nullopt}};
                if (!kinds.count(*v))
                    return fail(fmt::format("--idiom takes phone, pad, other or none, not {}", *v));
                idiom = kinds.at(*v);
            } else if (arg == "--system-version") {
                o.systemVersion = *v;
            } else if (arg == "--orientation") {
                // Exactly one digit from 1 to 6, so "0", "7" and "01" fail; e.g. "3" gives 3.
                if (v->size() != 1 || (*v)[0] < '1' || (*v)[0] > '6')
                    return fail(fmt::format("--orientation takes 1 to 6, not {}", *v));
                o.orientation = (*v)[0] - '0';
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            return fail(fmt::format("unknown option {}", arg));
        } else if (!o.script) {
            o.script = arg;
        } else {
            return fail(fmt::format("only one script, not {} too", arg));
        }
    }
    auto& model = models().at(o.deviceName);
    o.width = width.value_or(model.width);
    o.height = height.value_or(model.height);
    o.scale = scale.value_or(model.scale);
    // Explicit values win over the model: e.g. --device pad --scale 3 gives 768 by 1024 at scale
    // 3, with the pad's idiom.
    o.idiom = idiom.value_or(std::optional<int>(model.idiom));
    return {o, {}};
}

} // namespace device
