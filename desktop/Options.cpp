/*
 * Turns the command line and the config file into one Options value. Both readers look names up in
 * the table kOptions and let the row's function store and check the value; the help text is
 * printed from the same table. The arguments are applied twice: first to an empty value, to learn
 * where the config file is, then over what that file gave. A bad argument ends the loading, a bad
 * config line is only logged.
 */
#include "desktop/Options.h"

#include "data/CommonData.h"
#include "desktop/TextLines.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Bits, so that a row can allow both: Flag | Config is 3, and `sources & source` tests for one of
// them.
enum Source { Flag = 1, Config = 2 };

struct Option {
    const char* name;
    /// Null for a switch.
    const char* valueName;
    int sources;
    /// False refuses the value.
    bool (*apply)(Options& options, const std::string& value);
    const char* help;
    /// What a refused value is told it may be; the value's name when null.
    std::string (*accepted)() = nullptr;
};

template <auto Member>
bool turnOn(Options& options, const std::string&) {
    options.*Member = true;
    return true;
}

// Stores the value even when it refuses it. An empty path in the config file is therefore logged
// and leaves the member as if it had not been given.
template <auto Member>
bool setPath(Options& options, const std::string& value) {
    options.*Member = value;
    return !value.empty();
}

// Unlike the other setters this one adds to what is there, so applying the same arguments twice to
// one Options would double the list. `load` uses a separate value for each pass.
template <auto Member>
bool addPath(Options& options, const std::string& value) {
    (options.*Member).push_back(value);
    return !value.empty();
}

// The number's type comes from the optional member, so `frames` is parsed as 64 bits and `seed` as
// 32. Text that is no such number leaves the member empty.
template <auto Member>
bool setNumber(Options& options, const std::string& value) {
    auto& number = options.*Member;
    number = parseNumber<std::decay_t<decltype(*number)>>(value);
    return number.has_value();
}

// Accepts any text, even none; the form of the server URL is checked later, in `runProgram`.
template <auto Member>
bool setSetting(Options& options, const std::string& value) {
    options.settings.*Member = value;
    return true;
}

std::string worldLevels() {
    return format("a level of the world, 1 to %d", MAX_LEVEL_NUM);
}

/// Only the world's levels open at launch.
bool setLevel(Options& options, const std::string& value) {
    options.level = parseNumber<int>(value);
    return options.level && *options.level >= 1 && *options.level <= MAX_LEVEL_NUM;
}

// Any word but "grant" stores Cancel, so a misspelt config line is reported and cannot grant
// purchases.
bool setPurchases(Options& options, const std::string& value) {
    options.purchases = value == "grant" ? DesktopHost::Purchases::Grant : DesktopHost::Purchases::Cancel;
    return value == "grant" || value == "cancel";
}

// The help text lists the rows in this order.
const Option kOptions[] = {
    {"headless", nullptr, Flag, turnOn<&Options::headless>, "no window and no sound, as fast as possible"},
    {"frames", "N", Flag, setNumber<&Options::frames>, "stop after N frames"},
    {"data-dir", "DIR", Flag | Config, setPath<&Options::dataFolder>, "the folder of the saved game"},
    {"resources", "DIR", Flag, addPath<&Options::resourceFolders>,
     "the folder of pictures, sounds and levels; repeat it to lay one folder over the next"},
    {"screenshot", "FILE", Flag, setPath<&Options::screenshotFile>, "save the last frame as a PNG"},
    {"input", "FILE", Flag, setPath<&Options::inputFile>, "play a script of timed touches and keys"},
    {"seed", "N", Flag, setNumber<&Options::seed>, "seed both random generators"},
    {"level", "N", Flag, setLevel, "open level N of the world at launch instead of the start-up screen",
     worldLevels},
    {"server-url", "URL", Flag | Config, setSetting<&Settings::serverUrl>,
     "the game server; without one, play offline"},
    // Not a flag: every user of a machine can read a command line.
    {"signing-key", "KEY", Config, setSetting<&Settings::signingKey>, "signs friends and analytics requests"},
    {"purchases", "cancel|grant", Flag | Config, setPurchases, "how store purchases end; never real money"},
    {"help", nullptr, Flag, turnOn<&Options::help>, "show this text"},
};

// A name that exists but is closed to this source counts as unknown: `--signing-key` finds
// nothing.
const Option* findOption(std::string_view name, Source source) {
    for (const Option& option : kOptions) {
        if (name == option.name && (option.sources & source))
            return &option;
    }
    return nullptr;
}

// Neither reader logs a value, or a line of the config file: it may be the signing key.
bool applyArguments(const std::vector<std::string>& arguments, Options& options) {
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Only the first '=' splits, so a URL may contain more of them: `--seed=7` gives `--seed`
        // and `7`. Without one, `equals` is npos and `substr` takes the whole argument.
        const size_t equals = argument.find('=');
        const std::string flag = argument.substr(0, equals);
        const Option* option = flag.rfind("--", 0) == 0 ? findOption(flag.substr(2), Flag) : nullptr;
        if (!option) {
            log("Unknown option %s; try --help", flag.c_str());
            return false;
        }
        // Stays unset when no value was given, which differs from the empty value of
        // `--data-dir=`. The next argument serves as the value unless it begins with "--": in
        // `--seed --headless` the seed has none and is refused. A value that does begin so needs
        // the '=' form.
        std::optional<std::string> value;
        if (equals != argument.npos)
            value = argument.substr(equals + 1);
        else if (option->valueName && index + 1 < arguments.size() && arguments[index + 1].rfind("--", 0) != 0)
            value = arguments[++index];
        // The two sides differ when a switch was given a value or another option lacks one;
        // `apply` runs only when they agree.
        if (value.has_value() != (option->valueName != nullptr) || !option->apply(options, value.value_or(""))) {
            const std::string accepted =
                option->accepted ? option->accepted() : option->valueName ? option->valueName : "no value";
            log("%s takes %s; try --help", flag.c_str(), accepted.c_str());
            return false;
        }
    }
    return true;
}

Options readConfigFile(const fs::path& folder) {
    Options options;
    const std::string path = folder / Options::kConfigFileName;
    for (const auto& [number, line] : meaningfulLines(FileUtils::readFile(path))) {
        const size_t equals = line.find('=');
        const Option* option = equals == line.npos ? nullptr : findOption(trim(line.substr(0, equals)), Config);
        if (!option || !option->apply(options, std::string(trim(line.substr(equals + 1)))))
            log("%s:%d: skipped, not a valid setting", path.c_str(), number);
    }
    // A relative folder is meant from the config file's own folder, while an absolute one replaces
    // it in the join: in /home/a, `saves` becomes /home/a/saves and `/srv/b` stays. A folder from
    // the flags is applied later and keeps its form.
    if (!options.dataFolder.empty())
        options.dataFolder = folder / options.dataFolder;
    return options;
}

std::string describeOptions(Source source) {
    std::string text;
    for (const Option& option : kOptions) {
        if (!(option.sources & source))
            continue;
        const std::string usage =
            format(source == Flag ? "--%s %s" : "%s = %s", option.name, option.valueName ? option.valueName : "");
        text += format("  %-28s %s\n", usage.c_str(), option.help);
    }
    return text;
}

} // namespace

std::optional<Options> Options::load(const std::vector<std::string>& arguments) {
    Options flags;
    if (!applyArguments(arguments, flags))
        return std::nullopt;
    // Help needs no config file, so it returns before one is read.
    if (flags.help)
        return flags;
    // The flags say where the config file is, and then overrule it.
    Options options =
        readConfigFile(flags.dataFolder.empty() ? FileUtils::getInstance()->getWritablePath() : flags.dataFolder);
    // The result can be ignored: the same arguments passed above, and no setter's verdict depends
    // on what the options already hold.
    applyArguments(arguments, options);
    return options;
}

std::string Options::helpText() {
    return "Usage: critterlink [options]\n\n" + describeOptions(Flag) + "\nSettings of " + kConfigFileName +
           " in the data folder (by default ~/.local/share/critterlink):\n\n" + describeOptions(Config) +
           "\nThe mouse is the finger; Escape and Backspace are the back key.\n";
}
